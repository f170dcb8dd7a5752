// The one seam through which windows ask the user: message boxes, file
// choosers, the printer dialog, the showing of modal windows and the opening
// of web addresses. Windows never call QMessageBox, QFileDialog, exec() or
// QDesktopServices themselves; tests install a ScriptedResponder that records
// each request and answers it without blocking.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>

class QDialog;
class QPrinter;

namespace forms {

// Buttons, icons and default button of a message box, as the system writes them.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// The button that answered a message box.
enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

// The language of the platform's own texts (the buttons of a message box):
// the client hands in its string-id offset, 0 Spanish, 10000 Basque.
void SetLanguageSource(std::function<int()> languageOffset);
int LanguageOffset();

// The results of a box's buttons, left to right, for the button part of flags.
QList<int> MsgBoxButtons(int flags);
// The result of the box's default button (the one Enter presses).
int MsgBoxDefaultResult(int flags);
// The caption of a box button in the current language, with its letter
// ("&Sí"): typed alone or with Alt it presses the button; Accept and Cancel
// have none (Enter and Esc are theirs).
QString MsgBoxButtonText(int result);

// Shows a message box and returns the result of the button pressed. An empty
// title shows the program's name. A detail shows below
// the text, smaller.
int MsgBox(const QString& text, int flags = vbOKOnly, const QString& title = QString(),
           const QString& detail = QString());

// A file chooser as the system set it up: title, proposed file name, initial
// folder and a filter of "description|pattern" pairs joined by "|".
struct FileRequest {
  enum Kind { Open, Save };
  Kind kind = Open;
  QString title;
  QString fileName;
  QString folder;
  QString filter;
  // Save: the chooser itself asks before an existing file is chosen.
  bool confirmOverwrite = true;
};

// The path chosen, or an empty text when the user cancelled.
QString ChooseOpenFile(const QString& title, const QString& fileName, const QString& folder,
                       const QString& filter);
QString ChooseSaveFile(const QString& title, const QString& fileName, const QString& folder,
                       const QString& filter);
// A save-kind chooser that takes a new name as well as an existing file and
// asks nothing of its own: the caller asks its own overwrite question.
QString ChooseTargetFile(const QString& title, const QString& fileName, const QString& folder,
                         const QString& filter);
// The "description|pattern|..." filter in Qt's form; "*.*" lists every file,
// a bare extension ("mdb") the files with it, and a pattern given twice counts
// once. A description that ends with patterns of its own in brackets shows
// the patterns the chooser uses instead.
QString QtFileFilter(const QString& filter);

// The platform's printer dialog; true when the user confirmed it. With no
// printer given it works on a printer of its own.
bool ShowPrinterDialog(QPrinter* printer = nullptr);

// Shows a window modally and returns its result when it closes.
int ExecModal(QDialog& dialog);

// Opens a web address with the desktop's URL opener; true when it was handed
// over. The caller decides which addresses may be opened.
bool OpenUrl(const QUrl& url);

// What answers the requests above. The default one shows real dialogs.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual int messageBox(const QString& text, int flags, const QString& title, const QString& detail) = 0;
  virtual QString chooseFile(const FileRequest& request) = 0;
  virtual bool printerDialog(QPrinter* printer) = 0;
  virtual int execModal(QDialog& dialog) = 0;
  // By default the desktop's URL opener (QDesktopServices).
  virtual bool openUrl(const QUrl& url);
};

// Installs a responder (nullptr: the default one) and returns the one it replaces.
Responder* InstallResponder(Responder* responder);

// One message box as it was asked for.
struct MsgBoxCall {
  QString text;
  int flags = 0;
  QString title;
  QString detail;
};

// A responder for tests, installed for its lifetime. It records every request
// and answers from its queues; nothing blocks. With nothing queued, a box is
// answered by its default button, a file chooser is cancelled, the printer
// dialog is cancelled, a modal window is closed with Rejected and an address
// counts as opened (it is only recorded).
class ScriptedResponder : public Responder {
 public:
  ScriptedResponder();
  ~ScriptedResponder() override;
  ScriptedResponder(const ScriptedResponder&) = delete;
  ScriptedResponder& operator=(const ScriptedResponder&) = delete;

  void queueAnswer(int result) { answers_.push_back(result); }
  // Answers every box for which no queued answer is left.
  void answerWith(std::function<int(const MsgBoxCall&)> answer) { answerFn_ = std::move(answer); }
  void queueFile(const QString& path) { files_.push_back(path); }
  void queuePrinterAnswer(bool confirmed) { printerAnswers_.push_back(confirmed); }
  // The next modal window is shown and handed to the driver, which works its
  // controls and closes it (accept(), reject(), done()).
  void queueModal(std::function<void(QDialog&)> driver) { modalDrivers_.push_back(std::move(driver)); }
  // The answer of the next address opened (false: the desktop could not open it).
  void queueUrlAnswer(bool opened) { urlAnswers_.push_back(opened); }

  const QList<MsgBoxCall>& boxes() const { return boxes_; }
  const QList<FileRequest>& fileRequests() const { return fileRequests_; }
  int printerDialogs() const { return printerDialogs_; }
  // The objectName of each modal window shown, in order.
  const QStringList& modals() const { return modals_; }
  // Every address asked to be opened, in order.
  const QList<QUrl>& urls() const { return urls_; }

  int messageBox(const QString& text, int flags, const QString& title, const QString& detail) override;
  QString chooseFile(const FileRequest& request) override;
  bool printerDialog(QPrinter* printer) override;
  int execModal(QDialog& dialog) override;
  bool openUrl(const QUrl& url) override;

 private:
  Responder* previous_ = nullptr;
  std::deque<int> answers_;
  std::function<int(const MsgBoxCall&)> answerFn_;
  std::deque<QString> files_;
  std::deque<bool> printerAnswers_;
  std::deque<std::function<void(QDialog&)>> modalDrivers_;
  QList<MsgBoxCall> boxes_;
  QList<FileRequest> fileRequests_;
  int printerDialogs_ = 0;
  QStringList modals_;
  std::deque<bool> urlAnswers_;
  QList<QUrl> urls_;
};

}  // namespace forms
