// What the tests of the exchange windows and the import share: a declarant
// that passes every check of the import, its line, and a window's control
// by name.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include "declarants/ficherocontri.h"
#include "forms/windowkit.h"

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

// The control of the window by its name; a failure when there is none.
template <class T = QWidget>
T* Control(const QWidget* ventana, const char* nombre) {
  T* control = forms::Child<T>(ventana, QLatin1String(nombre));
  EXPECT_NE(control, nullptr) << nombre;
  return control;
}
