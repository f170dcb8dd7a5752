/*
 * Prints the model 430 page. ImprimirModelo430 opens a PaginaImpresa for the copy and calls each
 * block routine at a fixed top in millimetres, then paints the copy's label and ends the page. The
 * fixed parts are constexpr tables of frames, rules, captions and image slots, drawn by
 * DibujarElementos from the top they are given. The data routines read gDecDatos, gDecResumen and
 * gDatos430 and place their text at absolute x positions and at offsets from the same top.
 */
#include "printing/pagina430.h"

#include <array>

#include "declarants/cdecdatos.h"
#include "forms/printer.h"
#include "printing/imprimir.h"
#include "returns/cdatos430.h"
#include "returns/cdecresumen.h"
#include "ground/imagenesimpresion.h"

namespace {

// Family, size in points, then the bold and italic flags, as the 7-point bold constant and the
// italic ones set them.
constexpr Letra kTimes8{"Times New Roman", 8, false, false};
constexpr Letra kTimes8Cursiva{"Times New Roman", 8, false, true};
constexpr Letra kTimes7Negrita{"Times New Roman", 7, true, false};

// The declarant block: three rows of cells left of the accrual band; the
// verticals of a row start 0.13 mm below the rule above it.
constexpr std::array kDeclarante = {
    Marco(0.1f, 0, 190.5f, 36.9f),
    Dibujo(0, 0.1f, 0),
    Raya(12, 0, 12, 36.9f),
    Raya(12, 12.3f, 145.24f, 12.3f),
    Raya(43, 0, 43, 12.43f),
    Rotulo(14, 1.3f, "NA / IFZ", kTimes7Cursiva),
    Rotulo(14, 3.88f, "DNI / NIF", kTimes7),
    Rotulo(44.36f, 1.3f, "Deiturak eta izena edo enpresaren izena", kTimes7Cursiva),
    Rotulo(44.36f, 3.88f, "Apellidos y nombre o razón social", kTimes7),
    Raya(120.24f, 0, 120.24f, 12.43f),
    Rotulo(121.6f, 1.3f, "Telefonoa", kTimes7Cursiva),
    Rotulo(121.6f, 3.88f, "Teléfono", kTimes7),
    Raya(12, 24.6f, 145.24f, 24.6f),
    Rotulo(14, 13.4f, "Zerga helbidea (kalea edo plaza)", kTimes7Cursiva),
    Rotulo(14, 15.9f, "Domicilio fiscal (calle o plaza)", kTimes7),
    Raya(115.24f, 12.43f, 115.24f, 24.73f),
    Rotulo(117.19f, 13.4f, "Etxe zk.", kTimes7Cursiva),
    Rotulo(117.19f, 15.9f, "Nº Casa", kTimes7),
    Raya(131.24f, 12.43f, 131.24f, 24.73f),
    Rotulo(133.19f, 13.4f, "Oina", kTimes7Cursiva),
    Rotulo(133.19f, 15.9f, "Piso", kTimes7),
    Rotulo(14, 25.7f, "Udalerria", kTimes7Cursiva),
    Rotulo(14, 28.2f, "Municipio", kTimes7),
    Raya(95, 24.73f, 95, 37.03f),
    Rotulo(96.95f, 25.7f, "Posta Kodea", kTimes7Cursiva),
    Rotulo(96.95f, 28.2f, "Cód. Postal", kTimes7),
    Raya(111, 24.73f, 111, 37.03f),
    Rotulo(112.95f, 25.7f, "Probintzia", kTimes7Cursiva),
    Rotulo(112.95f, 28.2f, "Provincia", kTimes7),
    Raya(145.24f, 0, 145.24f, 36.9f),
    Dibujo(1, 145.24f, 0),
    Raya(157.24f, 0, 157.24f, 36.9f),
    Rotulo(161.24f, 5.38f, "Ekitaldia", kTimes7Cursiva),
    Rotulo(161.24f, 7.88f, "Ejercicio", kTimes7),
    Marco(176, 4, 183, 10),
    Marco(183, 4, 190, 10),
    Rotulo(161.24f, 29.7f, "Zergaldia", kTimes7Cursiva),
    Rotulo(161.24f, 32.2f, "Período", kTimes7),
    Marco(176, 28, 183, 34),
    Marco(183, 28, 190, 34),
};

// Two rows: the rule at 15.4 splits the 30.8 mm frame, and the lower verticals start at 15.53,
// 0.13 below it, as in kDeclarante. Dibujo(0, …) places the first pixmap handed to
// DibujarElementos, here the band; kDeclarante's Dibujo(1, …) takes the second, the accrual image.
// No routine in this file prints data into this block.
constexpr std::array kNoResidente = {
    Marco(0.1f, 0, 190.5f, 30.8f),
    Dibujo(0, 0.1f, 0),
    Raya(12, 0, 12, 30.8f),
    Raya(12, 15.4f, 190.5f, 15.4f),
    Raya(76, 0, 76, 15.53f),
    Rotulo(14, 1.3f, "NA / IFZ", kTimes7Cursiva),
    Rotulo(14, 3.88f, "DNI / NIF", kTimes7),
    Rotulo(77.36f, 1.3f, "Izendapena edo enpresaren izena", kTimes7Cursiva),
    Rotulo(77.36f, 3.88f, "Denominación o razón social", kTimes7),
    Rotulo(14, 16.5f, "Posta helbidea", kTimes7Cursiva),
    Rotulo(14, 19.08f, "Dirección postal", kTimes7),
    Raya(120.24f, 15.53f, 120.24f, 30.93f),
    Rotulo(122.19f, 16.5f, "Herrialdea", kTimes7Cursiva),
    Rotulo(122.19f, 19.08f, "País", kTimes7),
    Raya(150.24f, 15.53f, 150.24f, 30.93f),
    Rotulo(152.19f, 16.5f, "Herrialde gakoa", kTimes7Cursiva),
    Rotulo(152.19f, 19.08f, "Clave país", kTimes7),
};

// The captions side by side: Basque in italic, then the Spanish text from a
// fixed x with its dotted leader.
constexpr std::array kLiquidacion = {
    Marco(0.1f, 0, 135, 16),
    Dibujo(0, 0.1f, 0),
    Raya(24, 0, 24, 16),
    Rotulo(26, 4, "OINARRI EZARGARRIA ", kTimes7Cursiva),
    Rotulo(52, 4, "/ BASE IMPONIBLE.................................................................",
           kTimes7),
    Rotulo(26, 8, "EZARPEN TASA ", kTimes7Cursiva),
    Rotulo(43, 8,
           "/ TIPO IMPOSITIVO............................................................................",
           kTimes7),
    Rotulo(26, 12, "KUOTA OSOA", kTimes7Cursiva),
    Rotulo(42, 12,
           "/ CUOTA TOTAL.................................................................................",
           kTimes7),
    Marco(135, 0, 142, 5.33f),
    Rotulo(138, 2, "1", kTimes7Negrita),
    Marco(135, 5.33f, 142, 10.66f),
    Rotulo(138, 7.33f, "2", kTimes7Negrita),
    Marco(135, 10.66f, 142, 16),
    Rotulo(138, 12.66f, "3", kTimes7Negrita),
    Marco(142, 0, 190.5f, 5.33f),
    Marco(142, 5.33f, 166, 10.66f),
    Rotulo(163, 7.33f, "%", kTimes7),
    Marco(142, 10.66f, 190.5f, 16),
};

// A 42 mm box with the bilingual title at its top and the four captions of the bank's stamp,
// entity, date and amount along its bottom at 38 mm. Each Basque caption is italic and ends in a
// slash, and the Spanish one follows it upright.
constexpr std::array kCartaPago = {
    Marco(0.1f, 0, 190.5f, 42),
    Dibujo(0, 0.1f, 0),
    Raya(12, 0, 12, 42),
    Rotulo(76, 1.5f, "Ordainketa-gutuna/", kTimes8Cursiva),
    Rotulo(100, 1.5f, "Carta de pago", kTimes8),
    Rotulo(16, 38, "Zigilua eta sinadura/", kTimes7Cursiva),
    Rotulo(38, 38, "Sello y Firma", kTimes7),
    Rotulo(60, 38, "Entitatearen gakoa/", kTimes7Cursiva),
    Rotulo(81, 38, "Clave Entidad", kTimes7),
    Rotulo(105, 38, "Data/", kTimes7Cursiva),
    Rotulo(112, 38, "Fecha", kTimes7),
    Rotulo(140, 38, "Zenbatekoa/", kTimes7Cursiva),
    Rotulo(153, 38, "Importe", kTimes7),
};

// Wraps the ASCII name for ImagenImpresion. Each block asks for its band by the name written at
// its call.
QPixmap Imagen(const char* nombre) { return ImagenImpresion(QLatin1String(nombre)); }

}  // namespace

// Tops trace down the page: a title 32 mm high reaches 32.1, and the declarant block starts at
// 38.22 and ends at 38.22 + 36.9 = 75.12. Its data goes 2 mm lower, at 40.22. Then come the
// non-resident block at 100, the liquidation at 150 to 166, the signature at 180 to 222 and the
// payment letter at 225.
void ImprimirModelo430(const QString& copia) {
  PaginaImpresa pagina(QStringLiteral("430"), copia);
  // Reset before every routine, because the routines change the current font with PonerFuente and
  // the next one must not depend on what the last one left.
  EstablecerFuenteDatos();
  ImprimirTitulo430(32, 3);
  EstablecerFuenteDatos();
  ImprimirBloqueDeclarante430(38.22f, Imagen("Identificacion"), Imagen("Devengo"));
  EstablecerFuenteDatos();
  ImprimirDatosDeclarante430(40.22f);
  EstablecerFuenteDatos();
  ImprimirBloqueNoResidente430(100, Imagen("Egoliar"));
  EstablecerFuenteDatos();
  ImprimirBloqueLiquidacion430(150, Imagen("liquida"));
  EstablecerFuenteDatos();
  ImprimirDatosLiquidacion430(150);
  EstablecerFuenteDatos();
  ImprimirBloqueFirma430(180);
  EstablecerFuenteDatos();
  ImprimirCartaPago430(225, Imagen("justif"));
  // Painted after every block and before Terminar closes the page, and only when EtiquetaDeCopia
  // gives a non-null pixmap for this copy code.
  if (const QPixmap etiqueta = EtiquetaDeCopia(copia); !etiqueta.isNull()) PintarEtiquetaEjemplar(etiqueta);
  pagina.Terminar();
}

// h is the band's height and yh the header's top. The verticals at 50.4 and 157.24 split the band
// into the header cell, the titles and the model-number cell. "430" is centred over 33.3 mm, from
// 157.24 to 190.54, which is the frame's right edge.
void ImprimirTitulo430(float h, float yh) {
  constexpr Letra kTimes18{"Times New Roman", 18, false, false};
  constexpr Letra kTimes18Cursiva{"Times New Roman", 18, false, true};
  constexpr Letra kTimes14{"Times New Roman", 14, false, false};
  constexpr Letra kTimes14Cursiva{"Times New Roman", 14, false, true};
  constexpr Letra kTimes36{"Times New Roman", 36, false, false};
  // Set here because ImprimirModelo430 calls this routine first, and it is the only place in the
  // file that sets the scale. Every later block's millimetre coordinates rely on it.
  Impresora().setScaleMode(forms::vbMillimeters);
  DibujarRecuadro(0.1f, 0.1f, 190.5f, h + 0.1f);
  ImprimirCabecera(yh);
  const std::array titulos = {
      Raya(50.4f, 0.1f, 50.4f, h + 0.1f),
      Centrado(50, 3.49f, 106.8f, "Aseguru Zelvaren gaineko Zerga", kTimes18Cursiva),
      Centrado(50.4f, 10.49f, 106.8f, "Impuesto sobre las Zelvar de Seguros", kTimes18),
      Centrado(50.4f, 18.41f, 108.8f, "Aitorpen - likidazioa", kTimes14Cursiva),
      Centrado(50.4f, 25.41f, 108.8f, "Declaración - liquidación", kTimes14),
      Raya(157.24f, 0.1f, 157.24f, h + 0.1f),
      Centrado(157.24f, 10, 33.3f, "430", kTimes36),
  };
  // Top 0, because the title's items carry absolute tops.
  DibujarElementos(0, titulos);
}

// The order matters: the band is index 0 and the accrual image index 1, matching kDeclarante's
// Dibujo(0, …) and Dibujo(1, …).
void ImprimirBloqueDeclarante430(float y, const QPixmap& banda, const QPixmap& devengo) {
  const std::array imagenes = {banda, devengo};
  DibujarElementos(y, kDeclarante, imagenes);
}

// Each value is centred over its cell's width from the cell's left rule. For example, the name
// goes from 43 over 77.24 mm to 120.24, and the telephone from 120.24 over 25 mm to 145.24. The
// telephone is printed only when TelefonoImpreso accepts it, the house number only when it is not
// 0, and the municipality and province come from LugarDelDeclarante.
void ImprimirDatosDeclarante430(float y) {
  const cDecDatos& d = gDecDatos();
  PonerFuente(QStringLiteral("arial"), 8, true, false);
  ImprimirTextoCentrado(12, y + 6, 29, d.DNI);
  ImprimirTextoCentrado(43, y + 6, 77.24f, d.NOMBRE);
  if (TelefonoImpreso(d.TELEFONO)) ImprimirTextoCentrado(120.24f, y + 6, 25, d.TELEFONO);
  ImprimirTextoCentrado(12, y + 18.3f, 103.24f, d.DOMICILIO);
  if (d.NUMERO != 0) ImprimirTextoCentrado(115.25f, y + 18.3f, 16, NumeroCasaImpreso(d.NUMERO));
  ImprimirTextoCentrado(131.24f, y + 18.6f, 14, d.PISO);
  const LugarDeclarante lugar = LugarDelDeclarante();
  ImprimirTextoCentrado(12, y + 30.6f, 83, lugar.municipio);
  ImprimirTextoCentrado(95, y + 30.6f, 16, d.CODPOS);
  ImprimirTextoCentrado(111, y + 30.6f, 34, lugar.provincia);

  // The last two digits of the year and the two of the month, each alone in
  // its box.
  const cDecResumen& r = gDecResumen();
  // Zero-padding fixes the digits' positions, so mid picks the right ones. Year 2024 gives "2024"
  // and the boxes get "2" and "4"; year 7 gives "0007" and "0" and "7". Period 3 gives "03" and
  // "0" and "3".
  const QString ejercicio = QStringLiteral("%1").arg(r.EJERCICIO, 4, 10, QLatin1Char('0'));
  const QString periodo = QStringLiteral("%1").arg(r.PERIODO, 2, 10, QLatin1Char('0'));
  ImprimirTextoCentrado(176, y + 4, 7, ejercicio.mid(2, 1));
  ImprimirTextoCentrado(183, y + 4, 7, ejercicio.mid(3, 1));
  ImprimirTextoCentrado(176, y + 28, 7, periodo.mid(0, 1));
  ImprimirTextoCentrado(183, y + 28, 7, periodo.mid(1, 1));
}

void ImprimirBloqueNoResidente430(float y, const QPixmap& banda) {
  const std::array imagenes = {banda};
  DibujarElementos(y, kNoResidente, imagenes);
}

// Only the captions and the boxes numbered 1 to 3. ImprimirDatosLiquidacion430 fills them at the
// same top.
void ImprimirBloqueLiquidacion430(float y, const QPixmap& banda) {
  const std::array imagenes = {banda};
  DibujarElementos(y, kLiquidacion, imagenes);
}

// Prints the totals BASETOT, TIPOTOT and CUOTATOT, not the month's line, and prints them even when
// they are 0. The base and quota are right-aligned at 178.5 in rows 1 and 3. The rate is centred
// over 142 to 166, the cell that ends with the "%" caption.
void ImprimirDatosLiquidacion430(float y) {
  const cDatos430& d = gDatos430();
  PonerFuente(QStringLiteral("arial"), 9, true, false);
  ImprimirTextoDerecha(178.5f, y + 1.5f, TextoImporte(d.BASETOT));
  ImprimirTextoCentrado(142, y + 6.8f, 24, TextoTasa(d.TIPOTOT, true));
  ImprimirTextoDerecha(178.5f, y + 12.11f, TextoImporte(d.CUOTATOT));
}

// The frame is drawn directly, 42 mm tall. The date line is one string with both languages'
// captions in the italic font set here, while the Rotulo captions carry their own fonts.
void ImprimirBloqueFirma430(float y) {
  DibujarRecuadro(0.1f, y, 190.5f, y + 42);
  PonerFuente(QStringLiteral("Times New Roman"), 8, false, true);
  ImprimirTexto(69, y + 6, QStringLiteral("Data / Fecha:  ") + FechaPresentacionBilingue());
  const std::array firma = {
      Rotulo(80, 14, "Aitortzailearen sinadura", kTimes8Cursiva),
      Rotulo(82, 18, "Firma del declarante", kTimes8),
  };
  DibujarElementos(y, firma);
}

// Captions only: no data is printed into the payment letter.
void ImprimirCartaPago430(float y, const QPixmap& banda) {
  const std::array imagenes = {banda};
  DibujarElementos(y, kCartaPago, imagenes);
}
