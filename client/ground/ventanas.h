// Which window opens which: the show functions of the data windows and of the
// print options dialog, each defined in the folder of its window. A window
// hands over to another through these (the order of a hand-over: write the
// shared record, close, show; see forms/mdichild.h), so that no folder
// includes a window of a folder above it. A new window's show function goes
// here, with who shows it and what its opener writes first.
#pragma once

#include <QString>
#include <cstdint>

// --- The declarant windows (declarants/) ------------------------------------------------

// The declarant data window for the record as its opener prepared it
// (gDecDatos MODO "A", or "C" with CSCO): the main window's New, the returns
// window's Declarante. A failed loading unlocks the main window again, then
// the failure goes on.
void MostrarFrmDecDatos();
// The declarant list for gDecLista.MODO, as the main window's Open and Delete
// set it. A failed loading closes the window again, then the failure goes on.
void MostrarFrmDecLista();
// The export window, maximised, and the import window, at the top-left
// corner of the main window's area: the main window's Utilidades. Nothing is
// handed to them. A failure to read the declarants goes on to the caller,
// with the main window unlocked.
void MostrarFrmExportar();
void MostrarFrmImport();

// --- The returns window (returns/) -----------------------------------------------------------

// What a window writes into the returns window's hand-over record
// (gDecResumen) before it closes, when it needs no more of the record:
// - a fresh entry for a declarant, whose latest return is then selected
//   (ENTRADA "A"): the main window's recent items, the declarant list, a new
//   declarant stored;
void EntrarEnResumen(int32_t csco, const QString& dni, const QString& nombre);
// - back to the declarant's returns with none selected (ENTRADA "P", CSDE
//   0), with the declarant's stored code, tax number and name when they
//   changed: the declarant data window;
void VolverAResumen();
void VolverAResumen(int32_t csco, const QString& dni, const QString& nombre);
// - no return selected (CSDE 0), the entry as it was: the declarant data
//   window accepted unchanged.
void ResumenSinDeclaracion();
// Shows the returns window of the declarant held in gDecResumen, once its
// opener has filled it and closed: the main window's recent items and Open
// with one declarant, the declarant windows, the return windows and the
// print options dialog.
void MostrarFrmDecResumen();

// --- The return windows (returns/) ----------------------------------------------------------

// The model 430 window on the return that gDatos430 holds (MODO "A" a new
// one, already reset; "C" a stored one, by CSDE), once gDecResumen holds the
// return and the returns window has closed. When the stored return cannot be
// loaded the failure is reported and the returns window comes back on the
// same return.
void MostrarFrmDatos430();
// The three entry screens of a model 480 return, each once the window it
// comes from has closed. Screen 1 is what the returns window shows for a
// stored 480 return and for a new one, once gDecResumen and gDatos480 hold
// the return; when it cannot load the stored return the failure is shown and
// the returns window comes back on the same return. Screens 2 and 3 are
// shown by the screens' Next and Previous.
void MostrarFrmDatos480a();
void MostrarFrmDatos480b();
void MostrarFrmDatos480c();

// --- The print options dialog (printing/) ------------------------------------------------

// The return to print, written into the print options (gImOf) by the returns
// window before it closes: its declarant, its key and its model.
void DeclaracionAImprimir(int32_t csco, int32_t csde, const QString& modelo);
// Shows the print options dialog for the return held in gImOf, once the
// returns window has closed. The dialog hands back to the returns window when
// it closes; true when something was printed.
bool MostrarFrmImOf();
