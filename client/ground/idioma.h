// The language of the interface: the string-id offset every text is read
// with, the texts built from the language, and how the whole client changes
// from one language to the other.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// String-id offset of the current language: 0 Spanish, 10000 Basque.
extern int16_t gIdioma;

// The text of string-table id + gIdioma.
QString Texto(int id);

// Puts in force the language of its letter, "E" Basque and any other Spanish:
// the string-id offset gIdioma, the date form of gFecha, and Qt's default
// locale (eu_ES, es_ES), from which Qt's own widgets take the names of file
// types and the forms of sizes and dates.
void AplicarIdioma(const QString& letra);
// The language the program starts with: offset 0 and Qt's default locale as
// the process began.
void RestablecerIdioma();
// Stores the language letter ("C" or "E", gEntrada().SetIDI) and has every
// open window set its texts again in it. When the letter cannot be stored
// nothing changes and the error goes on.
void EstablecerIdioma(const QString& letra);

// The Spanish text when gIdioma is 0, else the Basque one.
QString TextoIdioma(const QString& castellano, const QString& euskera);
// The upper-case name of month 1 to 12 in the current language; "" otherwise.
QString NombreMes(int16_t mes);
// "ANUAL"/"URTEKOA" for periodicity 2, else the name of the month `periodo`.
QString DescripcionPeriodo(int16_t periodicidad, int16_t periodo);

// Captions and tooltips of the window's buttons cmdAceptar and cmdCancelar in
// the current language; the Spanish captions start with blanks, as the
// pictures over their left end need.
void PonerBotonesAceptarCancelar(QWidget* ventana, const QString& tipAceptar, const QString& tipCancelar);
