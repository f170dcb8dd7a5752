// What the tests of the return windows share: the main window over fresh
// databases, a declarant with stored returns, and the data windows found by
// name among the main window's children.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "declaraciones_fixture.h"
#include "forms/windowkit.h"
#include "returns/cdecresumen.h"
#include "shell/centrada.h"
#include "shell/mdizelvar.h"

class VentanasTest : public DeclaracionesTest {
 protected:
  VentanasTest() {
    gEntrada().EJERMIN = 2002;
    gEntrada().PERMIN = 1;
    gEntrada().EJERMAX = 2027;
    gEntrada().PERMAX = 13;
    principal_ = std::make_unique<MDIZelvar>();
    principal_->resize(1000, 760);
    principal_->show();
  }

  // gDecResumen as the main window fills it before it shows the returns window.
  void Entrar(const QString& entrada = EntradaResumen::Alta) const {
    cDecResumen& r = gDecResumen();
    r.ENTRADA = entrada;
    r.CSCO = csco_;
    r.DNI = QStringLiteral("12345678Z");
    r.NOMBRE = QStringLiteral("ALFA");
  }

  // The open data window of that name, or nullptr.
  template <class T = QWidget>
  T* Ventana(const char* nombre) const {
    for (QMdiSubWindow* hija : principal_->mdiArea()->subWindowList()) {
      if (hija->widget() != nullptr && hija->widget()->objectName() == QLatin1String(nombre) &&
          hija->isVisible())
        return qobject_cast<T*>(hija->widget());
    }
    return nullptr;
  }

  // A control of a window by its name; fails the test when there is none.
  template <class T = QWidget>
  static T* Control(const QWidget* ventana, const QString& nombre) {
    T* control = forms::Child<T>(ventana, nombre);
    EXPECT_NE(control, nullptr) << nombre.toStdString();
    return control;
  }

  std::unique_ptr<MDIZelvar> principal_;
};
