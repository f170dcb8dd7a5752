/*
 * Implements three printer back ends and the process-wide printer collection. The system printer
 * names the job and paints through PaintOn. The PDF printer asks for a path, writes through a
 * QSaveFile opened by OpenToReplace, and keeps the file only if CommitWhole succeeds. The
 * recording printer stores documents and throws whatever failures a test armed. The collection is
 * a function-local static filled on the first call of PrinterList or CurrentPrinter and reset at
 * application exit; ScopedPrinters swaps it out and, when destroyed, restores the list, the
 * current printer and the loaded flag.
 */
#include "forms/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "forms/dialogs.h"
#include "forms/savefile.h"

namespace forms {

namespace {

enum class Message { BeginFailed, EndFailed, DrawFailed, FileNotWritten, SaveTitle, SaveFilter };

QString MessageText(Message m) {
  // Any nonzero language offset selects the Basque text, and zero selects Spanish.
  const bool basque = LanguageOffset() != 0;
  switch (m) {
    case Message::BeginFailed:
      return basque ? QStringLiteral("«%1» inprimagailuak ezin izan du dokumentua hasi.")
                    : QStringLiteral("La impresora «%1» no ha podido empezar el documento.");
    case Message::EndFailed:
      return basque ? QStringLiteral("«%1» inprimagailuak ezin izan du dokumentua amaitu.")
                    : QStringLiteral("La impresora «%1» no ha podido terminar el documento.");
    case Message::DrawFailed:
      return basque ? QStringLiteral("«%1» inprimagailuak ezin izan du orria marraztu.")
                    : QStringLiteral("La impresora «%1» no ha podido dibujar la página.");
    case Message::FileNotWritten:
      return basque ? QStringLiteral("Ezin izan da %1 fitxategia idatzi: %2")
                    : QStringLiteral("No se ha podido escribir el archivo %1: %2");
    case Message::SaveTitle:
      return basque ? QStringLiteral("Dokumentua PDF fitxategian gorde")
                    : QStringLiteral("Guardar el documento en PDF");
    case Message::SaveFilter:
      return basque ? QStringLiteral("PDF dokumentuak|*.pdf") : QStringLiteral("Documentos PDF|*.pdf");
  }
  // Reached only for a value outside the six enumerators, which the switch covers.
  return QString();
}

// A4 with a quarter inch all round: the printable area of a common office
// printer, which the forms' 197 x 267 mm fit.
constexpr double kPdfMarginMm = 6.35;
// Returned by resolution() and also set on the writer, so measured extents and drawn positions use
// the same dots per inch.
constexpr int kPdfResolution = 1200;

// Plays the page on a device through a painter; the device's refusal to
// start or to finish is an error, never a silent success.
void PaintOn(QPaintDevice& device, const PrintedDocument& document, const QString& deviceName) {
  QPainter painter;
  // A refused begin throws before PlayDocument runs, so nothing is drawn on a device that never
  // started.
  if (!painter.begin(&device)) throw PrinterError(MessageText(Message::BeginFailed).arg(deviceName));
  PlayDocument(document, painter, device);
  // The result of end is checked too: a device that fails to finish raises EndFailed instead of
  // passing silently.
  if (!painter.end()) throw PrinterError(MessageText(Message::EndFailed).arg(deviceName));
}

// current points into list, so it must be reset or restored whenever list is replaced; loaded
// tells whether the system was already read.
struct Collection {
  std::vector<std::shared_ptr<Printer>> list;
  Printer* current = nullptr;
  bool loaded = false;
};

Collection& TheCollection() {
  static Collection collection;
  return collection;
}

void LoadSystemPrinters(Collection& c) {
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    c.list.push_back(std::make_shared<SystemPrinter>(name));
    // If several queues carry the default name, the last match becomes current.
    if (name == defaultName) c.current = c.list.back().get();
  }
  if (c.current == nullptr && !c.list.empty()) c.current = c.list.front().get();
  // The PDF printer is appended after every queue, so once loaded the list is never empty.
  c.list.push_back(std::make_shared<PdfPrinter>());
  // With no system queues, the PDF printer is current.
  if (c.current == nullptr) c.current = c.list.back().get();
  c.loaded = true;
  // The queues' printers go with the application, not after it.
  qAddPostRoutine([] { TheCollection() = Collection{}; });
}

Collection& LoadedCollection() {
  Collection& c = TheCollection();
  // The system is read only on the first call; later calls reuse that list even if the queues
  // change.
  if (!c.loaded) LoadSystemPrinters(c);
  return c;
}

}  // namespace

// --- System printer --------------------------------------------------------------------

SystemPrinter::SystemPrinter(const QString& queueName)
    : Printer(queueName), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setPrinterName(queueName);
}

int SystemPrinter::resolution() const { return printer_->resolution(); }

SystemPrinter::~SystemPrinter() = default;

void SystemPrinter::sendDocument(const PrintedDocument& document) {
  // The queue lists the job under the document's name.
  printer_->setDocName(document.fileName);
  // The queue name passed here is the one the error messages show.
  PaintOn(*printer_, document, printer_->printerName());
  // The painter may end successfully while the printer is still in its error state; that case is
  // raised with the end-failure text.
  if (printer_->printerState() == QPrinter::Error)
    throw PrinterError(MessageText(Message::EndFailed).arg(printer_->printerName()));
}

// --- PDF printer -----------------------------------------------------------------------

PdfFileError::PdfFileError(const QString& text, QString path, SystemFailure failure)
    : PrinterError(text), path_(std::move(path)), failure_(std::move(failure)) {}

PdfPrinter::PdfPrinter() : Printer(QStringLiteral("PDF")) {}

int PdfPrinter::resolution() const { return kPdfResolution; }

QPageLayout PdfPrinter::PageLayout() {
  // A4 is 210 x 297 mm, so 6.35 mm on each side leaves about 197.3 x 284.3 mm, which holds the 197
  // x 267 mm forms.
  const QMarginsF margins(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm);
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

QString PdfPrinter::startFolder() const {
  // The remembered folder is used only if it still exists as a folder.
  if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void PdfPrinter::sendDocument(const PrintedDocument& document) {
  const QString name = QCoreApplication::applicationName();
  // For a document titled "Factura", the dialog title becomes "Factura - Guardar el documento en
  // PDF" in Spanish.
  const QString title = document.title.isEmpty()
                            ? MessageText(Message::SaveTitle)
                            : QStringLiteral("%1 - %2").arg(document.title, MessageText(Message::SaveTitle));
  QString proposed = document.fileName;
  // An empty file name falls back to the application name, then to "documento"; ".pdf" is appended
  // in every case, so "Factura" proposes "Factura.pdf".
  if (proposed.isEmpty()) proposed = name.isEmpty() ? QStringLiteral("documento") : name;
  const QString path = ChooseSaveFile(title, proposed + QStringLiteral(".pdf"), startFolder(),
                                      MessageText(Message::SaveFilter));
  // An empty path means no file was chosen, and the document is dropped without an error.
  if (path.isEmpty()) return;

  QSaveFile file(path);
  SystemFailure failure;
  // The lambda captures failure by reference, so each throw reports whatever OpenToReplace or
  // CommitWhole last stored in it.
  const auto failed = [&] {
    return PdfFileError(MessageText(Message::FileNotWritten)
                            .arg(QDir::toNativeSeparators(path), DescribeSystemError(failure)),
                        path, failure);
  };
  if (!OpenToReplace(file, failure)) throw failed();
  {
    // The writer has its own scope, so it is destroyed before CommitWhole flushes, syncs and
    // renames the file.
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(PageLayout());
    writer.setCreator(name);
    // Without a document title, the PDF title is the chosen file's name minus its last suffix,
    // e.g. "informe.final.pdf" gives "informe.final".
    writer.setTitle(document.title.isEmpty() ? QFileInfo(path).completeBaseName() : document.title);
    // If painting throws, the QSaveFile is never committed, so its temporary is discarded and any
    // old file stays as it was.
    PaintOn(writer, document, deviceName());
  }
  if (!CommitWhole(file, failure)) throw failed();
  // The folder is remembered only after a successful commit.
  lastFolder_ = QFileInfo(path).absolutePath();
}

// --- Recording printer ---------------------------------------------------------------

RecordingPrinter::RecordingPrinter(const QString& deviceName) : Printer(deviceName) {}

TextExtent RecordingPrinter::measure(const QString& text, const PrinterFont& font) const {
  // The counter falls by one on each measure, and the call that brings it to zero throws. With n =
  // 2, the first call goes from 2 to 1 and returns, and the second goes from 1 to 0 and throws.
  // After that it stays at 0, and a value of 0 or less never throws.
  if (failAtMeasure_ > 0 && --failAtMeasure_ == 0)
    throw PrinterError(MessageText(Message::DrawFailed).arg(deviceName()));
  return metrics_ ? metrics_(text, font) : Printer::measure(text, font);
}

void RecordingPrinter::sendDocument(const PrintedDocument& document) {
  // The armed failure is consumed here, so it applies to one document only.
  const Failure failure = std::exchange(failure_, Failure::None);
  if (failure == Failure::Begin) throw PrinterError(MessageText(Message::BeginFailed).arg(deviceName()));
  if (failure == Failure::End) throw PrinterError(MessageText(Message::EndFailed).arg(deviceName()));
  // A document that failed at begin or end is not recorded.
  documents_ << document;
}

// --- The collection -------------------------------------------------------------------

const std::vector<std::shared_ptr<Printer>>& PrinterList() { return LoadedCollection().list; }

// Null only when a ScopedPrinters installed an empty list.
Printer* CurrentPrinter() { return LoadedCollection().current; }

ScopedPrinters::ScopedPrinters(std::vector<std::shared_ptr<Printer>> printers) {
  Collection& c = TheCollection();
  // The previous list is kept, whether the system's or an outer scope's, so nested scopes restore
  // in reverse order.
  previousList_ = std::exchange(c.list, std::move(printers));
  previousCurrent_ = c.current;
  previousLoaded_ = c.loaded;
  c.current = c.list.empty() ? nullptr : c.list.front().get();
  // Marked loaded so that LoadedCollection does not append the system's printers to the caller's
  // list.
  c.loaded = true;
}

ScopedPrinters::~ScopedPrinters() {
  Collection& c = TheCollection();
  c.list = std::move(previousList_);
  c.current = previousCurrent_;
  // If the system had not been read before this scope, it is read on the next call after
  // restoring.
  c.loaded = previousLoaded_;
}

}  // namespace forms
