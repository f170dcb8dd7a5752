// Keys typed and clicks made ahead of a slow machine, delivered as a display
// delivers them: to the window that had the keyboard (or the mouse) when the
// user typed them, which may be gone by the time the program reads them. A
// command given by a key runs before the next key is read, and a window that
// closes gives the keyboard to the window it leaves.
#include "forms/typeahead.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>

#include "forms/clock.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/focus.h"
#include "forms/windowkit.h"
#include "support/displayqueue.h"
#include "windows_util.h"

namespace {

// The question "¿Reemplazar el fichero?", Yes or No, over `ventana`, and
// the buttons pressed in it, in order.
struct Pregunta {
  explicit Pregunta(QWidget* ventana)
      : caja(QMessageBox::Question, QStringLiteral("Zelvar"), QStringLiteral("¿Reemplazar el fichero?"),
             QMessageBox::Yes | QMessageBox::No, ventana) {
    QObject::connect(&caja, &QMessageBox::buttonClicked, [this](QAbstractButton* b) { pulsados << b; });
  }
  QAbstractButton* no() const { return caja.button(QMessageBox::No); }
  // The letter that presses No, once the box has shown.
  Qt::Key letraDelNo() const { return static_cast<Qt::Key>(no()->shortcut()[0].key()); }

  QMessageBox caja;
  QList<QAbstractButton*> pulsados;
};

// The new-return panel in small: the year box, the model combo box with its
// list, the period box and Accept.
class TypeAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ventana = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(ventana.get());
    txtejer = Caja(QStringLiteral("txtejer"));
    cmbmodelo = new QComboBox(ventana.get());
    cmbmodelo->setObjectName(QStringLiteral("cmbmodelo"));
    cmbmodelo->setEditable(true);
    cmbmodelo->addItems({QStringLiteral("430"), QStringLiteral("480")});
    cmbmodelo->setCurrentIndex(-1);
    txtperiodo = Caja(QStringLiteral("txtperiodo"));
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), ventana.get());
    for (QWidget* w : std::initializer_list<QWidget*>{txtejer, cmbmodelo, txtperiodo, cmdAceptar})
      layout->addWidget(w);
    forms::InstallDataWindowBehaviour(ventana.get());
    forms::Focus(txtejer);  // followed from the window's first focus on
    ventana->show();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
  }

  QLineEdit* Caja(const QString& nombre) {
    auto* caja = new QLineEdit(ventana.get());
    caja->setObjectName(nombre);
    return caja;
  }

  // The combo box's list, open, as the first key typed in it opens it.
  QWindow* AbrirLista() {
    cmbmodelo->setFocus();
    cmbmodelo->showPopup();
    QWindow* lista = cmbmodelo->view()->window()->windowHandle();
    return lista != nullptr && lista->isVisible() ? lista : nullptr;
  }

  // The year box refuses "9" with a message and sends the focus back to
  // itself. `usuario` acts once the message shows and has the keyboard, as
  // the user does then.
  void RechazarNueve(std::function<void(QMessageBox&)> usuario) {
    QObject::connect(forms::Focus(txtejer), &forms::FocusEvents::LostFocus, txtejer, [this, usuario] {
      if (txtejer->text() != QStringLiteral("9")) return;
      ++mensajes;
      CuandoHayaMensaje(txtejer, usuario);
      forms::MsgBox(QStringLiteral("El ejercicio no es válido"), forms::vbExclamation);
      txtejer->setFocus();
    });
  }

  // "9" and Tab typed in the year box.
  void Nueve() const {
    txtejer->setFocus();
    QTest::keyClick(txtejer, Qt::Key_9);
    QTest::keyClick(txtejer, Qt::Key_Tab);
  }

  std::unique_ptr<QWidget> ventana;
  int mensajes = 0;
  QLineEdit* txtejer = nullptr;
  QComboBox* cmbmodelo = nullptr;
  QLineEdit* txtperiodo = nullptr;
  QPushButton* cmdAceptar = nullptr;
};

// The list reads "4" and the Enter that takes its item and closes it; the
// keys after it, typed while the list was still open, still come to the list
// and go on to where the keyboard is now.
TEST_F(TypeAheadTest, KeysForAListThatClosedGoWhereTheKeyboardIs) {
  QWindow* lista = AbrirLista();
  ASSERT_NE(lista, nullptr);
  QTest::keyClick(lista, Qt::Key_4);
  QTest::keyClick(lista, Qt::Key_Return);
  ASSERT_FALSE(lista->isVisible());
  EXPECT_EQ(cmbmodelo->currentText(), QStringLiteral("430"));
  for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_0, Qt::Key_7}) QTest::keyClick(lista, tecla);
  EXPECT_TRUE(txtperiodo->hasFocus());
  EXPECT_EQ(txtperiodo->text(), QStringLiteral("07"));
}

// Read while the list is open but given to the window (typed before the list
// took the keyboard), the Enter that closes the list is the list's alone: it
// does not also move the focus on, as an Enter in the window does.
TEST_F(TypeAheadTest, TheEnterThatClosesAListIsTheListsAlone) {
  QWindow* lista = AbrirLista();
  ASSERT_NE(lista, nullptr);
  cmbmodelo->lineEdit()->setText(QStringLiteral("48"));
  cmbmodelo->view()->setCurrentIndex(cmbmodelo->model()->index(1, 0));
  QTest::keyClick(ventana->windowHandle(), Qt::Key_Return);
  EXPECT_FALSE(lista->isVisible());
  EXPECT_EQ(cmbmodelo->currentText(), QStringLiteral("480"));
  EXPECT_EQ(ventana->focusWidget(), cmbmodelo);
}

// A click made while a list was open, read after a key closed the list: on
// what the user clicked.
TEST_F(TypeAheadTest, AClickForAListThatClosedGoesWhereTheUserClicked) {
  QWindow* lista = AbrirLista();
  ASSERT_NE(lista, nullptr);
  QTest::keyClick(lista, Qt::Key_Escape);
  ASSERT_FALSE(lista->isVisible());
  QSignalSpy pulsado(cmdAceptar, &QPushButton::clicked);
  const QPoint sobreAceptar = lista->mapFromGlobal(cmdAceptar->mapToGlobal(cmdAceptar->rect().center()));
  QTest::mouseClick(lista, Qt::LeftButton, {}, sobreAceptar);
  EXPECT_EQ(pulsado.count(), 1);
}

// The year box refuses "9" with a message and takes the focus back. The user
// answers the message with Enter and types on at once: "2024" and Tab reach
// the program after the message has gone and before the window is active
// again. They wait, and go to the year box the message sends the focus back
// to, in order.
TEST_F(TypeAheadTest, KeysReadWhileNoWindowHasTheKeyboardWaitForTheFocusSentBack) {
  RechazarNueve([](QMessageBox& mensaje) {
    QWindow* suya = mensaje.windowHandle();
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_4, Qt::Key_Tab})
      QTest::keyClick(suya, tecla);
  });
  Nueve();
  QCoreApplication::processEvents();  // idle: the keys kept are typed now
  EXPECT_TRUE(cmbmodelo->hasFocus());
  EXPECT_EQ(mensajes, 1);
  EXPECT_EQ(txtejer->text(), QStringLiteral("2024"));
}

// A click made after keys that wait comes after them: the keys go to the
// year box the message sends the focus back to, and only then does the
// click take the focus to the period box.
TEST_F(TypeAheadTest, AClickWaitsBehindTheKeysReadBeforeIt) {
  RechazarNueve([this](QMessageBox& mensaje) {
    testsupport::QueueKeys(mensaje.windowHandle(), {{Qt::Key_Return}});
    testsupport::QueueKeys(mensaje.windowHandle(), testsupport::Keystrokes(QStringLiteral("2024")));
    testsupport::QueueClick(ventana->windowHandle(),
                            txtperiodo->mapTo(ventana.get(), txtperiodo->rect().center()));
  });
  Nueve();
  QCoreApplication::processEvents();
  EXPECT_EQ(txtejer->text(), QStringLiteral("2024"));
  EXPECT_TRUE(txtperiodo->hasFocus());
  EXPECT_EQ(mensajes, 1);
}

// The user switches to another program while the message is up; the
// message closes: the keyboard goes to no window of the program, the code
// that showed the message goes on at once, and the keys typed for the
// message are not typed into the window when the user comes back to it.
TEST_F(TypeAheadTest, AMessageClosedWhileAnotherProgramHasTheKeyboardTakesNothingBack) {
  forms::TestClock reloj;
  RechazarNueve([](QMessageBox& mensaje) {
    testsupport::QueueActivation(nullptr);
    testsupport::ReadQueue();
    mensaje.buttons().front()->click();
    testsupport::TypeQueued(mensaje.windowHandle(), testsupport::Keystrokes(QStringLiteral("2024")));
  });
  Nueve();
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_TRUE(reloj.waits().isEmpty());
  QCoreApplication::processEvents();
  ShowActive(ventana.get());
  QCoreApplication::processEvents();
  EXPECT_EQ(txtejer->text(), QStringLiteral("9"));
}

// The user answers the message, types on and switches to another program
// before the window behind the message has the keyboard again: it never
// gets it. The code that showed the message goes on once the bound has
// passed on the clock, and what was typed is dropped, whole: what the user
// types after it, before the window has the keyboard, is dropped too. None
// of it is typed into the window when the user comes back to it.
TEST_F(TypeAheadTest, PastTheBoundWhatWasTypedForTheClosedMessageIsDropped) {
  // A window that has closed, as the message will have, for the keys typed
  // at the end.
  QWidget cerrada;
  cerrada.show();
  QWindow* suya = cerrada.windowHandle();
  cerrada.hide();
  ShowActive(ventana.get());
  forms::TestClock reloj;
  RechazarNueve([this](QMessageBox& mensaje) {
    // The display gives the window no keyboard: it went to another program.
    ventana->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus);
    testsupport::QueueKeys(mensaje.windowHandle(), {{Qt::Key_Return}});
    testsupport::QueueKeys(mensaje.windowHandle(), testsupport::Keystrokes(QStringLiteral("2024")));
  });
  Nueve();
  EXPECT_EQ(reloj.waits(), QList<qint64>{2000});
  testsupport::TypeQueued(suya, testsupport::Keystrokes(QStringLiteral("56")));
  ventana->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
  ShowActive(ventana.get());
  QCoreApplication::processEvents();
  EXPECT_EQ(txtejer->text(), QStringLiteral("9"));
  EXPECT_TRUE(txtejer->hasFocus());
  EXPECT_EQ(mensajes, 1);
}

// Keys typed before a question shows, for the window it blocks, do not
// answer it: Alt+A asks, and the Enter typed straight after it is dropped.
TEST_F(TypeAheadTest, KeysTypedBeforeAQuestionShowsDoNotAnswerIt) {
  cmdAceptar->setText(QStringLiteral("&Aceptar"));
  int respuesta = 0;
  QObject::connect(cmdAceptar, &QPushButton::clicked, [&respuesta] {
    respuesta = forms::MsgBox(QStringLiteral("¿Guardar la declaración?"), forms::vbYesNo | forms::vbQuestion);
  });
  // The user reads the question once it shows, and answers No.
  QTimer usuario;
  QObject::connect(&usuario, &QTimer::timeout, [&usuario] {
    auto* pregunta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (pregunta == nullptr || testsupport::QueuedInput() != 0) return;
    usuario.stop();
    pregunta->buttons().back()->click();
  });
  usuario.start(5);
  testsupport::TypeQueued(ventana->windowHandle(), {{Qt::Key_A, Qt::AltModifier}, {Qt::Key_Return}});
  EXPECT_EQ(respuesta, forms::vbNo);
}

// A command given by its access key runs while the key is read: the keys
// typed straight after it, read from the display's queue in the same go,
// go where the command left the focus. So in a data window and in a window
// where Qt presses its buttons.
TEST(CommandKeys, KeysTypedAfterAnAccessKeyGoWhereItsCommandLeftTheFocus) {
  for (const bool ventanaDeDatos : {true, false}) {
    SCOPED_TRACE(ventanaDeDatos ? "data window" : "dialog");
    QWidget ventana;
    auto* layout = new QVBoxLayout(&ventana);
    auto* txtbase = new QLineEdit(&ventana);
    auto* txtperiodo = new QLineEdit(&ventana);
    auto* cmdSiguiente = new QPushButton(QStringLiteral("&Siguiente"), &ventana);
    for (QWidget* w : std::initializer_list<QWidget*>{txtbase, txtperiodo, cmdSiguiente})
      layout->addWidget(w);
    QObject::connect(cmdSiguiente, &QPushButton::clicked, txtperiodo,
                     [txtperiodo] { txtperiodo->setFocus(); });
    if (ventanaDeDatos) forms::InstallDataWindowBehaviour(&ventana);
    ShowActive(&ventana);
    txtbase->setFocus();
    testsupport::TypeQueued(ventana.windowHandle(), {{Qt::Key_S, Qt::AltModifier}, {Qt::Key_5}, {Qt::Key_0}});
    EXPECT_EQ(txtbase->text(), QString());
    EXPECT_EQ(txtperiodo->text(), QStringLiteral("50"));
  }
}

// The letter of a message box's button presses it then and there: the Enter
// typed straight after it presses nothing more. So when it is typed in the
// box, and when the display gave it to a drop-down list that has closed
// since and it goes on to the box, where the keyboard is now.
TEST(CommandKeys, TheLetterOfAMessageBoxButtonPressesItAtOnce) {
  forms::FollowTypedKeys();
  for (const bool desdeLista : {false, true}) {
    SCOPED_TRACE(desdeLista ? "sent on from a list that closed" : "typed in the box");
    QWidget ventana;
    auto* modelo = new QComboBox(&ventana);
    modelo->addItems({QStringLiteral("430"), QStringLiteral("480")});
    ShowActive(&ventana);
    QWindow* lista = nullptr;
    if (desdeLista) {
      modelo->showPopup();
      lista = modelo->view()->window()->windowHandle();
      ASSERT_NE(lista, nullptr);
      modelo->hidePopup();
    }
    Pregunta pregunta(&ventana);
    pregunta.caja.setDefaultButton(QMessageBox::Yes);
    ShowActive(&pregunta.caja);
    ASSERT_FALSE(pregunta.no()->shortcut().isEmpty());
    const Qt::Key letra = pregunta.letraDelNo();
    if (desdeLista) {
      QTest::keyClick(lista, letra);
      QTest::keyClick(lista, Qt::Key_Return);
    } else {
      testsupport::TypeQueued(pregunta.caja.windowHandle(), {{letra}, {Qt::Key_Return}});
    }
    EXPECT_EQ(pregunta.pulsados, QList<QAbstractButton*>{pregunta.no()});
  }
}

// The letter of a question's No held down: No is pressed once and the
// question closes; the display's repeats of the letter type nothing into
// the box of the window behind, which has the keyboard by then. So whether
// the display marks its repeats, or releases and presses the key again at
// the same time.
TEST(CommandKeys, TheLetterOfAMessageBoxButtonHeldDownTypesNothingBehindIt) {
  forms::FollowTypedKeys();
  for (const bool soltando : {false, true}) {
    SCOPED_TRACE(soltando ? "released and pressed again" : "marked as repeats");
    QWidget ventana;
    auto* layout = new QVBoxLayout(&ventana);
    auto* txtnombre = new QLineEdit(&ventana);
    layout->addWidget(txtnombre);
    ShowActive(&ventana);
    txtnombre->setFocus();
    Pregunta pregunta(&ventana);
    pregunta.caja.setModal(true);
    ShowActive(&pregunta.caja);
    ASSERT_FALSE(pregunta.no()->shortcut().isEmpty());
    testsupport::QueueHeldKey(pregunta.caja.windowHandle(), {pregunta.letraDelNo()}, 4, soltando);
    testsupport::ReadQueue();
    QCoreApplication::processEvents();
    EXPECT_EQ(pregunta.pulsados, QList<QAbstractButton*>{pregunta.no()});
    EXPECT_FALSE(pregunta.caja.isVisible());
    EXPECT_EQ(txtnombre->text(), QString());
  }
}

// In a modal dialog, the access key of a check box ticks it and gives it the
// focus, as Qt does; that of a command button presses it and leaves the
// focus where it was.
TEST(CommandKeys, AnAccessKeyOfACheckBoxGivesItTheFocus) {
  forms::FollowTypedKeys();
  QWidget ventana;
  ShowActive(&ventana);
  QDialog opciones(&ventana);
  auto* layout = new QVBoxLayout(&opciones);
  auto* nombre = new QLineEdit(&opciones);
  auto* chkBorrador = new QCheckBox(QStringLiteral("&Borrador"), &opciones);
  auto* cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), &opciones);
  for (QWidget* w : std::initializer_list<QWidget*>{nombre, chkBorrador, cmdImprimir}) layout->addWidget(w);
  int impresiones = 0;
  QObject::connect(cmdImprimir, &QPushButton::clicked, [&impresiones] { ++impresiones; });
  opciones.setModal(true);
  ShowActive(&opciones);
  nombre->setFocus();
  testsupport::TypeQueued(opciones.windowHandle(), {{Qt::Key_I, Qt::AltModifier}});
  EXPECT_EQ(impresiones, 1);
  EXPECT_TRUE(nombre->hasFocus());
  testsupport::TypeQueued(opciones.windowHandle(), {{Qt::Key_B, Qt::AltModifier}});
  EXPECT_TRUE(chkBorrador->isChecked());
  EXPECT_TRUE(chkBorrador->hasFocus());
}

// A window of Qt's own that closes with the keyboard (the printer's
// properties over the printer dialog) gives it to the window it leaves; one
// that closes once the user has switched to another program gives nothing.
TEST(KeyboardBack, AWindowThatClosesGivesTheKeyboardToTheWindowItLeaves) {
  forms::FollowTypedKeys();
  for (const bool otroPrograma : {false, true}) {
    SCOPED_TRACE(otroPrograma ? "another program has the keyboard" : "the program has it");
    QDialog impresora;
    ShowActive(&impresora);
    QDialog propiedades(&impresora);
    ShowActive(&propiedades);
    if (otroPrograma) {
      testsupport::QueueActivation(nullptr);
      testsupport::ReadQueue();
    }
    propiedades.accept();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), otroPrograma ? nullptr : &impresora);
  }
}

// A file chooser that closes with its name's completion list open (Enter
// typed in the name) closes the list too: left open, the list would keep the
// keyboard, and the window behind would never have it back.
TEST(KeyboardBack, APopupOfTheWindowThatClosesClosesWithIt) {
  forms::FollowTypedKeys();
  QWidget importar;
  ShowActive(&importar);
  QDialog selector(&importar);
  auto* nombre = new QLineEdit(&selector);
  auto* completar =
      new QCompleter(QStringList{QStringLiteral("alta.txt"), QStringLiteral("altas.txt")}, nombre);
  nombre->setCompleter(completar);
  ShowActive(&selector);
  nombre->setFocus();
  completar->complete();
  ASSERT_TRUE(completar->popup()->isVisible());
  selector.accept();
  EXPECT_FALSE(completar->popup()->isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &importar);
}

// A box of the main window that closes while a modal dialog is still up
// gives the keyboard to the dialog: the main window, which the dialog
// blocks, would take no key.
TEST(KeyboardBack, ABoxClosingUnderAModalWindowGivesTheKeyboardToIt) {
  forms::FollowTypedKeys();
  QWidget principal;
  ShowActive(&principal);
  QDialog opciones(&principal);
  opciones.setModal(true);
  ShowActive(&opciones);
  QMessageBox caja(QMessageBox::Warning, QStringLiteral("Zelvar"), QStringLiteral("No hay impresoras"),
                   QMessageBox::Ok, &principal);
  caja.setModal(true);
  ShowActive(&caja);
  caja.done(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &opciones);
}

// Alt+C held on a screen where Cancel alone has it: Cancel closes the
// screen, and the returns window it leaves, where Declarant and Close share
// the key, keeps the focus on its grid. The display's repeats of the key,
// which come to that window once the screen has closed, reach it not: Qt
// would move the focus on to Declarant or Close at each, and an Enter typed
// next would press that button. So whether the display marks its repeats,
// or releases and presses the key again at the same time.
TEST(CommandKeys, AKeyHeldDownActsOnceWhereverItsRepeatsArrive) {
  for (const bool soltando : {false, true}) {
    SCOPED_TRACE(soltando ? "released and pressed again" : "marked as repeats");
    QWidget principal;
    auto* layout = new QVBoxLayout(&principal);
    auto* pantalla = new QWidget(&principal);
    auto* txtbase = new QLineEdit(pantalla);
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), pantalla);
    auto* delPantalla = new QVBoxLayout(pantalla);
    delPantalla->addWidget(txtbase);
    delPantalla->addWidget(cmdCancelar);
    auto* resumen = new QWidget(&principal);
    auto* flxDeclaraciones = new QTableWidget(3, 2, resumen);
    auto* cmdDeclarante = new QPushButton(QStringLiteral("De&clarante"), resumen);
    auto* cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), resumen);
    auto* delResumen = new QVBoxLayout(resumen);
    for (QWidget* w : std::initializer_list<QWidget*>{flxDeclaraciones, cmdDeclarante, cmdCerrar})
      delResumen->addWidget(w);
    layout->addWidget(pantalla);
    layout->addWidget(resumen);
    int cancelaciones = 0;
    QObject::connect(cmdCancelar, &QPushButton::clicked, forms::Guarded([&] {
                       ++cancelaciones;
                       pantalla->hide();
                       flxDeclaraciones->setFocus();
                     }));
    QList<QAbstractButton*> pulsados;
    for (QPushButton* b : {cmdDeclarante, cmdCerrar})
      QObject::connect(b, &QPushButton::clicked, [&pulsados, b] { pulsados << b; });
    forms::InstallDataWindowBehaviour(pantalla);
    forms::InstallDataWindowBehaviour(resumen);
    ShowActive(&principal);
    txtbase->setFocus();
    testsupport::QueueHeldKey(principal.windowHandle(), {Qt::Key_C, Qt::AltModifier}, 5, soltando);
    testsupport::ReadQueue();
    EXPECT_EQ(cancelaciones, 1);
    EXPECT_FALSE(pantalla->isVisible());
    EXPECT_TRUE(flxDeclaraciones->hasFocus())
        << "the focus is on "
        << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className()
                                                   : "no control");
    EXPECT_EQ(pulsados, QList<QAbstractButton*>{});
  }
}

// One command at a time, in a data window in small: Accept refuses the
// empty base with a message and sends the focus back to it, Next moves the
// focus on, Cancel closes the window; each under the handler guard.
class OneCommandAtATime : public ::testing::Test {
 protected:
  void SetUp() override {
    ventana = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(ventana.get());
    txtbase = new QLineEdit(ventana.get());
    txtcuota = new QLineEdit(ventana.get());
    cmdSiguiente = new QPushButton(QStringLiteral("&Siguiente"), ventana.get());
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), ventana.get());
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), ventana.get());
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtbase, txtcuota, cmdSiguiente, cmdAceptar, cmdCancelar})
      layout->addWidget(w);
    QObject::connect(cmdAceptar, &QPushButton::clicked, forms::Guarded([this] {
                       ++mensajes;
                       forms::MsgBox(QStringLiteral("La casilla Base imponible no puede ser 0"),
                                     forms::vbExclamation);
                       // What the command finds when it goes on after its message.
                       abiertaTrasElMensaje = ventana->isVisible();
                       canceladaTrasElMensaje = cancelada;
                       txtbase->setFocus();
                     }));
    QObject::connect(cmdCancelar, &QPushButton::clicked, forms::Guarded([this] {
                       cancelada = true;
                       ventana->hide();
                     }));
    QObject::connect(cmdSiguiente, &QPushButton::clicked, forms::Guarded([this] {
                       ++siguientes;
                       txtcuota->setFocus();
                     }));
    forms::InstallDataWindowBehaviour(ventana.get());
    ShowActive(ventana.get());
    txtbase->setFocus();
  }

  QPoint Centro(const QWidget* control) const {
    return control->mapTo(ventana.get(), control->rect().center());
  }

  std::unique_ptr<QWidget> ventana;
  QLineEdit* txtbase = nullptr;
  QLineEdit* txtcuota = nullptr;
  QPushButton* cmdSiguiente = nullptr;
  QPushButton* cmdAceptar = nullptr;
  QPushButton* cmdCancelar = nullptr;
  int mensajes = 0;
  int siguientes = 0;
  bool cancelada = false;
  bool abiertaTrasElMensaje = false;
  bool canceladaTrasElMensaje = true;
};

// Enter on the message and a click on Cancel behind it, read in one go: the
// click waits until Accept, which showed the message, has finished with the
// window, and closes it then. Whether Accept was given by its key or by a
// click.
TEST_F(OneCommandAtATime, AClickMadeWithTheEnterThatClosesAMessageWaitsForItsCommand) {
  for (const bool porTecla : {true, false}) {
    SCOPED_TRACE(porTecla ? "Alt+A" : "a click on Accept");
    cancelada = false;
    ShowActive(ventana.get());
    CuandoHayaMensaje(ventana.get(), [this](QMessageBox& mensaje) {
      testsupport::QueueKeys(mensaje.windowHandle(), {{Qt::Key_Return}});
      testsupport::QueueClick(ventana->windowHandle(), Centro(cmdCancelar));
    });
    if (porTecla) {
      testsupport::TypeQueued(ventana->windowHandle(), {{Qt::Key_A, Qt::AltModifier}});
    } else {
      testsupport::QueueClick(ventana->windowHandle(), Centro(cmdAceptar));
      testsupport::ReadQueue();
    }
    EXPECT_TRUE(abiertaTrasElMensaje);
    EXPECT_FALSE(canceladaTrasElMensaje);
    QCoreApplication::processEvents();
    EXPECT_TRUE(cancelada);
    EXPECT_FALSE(ventana->isVisible());
  }
  EXPECT_EQ(mensajes, 2);
}

// Enter on Accept's message, then the access key of Data, which opens a
// modal window with a box, then "55" and Enter, all typed before the
// program reads any of it: the keys after Data's wait until Accept has
// returned and Data has opened its window, and are typed there, the Enter
// closing it. Only what was kept from before a modal window's key answers
// nothing in it.
TEST_F(OneCommandAtATime, KeysTypedAfterTheKeyOfACommandReachTheModalWindowItOpens) {
  auto* cmdDatos = new QPushButton(QStringLiteral("&Datos"), ventana.get());
  ventana->layout()->addWidget(cmdDatos);
  QString tecleado;
  bool aceptada = false;
  QObject::connect(cmdDatos, &QPushButton::clicked, forms::Guarded([&] {
                     QDialog datos(ventana.get());
                     auto* layout = new QVBoxLayout(&datos);
                     auto* txtdato = new QLineEdit(&datos);
                     auto* cmdVale = new QPushButton(QStringLiteral("Vale"), &datos);
                     cmdVale->setDefault(true);
                     layout->addWidget(txtdato);
                     layout->addWidget(cmdVale);
                     QObject::connect(cmdVale, &QPushButton::clicked, &datos, &QDialog::accept);
                     // Should the keys not come, the window is closed all the same.
                     QTimer::singleShot(5000, &datos, &QDialog::reject);
                     aceptada = forms::ExecModal(datos) == QDialog::Accepted;
                     tecleado = txtdato->text();
                   }));
  CuandoHayaMensaje(ventana.get(), [](QMessageBox& mensaje) {
    testsupport::QueueKeys(mensaje.windowHandle(), {{Qt::Key_Return}, {Qt::Key_D, Qt::AltModifier}});
    testsupport::QueueKeys(mensaje.windowHandle(), testsupport::Keystrokes(QStringLiteral("55\r")));
  });
  testsupport::TypeQueued(ventana->windowHandle(), {{Qt::Key_A, Qt::AltModifier}});
  EXPECT_TRUE(QTest::qWaitFor([&] { return aceptada; }, 1000)) << "the Enter typed last did not close it";
  EXPECT_EQ(mensajes, 1);
  EXPECT_EQ(tecleado, QStringLiteral("55"));
  EXPECT_EQ(txtbase->text(), QString());
}

// Alt+S held through the display's repeats presses Next once: "50" typed
// after it goes to the box Next sent the focus to. So whether the display
// marks its repeats, or releases and presses the key again at the same time.
TEST_F(OneCommandAtATime, AnAccessKeyHeldDownPressesItsButtonOnce) {
  for (const bool soltando : {false, true}) {
    SCOPED_TRACE(soltando ? "released and pressed again" : "marked as repeats");
    siguientes = 0;
    txtcuota->clear();
    txtbase->setFocus();
    testsupport::QueueHeldKey(ventana->windowHandle(), {Qt::Key_S, Qt::AltModifier}, 4, soltando);
    testsupport::TypeQueued(ventana->windowHandle(), testsupport::Keystrokes(QStringLiteral("50")));
    EXPECT_EQ(siguientes, 1);
    EXPECT_EQ(txtcuota->text(), QStringLiteral("50"));
    EXPECT_EQ(txtbase->text(), QString());
  }
}

// The returns window in small, for keys typed after a key or click that
// opens a modal window or a question: the name box; Print, which opens the
// print options (Official or Draft, the copies, Try, Accept the default
// button, Cancel); Delete, which asks (No the default); Accept, which shows
// a message and sends the focus back to the name box. How each ends is
// noted in order. The user answers a question Yes, not the default, once
// it shows with the keyboard and nothing is left to read.
struct Resumen {
  Resumen() {
    auto* layout = new QVBoxLayout(&ventana);
    txtnombre = new QLineEdit(&ventana);
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), &ventana);
    auto* cmdEliminar = new QPushButton(QStringLiteral("&Eliminar"), &ventana);
    auto* cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    for (QWidget* w : std::initializer_list<QWidget*>{txtnombre, cmdImprimir, cmdEliminar, cmdAceptar})
      layout->addWidget(w);
    QObject::connect(cmdImprimir, &QPushButton::clicked, forms::Guarded([this] { Imprimir(); }));
    QObject::connect(cmdEliminar, &QPushButton::clicked, forms::Guarded([this] {
                       Responder(forms::MsgBox(QStringLiteral("¿Eliminar la declaración?"),
                                               forms::vbYesNo + forms::vbDefaultButton2));
                     }));
    QObject::connect(cmdAceptar, &QPushButton::clicked, forms::Guarded([this] {
                       forms::MsgBox(QStringLiteral("La casilla Base imponible no puede ser 0"),
                                     forms::vbExclamation);
                       hecho << QStringLiteral("mensaje");
                       txtnombre->setFocus();
                     }));
    CuandoHayaModal(
        &ventana,
        [](const QWidget& w) {
          const auto* caja = qobject_cast<const QMessageBox*>(&w);
          return caja != nullptr && caja->buttons().size() == 2 && testsupport::QueuedInput() == 0;
        },
        [](QWidget& w) { static_cast<QMessageBox&>(w).buttons().front()->click(); });
    forms::InstallDataWindowBehaviour(&ventana);
    ShowActive(&ventana);
    txtnombre->setFocus();
  }

  void Responder(int respuesta) {
    hecho << (respuesta == forms::vbYes ? QStringLiteral("Sí") : QStringLiteral("No"));
  }

  void Imprimir() {
    QDialog dialogo(&ventana);
    auto* layout = new QVBoxLayout(&dialogo);
    auto* optOficial = new QRadioButton(QStringLiteral("Oficial"), &dialogo);
    auto* optBorrador = new QRadioButton(QStringLiteral("Borrador"), &dialogo);
    auto* txtcopias = new QLineEdit(&dialogo);
    auto* cmdProbar = new QPushButton(QStringLiteral("&Probar"), &dialogo);
    auto* cmdAceptarOp = new QPushButton(QStringLiteral("Aceptar"), &dialogo);
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), &dialogo);
    for (QWidget* w : std::initializer_list<QWidget*>{optOficial, optBorrador, txtcopias, cmdProbar,
                                                      cmdAceptarOp, cancelar})
      layout->addWidget(w);
    optOficial->setChecked(true);
    cmdAceptarOp->setDefault(true);
    QObject::connect(cmdAceptarOp, &QPushButton::clicked, &dialogo, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    // Try reads input while it works, then asks.
    QObject::connect(cmdProbar, &QPushButton::clicked, forms::Guarded([this] {
                       if (mientrasProbar) mientrasProbar();
                       QCoreApplication::processEvents();
                       Responder(forms::MsgBox(QStringLiteral("¿Probar la impresora?"),
                                               forms::vbYesNo + forms::vbDefaultButton2));
                     }));
    if (sinTeclado) {
      // A window the display shows without giving it the keyboard.
      dialogo.setWindowFlags(Qt::ToolTip);
      dialogo.setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // Should the keys not close it, it is closed all the same.
    QTimer::singleShot(5000, &dialogo, [&] {
      hecho << QStringLiteral("opciones abiertas");
      dialogo.reject();
    });
    opciones = &dialogo;
    const bool aceptadas = forms::ExecModal(dialogo) == QDialog::Accepted;
    hecho << QStringLiteral("opciones %1 %2 %3")
                 .arg(aceptadas ? QStringLiteral("aceptadas") : QStringLiteral("canceladas"),
                      optBorrador->isChecked() ? QStringLiteral("borrador") : QStringLiteral("oficial"),
                      txtcopias->text());
  }

  QWidget ventana;
  QLineEdit* txtnombre = nullptr;
  QPushButton* cmdImprimir = nullptr;
  QPointer<QDialog> opciones;
  QPointer<QPushButton> cancelar;
  // What the user types while Try works.
  std::function<void()> mientrasProbar;
  // The display never gives the print options the keyboard.
  bool sinTeclado = false;
  QStringList hecho;
};

// Keys and clicks typed after a key or click that opens a window of the
// program's own go to that window once it has the keyboard, in order,
// whatever the pace: read at once, or kept while a command ran. No key
// typed before a message or a question showed answers it, whoever opened
// the window behind it. Keys waiting for a window that does not get the
// keyboard wait no longer than the bound, and are never typed into the
// window behind.
TEST(TypedAheadOfAModalWindow, KeysGoWhereTheUserAimedThem) {
  using testsupport::Keystroke;
  const QList<Keystroke> alt_i = {{Qt::Key_I, Qt::AltModifier}};
  const QList<Keystroke> borradorYDos = {{Qt::Key_Down}, {Qt::Key_Tab}, {Qt::Key_2}, {Qt::Key_Return}};
  // Try given once the options have the keyboard; "n" typed while it works.
  const auto probar = [](Resumen& r) {
    r.mientrasProbar = [&r] { testsupport::QueueKeys(r.opciones->windowHandle(), {{Qt::Key_N}}); };
    CuandoHayaModal(
        &r.ventana, [&r](const QWidget& w) { return &w == r.opciones; },
        [&r](QWidget& w) {
          testsupport::TypeQueued(w.windowHandle(), {{Qt::Key_P, Qt::AltModifier}});
          // Tried: the user cancels the options.
          r.cancelar->click();
        });
  };
  // Once the print options show and the keys have been read, `usuario`.
  const auto conOpciones = [](Resumen& r, std::function<void()> usuario) {
    auto* espera = new QTimer(&r.ventana);
    QObject::connect(espera, &QTimer::timeout, [&r, espera, usuario] {
      if (!r.opciones || QApplication::activeModalWidget() != r.opciones || testsupport::QueuedInput() != 0)
        return;
      espera->stop();
      usuario();
    });
    espera->start(5);
  };
  const struct {
    const char* nombre;
    std::function<void(Resumen&)> teclear;
    QStringList hecho;
  } filas[] = {
      {"Alt+I and Alt+C at once",
       [&](Resumen& r) {
         testsupport::TypeQueued(r.ventana.windowHandle(),
                                 alt_i + QList<Keystroke>{{Qt::Key_C, Qt::AltModifier}});
       },
       {QStringLiteral("opciones canceladas oficial ")}},
      {"Alt+I, then Down, Tab, 2 and Enter at once",
       [&](Resumen& r) { testsupport::TypeQueued(r.ventana.windowHandle(), alt_i + borradorYDos); },
       {QStringLiteral("opciones aceptadas borrador 2")}},
      {"a click on Print, then Down, Tab, 2 and Enter at once",
       [&](Resumen& r) {
         testsupport::QueueClick(r.ventana.windowHandle(),
                                 r.cmdImprimir->mapTo(&r.ventana, r.cmdImprimir->rect().center()));
         testsupport::TypeQueued(r.ventana.windowHandle(), borradorYDos);
       },
       {QStringLiteral("opciones aceptadas borrador 2")}},
      {"Alt+E and Enter at once",
       [](Resumen& r) {
         testsupport::TypeQueued(r.ventana.windowHandle(), {{Qt::Key_E, Qt::AltModifier}, {Qt::Key_Return}});
       },
       {QStringLiteral("Sí")}},
      {"Enter on a message, then Alt+I, Down, Tab, 2 and Enter, kept while its command ends",
       [&](Resumen& r) {
         CuandoHayaMensaje(&r.ventana, [&](QMessageBox& m) {
           testsupport::QueueKeys(m.windowHandle(),
                                  QList<Keystroke>{{Qt::Key_Return}} + alt_i + borradorYDos);
         });
         testsupport::TypeQueued(r.ventana.windowHandle(), {{Qt::Key_A, Qt::AltModifier}});
       },
       {QStringLiteral("mensaje"), QStringLiteral("opciones aceptadas borrador 2")}},
      {"Enter on a message, then Alt+E and Enter, kept while its command ends",
       [](Resumen& r) {
         CuandoHayaMensaje(&r.ventana, [](QMessageBox& m) {
           testsupport::QueueKeys(m.windowHandle(),
                                  {{Qt::Key_Return}, {Qt::Key_E, Qt::AltModifier}, {Qt::Key_Return}});
         });
         testsupport::TypeQueued(r.ventana.windowHandle(), {{Qt::Key_A, Qt::AltModifier}});
       },
       {QStringLiteral("mensaje"), QStringLiteral("Sí")}},
      {"in the options opened at once, Try's question after \"n\" typed while it works",
       [&](Resumen& r) {
         QTimer::singleShot(0, &r.ventana, [&] { probar(r); });
         testsupport::TypeQueued(r.ventana.windowHandle(), alt_i);
       },
       {QStringLiteral("Sí"), QStringLiteral("opciones canceladas oficial ")}},
      {"in the options opened by a key kept after a message, Try's question after \"n\" typed while it "
       "works",
       [&](Resumen& r) {
         CuandoHayaMensaje(&r.ventana, [&](QMessageBox& m) {
           probar(r);
           testsupport::QueueKeys(m.windowHandle(), QList<Keystroke>{{Qt::Key_Return}} + alt_i);
         });
         testsupport::TypeQueued(r.ventana.windowHandle(), {{Qt::Key_A, Qt::AltModifier}});
       },
       {QStringLiteral("mensaje"), QStringLiteral("Sí"), QStringLiteral("opciones canceladas oficial ")}},
      {"Alt+I, Down, Tab and 2 at once, for options that have no keyboard within the bound",
       [&](Resumen& r) {
         forms::TestClock reloj;
         r.sinTeclado = true;
         // The bound passes; the options get the keyboard only then, and the
         // user cancels them.
         conOpciones(r, [&] {
           reloj.advance(2000);
           QCoreApplication::processEvents();
           r.opciones->activateWindow();
           ASSERT_TRUE(QTest::qWaitFor(
               [&r] { return QGuiApplication::focusWindow() == r.opciones->windowHandle(); }));
           QCoreApplication::processEvents();
           r.cancelar->click();
         });
         testsupport::TypeQueued(r.ventana.windowHandle(), alt_i + borradorYDos.mid(0, 3));
       },
       {QStringLiteral("opciones canceladas oficial ")}},
      {"Alt+I, 2 and 5 at once, for options closed before they have the keyboard",
       [&](Resumen& r) {
         r.sinTeclado = true;
         conOpciones(r, [&r] { r.cancelar->click(); });
         testsupport::TypeQueued(r.ventana.windowHandle(),
                                 alt_i + testsupport::Keystrokes(QStringLiteral("25")));
       },
       {QStringLiteral("opciones canceladas oficial ")}},
  };
  for (const auto& fila : filas) {
    SCOPED_TRACE(fila.nombre);
    Resumen r;
    fila.teclear(r);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.hecho, fila.hecho);
    EXPECT_EQ(r.txtnombre->text(), QString());
  }
}

}  // namespace
