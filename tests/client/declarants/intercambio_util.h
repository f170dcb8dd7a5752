// What the tests of the exchange windows and the import share: a declarant
// that passes every check of the import, its line, and a window of the
// exchange opened by its menu item.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QLatin1String>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <memory>

#include "client/nombres_ilegibles_util.h"
#include "client/shell/arranque_util.h"
#include "client/ventanas_util.h"
#include "declarants/ficherocontri.h"
#include "ficheros_util.h"
#include "forms/windowkit.h"
#include "shell/mdizelvar.h"

// A declarant of the home province that passes every check, with counts of
// returns that the import must not store.
inline RegContri DeclaranteValido(const QString& dni, const QString& nombre) {
  RegContri r;
  r.DNI = dni;
  r.NOMBRE = nombre;
  r.SIGLAS = QStringLiteral("CL");
  r.DOMICILIO = QStringLiteral("MAYOR");
  r.NUMERO = 7;
  r.PISO = QStringLiteral("2");
  r.CODPROV = 20;
  r.CODPOS = 20001;
  r.CODMUN = 5;
  r.TELEFONO = 943123456;
  r.NUM430 = 9;
  r.NUM480 = 8;
  return r;
}

// Its 153-byte line, without the line end.
inline QByteArray LineaValida(const QString& dni, const QString& nombre) {
  return LineaContri(DeclaranteValido(dni, nombre));
}

// A window W of the exchange, opened as the user opens it: by its menu item
// of the main window, inside the main window's area.
template <class W>
class VentanaDeIntercambioTest : public ArranqueTest {
 protected:
  MDIZelvar& Principal() {
    if (!principal_) {
      principal_ = std::make_unique<MDIZelvar>();
      principal_->resize(900, 640);
      principal_->show();
    }
    return *principal_;
  }
  // Triggers the menu item; the window it opened, or nullptr.
  W* AbrirCon(const char* menu) {
    Principal().Accion(QLatin1String(menu))->trigger();
    ventana_ = Abierta();
    return ventana_;
  }
  // The window while it is open in the main window's area; nullptr once closed.
  W* Abierta() const { return principal_ ? AbiertaDeClase<W>(*principal_) : nullptr; }
  // The main window's lock, on while a data window is open.
  bool MenusAbiertos() const { return ::MenusAbiertos(*principal_); }
  bool MenusBloqueados() const { return ::MenusBloqueados(*principal_); }

  std::unique_ptr<MDIZelvar> principal_;
  QPointer<W> ventana_;
};
