// The printed page of the annual summary return, model 480 ("Urteko Aitorpen
// Laburpena" / "Declaración Resumen Anual"): title band with the treasury
// header, the year and the period; the declarant; the non-resident
// taxpayer's block (captions only); the operations table (operaciones480.h);
// the result block with the date and signature lines (resultado480.h). It
// reads gDecDatos, gDecResumen (EJERCICIO), gDatos480 and gImOf (FECHAPRE).
#pragma once

#include <QPixmap>
#include <QString>

// Draws the whole page for a copy code ("BO", "AD", "IT") and ends the print
// document. A failure half-way drops the document and goes on.
void ImprimirModelo480(const QString& copia);

// The routines of the page, each from the top it is given.
void ImprimirTitulo480(float h, float t);
void ImprimirEjercicio480();
void ImprimirBloqueDeclarante480(float y, const QPixmap& banda);
void ImprimirDatosDeclarante480(float y);
void ImprimirBloqueNoResidente480(float y, const QPixmap& banda);
