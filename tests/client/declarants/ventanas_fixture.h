// What the tests of the declarant windows share: the main window shown and
// active over fresh databases, the data window opened as its commands open
// it, controls found by name, and the user's keys and clicks.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>
#include <memory>

#include "client/ventanas_util.h"
#include "declarantes_fixture.h"
#include "forms/textbox.h"
#include "shell/mdizelvar.h"

class VentanasTest : public DeclarantesTest {
 protected:
  ~VentanasTest() override {
    if (principal_) principal_->mdiArea()->closeAllSubWindows();
  }

  // The main window, shown and active, as the start-up leaves it.
  MDIZelvar& Principal() {
    if (!principal_) {
      principal_ = std::make_unique<MDIZelvar>();
      principal_->resize(1100, 720);
      principal_->show();
      QApplication::setActiveWindow(principal_.get());
      EXPECT_TRUE(QTest::qWaitForWindowActive(principal_.get()));
    }
    return *principal_;
  }

  // The data window of a kind that is open, or nullptr.
  template <class W>
  W* Abierta() const {
    return principal_ ? AbiertaDeClase<W>(*principal_) : nullptr;
  }

  // The names of the data windows open, in order.
  QStringList NombresAbiertas() const { return VentanasAbiertas(*principal_); }

  // Focus into a box, its text selected as the window selects it, then typed over.
  static void Escribir(QWidget* caja, const QString& texto) {
    caja->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) linea->selectAll();
    QTest::keyClicks(caja, texto);
  }

  // A press and a release of the mouse as the platform delivers them, so that
  // the focus moves on the press and the buttons held are known.
  static void Raton(QWidget* control, Qt::MouseButton boton, bool soltar = true) {
    QWindow* ventana = control->window()->windowHandle();
    const QPoint punto = ventana->mapFromGlobal(control->mapToGlobal(control->rect().center()));
    QTest::mousePress(ventana, boton, Qt::NoModifier, punto);
    if (soltar) QTest::mouseRelease(ventana, boton, Qt::NoModifier, punto);
    QApplication::processEvents();
  }

  std::unique_ptr<MDIZelvar> principal_;
  forms::ScriptedResponder responder_;
};
