/*
 * Tests the message-box, file-chooser, printer-dialog and modal-window functions of forms, and its
 * clocks. Most tests create a ScriptedResponder, which records each box, file request, printer
 * dialog and modal window and answers it from queued answers, an answer function or the default.
 * The MsgBoxWidget and FileChooserWidget tests have no responder, so the platform's real
 * QMessageBox and QFileDialog appear. Because MsgBox and the choosers block in the window's own
 * event loop until it closes, those tests queue timer callbacks before the call, and the callbacks
 * inspect and close the window. LanguageGuard and DefaultLocale change process-wide settings for
 * their scope and reset them when destroyed.
 */
#include "forms/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "forms/clock.h"
#include "support/displayqueue.h"

namespace forms {
namespace {

// Puts the language back to Spanish whatever a test set.
class LanguageGuard {
 public:
  // The lambda captures offset by value, so the source stays valid after the constructor returns;
  // in these tests 0 gives the Spanish texts and 10000 the Basque ones.
  explicit LanguageGuard(int offset) {
    SetLanguageSource([offset] { return offset; });
  }
  ~LanguageGuard() { SetLanguageSource(nullptr); }
};

// One row of the flags table: the results MsgBoxButtons must list, in order, and the result
// MsgBoxDefaultResult must pick.
struct ButtonCase {
  int flags;
  QList<int> buttons;
  int defaultResult;
};

// Flags are summed from a button set plus optional icon and default-button bits; e.g. vbYesNo +
// vbQuestion + vbDefaultButton2 gives {vbYes, vbNo} with vbNo as default, and the icon bit changes
// neither.
TEST(MsgBoxFlags, ButtonsAndDefaultFollowTheFlags) {
  const ButtonCase cases[] = {
      {vbOKOnly, {vbOK}, vbOK},
      {vbOKOnly + vbExclamation, {vbOK}, vbOK},
      {vbOKCancel + vbDefaultButton2, {vbOK, vbCancel}, vbCancel},
      {vbAbortRetryIgnore + vbDefaultButton2, {vbAbort, vbRetry, vbIgnore}, vbRetry},
      {vbYesNoCancel + vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel},
      {vbYesNo + vbQuestion + vbDefaultButton2, {vbYes, vbNo}, vbNo},
      {vbYesNo + vbQuestion, {vbYes, vbNo}, vbYes},
      {vbRetryCancel + vbCritical, {vbRetry, vbCancel}, vbRetry},
      // A default beyond the last button is the first button.
      {vbOKCancel + vbDefaultButton3, {vbOK, vbCancel}, vbOK},
  };
  for (const ButtonCase& c : cases) {
    // The flags are streamed on failure so the failing row can be told apart inside the loop.
    EXPECT_EQ(MsgBoxButtons(c.flags), c.buttons) << "flags " << c.flags;
    EXPECT_EQ(MsgBoxDefaultResult(c.flags), c.defaultResult) << "flags " << c.flags;
  }
}

TEST(MsgBoxFlags, ButtonTextsFollowTheLanguage) {
  const struct {
    int result;
    const char* spanish;
    const char* basque;
  } cases[] = {{vbOK, "Aceptar", "Ados"},
               {vbCancel, "Cancelar", "Utzi"},
               {vbYes, "&Sí", "&Bai"},
               {vbNo, "&No", "&Ez"},
               {vbAbort, "&Anular", "&Eten"},
               {vbRetry, "&Reintentar", "&Berriro saiatu"},
               {vbIgnore, "&Omitir", "Ez &ikusi"}};
  // The inner block destroys the Spanish guard before the Basque one is made, so two guards are
  // never alive at once.
  for (const auto& c : cases) {
    {
      LanguageGuard spanish(0);
      EXPECT_EQ(MsgBoxButtonText(c.result), QString::fromUtf8(c.spanish));
    }
    // This guard lives until the iteration ends, so it is reset before the next case's Spanish
    // guard is made.
    LanguageGuard basque(10000);
    EXPECT_EQ(MsgBoxButtonText(c.result), QString::fromUtf8(c.basque));
  }
}

// In every set of buttons, in both languages, each button but Accept and
// Cancel has a letter, and no two buttons of one box share it.
TEST(MsgBoxFlags, EachButtonOfABoxHasALetterOfItsOwn) {
  for (const int language : {0, 10000}) {
    LanguageGuard guard(language);
    for (const int set : {vbOKOnly, vbOKCancel, vbAbortRetryIgnore, vbYesNoCancel, vbYesNo, vbRetryCancel}) {
      QList<QKeySequence> letters;
      for (const int result : MsgBoxButtons(set)) {
        // QKeySequence::mnemonic reads the letter after '&', so "&Sí" gives Alt+S, "Ez &ikusi"
        // gives Alt+I, and "Aceptar", with no '&', gives an empty sequence.
        const QKeySequence letter = QKeySequence::mnemonic(MsgBoxButtonText(result));
        SCOPED_TRACE(MsgBoxButtonText(result).toStdString());
        // Empty exactly for OK and Cancel: those two texts carry no '&', and every other button's
        // text must.
        EXPECT_EQ(letter.isEmpty(), result == vbOK || result == vbCancel);
        if (letter.isEmpty()) continue;
        // The list is made anew for each set, so one letter may repeat across different sets but
        // not within one box.
        EXPECT_FALSE(letters.contains(letter)) << "set " << set << ", language " << language;
        letters << letter;
      }
    }
  }
}

TEST(ScriptedResponder, RecordsEachBoxAndAnswersFromTheQueue) {
  // While it is alive, MsgBox and the choosers go to this responder instead of showing windows.
  ScriptedResponder responder;
  responder.queueAnswer(vbNo);
  responder.queueAnswer(vbYes);
  // Queued answers are used in order and win over the default button: this box's default is vbNo,
  // and the queued vbNo is what comes back.
  EXPECT_EQ(MsgBox(QStringLiteral("¿Borrar?"), vbYesNo + vbQuestion + vbDefaultButton2,
                   QStringLiteral("Borrado del declarante")),
            vbNo);
  EXPECT_EQ(MsgBox(QStringLiteral("¿Seguro?"), vbYesNo), vbYes);
  // Nothing left to answer: the default button, as Enter would press it.
  EXPECT_EQ(MsgBox(QStringLiteral("Aviso"), vbOKCancel + vbDefaultButton2), vbCancel);

  // All three boxes are recorded in call order, the one answered by default included.
  ASSERT_EQ(responder.boxes().size(), 3);
  EXPECT_EQ(responder.boxes()[0].text, QStringLiteral("¿Borrar?"));
  EXPECT_EQ(responder.boxes()[0].flags, vbYesNo + vbQuestion + vbDefaultButton2);
  EXPECT_EQ(responder.boxes()[0].title, QStringLiteral("Borrado del declarante"));
  // A title left out is recorded as a null QString.
  EXPECT_EQ(responder.boxes()[1].title, QString());
  EXPECT_EQ(responder.boxes()[2].text, QStringLiteral("Aviso"));

  // The fourth argument is the detail; boxes shown without one record it empty, as the check on
  // box 0 shows.
  MsgBox(QStringLiteral("No se ha podido."), vbCritical, QString(), QStringLiteral("Error 3005 (DAO)"));
  EXPECT_EQ(responder.boxes()[3].detail, QStringLiteral("Error 3005 (DAO)"));
  EXPECT_TRUE(responder.boxes()[0].detail.isEmpty());
}

TEST(ScriptedResponder, AnswerFunctionSeesTheBox) {
  ScriptedResponder responder;
  // The function receives the whole MsgBoxCall; here a question mark in the text picks vbNo,
  // otherwise vbOK.
  responder.answerWith([](const MsgBoxCall& call) { return call.text.contains(u'?') ? vbNo : vbOK; });
  EXPECT_EQ(MsgBox(QStringLiteral("¿Salir?"), vbYesNo), vbNo);
  EXPECT_EQ(MsgBox(QStringLiteral("Hecho"), vbOKOnly), vbOK);
  // A queued answer comes before the function.
  responder.queueAnswer(vbYes);
  EXPECT_EQ(MsgBox(QStringLiteral("¿Otra?"), vbYesNo), vbYes);
}

TEST(ScriptedResponder, NestedRespondersRestoreTheOuterOne) {
  ScriptedResponder outer;
  outer.queueAnswer(vbRetry);
  {
    // The inner responder takes over while alive, so box "a" takes the inner's vbIgnore and the
    // outer's queued vbRetry is left for box "b".
    ScriptedResponder inner;
    inner.queueAnswer(vbIgnore);
    EXPECT_EQ(MsgBox(QStringLiteral("a"), vbAbortRetryIgnore), vbIgnore);
    EXPECT_EQ(inner.boxes().size(), 1);
  }
  EXPECT_EQ(MsgBox(QStringLiteral("b"), vbAbortRetryIgnore), vbRetry);
  // Only box "b" reached the outer responder; the inner one's box is not copied to it.
  EXPECT_EQ(outer.boxes().size(), 1);
}

TEST(ScriptedResponder, FileChoosersRecordTheRequestAndCancelWhenUnscripted) {
  ScriptedResponder responder;
  // One file is queued, so the save chooser that follows finds the queue empty and returns an
  // empty string, as a cancelled chooser would; its request is still recorded.
  responder.queueFile(QStringLiteral("/datos/Contri.txt"));
  EXPECT_EQ(ChooseOpenFile(QStringLiteral("Fichero a importar"), QStringLiteral("Contri.txt"),
                           QStringLiteral("/home"), QStringLiteral("*.txt|*.*")),
            QStringLiteral("/datos/Contri.txt"));
  EXPECT_EQ(ChooseSaveFile(QStringLiteral("Exportar"), QStringLiteral("Contri.txt"), QString(),
                           QStringLiteral("*.txt|*.*")),
            QString());
  ASSERT_EQ(responder.fileRequests().size(), 2);
  const FileRequest& open = responder.fileRequests()[0];
  EXPECT_EQ(open.kind, FileRequest::Open);
  EXPECT_EQ(open.title, QStringLiteral("Fichero a importar"));
  EXPECT_EQ(open.fileName, QStringLiteral("Contri.txt"));
  EXPECT_EQ(open.folder, QStringLiteral("/home"));
  // The filter is recorded as passed, in its pipe-separated form, not as QtFileFilter would
  // convert it.
  EXPECT_EQ(open.filter, QStringLiteral("*.txt|*.*"));
  EXPECT_EQ(responder.fileRequests()[1].kind, FileRequest::Save);
}

// The export's chooser: answered by the script like the others, and marked
// as asking no overwrite question of its own.
TEST(ScriptedResponder, TheTargetChooserIsASaveChooserThatAsksNothing) {
  ScriptedResponder responder;
  responder.queueFile(QStringLiteral("/datos/nuevo.txt"));
  // ChooseTargetFile draws from the same file queue as the other choosers.
  EXPECT_EQ(ChooseTargetFile(QStringLiteral("Exportar a..."), QStringLiteral("Contri.txt"),
                             QStringLiteral("/datos"), QStringLiteral("*.txt|*.*")),
            QStringLiteral("/datos/nuevo.txt"));
  EXPECT_EQ(ChooseTargetFile(QStringLiteral("Exportar a..."), QStringLiteral("Contri.txt"), QString(),
                             QStringLiteral("*.txt|*.*")),
            QString());
  ChooseSaveFile(QStringLiteral("Copia"), QStringLiteral("ZelvMod.mdb"), QString(),
                 QStringLiteral("*.mdb|*.mdb"));
  ASSERT_EQ(responder.fileRequests().size(), 3);
  const FileRequest& target = responder.fileRequests()[0];
  EXPECT_EQ(target.kind, FileRequest::Save);
  // confirmOverwrite tells the two save choosers apart: false for ChooseTargetFile, true for
  // ChooseSaveFile, as request 2 shows.
  EXPECT_FALSE(target.confirmOverwrite);
  EXPECT_EQ(target.title, QStringLiteral("Exportar a..."));
  EXPECT_EQ(target.fileName, QStringLiteral("Contri.txt"));
  EXPECT_EQ(target.folder, QStringLiteral("/datos"));
  EXPECT_TRUE(responder.fileRequests()[2].confirmOverwrite);
}

// The platform's real chooser: a new name and an existing file are both
// taken; only the ordinary save chooser asks before an existing file.
TEST(FileChooserWidget, TheTargetChooserTakesNewAndExistingNamesWithoutAQuestion) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The single byte only makes the file exist; existence is what decides whether the ordinary save
  // chooser asks before overwriting.
  const QString existing = folder.filePath(QStringLiteral("Contri.txt"));
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  const QString fresh = folder.filePath(QStringLiteral("nuevo.txt"));
  const struct {
    const char* what;
    QString name;
    bool target;
    int questions;
  } cases[] = {
      {"target, new name", fresh, true, 0},
      {"target, existing file", existing, true, 0},
      {"save, existing file", existing, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int questions = 0;
    QObject iteration;  // a step still queued when the chooser has closed goes with it
    // Chooses the name in the chooser; any question over it is answered Yes.
    std::function<void()> drive = [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        ++questions;
        box->button(QMessageBox::Yes)->click();
      } else if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
        // selectFile with the full path sets both the folder and the name the chooser will return.
        chooser->selectFile(c.name);
        // Queued before accept, because accepting an existing name in the ordinary chooser can
        // itself block on the overwrite question; the step must already be pending to answer it.
        QTimer::singleShot(0, &iteration, drive);
        static_cast<QDialog*>(chooser)->accept();  // as its Save button does
        return;
      }
      // Something modal still up, such as a chooser not shown yet, means another look later; once
      // nothing modal is left the polling stops.
      if (QApplication::activeModalWidget() != nullptr) QTimer::singleShot(0, &iteration, drive);
    };
    // The first step must be queued before the call, which does not return until the chooser
    // closes.
    QTimer::singleShot(0, &iteration, drive);
    const QString chosen =
        c.target ? ChooseTargetFile(QStringLiteral("Exportar a..."), QStringLiteral("Contri.txt"),
                                    folder.path(), QStringLiteral("*.txt|*.*"))
                 : ChooseSaveFile(QStringLiteral("Copia"), QStringLiteral("Contri.txt"), folder.path(),
                                  QStringLiteral("*.txt|*.*"));
    EXPECT_EQ(chosen.toStdString(), c.name.toStdString());
    // Counts the question boxes drive answered: 0 for both target cases, 1 for the ordinary save
    // over an existing file.
    EXPECT_EQ(questions, c.questions);
  }
  EXPECT_FALSE(QFile::exists(fresh));  // choosing a name writes nothing
}

// Qt's default locale for as long as it lives.
class DefaultLocale {
 public:
  // previous_ is default-constructed before this body runs, and a default QLocale copies the
  // default locale of that moment, so the destructor puts back what was in force before.
  explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~DefaultLocale() { QLocale::setDefault(previous_); }
  // Not copyable, so the old locale is put back exactly once.
  DefaultLocale(const DefaultLocale&) = delete;
  DefaultLocale& operator=(const DefaultLocale&) = delete;

 private:
  QLocale previous_;
};

// What a chooser shows of each entry of its folder, column by column, once
// it has listed them; the chooser is then cancelled.
struct ChooserView {
  QString title;
  QString folder;
  QString fileName;
  // Keyed by the first column, the entry's name; each value holds every column's text for that
  // row, and a repeated name would replace the earlier row.
  QMap<QString, QStringList> rows;
};

// open must block in a chooser; look polls every 10 ms until the view under its root lists at
// least entries rows, since the chooser fills its list after it is shown. After 10 s it rejects
// the chooser and leaves seen empty, so the caller's size checks fail.
ChooserView ShowChooser(const std::function<QString()>& open, int entries) {
  ChooserView seen;
  QElapsedTimer clock;
  clock.start();
  QObject iteration;
  std::function<void()> look = [&] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // The tree view and the name box are found by object name among the chooser's children; with
    // none found, model stays null and the poll goes on until the time limit.
    auto* view = chooser != nullptr ? chooser->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    const QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
    // Rows are counted under the view's root index, the listed folder, not at the model's top
    // level.
    if (model == nullptr || model->rowCount(view->rootIndex()) < entries) {
      if (clock.elapsed() < 10000) {
        QTimer::singleShot(10, &iteration, look);
      } else if (chooser != nullptr) {
        chooser->reject();
      }
      return;
    }
    seen.title = chooser->windowTitle();
    seen.folder = chooser->directory().path();
    seen.fileName = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
      QStringList columns;
      for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
        columns << model->index(r, c, view->rootIndex()).data().toString();
      seen.rows.insert(columns.value(0), columns);
    }
    chooser->reject();
  };
  QTimer::singleShot(0, &iteration, look);
  // look always ends by rejecting the chooser, so open returns an empty name.
  EXPECT_TRUE(open().isEmpty());
  return seen;
}

TEST(FileChooserWidget, ListsSizesAndDatesInTheFormsOfTheDefaultLocale) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("Contri.txt"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 3000 bytes make the size a fraction of a KiB, so the locale's decimal separator shows in the
    // size column.
    f.write(QByteArray(3000, 'x'));
  }
  // A folder gives a second row, one with no size, which is why ShowChooser waits for 2 entries.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("copias")));
  // Read once before the loop; listing the folder does not change it.
  const QDateTime modified = QFileInfo(file).lastModified();
  for (const QLocale& locale :
       {QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::Basque, QLocale::Spain)}) {
    SCOPED_TRACE(locale.name().toStdString());
    // The chooser is created inside this scope, so it reads the locale set here.
    const DefaultLocale inForce(locale);
    const ChooserView seen = ShowChooser(
        [&] {
          return ChooseSaveFile(QStringLiteral("Exportar a..."), QStringLiteral("Nuevo.txt"), folder.path(),
                                QStringLiteral("*.txt|*.*"));
        },
        2);
    EXPECT_EQ(seen.title, QStringLiteral("Exportar a..."));
    EXPECT_EQ(QDir::cleanPath(seen.folder), QDir::cleanPath(folder.path()));
    EXPECT_EQ(seen.fileName, QStringLiteral("Nuevo.txt"));
    ASSERT_EQ(seen.rows.size(), 2);
    const QStringList contri = seen.rows.value(QStringLiteral("Contri.txt"));
    // Column 1 is checked as the size and column 3 as the modification date.
    ASSERT_EQ(contri.size(), 4);
    // "2,93 KiB", never the system locale's "2.93 KiB".
    EXPECT_EQ(contri[1].toStdString(), locale.formattedDataSize(3000).toStdString());
    EXPECT_EQ(contri[3].toStdString(), locale.toString(modified, QLocale::ShortFormat).toStdString());
    const QStringList copias = seen.rows.value(QStringLiteral("copias"));
    ASSERT_EQ(copias.size(), 4);
    EXPECT_EQ(copias[1], QString());  // a folder has no size
  }
}

// Each description|patterns pair becomes "description (patterns)", pairs joined by ";;", patterns
// split on ';', trimmed and deduplicated, and *.* shown as *. A parenthesised pattern list already
// ending the description is not repeated, a non-pattern such as (antiguos) stays, and the bare
// "mdb" is dropped.
TEST(FileFilter, PairsBecomeQtFilters) {
  const struct {
    const char* system;
    const char* qt;
  } cases[] = {
      {"*.txt|*.*", "*.txt (*)"},
      {"Texto|*.txt;*.csv|Todos|*.*", "Texto (*.txt *.csv);;Todos (*)"},
      {"", ""},
      // The backup's filter, as the program hands it to the outside library.
      {"archivos mdb (*.mdb;*.mdb)|*.mdb;mdb", "archivos mdb (*.mdb)"},
      {"Datos (antiguos)|*.mdb; *.MDB ;*.mdb", "Datos (antiguos) (*.mdb *.MDB)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QtFileFilter(QString::fromLatin1(c.system)), QString::fromLatin1(c.qt)) << c.system;
  }
}

TEST(ScriptedResponder, PrinterDialogIsCountedAndAnswered) {
  ScriptedResponder responder;
  // One true is queued; the second dialog finds the queue empty and gets false, and both calls are
  // counted.
  responder.queuePrinterAnswer(true);
  EXPECT_TRUE(ShowPrinterDialog());
  EXPECT_FALSE(ShowPrinterDialog());
  EXPECT_EQ(responder.printerDialogs(), 2);
}

// A small modal window: a box and an accept button.
class Preferences : public QDialog {
 public:
  // The object names let drivers find the widgets, and the dialog's own name is what
  // responder.modals() records.
  Preferences() {
    setObjectName(QStringLiteral("frmPreferencias"));
    auto* layout = new QVBoxLayout(this);
    box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtValor"));
    auto* accept = new QPushButton(QStringLiteral("Aceptar"), this);
    accept->setObjectName(QStringLiteral("cmdAceptar"));
    layout->addWidget(box);
    layout->addWidget(accept);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  }
  // Left public so the test can read the typed text after the dialog closes.
  QLineEdit* box;
};

TEST(ExecModal, DriverWorksTheWindowAndItsResultComesBack) {
  ScriptedResponder responder;
  Preferences dialog;
  bool wasModal = false;
  // The driver runs once the dialog is shown; wasModal confirms it is visible and the active modal
  // widget at that point.
  responder.queueModal([&](QDialog& d) {
    wasModal = d.isVisible() && QApplication::activeModalWidget() == &d;
    QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("txtValor")), QStringLiteral("1"));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
  });
  // Clicking cmdAceptar calls accept, so ExecModal returns Accepted and the dialog is hidden
  // afterwards.
  EXPECT_EQ(ExecModal(dialog), QDialog::Accepted);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(dialog.box->text(), QStringLiteral("1"));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(responder.modals(), QStringList{QStringLiteral("frmPreferencias")});
}

TEST(ExecModal, UndrivenWindowIsClosedRejectedAndBoxesInsideAreAnswered) {
  ScriptedResponder responder;
  Preferences first;
  // No driver is queued, so the dialog is closed and Rejected comes back; it is still recorded,
  // which makes the later count 2.
  EXPECT_EQ(ExecModal(first), QDialog::Rejected);
  EXPECT_FALSE(first.isVisible());

  Preferences second;
  responder.queueAnswer(vbYes);
  int answer = 0;
  responder.queueModal([&](QDialog& d) {
    // A MsgBox inside a driver goes to the same responder and uses its queued vbYes.
    answer = MsgBox(QStringLiteral("¿Guardar?"), vbYesNo);
    d.done(answer == vbYes ? QDialog::Accepted : QDialog::Rejected);
  });
  EXPECT_EQ(ExecModal(second), QDialog::Accepted);
  EXPECT_EQ(answer, vbYes);
  EXPECT_EQ(responder.modals().size(), 2);
  ASSERT_EQ(responder.boxes().size(), 1);
}

// The platform's real box, answered by clicking its button: the buttons carry
// the language's texts and the default follows the flags.
TEST(MsgBoxWidget, ShowsLanguageButtonsAndReturnsTheClickedOne) {
  LanguageGuard basque(10000);
  QStringList texts;
  QString defaultText;
  QString title;
  // No responder exists here, so MsgBox shows a real QMessageBox and this timer fires inside its
  // event loop.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    if (box->defaultButton() != nullptr) defaultText = box->defaultButton()->text();
    for (QAbstractButton* b : box->buttons()) {
      // Clicks by text: "&Bai" is Yes in Basque, so vbYes must come back.
      if (b->text() == QStringLiteral("&Bai")) b->click();
    }
  });
  const int result = MsgBox(QStringLiteral("Ziur al zaude?"), vbYesNo + vbQuestion + vbDefaultButton2,
                            QStringLiteral("Aitortzailearen ezabaketa"));
  EXPECT_EQ(result, vbYes);
  EXPECT_EQ(title, QStringLiteral("Aitortzailearen ezabaketa"));
  EXPECT_TRUE(texts.contains(QStringLiteral("&Bai")));
  EXPECT_TRUE(texts.contains(QStringLiteral("&Ez")));
  EXPECT_EQ(texts.size(), 2);
  // vbDefaultButton2 on a Yes/No box makes No, "&Ez", the default.
  EXPECT_EQ(defaultText, QStringLiteral("&Ez"));
}

// The letter of a button of the real box presses it, typed alone or with
// Alt, in both languages; Enter would have pressed the default, Yes.
TEST(MsgBoxWidget, TheLetterOfAButtonPressesIt) {
  const struct {
    int language;
    int flags;
    Qt::Key letter;
    Qt::KeyboardModifiers modifiers;
    int result;
  } cases[] = {
      {0, vbYesNo, Qt::Key_N, Qt::NoModifier, vbNo},
      {0, vbYesNo, Qt::Key_N, Qt::AltModifier, vbNo},
      {0, vbYesNoCancel, Qt::Key_N, Qt::ShiftModifier, vbNo},
      {0, vbAbortRetryIgnore, Qt::Key_O, Qt::NoModifier, vbIgnore},
      {10000, vbYesNo, Qt::Key_E, Qt::NoModifier, vbNo},
      {10000, vbYesNo, Qt::Key_E, Qt::AltModifier, vbNo},
      {10000, vbAbortRetryIgnore, Qt::Key_I, Qt::NoModifier, vbIgnore},
      {10000, vbAbortRetryIgnore, Qt::Key_B, Qt::AltModifier, vbRetry},
  };
  // An active window behind gives the boxes a window to come from and to give keyboard input back
  // to.
  QWidget ventana;
  ventana.show();
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(c.letter | c.modifiers).toString().toStdString() + " in language " +
                 std::to_string(c.language));
    LanguageGuard language(c.language);
    // espera polls every 5 ms until the box is both the active modal widget and the focus window,
    // so the keys reach the box and not the window behind.
    QTimer espera;
    // espera and c are captured by reference; both outlive the MsgBox call that the timer runs
    // inside.
    QObject::connect(&espera, &QTimer::timeout, [&espera, &c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || QGuiApplication::focusWindow() != box->windowHandle()) return;
      espera.stop();
      // Return follows the letter, so a letter that pressed nothing still closes the box, with a
      // result that fails the check.
      testsupport::QueueKeys(box->windowHandle(), {{c.letter, c.modifiers}, {Qt::Key_Return}});
    });
    espera.start(5);
    EXPECT_EQ(MsgBox(QStringLiteral("¿Reemplazar?"), c.flags + vbQuestion), c.result);
  }
}

// Closed, a box gives the activation back to the window it came from, as a
// window manager does; on a display without one nothing else would, and the
// keyboard would be left with no window.
TEST(MsgBoxWidget, TheWindowBehindIsActiveAgainWhenTheBoxCloses) {
  QWidget ventana;
  auto* caja = new QLineEdit(&ventana);
  ventana.show();
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  // The focus is set before the box opens, so the check after it shows the focus came back to the
  // same box.
  caja->setFocus();
  // Clicks whichever button comes first; only the activation after closing matters here.
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->buttons().front()->click();
  });
  MsgBox(QStringLiteral("La casilla Ejercicio debe tener algún valor"), vbExclamation);
  // Active already when the code that showed the box goes on: the focus it
  // sets next is the focus the user gets.
  EXPECT_EQ(QApplication::activeWindow(), &ventana);
  EXPECT_EQ(QApplication::focusWidget(), caja);
}

// The detail shows under the text, smaller, and nothing in either is read as markup.
TEST(MsgBoxWidget, ShowsTheDetailUnderTheTextSmaller) {
  // Tags in the text, and the angle brackets and '&' in the detail, check that neither is read as
  // rich text.
  const QString texto = QStringLiteral("No se pueden guardar <b>los datos</b>.");
  const QString detalle = QStringLiteral("Error 3008 (DAO): attempt to write <a readonly> database\n& more");
  QString textoMostrado;
  QString detalleMostrado;
  qreal letraTexto = 0;
  qreal letraDetalle = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Each label's shown text is rebuilt through a QTextDocument, as plain text or as HTML
    // according to its format; a label read as rich text loses its tags and no longer equals
    // texto.
    for (const QLabel* etiqueta : box->findChildren<QLabel*>()) {
      QTextDocument documento;
      documento.setDefaultFont(etiqueta->font());
      if (etiqueta->textFormat() == Qt::PlainText) {
        documento.setPlainText(etiqueta->text());
      } else {
        documento.setHtml(etiqueta->text());
      }
      const QString visto = documento.toPlainText();
      // The height of the first line as it is laid out.
      documento.documentLayout();
      // The first line's height is used as the font size, so a smaller font gives a smaller
      // height.
      const qreal letra = documento.firstBlock().layout()->lineAt(0).height();
      if (visto == texto) {
        textoMostrado = visto;
        letraTexto = letra;
      } else if (visto.startsWith(QStringLiteral("Error 3008"))) {
        detalleMostrado = visto;
        letraDetalle = letra;
      }
    }
    box->buttons().first()->click();
  });
  MsgBox(texto, vbCritical, QString(), detalle);
  EXPECT_EQ(textoMostrado, texto);
  EXPECT_EQ(detalleMostrado.toStdString(), detalle.toStdString());
  EXPECT_GT(letraTexto, 0);
  EXPECT_LT(letraDetalle, letraTexto);
}

TEST(MsgBoxWidget, EscapeAnswersCancelWhereThereIsOne) {
  // Escape on a box that has a Cancel button answers vbCancel.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(MsgBox(QStringLiteral("¿Continuar?"), vbYesNoCancel), vbCancel);
}

TEST(TestClock, WaitsMoveTheClockInsteadOfSleeping) {
  // While clock is alive, Clock's static functions use it: Clock::now() and clock.now() agree.
  TestClock clock;
  const QDateTime start = Clock::now();
  EXPECT_EQ(start, clock.now());

  bool eventRan = false;
  QTimer::singleShot(0, [&] { eventRan = true; });
  // A minute's wait, told apart from sleeping it by a bound no machine's
  // slowness comes near.
  QElapsedTimer elapsed;
  elapsed.start();
  // The wait moves the clock 60 s and returns without sleeping it.
  Clock::waitUntil(start.addSecs(60));
  EXPECT_LT(elapsed.elapsed(), 30000);
  EXPECT_TRUE(eventRan);  // pending events run during a wait
  EXPECT_EQ(Clock::now(), start.addSecs(60));

  // Work that outlasts the deadline ends the wait at once.
  const QDateTime deadline = Clock::now().addSecs(4);
  // Advancing 5000 ms passes the 4 s deadline, so the next wait is recorded as 0.
  clock.advance(5000);
  Clock::waitUntil(deadline);
  Clock::waitMs(1000);
  // Waits are recorded in ms: 60000, then 0 for the passed deadline, then 1000 from waitMs; the
  // clock ends at 60 + 5 + 1 = 66 s.
  EXPECT_EQ(clock.waits(), (QList<qint64>{60000, 0, 1000}));
  EXPECT_EQ(Clock::now(), start.addSecs(66));
}

// A wait lasts at least until its deadline; a deadline a minute past returns
// at once, told apart from a wait of that minute by a bound no machine's
// slowness comes near.
TEST(RealClock, WaitsUntilTheDeadline) {
  QElapsedTimer elapsed;
  elapsed.start();
  // A deadline a minute in the past returns at once.
  Clock::waitUntil(Clock::now().addSecs(-60));
  EXPECT_LT(elapsed.elapsed(), 30000);
  elapsed.restart();
  Clock::waitMs(60);
  // Asks 60 ms and checks for at least 55 ms of real time.
  EXPECT_GE(elapsed.elapsed(), 55);
}

}  // namespace
}  // namespace forms
