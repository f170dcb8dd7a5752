// Keys typed and clicks made ahead of a slow machine, delivered as a display
// delivers them: to the window that had the keyboard (or the mouse) when the
// user typed them, which may be gone by the time the program reads them.
#include "forms/typeahead.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/focus.h"

namespace {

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

  std::unique_ptr<QWidget> ventana;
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
  int mensajes = 0;
  QObject::connect(forms::Focus(txtejer), &forms::FocusEvents::LostFocus, [&] {
    if (txtejer->text() != QStringLiteral("9")) return;
    ++mensajes;
    // The user, once the message shows: all of it goes to the message's window.
    auto* usuario = new QTimer(txtejer);
    QObject::connect(usuario, &QTimer::timeout, [usuario] {
      auto* mensaje = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (mensaje == nullptr || QApplication::activeWindow() != mensaje) return;
      usuario->stop();
      QWindow* suya = mensaje->windowHandle();
      for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_4, Qt::Key_Tab})
        QTest::keyClick(suya, tecla);
    });
    usuario->start(5);
    forms::MsgBox(QStringLiteral("El ejercicio no es válido"), forms::vbExclamation);
    txtejer->setFocus();
  });
  txtejer->setFocus();
  QTest::keyClick(txtejer, Qt::Key_9);
  QTest::keyClick(txtejer, Qt::Key_Tab);
  QCoreApplication::processEvents();  // idle: the keys kept are typed now
  EXPECT_TRUE(cmbmodelo->hasFocus());
  EXPECT_EQ(mensajes, 1);
  EXPECT_EQ(txtejer->text(), QStringLiteral("2024"));
}

}  // namespace
