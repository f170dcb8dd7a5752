#include "forms/mdichild.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/focus.h"
#include "forms/textbox.h"
#include "forms/windowkit.h"
#include "windows_util.h"

using forms::DataWindow;
using forms::OpenDataWindow;
using forms::Placement;

namespace {

// What the test's data windows do, and what they did.
struct Script {
  std::vector<std::string> log;
  // Run by a window's close hook after it logs (as HabilitarMenu would run).
  std::function<void()> onClose;
  // A window's close box leads here (the declarant window shows the returns window).
  std::function<void()> onCloseBox;
  // Accept hands over to this; empty: Accept does nothing more.
  std::function<void()> write;
  std::function<void()> next;
  bool failLoad = false;
  // The size the window's load gives it; invalid: none.
  QSize size;
};

// A data window as the windows use the helper: its load registers the hooks,
// its box stores what it holds when left, and Accept hands over.
class Window : public QWidget {
 public:
  Window(Script* script, const QString& name, QWidget* parent) : QWidget(parent), script_(script) {
    setObjectName(name);
    const std::string id = name.toStdString();
    DataWindow* host = DataWindow::Of(this);
    // The unlock first: it runs even when the rest of the load fails.
    host->OnClose([script, id] {
      script->log.push_back("close " + id);
      if (script->onClose) script->onClose();
    });
    host->OnActivate([script, id] { script->log.push_back("activate " + id); });
    host->OnCloseBox([script] {
      if (script->onCloseBox) script->onCloseBox();
    });
    script->log.push_back("load " + id + " over " +
                          std::to_string(forms::DataWindowArea()->subWindowList().size()));
    if (script->failLoad) throw std::runtime_error("the database cannot be opened");

    auto* layout = new QVBoxLayout(this);
    txtbase = new forms::TextBox(QStringLiteral("txtbase"), this);
    txtcuota = new forms::TextBox(QStringLiteral("txtcuota"), this);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    layout->addWidget(txtbase);
    layout->addWidget(txtcuota);
    layout->addWidget(cmdAceptar);
    if (script->size.isValid()) resize(script->size);
    connect(txtbase, &forms::TextBox::LostFocus, [script, this, id] {
      script->log.push_back("store " + id + " " + txtbase->Text().toStdString());
    });
    connect(cmdAceptar, &QPushButton::clicked, this, forms::Guarded([this] {
              const bool done = DataWindow::Of(this)->HandOver(cmdAceptar, script_->write, script_->next);
              script_->log.push_back(done ? "handed over" : "no hand-over");
            }));
  }

  forms::TextBox* txtbase = nullptr;
  forms::TextBox* txtcuota = nullptr;
  QPushButton* cmdAceptar = nullptr;

 private:
  Script* script_;
};

// The main window: its close ends the program, closing the data windows first.
class MainWindow : public QMainWindow {
 public:
  MainWindow() {
    area = new QMdiArea(this);
    setCentralWidget(area);
  }
  QMdiArea* area;

 protected:
  void closeEvent(QCloseEvent* event) override {
    const forms::ProgramEndingScope ending;
    area->closeAllSubWindows();
    if (area->subWindowList().isEmpty()) {
      event->accept();
    } else {
      event->ignore();
    }
  }
};

class MdiChildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = std::make_unique<MainWindow>();
    main->resize(800, 600);
    forms::SetDataWindowArea(main->area);
    ShowActive(main.get());
    forms::SetErrorReporter(
        [this](const std::exception& e) { script.log.push_back(std::string("error ") + e.what()); });
  }
  void TearDown() override { forms::SetErrorReporter(nullptr); }

  Window* Open(const char* name, Placement placement = Placement::TopLeft) {
    return OpenDataWindow<Window>(placement, &script, QLatin1String(name));
  }
  QList<QMdiSubWindow*> Children() const { return main->area->subWindowList(); }
  // The close box's own way: the Close item of the child's system menu (Ctrl+F4).
  static void CloseBox(DataWindow* host) {
    for (QAction* action : host->systemMenu()->actions()) {
      if (action->shortcut() == QKeySequence(QKeySequence::Close)) action->trigger();
    }
  }

  Script script;  // outlives the windows, which write to it
  std::unique_ptr<MainWindow> main;
};

// Each window opens where it asks, whatever the one before it was: the
// first straight from the main window, the others by a hand-over.
TEST_F(MdiChildTest, OpensAsAChildOfTheMainWindowWhereItAsks) {
  const Placement order[] = {Placement::TopLeft, Placement::Maximized, Placement::TopLeft,
                             Placement::Maximized};
  Window* w = nullptr;
  for (const Placement placement : order) {
    const bool maximized = placement == Placement::Maximized;
    SCOPED_TRACE(maximized ? "maximised" : "top left");
    script.log.clear();
    if (w == nullptr) {
      w = Open("FrmDatos430", placement);
    } else {
      DataWindow::Of(w)->HandOver(nullptr, {}, [&] { w = Open("FrmDatos430", placement); });
    }
    ASSERT_NE(w, nullptr);
    DataWindow* host = DataWindow::Of(w->txtbase);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->widget(), w);
    EXPECT_EQ(Children(), QList<QMdiSubWindow*>{host});
    EXPECT_EQ(main->area->activeSubWindow(), host);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(host->isMaximized(), maximized);
    if (!maximized) {
      EXPECT_EQ(host->pos(), QPoint(0, 0));
    } else {
      EXPECT_EQ(host->geometry(), main->area->viewport()->rect());
    }
    // Loaded, then activated as it shows.
    ASSERT_GE(script.log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(script.log.end() - 2, script.log.end()),
              (std::vector<std::string>{"load FrmDatos430 over 0", "activate FrmDatos430"}));
  }
}

// A window at the top left keeps the size its load gave it (the list window
// fits its columns), or else takes the one its layout asks.
TEST_F(MdiChildTest, OpensAtTheTopLeftAtItsOwnSize) {
  Window* w = Open("FrmDecLista");
  EXPECT_EQ(w->size(), w->sizeHint());
  DataWindow::Of(w)->Close();
  script.size = QSize(640, 380);
  w = Open("FrmDecLista");
  EXPECT_EQ(w->size(), QSize(640, 380));
  EXPECT_EQ(DataWindow::Of(w)->pos(), QPoint(0, 0));
}

// The activation hook runs when the window becomes the active child: not
// when the focus comes back from a message box or another window.
TEST_F(MdiChildTest, ActivationRunsOnMdiActivationOnly) {
  Window* w = Open("FrmDecResumen");
  DataWindow* host = DataWindow::Of(w);
  w->txtbase->setFocus();
  script.log.clear();

  // A message box of the platform, shown over the window and answered.
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  forms::MsgBox(QStringLiteral("No existen declaraciones"), forms::vbExclamation);
  ShowActive(main.get());
  // Another window in front, then the main window again.
  {
    QWidget other;
    ShowActive(&other);
  }
  ShowActive(main.get());
  EXPECT_EQ(QApplication::focusWidget(), w->txtbase);
  // The area leaves no child active for a while (the focus outside them),
  // then the same child again.
  main->area->setActiveSubWindow(nullptr);
  main->area->setActiveSubWindow(host);
  EXPECT_TRUE(script.log.empty()) << script.log.front();

  // Another child becomes active, then this one again.
  QMdiSubWindow* other = main->area->addSubWindow(new QWidget);  // owned by the area
  other->show();
  main->area->setActiveSubWindow(other);
  main->area->setActiveSubWindow(host);
  EXPECT_EQ(script.log, (std::vector<std::string>{"activate FrmDecResumen"}));
  other->close();
}

// However the window closes, its close hook runs once, and the window has
// left the area by the time the close returns; only the close box runs the
// close-box hook.
TEST_F(MdiChildTest, EveryWayOfClosingRunsTheCloseHookOnce) {
  script.onCloseBox = [this] { script.log.push_back("close box"); };
  const struct {
    const char* way;
    std::function<void(DataWindow*)> close;
    std::vector<std::string> expected;
  } ways[] = {
      {"code", [](DataWindow* h) { h->Close(); }, {"close frmDecDatos"}},
      {"close box", [](DataWindow* h) { CloseBox(h); }, {"close frmDecDatos", "close box"}},
      {"hand-over", [](DataWindow* h) { h->HandOver(nullptr, {}, {}); }, {"close frmDecDatos"}},
      {"main window closing", [this](DataWindow*) { main->close(); }, {"close frmDecDatos"}},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    ShowActive(main.get());
    Window* window = Open("frmDecDatos");
    const QPointer<DataWindow> host = DataWindow::Of(window);
    script.log.clear();
    w.close(host);
    EXPECT_EQ(script.log, w.expected);
    ASSERT_TRUE(host);  // deleted later; nothing here waits for it
    EXPECT_TRUE(host->Closing());
    EXPECT_FALSE(host->isVisible());
    EXPECT_TRUE(Children().isEmpty());
    // A second close does nothing more.
    EXPECT_FALSE(host->Close());
    host->close();
    EXPECT_EQ(script.log, w.expected);
  }
}

// Accept with a typed base: the box stores it, the shared record is
// written, the window closes (unlocking the menus), then the next window
// loads, with the old one already out of the area.
TEST_F(MdiChildTest, AHandOverCommitsWritesClosesThenShowsTheNext) {
  Window* w = Open("FrmDatos430");
  script.write = [this] { script.log.push_back("write"); };
  script.next = [this] { Open("FrmDecResumen"); };
  w->txtbase->setFocus();
  QTest::keyClicks(w->txtbase, QStringLiteral("1.234,56"));
  script.log.clear();
  // By the access key: Qt moves no focus, the hand-over commits the box.
  w->cmdAceptar->click();
  EXPECT_EQ(script.log,
            (std::vector<std::string>{"store FrmDatos430 1.234,56", "write", "close FrmDatos430",
                                      "load FrmDecResumen over 0", "activate FrmDecResumen", "handed over"}));
  ASSERT_EQ(Children().size(), 1);
  EXPECT_EQ(Children().front()->widget()->objectName(), QStringLiteral("FrmDecResumen"));
}

TEST_F(MdiChildTest, ARefusalOfTheFocusedBoxStopsTheHandOver) {
  Window* w = Open("FrmDatos430");
  script.write = [this] { script.log.push_back("write"); };
  script.next = [this] { Open("FrmDecResumen"); };
  QObject::connect(w->txtbase, &forms::TextBox::LostFocus, w, [w] { w->txtbase->setFocus(); });
  w->txtbase->setFocus();
  QTest::keyClicks(w->txtbase, QStringLiteral("12"));
  script.log.clear();
  w->cmdAceptar->click();
  EXPECT_EQ(script.log, (std::vector<std::string>{"store FrmDatos430 12", "no hand-over"}));
  EXPECT_FALSE(DataWindow::Of(w)->Closing());
  EXPECT_EQ(QApplication::focusWidget(), w->txtbase);
}

// Once its close has begun the window hands over to nothing, whoever asks:
// its own close hook, a handler of a control losing the focus on the way
// out, or a command after the close.
TEST_F(MdiChildTest, AWindowBeingClosedStartsNoHandOver) {
  Window* w = Open("frmDecDatos");
  DataWindow* host = DataWindow::Of(w);
  script.write = [this] { script.log.push_back("write"); };
  script.next = [this] { Open("FrmDecResumen"); };
  script.onClose = [host, this] {
    script.log.push_back(host->HandOver(nullptr, script.write, script.next) ? "handed over" : "no hand-over");
  };
  w->txtbase->setFocus();
  QTest::keyClicks(w->txtbase, QStringLiteral("B12345678"));
  script.log.clear();
  host->Close();
  w->cmdAceptar->click();
  EXPECT_EQ(script.log, (std::vector<std::string>{"close frmDecDatos", "no hand-over", "no hand-over"}));
  EXPECT_TRUE(Children().isEmpty());
}

// Closing the main window over a data window whose close box leads to
// another one: the data window closes with its close hook, nothing else
// opens, and the main window closes, so the program ends.
TEST_F(MdiChildTest, ClosingTheMainWindowOverADataWindowEndsTheProgram) {
  script.onCloseBox = [this] { Open("FrmDecResumen"); };
  // By its own close box the window does lead to the next one.
  CloseBox(DataWindow::Of(Open("frmDecDatos")));
  ASSERT_EQ(Children().size(), 1);
  EXPECT_EQ(Children().front()->widget()->objectName(), QStringLiteral("FrmDecResumen"));
  DataWindow::Of(Children().front()->widget())->Close();

  Open("frmDecDatos");
  script.log.clear();
  EXPECT_TRUE(main->close());
  EXPECT_EQ(script.log, (std::vector<std::string>{"close frmDecDatos"}));
  EXPECT_TRUE(Children().isEmpty());
  EXPECT_FALSE(main->isVisible());

  // Nothing opens while the program ends.
  const forms::ProgramEndingScope ending;
  EXPECT_EQ(Open("FrmDecResumen"), nullptr);
  EXPECT_EQ(script.log.size(), 1u);
}

// A failure before the next window exists leaves the user on a usable
// window: the one still open, or the main window unlocked.
TEST_F(MdiChildTest, FailuresLeaveAUsableWindow) {
  const struct {
    const char* step;
    std::vector<std::string> expected;
    bool stillOpen;
  } cases[] = {
      {"write", {"store FrmDatos430 ", "error the record cannot be written"}, true},
      {"load",
       {"store FrmDatos430 ", "close FrmDatos430", "load FrmDecResumen over 0", "close FrmDecResumen",
        "error the database cannot be opened"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    ShowActive(main.get());
    Window* w = Open("FrmDatos430");
    const QPointer<DataWindow> host = DataWindow::Of(w);
    script.failLoad = false;
    script.write = [&c] {
      if (std::string(c.step) == "write") throw std::runtime_error("the record cannot be written");
    };
    script.next = [this] {
      script.failLoad = true;
      Open("FrmDecResumen");
    };
    script.log.clear();
    w->cmdAceptar->click();
    EXPECT_EQ(script.log, c.expected);
    if (c.stillOpen) {
      EXPECT_FALSE(host->Closing());
      EXPECT_EQ(Children(), QList<QMdiSubWindow*>{host.data()});
      host->Close();
    } else {
      EXPECT_TRUE(Children().isEmpty());
    }
  }
}

}  // namespace
