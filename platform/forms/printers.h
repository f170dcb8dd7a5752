// The back ends of the printer and the printers collection: the system's
// print queues (CUPS, as Qt lists them), a PDF printer that writes each
// document to a file the user names, and a recording printer for tests.
#pragma once

#include <QList>
#include <QPageLayout>
#include <functional>
#include <memory>
#include <vector>

#include "forms/printer.h"
#include "forms/savefile.h"

class QPrinter;

namespace forms {

// A print queue of the system, printed through Qt Print Support at its high
// resolution, at which its texts are measured. The page's origin is the
// queue's printable area.
class SystemPrinter : public Printer {
 public:
  explicit SystemPrinter(const QString& queueName);
  ~SystemPrinter() override;
  QPrinter* qprinter() override { return printer_.get(); }

 protected:
  int resolution() const override;
  void sendDocument(const PrintedDocument& document) override;

 private:
  std::unique_ptr<QPrinter> printer_;
};

// The PDF file chosen could not be written: the path and why, for the
// program's words; what() says it in the words of the describer.
class PdfFileError : public PrinterError {
 public:
  PdfFileError(const QString& text, QString path, SystemFailure failure);
  const QString& path() const { return path_; }
  const SystemFailure& failure() const { return failure_; }

 private:
  QString path_;
  SystemFailure failure_;
};

// A printer that makes PDF files: when a document ends it asks, through the
// dialog seam, the file to write it to, and writes it whole or not at all
// (QSaveFile), raising PdfFileError when it cannot. An empty answer drops
// that document. The chooser's title names the document, it proposes the
// document's file name, and it opens in the folder of the last PDF this
// printer wrote, else the user's documents folder, else the home folder.
// Pages are A4 with the margins of a common office printer, so a form lands
// where a printer puts it.
class PdfPrinter : public Printer {
 public:
  PdfPrinter();
  // The A4 page with its printable area.
  static QPageLayout PageLayout();

 protected:
  int resolution() const override;
  void sendDocument(const PrintedDocument& document) override;

 private:
  // The folder the chooser opens in.
  QString startFolder() const;
  QString lastFolder_;
};

// Keeps every document ended, with each operation and its measured extent.
// A test may fix the text metrics, and make the device fail to start or to
// finish a document, or fail at a drawing operation of the page.
class RecordingPrinter : public Printer {
 public:
  explicit RecordingPrinter(const QString& deviceName = QStringLiteral("Recording"));

  const QList<PrintedDocument>& documents() const { return documents_; }
  void clear() { documents_.clear(); }

  // Metrics for every text instead of the font's own.
  void setMetrics(std::function<TextExtent(const QString&, const PrinterFont&)> metrics) {
    metrics_ = std::move(metrics);
  }
  // The device refuses the next document when it starts, or when it ends.
  enum class Failure { None, Begin, End };
  void failNextDocument(Failure failure) { failure_ = failure; }
  // The text measure number n (1 = the next) raises PrinterError: a failure
  // while the page is being drawn.
  void failAtMeasure(int n) { failAtMeasure_ = n; }

 protected:
  TextExtent measure(const QString& text, const PrinterFont& font) const override;
  void sendDocument(const PrintedDocument& document) override;

 private:
  QList<PrintedDocument> documents_;
  std::function<TextExtent(const QString&, const PrinterFont&)> metrics_;
  Failure failure_ = Failure::None;
  mutable int failAtMeasure_ = 0;
};

// --- The printers collection -------------------------------------------------------

// Every printer: the system's queues, then the PDF printer. Read from the
// system once.
const std::vector<std::shared_ptr<Printer>>& PrinterList();
// The printer the forms print on: the system's default queue, else its first
// queue, else the PDF printer; nullptr only when the collection is empty.
Printer* CurrentPrinter();

// Puts a collection of the caller's in place of the system's for as long as
// it lives (tests: a recording printer, or none at all). The first printer
// given is the current one.
class ScopedPrinters {
 public:
  explicit ScopedPrinters(std::vector<std::shared_ptr<Printer>> printers);
  ~ScopedPrinters();
  ScopedPrinters(const ScopedPrinters&) = delete;
  ScopedPrinters& operator=(const ScopedPrinters&) = delete;

 private:
  std::vector<std::shared_ptr<Printer>> previousList_;
  Printer* previousCurrent_ = nullptr;
  bool previousLoaded_ = false;
};

}  // namespace forms
