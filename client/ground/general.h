// The client's module `general`: the globals every window reads, the shared
// objects, and the helpers that the windows share. One set per process; the
// client has one thread.
//
// Shared objects (gEntrada, gFecha, gActOnline, gDecDatos, ...): each is
// reached through an accessor function of its own name, `cX& gX()`, declared
// beside its class and defined in the class's .cpp as a function-local static.
// It is created the first time any code touches it (so a first read sees the
// class's initial values) and lives until the program ends; it is never
// replaced. Write gEntrada().IDI(), gFecha().LongToString(n).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "automation/variant.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"

class QComboBox;
class QLabel;
class QWidget;
namespace forms {
class Grid;
class ListView;
}  // namespace forms

// String-id offset of the current language: 0 Spanish, 10000 Basque.
extern int16_t gIdioma;
// The program's version a.b.d, or empty.
extern QString gVersion;
// The tables folder, ending with a separator.
extern QString gRutaTablas;
// Full paths of the user database and of the reference database.
extern QString gMdbMod;
extern QString gMdbLec;

// The text of string-table id + gIdioma.
QString Texto(int id);

// --- The client and the forms layer ----------------------------------------------

// Hands the forms layer what it takes from the client: the string table the
// client carries, the language of the forms layer's own texts and the one
// error function (MostrarError). The program does it first thing.
void PrepararFormularios();
// Stores the language letter ("C" or "E", gEntrada().SetIDI) and has every
// open window set its texts again in it. When the letter cannot be stored
// nothing changes and the error goes on.
void EstablecerIdioma(const QString& letra);
// Puts every global of the client back as the program starts with it (the
// paths, the language, the shared objects, the start-up and update seams, no
// end asked for) and prepares the forms layer: one call before a test.
void ReiniciarGlobales();
// Registers how a shared object of another part of the client (declarants,
// returns, printing) goes back to its initial state in ReiniciarGlobales. Its
// .cpp calls it once, at load: `const bool r = RegistrarReinicio(...)`.
bool RegistrarReinicio(void (*reiniciar)());

// --- Texts of the language ---------------------------------------------------

// Puts in force the language of its letter, "E" Basque and any other Spanish:
// the string-id offset gIdioma, the date form of gFecha, and Qt's default
// locale (eu_ES, es_ES), from which Qt's own widgets take the names of file
// types and the forms of sizes and dates.
void AplicarIdioma(const QString& letra);
// The Spanish text when gIdioma is 0, else the Basque one.
QString TextoIdioma(const QString& castellano, const QString& euskera);
// The upper-case name of month 1 to 12 in the current language; "" otherwise.
QString NombreMes(int16_t mes);
// "ANUAL"/"URTEKOA" for periodicity 2, else the name of the month `periodo`.
QString DescripcionPeriodo(int16_t periodicidad, int16_t periodo);

// --- Numbers -------------------------------------------------------------------

// d rounded half away from zero to n decimals (n above 6: d unchanged). The
// fraction alone is scaled, in double precision, so the whole part of a large
// amount stays exact; 2.675 to 2 decimals gives 2.67 because its scaled
// fraction is just below 67.5.
double Redondear(double d, int16_t decimales);
// The number 0 (Integer) for an empty text or an Empty value; otherwise the
// value unchanged.
automation::Variant VacioACero(const automation::Variant& valor);

// --- Keys and text boxes --------------------------------------------------------

// The key to keep for a typed character (its code, as the platform's code
// page and Unicode share it for every accepted character): digits, letters
// A-Z and Ñ, the blank and !$%&()*+,-./:;<=>?\_ºª¿¡çÇ, with lower-case letters
// (ñ and ç included) raised to upper case, and backspace (8). Any other key
// gives 0: accented vowels, the apostrophe, quotes, # and @ among them.
int16_t FiltrarCaracter(int16_t tecla);
// Sets to 0 a key that is neither a digit nor backspace.
void SoloNumeros(int16_t& tecla);
// Selects the whole text of a text box (line edit, spin box, editable combo
// box, text edit, or a control that holds a line edit).
void SeleccionarTexto(QWidget* control);

// --- Labels and buttons ------------------------------------------------------------

// An empty text hides the label. Otherwise the label shows the text; with a
// maximum width (twips) a text that does not fit wraps at that width over two
// lines (450 twips high), and one that fits sizes the label to it (one line,
// 240 twips high).
void AjustarEtiqueta(QLabel* etiqueta, const QString& texto, std::optional<int> anchoMaximo = std::nullopt);
// Captions and tooltips of the window's buttons cmdAceptar and cmdCancelar in
// the current language; the Spanish captions start with blanks, as the
// pictures over their left end need.
void PonerBotonesAceptarCancelar(QWidget* ventana, const QString& tipAceptar, const QString& tipCancelar);

// --- Lists and combo boxes ------------------------------------------------------------

// Fills the combo from data(row, column): the text of column 0 of each row,
// and, when conItemData, the leading number of column 1 as item data. With no
// rows (no array) the combo is emptied, locked, grey (&HE0E0E0) and left out of
// the tab order.
void CargarCombo(QComboBox* combo, const automation::Variant& datos, bool conItemData);
// Selects the first item that begins with the text as given or in upper case;
// an empty text, or one that begins no item, leaves no item selected and the
// combo's text empty. On an empty list an editable combo shows the text.
void SeleccionarEnCombo(const QString& texto, QComboBox* combo);
// Opens the combo's drop-down list.
void DesplegarCombo(QComboBox* combo);
// Fills a report list from data(column, row) with one header per text (all
// but the first right-aligned). Two columns: items with key column 0 and text
// column 1. Three columns: each header a third of the list's width, items with
// key and text column 0 and columns 1 and 2 as amounts of hundredths in the
// amount text form, zero shown as a blank; the fourteenth row in bold.
void CargarListView(forms::ListView* lista, const automation::Variant& datos, const QStringList& cabeceras);
// The text of the first item whose key is exactly `clave`; "" when none is.
QString TextoDeClave(const forms::ListView* lista, const QString& clave);
// Widens the three pick lists (municipalities, provinces, street types) to
// their first column plus 250, 348 and 348 twips.
void AjustarAnchoListas(forms::ListView* primera, forms::ListView* segunda, forms::ListView* tercera);

// --- Grids ---------------------------------------------------------------------------------

// The first data row whose cell in `columna` reads as the number `valor`;
// 1 when valor is 0 or no row holds it, and 0 when the grid has no data row.
int BuscarFila(const forms::Grid* grid, int columna, int32_t valor);
// As BuscarFila, but the last row (0 with no data row) when valor is 0 or no
// row holds it.
int BuscarFilaUltima(const forms::Grid* grid, int columna, int32_t valor);

// --- Paths ---------------------------------------------------------------------------------

// The path up to and including its last separator ("/" or "\"); "" without one.
QString ObtenerDirectorio(const QString& ruta);
// The part after the last separator; the whole path without one.
QString ObtenerNombreFichero(const QString& ruta);

// --- Data-server calls ---------------------------------------------------------------

// Run one of the declarant window's pick-list statements on the reference
// database; the buffer receives the list of codes and names.
void LeerVias(const QString& sql, automation::Variant& buffer);
void LeerProvincias(const QString& sql, automation::Variant& buffer);
void LeerMunicipios(const QString& sql, automation::Variant& buffer);
// Deletes a return: its model row ("430" or "480", which also counts the
// declarant's returns down by one), then its common row.
void BorrarDeclaracionCompleta(int32_t csde, const QString& modelo);
