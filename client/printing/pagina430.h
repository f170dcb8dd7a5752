// The printed page of the monthly return, model 430 ("Aitorpen - likidazioa"
// / "Declaración - liquidación"): title band with the treasury header, the
// declarant with the return's year and month, the non-resident taxpayer's
// block (captions only), the liquidation with its three totals, the
// signature with the presentation date and the payment letter (captions
// only). It reads gDecDatos, gDecResumen (EJERCICIO, PERIODO), gDatos430
// and gImOf (FECHAPRE); tops are millimetres from the printable area's top.
#pragma once

#include <QPixmap>
#include <QString>

// Draws the whole page for a copy code ("BO", "AD", "IT") and ends the print
// document. A failure half-way drops the document and goes on.
void ImprimirModelo430(const QString& copia);

// The routines of the page, each from the top it is given.
void ImprimirTitulo430(float h, float yh);
void ImprimirBloqueDeclarante430(float y, const QPixmap& banda, const QPixmap& devengo);
void ImprimirDatosDeclarante430(float y);
void ImprimirBloqueNoResidente430(float y, const QPixmap& banda);
void ImprimirBloqueLiquidacion430(float y, const QPixmap& banda);
void ImprimirDatosLiquidacion430(float y);
void ImprimirBloqueFirma430(float y);
void ImprimirCartaPago430(float y, const QPixmap& banda);
