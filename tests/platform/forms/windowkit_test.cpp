// The window kit: controls by name, the hourglass, the guard of every event
// handler and the language change that reaches every window.
#include "forms/windowkit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "forms/dialogs.h"

namespace {

// Records what the reporter was handed, and puts the default one back.
class Reportes {
 public:
  Reportes() {
    forms::SetErrorReporter([this](const std::exception& e) { textos << QString::fromUtf8(e.what()); });
  }
  ~Reportes() { forms::SetErrorReporter(nullptr); }
  QStringList textos;
};

class CursorLimpio {
 public:
  ~CursorLimpio() { forms::RestoreDefaultCursor(); }
};

TEST(WindowKit, ChildFindsAControlOrMenuItemAtAnyDepthByName) {
  QWidget ventana;
  auto* marco = new QWidget(&ventana);
  auto* boton = new QPushButton(marco);
  boton->setObjectName(QStringLiteral("cmdAceptar"));
  auto* accion = new QAction(&ventana);
  accion->setObjectName(QStringLiteral("mnuSalir"));
  EXPECT_EQ(forms::Child<QPushButton>(&ventana, QStringLiteral("cmdAceptar")), boton);
  EXPECT_EQ(forms::Child(&ventana, QStringLiteral("cmdAceptar")), boton);
  EXPECT_EQ(forms::Child<QAction>(&ventana, QStringLiteral("mnuSalir")), accion);
  EXPECT_EQ(forms::Child<QLabel>(&ventana, QStringLiteral("cmdAceptar")), nullptr);  // another kind
  EXPECT_EQ(forms::Child(&ventana, QStringLiteral("cmdCancelar")), nullptr);
  EXPECT_EQ(forms::Child(nullptr, QStringLiteral("cmdAceptar")), nullptr);
}

TEST(WindowKit, WaitCursorTakesBackOnlyWhatIsStillUp) {
  const CursorLimpio limpio;
  {
    const forms::WaitCursor reloj;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A window shown meanwhile put the default pointer back: the guard ends
  // with nothing to take back.
  {
    const forms::WaitCursor reloj;
    forms::RestoreDefaultCursor();
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    const forms::WaitCursor fuera;
    { const forms::WaitCursor dentro; }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);  // the outer step still runs
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  {
    forms::WaitCursor reloj;
    reloj.keep();
  }
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST(WindowKit, AFailingHandlerIsReportedOnceWithTheDefaultPointerBack) {
  const CursorLimpio limpio;
  Reportes reportes;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int pasos = 0;
  EXPECT_FALSE(forms::RunHandler([&] {
    ++pasos;
    throw std::runtime_error("falla");
  }));
  EXPECT_EQ(pasos, 1);
  EXPECT_EQ(reportes.textos, QStringList{QStringLiteral("falla")});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  EXPECT_TRUE(forms::RunHandler([&] { ++pasos; }));
  EXPECT_EQ(pasos, 2);
  EXPECT_EQ(reportes.textos.size(), 1);

  // Anything raised counts, and a reporter that fails itself goes no further.
  EXPECT_FALSE(forms::RunHandler([] { throw 7; }));
  EXPECT_EQ(reportes.textos.size(), 2);
  forms::SetErrorReporter([](const std::exception&) { throw std::runtime_error("el aviso falla"); });
  EXPECT_FALSE(forms::RunHandler([] { throw std::runtime_error("falla"); }));
}

TEST(WindowKit, WithNoReporterTheFailureShowsInACriticalBox) {
  forms::ScriptedResponder respuestas;
  forms::SetErrorReporter(nullptr);
  forms::RunHandler([] { throw std::runtime_error("sin informador"); });
  ASSERT_EQ(respuestas.boxes().size(), 1);
  EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("sin informador"));
  EXPECT_EQ(respuestas.boxes()[0].flags, forms::vbCritical);
}

// A window whose handlers fail: each click is reported, and the window takes
// the next click as before.
TEST(WindowKit, GuardedSlotsLeaveTheWindowUsable) {
  Reportes reportes;
  QDialog ventana;
  auto* boton = new QPushButton(&ventana);
  auto* casilla = new QCheckBox(&ventana);
  auto* todo = new QVBoxLayout(&ventana);
  todo->addWidget(boton);
  todo->addWidget(casilla);
  int clics = 0;
  QList<bool> marcas;
  QObject::connect(boton, &QPushButton::clicked, &ventana, forms::Guarded([&] {
                     ++clics;
                     throw std::runtime_error("el botón falla");
                   }));
  // The slot takes the signal's argument when the handler wants it.
  QObject::connect(casilla, &QCheckBox::clicked, &ventana, forms::Guarded([&](bool marcada) {
                     marcas << marcada;
                     if (marcada) throw std::runtime_error("la casilla falla");
                   }));
  ventana.show();
  QTest::mouseClick(boton, Qt::LeftButton);
  QTest::mouseClick(boton, Qt::LeftButton);
  casilla->click();
  casilla->click();
  EXPECT_EQ(clics, 2);
  EXPECT_EQ(marcas, (QList<bool>{true, false}));
  EXPECT_EQ(reportes.textos, (QStringList{"el botón falla", "el botón falla", "la casilla falla"}));
  EXPECT_TRUE(ventana.isVisible());
  EXPECT_TRUE(boton->isEnabled());
}

TEST(WindowKit, OnClickRunsOnALeftClickInsideTheControl) {
  Reportes reportes;
  QWidget ventana;
  auto* enlace = new QLabel(QStringLiteral("Actualizar ahora."), &ventana);
  enlace->resize(120, 20);
  int clics = 0;
  forms::OnClick(enlace, [&] {
    ++clics;
    if (clics == 2) throw std::runtime_error("el enlace falla");
  });
  ventana.show();
  QTest::mouseClick(enlace, Qt::LeftButton);
  QTest::mouseClick(enlace, Qt::RightButton);
  EXPECT_EQ(clics, 1);
  // Pressed inside, released outside: no click.
  QTest::mousePress(enlace, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(enlace, Qt::LeftButton, {}, QPoint(500, 5));
  EXPECT_EQ(clics, 1);
  QTest::mouseClick(enlace, Qt::LeftButton);
  EXPECT_EQ(clics, 2);
  EXPECT_EQ(reportes.textos, QStringList{QStringLiteral("el enlace falla")});
}

// Counts the language changes a widget receives.
class Contador : public QDialog {
 public:
  using QDialog::QDialog;
  int cambios = 0;

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) ++cambios;
    QDialog::changeEvent(event);
  }
};

TEST(WindowKit, ALanguageChangeReachesEveryWindowOnceAndAtOnce) {
  Contador principal;
  auto* hija = new Contador(&principal);  // a dialog owned by the main window
  auto* control = new Contador;
  control->setParent(&principal, Qt::Widget);  // a plain child control
  Contador suelta;                             // another window of its own
  Contador oculta;                             // not shown
  principal.show();
  hija->show();
  suelta.show();
  forms::AnnounceLanguageChange();
  EXPECT_EQ(principal.cambios, 1);
  EXPECT_EQ(hija->cambios, 1);
  EXPECT_EQ(control->cambios, 1);
  EXPECT_EQ(suelta.cambios, 1);
  EXPECT_EQ(oculta.cambios, 1);
}

// Where nothing maximises a window (no window manager), the window still
// fills the screen: its own geometry is the screen's available area.
TEST(WindowKit, AMaximisedWindowFillsTheScreenOfItself) {
  QWidget principal;
  principal.resize(900, 640);
  forms::ShowMaximized(&principal);
  ASSERT_NE(principal.screen(), nullptr);
  const QRect area = principal.screen()->availableGeometry();
  EXPECT_TRUE(principal.isMaximized());
  EXPECT_EQ(principal.normalGeometry(), area);
}

TEST(WindowKit, AWindowPlacedOverPartOfItsOwnerStaysOnTheScreen) {
  QWidget duenio;
  duenio.setGeometry(0, 0, 600, 400);
  auto* zona = new QWidget(&duenio);
  zona->setGeometry(0, 60, 600, 340);  // below a menu bar and a toolbar
  duenio.show();
  const QRect area = duenio.screen()->availableGeometry();
  const struct {
    const char* caso;
    QSize tamanio;
    QPoint desplazamiento;
  } casos[] = {
      {"inside", QSize(300, 200), QPoint(24, 24)},
      {"past the right and bottom edges", QSize(300, 200), QPoint(area.width(), area.height())},
      {"larger than the screen", area.size() + QSize(100, 100), QPoint(24, 24)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QWidget ayuda(&duenio, Qt::Window);
    ayuda.resize(c.tamanio);
    forms::PlaceOver(&ayuda, zona, c.desplazamiento);
    const QRect puesto(ayuda.pos(), ayuda.size());
    EXPECT_TRUE(area.contains(puesto))
        << puesto.x() << "," << puesto.y() << " " << puesto.width() << "x" << puesto.height();
  }
  // Where it fits, at the offset asked, below the owner's bars.
  QWidget ayuda(&duenio, Qt::Window);
  ayuda.resize(300, 200);
  forms::PlaceOver(&ayuda, zona, QPoint(24, 24));
  EXPECT_EQ(ayuda.pos(), zona->mapToGlobal(QPoint(24, 24)));
}

TEST(FlagDuring, HoldsTheFlagForTheScopeAndGivesBackTheValueItFound) {
  for (const bool found : {false, true}) {
    for (const bool during : {false, true}) {
      SCOPED_TRACE(testing::Message() << "found " << found << ", during " << during);
      bool flag = found;
      {
        const forms::FlagDuring guard(flag, during);
        EXPECT_EQ(flag, during);
        {
          // A step inside another holds the same flag.
          const forms::FlagDuring inner(flag, during);
          EXPECT_EQ(flag, during);
        }
        EXPECT_EQ(flag, during) << "after the inner step";
      }
      EXPECT_EQ(flag, found);
      try {
        const forms::FlagDuring guard(flag, during);
        throw std::runtime_error("step failed");
      } catch (const std::runtime_error&) {
      }
      EXPECT_EQ(flag, found) << "after a step that raised";
    }
  }
}

}  // namespace
