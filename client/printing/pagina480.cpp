/*
 * Prints the model 480 page. ImprimirModelo480 calls each routine at a fixed top in millimetres
 * and resets the data font before each one, then paints the copy's label and ends the page. Title,
 * year, declarant and non-resident blocks are drawn here from constexpr element tables. The
 * operations table and the result block come from their own routines, and each fixed part and its
 * data are called with the same top.
 */
#include "printing/pagina480.h"

#include <array>

#include "declarants/cdecdatos.h"
#include "forms/printer.h"
#include "printing/imprimir.h"
#include "printing/operaciones480.h"
#include "printing/resultado480.h"
#include "returns/cdecresumen.h"
#include "ground/imagenesimpresion.h"

namespace {

// Three rows of 8.4 mm (rules at 8.4 and 16.8, frame 25.2). Unlike model 430, each caption sits on
// one line: the Basque text in italic with a slash, then the Spanish text after it. The band image
// fills the column left of x 20.
constexpr std::array kDeclarante = {
    Marco(0.1f, 0, 190.5f, 25.2f),
    Dibujo(0, 0.1f, 0),
    Raya(20, 0, 20, 25.2f),
    Raya(20, 8.4f, 190.5f, 8.4f),
    Raya(43, 0, 43, 8.4f),
    Rotulo(22, 1.3f, "IFZ/", kTimes7Cursiva),
    Rotulo(27, 1.3f, "N.I.F.", kTimes7),
    Rotulo(44.36f, 1.3f, "Deiturak eta izena edo sozietatearen izena /", kTimes7Cursiva),
    Rotulo(88.5f, 1.3f, "Apellidos y nombre o razón social", kTimes7),
    Raya(145.24f, 0, 145.24f, 8.4f),
    Rotulo(147.24f, 1.3f, "Telefonoa /", kTimes7Cursiva),
    Rotulo(159.24f, 1.3f, "Teléfono", kTimes7),
    Raya(20, 16.8f, 190.5f, 16.8f),
    Rotulo(22, 9.7f, "Zerga helbidea /", kTimes7Cursiva),
    Rotulo(39, 9.7f, "Domicilio fiscal", kTimes7),
    Raya(122.24f, 8.4f, 122.24f, 16.8f),
    Rotulo(124.19f, 9.7f, "Zenbakia /", kTimes7Cursiva),
    Rotulo(135.19f, 9.7f, "Número", kTimes7),
    Raya(148.24f, 8.4f, 148.24f, 16.8f),
    Rotulo(150.19f, 9.7f, "Oina /", kTimes7Cursiva),
    Rotulo(157.19f, 9.7f, "Piso", kTimes7),
    Rotulo(22, 18.1f, "Udalerria /", kTimes7Cursiva),
    Rotulo(33.5f, 18.1f, "Municipio", kTimes7),
    Raya(72, 16.8f, 72, 25.2f),
    Rotulo(73.95f, 18.1f, "Posta Kodea /", kTimes7Cursiva),
    Rotulo(89, 18.1f, "Cód. Postal", kTimes7),
    Raya(105, 16.8f, 105, 25.2f),
    Rotulo(106.95f, 18.1f, "Probintzia /", kTimes7Cursiva),
    Rotulo(119.15f, 18.1f, "Provincia", kTimes7),
};

// Two rows, of 8.4 and 8.7 mm, holding captions only. No routine in this file prints data into
// this block.
constexpr std::array kNoResidente = {
    Marco(0.1f, 0, 190.5f, 17.1f),
    Dibujo(0, 0.1f, 0),
    Raya(20, 0, 20, 17.1f),
    Raya(20, 8.4f, 190.5f, 8.4f),
    Raya(47, 0, 47, 8.4f),
    Rotulo(22, 1.3f, "IFZ/", kTimes7Cursiva),
    Rotulo(27, 1.3f, "N.I.F.", kTimes7),
    Rotulo(48.95f, 1.3f, "Sozietatearen deitura edo izena /", kTimes7Cursiva),
    Rotulo(83.5f, 1.3f, "Denominación o Razón Social", kTimes7),
    Rotulo(22, 9.7f, "Posta helbidea /", kTimes7Cursiva),
    Rotulo(39, 9.7f, "Dirección postal", kTimes7),
    Raya(109.24f, 8.4f, 109.24f, 17.1f),
    Rotulo(111.19f, 9.7f, "Herrialdea /", kTimes7Cursiva),
    Rotulo(123.69f, 9.7f, "País", kTimes7),
    Raya(150.24f, 8.4f, 150.24f, 17.1f),
    Rotulo(152.19f, 9.7f, "Herrialdearen gakoa /", kTimes7Cursiva),
    Rotulo(174.69f, 9.7f, "Clave País", kTimes7),
};

// Wraps the ASCII name for ImagenImpresion.
QPixmap Imagen(const char* nombre) { return ImagenImpresion(QLatin1String(nombre)); }

}  // namespace

// Tops: the title is 28 mm tall and the declarant starts at 29. The non-resident block starts at
// 55.2, 1 mm below the declarant's end at 29 + 25.2 = 54.2. The operations table starts at 72.9,
// after 55.2 + 17.1 = 72.3. The result block starts at 221. Unlike model 430, the declarant data
// takes the block's own top; its offsets are inside ImprimirDatosDeclarante480.
void ImprimirModelo480(const QString& copia) {
  PaginaImpresa pagina(QStringLiteral("480"), copia);
  EstablecerFuenteDatos();
  ImprimirTitulo480(28, 0);
  EstablecerFuenteDatos();
  ImprimirEjercicio480();
  EstablecerFuenteDatos();
  ImprimirBloqueDeclarante480(29, Imagen("ident1"));
  EstablecerFuenteDatos();
  ImprimirDatosDeclarante480(29);
  EstablecerFuenteDatos();
  ImprimirBloqueNoResidente480(55.2f, Imagen("egoliar1"));
  EstablecerFuenteDatos();
  ImprimirBloqueOperaciones480(72.9f, Imagen("opera"));
  EstablecerFuenteDatos();
  ImprimirDatosOperaciones480(72.9f);
  EstablecerFuenteDatos();
  ImprimirBloqueResultado480(221, Imagen("resul"));
  EstablecerFuenteDatos();
  ImprimirDatosResultado480(221);
  if (const QPixmap etiqueta = EtiquetaDeCopia(copia); !etiqueta.isNull()) PintarEtiquetaEjemplar(etiqueta);
  pagina.Terminar();
}

// t + 0.5 is the header's top. The rule at 22 and the vertical at 109.4 divide the lower strip
// into the year cell (50.4 to 109.4) and the period cell (109.4 to 167.24). "480" is centred over
// 23.3 mm, from 167.24 to 190.54.
void ImprimirTitulo480(float h, float t) {
  constexpr Letra kTimes14NegritaCursiva{"Times New Roman", 14, true, true};
  constexpr Letra kTimes14Negrita{"Times New Roman", 14, true, false};
  constexpr Letra kTimes12Cursiva{"Times New Roman", 12, false, true};
  constexpr Letra kTimes12{"Times New Roman", 12, false, false};
  constexpr Letra kTimes36{"Times New Roman", 36, false, false};
  Impresora().setScaleMode(forms::vbMillimeters);
  DibujarRecuadro(0.1f, 0.1f, 190.5f, h + 0.1f);
  ImprimirCabecera(t + 0.5f);
  const std::array titulos = {
      Raya(50.4f, 0.1f, 50.4f, h + 0.1f),
      Centrado(50.4f, 2, 116.8f, "Aseguru Zelvaren gaineko Zerga", kTimes14NegritaCursiva),
      Centrado(50.4f, 7.49f, 116.8f, "Impuesto sobre las Zelvar de Seguros", kTimes14Negrita),
      Centrado(50.4f, 12.41f, 118.8f, "Urteko Aitorpen Laburpena", kTimes12Cursiva),
      Centrado(50.4f, 16.41f, 118.8f, "Declaración Resumen Anual", kTimes12),
      Raya(50.4f, 22, 167.24f, 22),
      Raya(109.4f, 22, 109.4f, h + 0.1f),
      Raya(167.24f, 0.1f, 167.24f, h + 0.1f),
      Rotulo(52.4f, 23.3f, "Ekitaldia:", kTimes7Cursiva),
      Rotulo(52.4f, 25.88f, "Ejercicio:", kTimes7),
      Rotulo(111.4f, 23.3f, "Zergaldia:", kTimes7Cursiva),
      Rotulo(111.4f, 25.88f, "Período:", kTimes7),
      Centrado(167.24f, 10, 23.3f, "480", kTimes36),
  };
  DibujarElementos(0, titulos);
}

// Absolute tops, because the title is drawn at top 0. The year goes into its cell as a plain
// number, with no padding or digit boxes. The period is always the annual one, its Basque and
// Spanish words on the lines of the captions at 23.3 and 25.88.
void ImprimirEjercicio480() {
  PonerFuente(QStringLiteral("arial"), 7, true, false);
  ImprimirTexto(64, 24.5f, QString::number(gDecResumen().EJERCICIO));
  ImprimirTexto(125, 23.3f, QStringLiteral("URTEKOA"));
  ImprimirTexto(125, 25.88f, QStringLiteral("ANUAL"));
}

void ImprimirBloqueDeclarante480(float y, const QPixmap& banda) {
  const std::array imagenes = {banda};
  DibujarElementos(y, kDeclarante, imagenes);
}

// Values sit 4 mm below each row's top (rows at 0, 8.4 and 16.8 give 4, 12.4 and 20.8). Widths
// match the rules: for example, the name goes from 43 over 102.24 mm to 145.24.
void ImprimirDatosDeclarante480(float y) {
  const cDecDatos& d = gDecDatos();
  PonerFuente(QStringLiteral("arial"), 7, true, false);
  ImprimirTextoCentrado(20, y + 4, 23, d.DNI);
  ImprimirTextoCentrado(43, y + 4, 102.24f, d.NOMBRE);
  if (TelefonoImpreso(d.TELEFONO)) ImprimirTextoCentrado(145.24f, y + 4, 45.26f, d.TELEFONO);
  ImprimirTextoCentrado(20, y + 12.4f, 102.24f, d.DOMICILIO);
  if (d.NUMERO != 0) ImprimirTextoCentrado(122.24f, y + 12.4f, 26, NumeroCasaImpreso(d.NUMERO));
  ImprimirTextoCentrado(148.24f, y + 12.4f, 42.26f, d.PISO);
  const LugarDeclarante lugar = LugarDelDeclarante();
  ImprimirTextoCentrado(20, y + 20.8f, 52, lugar.municipio);
  ImprimirTextoCentrado(72, y + 20.8f, 33, d.CODPOS);
  ImprimirTextoCentrado(105, y + 20.8f, 85.5f, lugar.provincia);
}

void ImprimirBloqueNoResidente480(float y, const QPixmap& banda) {
  const std::array imagenes = {banda};
  DibujarElementos(y, kNoResidente, imagenes);
}
