#include "forms/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "forms/typeahead.h"

namespace forms {

namespace {

std::function<int()>& LanguageFn() {
  static std::function<int()> fn;
  return fn;
}

QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QMessageBox::Icon IconOf(int flags) {
  switch (flags & 0x70) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// A plain text shown smaller, as rich text with nothing of the text read as markup.
QString SmallText(const QString& text) {
  return QStringLiteral("<small>%1</small>").arg(text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
}

// The files of a chooser with their sizes and dates in the forms of Qt's
// default locale, which follows the program's language; Qt's own model takes
// them from the system's locale.
class LocaleFileModel : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    switch (index.column()) {
      case kSizeColumn:
        return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
      case kDateColumn:
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
      default:
        return QIdentityProxyModel::data(index, role);
    }
  }

 private:
  // The columns of QFileSystemModel: name, size, type, date modified.
  static constexpr int kSizeColumn = 1;
  static constexpr int kDateColumn = 3;
};

// The real dialogs of the platform. Each is shown under a KeyboardBackFrom
// (typeahead.h): closed, it gives the keyboard back to the window it leaves
// (keyboardback.h), and the caller goes on only once that window has it.
class WidgetResponder : public Responder {
 public:
  int messageBox(const QString& text, int flags, const QString& title, const QString& detail) override {
    QMessageBox box(DialogParent());
    KeyboardBackFrom back(box);
    box.setIcon(IconOf(flags));
    box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!detail.isEmpty()) box.setInformativeText(SmallText(detail));
    // Every button gets the same role so that the platform keeps the system's
    // left-to-right order; Esc and the close box answer only where the system
    // allowed it (a Cancel button, or a lone OK).
    const QList<int> results = MsgBoxButtons(flags);
    QHash<QAbstractButton*, int> resultOf;
    QList<QPushButton*> buttons;
    for (int result : results) {
      QPushButton* b = box.addButton(MsgBoxButtonText(result), QMessageBox::ActionRole);
      resultOf.insert(b, result);
      buttons << b;
    }
    const int defaultIndex = results.indexOf(MsgBoxDefaultResult(flags));
    box.setDefaultButton(buttons.value(defaultIndex));
    int escapeResult = 0;
    if (results.contains(vbCancel)) {
      escapeResult = vbCancel;
    } else if (results == QList<int>{vbOK}) {
      escapeResult = vbOK;
    }
    if (escapeResult != 0) box.setEscapeButton(buttons.value(results.indexOf(escapeResult)));
    box.exec();
    back.waitForKeyboard();
    const int clicked = resultOf.value(box.clickedButton(), 0);
    if (clicked != 0) return clicked;
    return escapeResult != 0 ? escapeResult : MsgBoxDefaultResult(flags);
  }

  QString chooseFile(const FileRequest& request) override {
    // Qt's own chooser, whatever the desktop offers, so that it speaks the
    // program's language and lists sizes and dates in its forms.
    QFileDialog dialog(DialogParent(), request.title, request.folder, QtFileFilter(request.filter));
    KeyboardBackFrom back(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new LocaleFileModel(&dialog));
    if (request.kind == FileRequest::Save) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
      dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    const int result = dialog.exec();
    back.waitForKeyboard();
    if (result != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
  }

  bool printerDialog(QPrinter* printer) override {
    std::unique_ptr<QPrinter> own;
    if (printer == nullptr) {
      own = std::make_unique<QPrinter>();
      printer = own.get();
    }
    QPrintDialog dialog(printer, DialogParent());
    KeyboardBackFrom back(dialog);
    const int result = dialog.exec();
    back.waitForKeyboard();
    return result == QDialog::Accepted;
  }

  int execModal(QDialog& dialog) override {
    KeyboardBackFrom back(dialog);
    const int result = dialog.exec();
    back.waitForKeyboard();
    return result;
  }
};

Responder* DefaultResponder() {
  static WidgetResponder widgets;
  return &widgets;
}

Responder*& Current() {
  static Responder* current = DefaultResponder();
  return current;
}

}  // namespace

void SetLanguageSource(std::function<int()> languageOffset) { LanguageFn() = std::move(languageOffset); }

int LanguageOffset() { return LanguageFn() ? LanguageFn()() : 0; }

QList<int> MsgBoxButtons(int flags) {
  switch (flags & 0x7) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

int MsgBoxDefaultResult(int flags) {
  const QList<int> buttons = MsgBoxButtons(flags);
  const int index = (flags >> 8) & 0x3;
  // A default beyond the last button falls back to the first.
  return index < buttons.size() ? buttons[index] : buttons.first();
}

QString MsgBoxButtonText(int result) {
  // Each button but Accept and Cancel (Enter and Esc) has a letter of its
  // own in its box.
  const bool basque = LanguageOffset() != 0;
  switch (result) {
    case vbOK:
      return basque ? QStringLiteral("Ados") : QStringLiteral("Aceptar");
    case vbCancel:
      return basque ? QStringLiteral("Utzi") : QStringLiteral("Cancelar");
    case vbAbort:
      return basque ? QStringLiteral("&Eten") : QStringLiteral("&Anular");
    case vbRetry:
      return basque ? QStringLiteral("&Berriro saiatu") : QStringLiteral("&Reintentar");
    case vbIgnore:
      return basque ? QStringLiteral("Ez &ikusi") : QStringLiteral("&Omitir");
    case vbYes:
      return basque ? QStringLiteral("&Bai") : QStringLiteral("&Sí");
    case vbNo:
      return basque ? QStringLiteral("&Ez") : QStringLiteral("&No");
    default:
      return QString();
  }
}

int MsgBox(const QString& text, int flags, const QString& title, const QString& detail) {
  return Current()->messageBox(text, flags, title, detail);
}

QString ChooseOpenFile(const QString& title, const QString& fileName, const QString& folder,
                       const QString& filter) {
  return Current()->chooseFile({FileRequest::Open, title, fileName, folder, filter});
}

QString ChooseSaveFile(const QString& title, const QString& fileName, const QString& folder,
                       const QString& filter) {
  return Current()->chooseFile({FileRequest::Save, title, fileName, folder, filter});
}

QString ChooseTargetFile(const QString& title, const QString& fileName, const QString& folder,
                         const QString& filter) {
  FileRequest request{FileRequest::Save, title, fileName, folder, filter};
  request.confirmOverwrite = false;
  return Current()->chooseFile(request);
}

QString QtFileFilter(const QString& filter) {
  // A description that names its patterns itself ("archivos mdb (*.mdb)"):
  // the chooser shows the patterns it really uses instead.
  static const QRegularExpression kOwnPatterns(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));
  const QStringList parts = filter.split(u'|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (QString p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      p = p.trimmed();
      if (p == u"*.*") p = QStringLiteral("*");
      // A bare extension ("mdb") stands for its files.
      if (!p.contains(u'*') && !p.contains(u'?') && !p.contains(u'.')) p = QStringLiteral("*.") + p;
      if (!p.isEmpty() && !patterns.contains(p)) patterns << p;
    }
    QString description = parts[i];
    description.remove(kOwnPatterns);
    entries << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
  }
  return entries.join(QStringLiteral(";;"));
}

bool ShowPrinterDialog(QPrinter* printer) { return Current()->printerDialog(printer); }

int ExecModal(QDialog& dialog) { return Current()->execModal(dialog); }

bool OpenUrl(const QUrl& url) { return Current()->openUrl(url); }

bool Responder::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

Responder* InstallResponder(Responder* responder) {
  Responder* previous = Current();
  Current() = responder != nullptr ? responder : DefaultResponder();
  return previous;
}

ScriptedResponder::ScriptedResponder() : previous_(InstallResponder(this)) {}

ScriptedResponder::~ScriptedResponder() { InstallResponder(previous_); }

int ScriptedResponder::messageBox(const QString& text, int flags, const QString& title,
                                  const QString& detail) {
  const MsgBoxCall call{text, flags, title, detail};
  boxes_ << call;
  if (!answers_.empty()) {
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  if (answerFn_) return answerFn_(call);
  return MsgBoxDefaultResult(flags);
}

QString ScriptedResponder::chooseFile(const FileRequest& request) {
  fileRequests_ << request;
  if (files_.empty()) return QString();
  const QString path = files_.front();
  files_.pop_front();
  return path;
}

bool ScriptedResponder::printerDialog(QPrinter*) {
  ++printerDialogs_;
  if (printerAnswers_.empty()) return false;
  const bool answer = printerAnswers_.front();
  printerAnswers_.pop_front();
  return answer;
}

int ScriptedResponder::execModal(QDialog& dialog) {
  modals_ << dialog.objectName();
  QPointer<QDialog> guard(&dialog);
  // Shown as exec() shows it, so that the window is the active modal widget
  // while the driver works its controls.
  const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
  dialog.setAttribute(Qt::WA_ShowModal, true);
  dialog.setResult(0);
  dialog.show();
  if (!modalDrivers_.empty()) {
    const std::function<void(QDialog&)> driver = std::move(modalDrivers_.front());
    modalDrivers_.pop_front();
    driver(dialog);
  }
  if (!guard) return QDialog::Rejected;
  if (guard->isVisible()) guard->reject();
  guard->setAttribute(Qt::WA_ShowModal, wasModal);
  return guard->result();
}

bool ScriptedResponder::openUrl(const QUrl& url) {
  urls_ << url;
  if (urlAnswers_.empty()) return true;
  const bool answer = urlAnswers_.front();
  urlAnswers_.pop_front();
  return answer;
}

}  // namespace forms
