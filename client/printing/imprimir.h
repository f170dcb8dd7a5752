// The printing module: what every printed page shares. Coordinates are
// millimetres on the printable area (x to the right, y downwards), single
// precision as the forms were drawn; everything goes to the current printer
// of the forms layer. The pages themselves are pagina430.h, pagina480.h,
// operaciones480.h and resultado480.h.
#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <span>

namespace forms {
class Printer;
}

// The code of the copy a page driver draws; it chooses the copy label only.
namespace CodigoCopia {
inline const QString Borrador = QStringLiteral("BO");
inline const QString Administracion = QStringLiteral("AD");
inline const QString Interesado = QStringLiteral("IT");
}  // namespace CodigoCopia

// The printer the pages draw on: the forms layer's current one. Raises
// forms::PrinterError when there is none.
forms::Printer& Impresora();

// One page being drawn, from its driver's start to its end. It saves the
// printer's unit and sets millimetres; Terminar puts the unit back and ends
// the document. Left without Terminar (a failure half-way), it drops the
// document, so nothing of the page reaches the printer, and puts the unit back.
class PaginaImpresa {
 public:
  PaginaImpresa();
  // A page that prints a copy of a return of `modelo`: its document is named
  // after the copy (NombreDeCopia, NombreDeFicheroDeCopia).
  PaginaImpresa(const QString& modelo, const QString& copia);
  ~PaginaImpresa();
  PaginaImpresa(const PaginaImpresa&) = delete;
  PaginaImpresa& operator=(const PaginaImpresa&) = delete;

  void Terminar();

 private:
  forms::Printer& impresora_;
  int16_t unidad_;
  bool terminada_ = false;
};

// --- Drawing operations -------------------------------------------------------------

// A black line.
void DibujarLinea(float x1, float y1, float x2, float y2);
// White fill colour, then the black outline of the rectangle with these corners.
void DibujarRecuadro(float x1, float y1, float x2, float y2);
// A text whose left edge is x and whose top is y - 0.35 of its height.
void ImprimirTexto(float x, float y, const QString& texto);
// A text centred in [x, x + w], its top at y.
void ImprimirTextoCentrado(float x, float y, float w, const QString& texto);
// A text whose right edge is x, its top at y.
void ImprimirTextoDerecha(float x, float y, const QString& texto);
// A picture at its natural size, its top-left corner at (x, y).
void PintarImagen(const QPixmap& imagen, float x, float y);
// The font of the texts that follow.
void PonerFuente(const QString& cara, float puntos, bool negrita, bool cursiva);

// The copy label at the right margin, its top-left corner at (192.5, 108).
void PintarEtiquetaEjemplar(const QPixmap& etiqueta);
// The label of a copy code: "BO" the draft mark, "AD" the administration's,
// "IT" the declarant's (compared exactly); a null picture for any other code.
QPixmap EtiquetaDeCopia(const QString& codigo);
// The copy as its label prints it, in the language of the interface:
// "Ejemplar para la Administración" / "Administrazioarentzako alea" for "AD";
// empty for a code with no label.
QString NombreDeCopia(const QString& codigo);
// The file name (no extension) proposed for a copy of the return of gDecResumen
// for the declarant of gDecDatos: model, year, period, tax number and copy,
// joined by "_" (430_2024_07_12345678Z_Administracion); the annual period is
// a word, the copy a word of the interface's language without accents.
QString NombreDeFicheroDeCopia(const QString& modelo, const QString& codigo);
// The data font: "arial" 8 points, bold, upright.
void EstablecerFuenteDatos();

// The treasury header in the left cell of a title band (x 0.1 to 50.4), its
// top at yh: the emblem, the council's name in both languages, the treasury
// department's name in Basque and in Spanish from the outside library, and
// the treasury's web address. Leaves the font at Arial 6 bold.
void ImprimirCabecera(float yh);
// The treasury's web address printed in the header.
extern const QString kDireccionHacienda;

// --- Texts of the pages ---------------------------------------------------------------

// The presentation date (gImOf().FECHAPRE) in the current date form with the
// Basque day suffix: "ean" for days 01, 05, 10, 15, 21, 25 and 30, "n" for 11
// and 31, "an" for the others (2024/03/05ean).
QString FechaPresentacionEuskera();
// The presentation date in both languages, Basque first: 2024/03/05ean ///
// 05/03/2024. The date form's language is switched to build it and is the
// same afterwards, on every path.
QString FechaPresentacionBilingue();

// The declarant's municipality and province as the forms print them: for
// the home province the municipality of CODMUN in the reference data, for
// any other the name NOMMUN as stored; the province of CODPROV in the
// language of the interface. A code the reference data does not hold gives
// an empty name. Each name is asked of a fresh data-server object.
struct LugarDeclarante {
  QString municipio;
  QString provincia;
};
LugarDeclarante LugarDelDeclarante();
// The telephone is printed when its text reads as a number other than 0.
bool TelefonoImpreso(const QString& telefono);
// A house number as printed: its digits after a blank (the sign position of
// a positive number); nothing for 0.
QString NumeroCasaImpreso(int32_t numero);

// An amount of hundredths as the forms print it ("###,###,###,##0.00"):
// 123456789 gives 1.234.567,89, -5 gives -0,05, 0 gives 0,00.
QString TextoImporte(int64_t centimos);
// A rate of hundredths of a percent, two decimals after a comma: with
// thousands grouped ("#,##0.00") or without ("##0.00"). 600 gives 6,00.
QString TextoTasa(int32_t centesimas, bool agrupada);

// --- Fixed parts of the blocks as tables --------------------------------------------------

// A font as the tables of the forms give it.
struct Letra {
  const char* cara;
  float puntos;
  bool negrita;
  bool cursiva;
};
// The captions: Basque in italic, Spanish upright.
inline constexpr Letra kTimes7{"Times New Roman", 7, false, false};
inline constexpr Letra kTimes7Cursiva{"Times New Roman", 7, false, true};

// One element of a block's fixed part, placed from the block's top: a box
// (DibujarRecuadro) or a line (DibujarLinea) between two points, one of the
// block's pictures at a point, or a text in its font placed by ImprimirTexto,
// ImprimirTextoCentrado (in [x, x + w]) or ImprimirTextoDerecha.
struct Elemento {
  enum Tipo { Recuadro, Linea, Imagen, Texto, Centrado, Derecha };
  Tipo tipo;
  float x1;
  float y1;                     // from the block's top
  float x2;                     // Recuadro, Linea: the second point; Centrado: the width
  float y2;                     // Recuadro, Linea: from the block's top
  const char* texto = nullptr;  // UTF-8
  Letra letra{};
  int imagen = 0;  // Imagen: which of the block's pictures
};
constexpr Elemento Marco(float x1, float y1, float x2, float y2) {
  return {Elemento::Recuadro, x1, y1, x2, y2};
}
constexpr Elemento Raya(float x1, float y1, float x2, float y2) { return {Elemento::Linea, x1, y1, x2, y2}; }
constexpr Elemento Dibujo(int imagen, float x, float y) {
  return {Elemento::Imagen, x, y, 0, 0, nullptr, {}, imagen};
}
constexpr Elemento Rotulo(float x, float y, const char* texto, Letra letra) {
  return {Elemento::Texto, x, y, 0, 0, texto, letra};
}
constexpr Elemento Centrado(float x, float y, float w, const char* texto, Letra letra) {
  return {Elemento::Centrado, x, y, w, 0, texto, letra};
}

// Draws the elements in their order, below the top y; `imagenes` are the
// block's pictures.
void DibujarElementos(float y, std::span<const Elemento> elementos, std::span<const QPixmap> imagenes = {});
