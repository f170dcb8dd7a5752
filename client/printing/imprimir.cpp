/*
 * Draws every printed page's shared parts on the forms layer's current printer. Each drawing
 * helper fetches that printer again through Impresora, so a call made while there is none raises
 * forms::PrinterError. PaginaImpresa brackets one page: it switches to millimetres, and then
 * either Terminar ends the document or the destructor drops it; both put the saved unit back. Copy
 * codes go through the kCopias table to a label picture, a display name and a file-name word.
 * DibujarElementos walks a block's table of Elemento and passes each one to these helpers, adding
 * the block's top to every y.
 */
#include "printing/imprimir.h"

#include <QRegularExpression>

#include "automation/object.h"
#include "common/comaapunto.h"
#include "declarants/cdecdatos.h"
#include "forms/printers.h"
#include "ground/cfecha.h"
#include "ground/idioma.h"
#include "ground/imagenesimpresion.h"
#include "ground/importes.h"
#include "ground/servidor.h"
#include "printing/cimof.h"
#include "returns/cdecresumen.h"

using automation::Variant;

// Defined outside the unnamed namespace because the header declares it extern for other files.
const QString kDireccionHacienda = QStringLiteral("www.arbelia.example.org/ogasuna");

namespace {

// The department's name from the outside library in a language (0 Spanish,
// 10000 Basque).
QString NombreHacienda(automation::Object& miscelaneos, int16_t idioma) {
  // The object's language is set before the read, so the read depends on this put; a caller that
  // reuses one object gets each name in the language of its own call.
  miscelaneos.put("Idioma", Variant(idioma));
  return QString::fromStdString(miscelaneos.get("HaciendaFiscalidad").toString());
}

// Puts the date form's language back as it was, whatever happens meanwhile.
class IdiomaDeFechaGuardado {
 public:
  // Copies the current language letter now; the destructor writes it back on a normal return and
  // on an exception alike.
  IdiomaDeFechaGuardado() : letra_(gFecha().fecidioma) {}
  ~IdiomaDeFechaGuardado() { gFecha().fecidioma = letra_; }
  IdiomaDeFechaGuardado(const IdiomaDeFechaGuardado&) = delete;
  IdiomaDeFechaGuardado& operator=(const IdiomaDeFechaGuardado&) = delete;
  const QString& letra() const { return letra_; }

 private:
  QString letra_;
};

// A text in both languages.
struct Bilingue {
  const char16_t* castellano;
  const char16_t* euskera;
};

// The copies a page driver prints: the code, the label's picture, the label's
// text and the word a file name of the copy carries.
struct Copia {
  // A reference to the CodigoCopia constant, so CopiaDeCodigo compares with those shared strings.
  const QString& codigo;
  const char* imagen;
  Bilingue etiqueta;
  Bilingue fichero;
};
// Three entries, each giving the picture name, the label text and the file word; a code that
// matches none gets nothing from any helper.
const Copia kCopias[] = {
    {CodigoCopia::Borrador, "Borrador", {u"Borrador", u"Zirriborroa"}, {u"Borrador", u"Zirriborroa"}},
    {CodigoCopia::Administracion,
     "Administracion",
     {u"Ejemplar para la Administración", u"Administrazioarentzako alea"},
     {u"Administracion", u"Administrazioa"}},
    {CodigoCopia::Interesado,
     "Interesado",
     {u"Ejemplar para el Interesado", u"Aitortzailearentzako alea"},
     {u"Interesado", u"Aitortzailea"}},
};

// The copy of a code, compared exactly; none for any other text.
const Copia* CopiaDeCodigo(const QString& codigo) {
  // A linear scan over the three entries that returns the first exact match.
  for (const Copia& c : kCopias)
    if (c.codigo == codigo) return &c;
  return nullptr;
}

}  // namespace

// A null current printer raises rather than handing back a null reference, so no helper draws
// without a printer.
forms::Printer& Impresora() {
  forms::Printer* impresora = forms::CurrentPrinter();
  if (impresora == nullptr) throw forms::PrinterError(Texto(262));
  return *impresora;
}

// unidad_ is declared after impresora_, so the reference is bound before scaleMode is read from
// it. If Impresora throws, no object exists and the destructor does not run.
PaginaImpresa::PaginaImpresa() : impresora_(Impresora()), unidad_(impresora_.scaleMode()) {
  impresora_.setScaleMode(forms::vbMillimeters);
}

// This delegates, so the object counts as built once PaginaImpresa() returns; if setDocumentName
// then raises, the destructor still kills the document and restores the unit.
PaginaImpresa::PaginaImpresa(const QString& modelo, const QString& copia) : PaginaImpresa() {
  impresora_.setDocumentName(NombreDeCopia(copia), NombreDeFicheroDeCopia(modelo, copia));
}

PaginaImpresa::~PaginaImpresa() {
  // Only a page that never reached Terminar is dropped.
  if (!terminada_) impresora_.killDoc();
  // Runs after Terminar too; setting the same unit again changes nothing.
  impresora_.setScaleMode(unidad_);
}

void PaginaImpresa::Terminar() {
  // Set before the printer calls, so the destructor will not call killDoc even if endDoc raises.
  terminada_ = true;
  impresora_.setScaleMode(unidad_);
  impresora_.endDoc();
}

void DibujarLinea(float x1, float y1, float x2, float y2) { Impresora().line(x1, y1, x2, y2, Qt::black); }

void DibujarRecuadro(float x1, float y1, float x2, float y2) {
  forms::Printer& p = Impresora();
  p.setFillColor(Qt::white);
  p.rectangle(x1, y1, x2, y2, Qt::black);
}

void ImprimirTexto(float x, float y, const QString& texto) {
  if (texto.isEmpty()) return;
  forms::Printer& p = Impresora();
  // The height is in the current scale mode, millimetres inside a PaginaImpresa.
  const auto alto = static_cast<float>(p.textHeight(texto));
  p.setCurrentX(x);
  // Moves the text up by a third of its height: a text 3 mm high asked at y 10 is placed at 8.95.
  p.setCurrentY(static_cast<float>(y - 0.35 * alto));
  p.print(texto);
}

void ImprimirTextoCentrado(float x, float y, float w, const QString& texto) {
  if (texto.isEmpty()) return;
  forms::Printer& p = Impresora();
  // Centring: a text 20 wide with x 0.1 and w 50.3 starts at 25.15 + 0.1 − 10 = 15.25.
  const auto mitad = static_cast<float>(p.textWidth(texto) / 2);
  p.setCurrentX(w / 2 + x - mitad);
  p.setCurrentY(y);
  p.print(texto);
}

void ImprimirTextoDerecha(float x, float y, const QString& texto) {
  if (texto.isEmpty()) return;
  forms::Printer& p = Impresora();
  // The text ends at x: one 15 wide with x 121 starts at 106.
  p.setCurrentX(x - static_cast<float>(p.textWidth(texto)));
  p.setCurrentY(y);
  p.print(texto);
}

void PintarImagen(const QPixmap& imagen, float x, float y) { Impresora().paintPicture(imagen, x, y); }

void PonerFuente(const QString& cara, float puntos, bool negrita, bool cursiva) {
  forms::Printer& p = Impresora();
  p.setFontName(cara);
  p.setFontSize(puntos);
  p.setFontBold(negrita);
  p.setFontItalic(cursiva);
}

void PintarEtiquetaEjemplar(const QPixmap& etiqueta) { PintarImagen(etiqueta, 192.5f, 108); }

QPixmap EtiquetaDeCopia(const QString& codigo) {
  const Copia* copia = CopiaDeCodigo(codigo);
  // An unknown code yields a null QPixmap, and no picture is asked for.
  return copia != nullptr ? ImagenImpresion(QLatin1String(copia->imagen)) : QPixmap();
}

QString NombreDeCopia(const QString& codigo) {
  const Copia* copia = CopiaDeCodigo(codigo);
  if (copia == nullptr) return QString();
  return TextoIdioma(QString::fromUtf16(copia->etiqueta.castellano),
                     QString::fromUtf16(copia->etiqueta.euskera));
}

QString NombreDeFicheroDeCopia(const QString& modelo, const QString& codigo) {
  const cDecResumen& r = gDecResumen();
  // Model 480 gets a word for the year; any other model gets PERIODO as two digits, so 7 becomes
  // "07".
  const QString periodo = modelo == QLatin1String("480")
                              ? TextoIdioma(QStringLiteral("Anual"), QStringLiteral("Urtekoa"))
                              : QStringLiteral("%1").arg(r.PERIODO, 2, 10, QLatin1Char('0'));
  // The order of the parts is the order of the name: model, year, period, tax number, then the
  // copy word when the code has one.
  QStringList partes = {modelo, QString::number(r.EJERCICIO), periodo, gDecDatos().DNI};
  if (const Copia* copia = CopiaDeCodigo(codigo))
    partes << TextoIdioma(QString::fromUtf16(copia->fichero.castellano),
                          QString::fromUtf16(copia->fichero.euskera));
  // Only letters and digits of each part: a tax number as imported may hold
  // blanks or signs that a file name should not.
  static const QRegularExpression kNoValidos(QStringLiteral("[^A-Za-z0-9]"));
  // Drops every character that is not an ASCII letter or digit, so "12.345.678-Z" becomes
  // "12345678Z".
  for (QString& parte : partes) parte.remove(kNoValidos);
  // Parts left empty are removed, so an empty tax number gives 430_2024_07_Administracion with no
  // doubled "_".
  partes.removeAll(QString());
  return partes.join(u'_');
}

void EstablecerFuenteDatos() { PonerFuente(QStringLiteral("arial"), 8, true, false); }

void ImprimirCabecera(float yh) {
  // The emblem at x 2 and the council's names at x 19–20 fill the left cell; all y values are
  // offsets from yh.
  PintarImagen(ImagenImpresion(QStringLiteral("Logo")), 2, yh);
  PonerFuente(QStringLiteral("arial"), 6, true, false);
  Impresora().setForeColor(Qt::black);
  ImprimirTexto(20, yh + 5.12f, QStringLiteral("Arbeliako Foru Aldundia"));
  ImprimirTexto(19, yh + 8.12f, QStringLiteral("Diputación Foral de Arbelia"));

  PonerFuente(QStringLiteral("Times New Roman"), 7, false, false);
  {
    // Created afresh for every header and released at once. A library that
    // cannot be reached fails the page: the print run reports it.
    const automation::ObjectPtr miscelaneos = ObjetoBosko(ClaseBosko::Miscelaneos);
    // Basque (10000) first and Spanish (0) second; each call sets the language on the same object
    // again before reading the name.
    ImprimirTextoCentrado(0.1f, yh + 17.41f, 50.3f, NombreHacienda(*miscelaneos, 10000));
    ImprimirTextoCentrado(0.1f, yh + 20.91f, 50.3f, NombreHacienda(*miscelaneos, 0));
  }

  PonerFuente(QStringLiteral("Arial"), 6, true, false);
  Impresora().setForeColor(Qt::black);
  ImprimirTextoCentrado(0.1f, yh + 24.41f, 50.3f, kDireccionHacienda);
}

QString FechaPresentacionEuskera() {
  const int32_t fecha = gImOf().FECHAPRE;
  // The day is taken as the last two characters, which relies on the current date form ending in
  // the day, as 2024/03/05 does.
  const QString dia = gFecha().LongToString(fecha).right(2);
  static const QStringList kEan = {QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("10"),
                                   QStringLiteral("15"), QStringLiteral("21"), QStringLiteral("25"),
                                   QStringLiteral("30")};
  // "an" is the default: day 07 gives "07an", day 11 gives "11n", day 21 gives "21ean".
  QString sufijo = QStringLiteral("an");
  if (kEan.contains(dia)) {
    sufijo = QStringLiteral("ean");
  } else if (dia == QLatin1String("11") || dia == QLatin1String("31")) {
    sufijo = QStringLiteral("n");
  }
  return gFecha().LongToString(fecha) + sufijo;
}

QString FechaPresentacionBilingue() {
  // Whatever the branch below or an exception does, the original letter is written back when this
  // scope ends.
  const IdiomaDeFechaGuardado guardado;
  cFecha& fecha = gFecha();
  QString euskera;
  // Under "C" the Basque part needs the form switched to "E" first. Under any other letter the
  // Basque part uses the current form as it stands.
  if (guardado.letra() == QLatin1String("C")) {
    fecha.fecidioma = QStringLiteral("E");
    euskera = FechaPresentacionEuskera();
    fecha.fecidioma = QStringLiteral("C");
  } else {
    euskera = FechaPresentacionEuskera();
    fecha.fecidioma = QStringLiteral("C");
  }
  // The Spanish part is always built under "C"; the guard restores the caller's letter after this
  // return value is built.
  return euskera + QStringLiteral(" /// ") + fecha.LongToString(gImOf().FECHAPRE);
}

LugarDeclarante LugarDelDeclarante() {
  const cDecDatos& declarante = gDecDatos();
  LugarDeclarante lugar;
  // Only the home province looks the municipality up by code; any other keeps the stored name.
  if (declarante.CODPROV != kProvinciaPropia) {
    lugar.municipio = declarante.NOMMUN;
  } else {
    Variant nombre;
    ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
        ->call("ObtenerNombreMunicipio", Variant(declarante.CODMUN.toStdString()), nombre);
    // An empty reply from the server leaves the name empty.
    lugar.municipio = nombre.isEmpty() ? QString() : QString::fromStdString(nombre.toString());
  }
  Variant nombre;
  ObjetoServidor(ClaseServidor::DatosGeneral, BaseDeDatos::Referencia)
      ->call("ObtenerNombreProvincia", Variant(declarante.CODPROV.toStdString()), nombre, Variant(gIdioma));
  lugar.provincia = nombre.isEmpty() ? QString() : QString::fromStdString(nombre.toString());
  return lugar;
}

bool TelefonoImpreso(const QString& telefono) { return ValorNumerico(telefono.toStdString()) != 0; }

QString NumeroCasaImpreso(int32_t numero) {
  if (numero == 0) return QString();
  // 12 gives " 12", −3 gives "-3" with no blank, and 0 gives nothing.
  return numero > 0 ? QStringLiteral(" %1").arg(numero) : QString::number(numero);
}

QString TextoImporte(int64_t centimos) { return FormatearImporte(centimos); }

QString TextoTasa(int32_t centesimas, bool agrupada) {
  // The grouped form is the amount format, so 600 gives "6,00".
  if (agrupada) return FormatearImporte(centesimas);
  // Widened before negating, so the lowest int32_t value does not overflow. −5 gives "-", 0 and
  // "05", which is "-0,05"; 123456 gives "1234,56" with no grouping.
  const int64_t absoluto = centesimas < 0 ? -static_cast<int64_t>(centesimas) : centesimas;
  return QStringLiteral("%1%2,%3")
      .arg(centesimas < 0 ? QStringLiteral("-") : QString())
      .arg(absoluto / 100)
      .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// Elements are drawn in table order, so later ones lie over earlier ones. An Imagen element's
// index must lie within imagenes.
void DibujarElementos(float y, std::span<const Elemento> elementos, std::span<const QPixmap> imagenes) {
  for (const Elemento& e : elementos) {
    switch (e.tipo) {
      case Elemento::Recuadro:
        // Only the y values are shifted by the block's top; the x values are page positions.
        DibujarRecuadro(e.x1, y + e.y1, e.x2, y + e.y2);
        break;
      case Elemento::Linea:
        DibujarLinea(e.x1, y + e.y1, e.x2, y + e.y2);
        break;
      case Elemento::Imagen:
        PintarImagen(imagenes[e.imagen], e.x1, y + e.y1);
        break;
      case Elemento::Texto:
      case Elemento::Centrado:
      case Elemento::Derecha: {
        // The font is set for each text element, so after the call the printer keeps the font of
        // the last text drawn.
        PonerFuente(QString::fromLatin1(e.letra.cara), e.letra.puntos, e.letra.negrita, e.letra.cursiva);
        const QString texto = QString::fromUtf8(e.texto);
        if (e.tipo == Elemento::Texto) {
          ImprimirTexto(e.x1, y + e.y1, texto);
        } else if (e.tipo == Elemento::Centrado) {
          // For Centrado, x2 holds the width of the cell, not a second point.
          ImprimirTextoCentrado(e.x1, y + e.y1, e.x2, texto);
        } else {
          // For Derecha, x1 is where the text ends.
          ImprimirTextoDerecha(e.x1, y + e.y1, texto);
        }
        break;
      }
    }
  }
}
