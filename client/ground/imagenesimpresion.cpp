/*
 * Draws at run time the small bitmaps the printed forms use: bilingual title bands, side marks and
 * an emblem. Each picture is described by an entry in a static table with its name, number, pixel
 * size, Basque and Spanish texts, shape and ink. ImagenImpresion finds an entry by name or by
 * 1-based position. It has Dibujar draw the picture once and keeps the result in a static hash.
 * Dibujar fills the background, chooses the ink and, by shape, hands off to DosTextos, UnaLinea or
 * Emblema, then converts the result to a 24-bit, 96-dot image.
 */
#include "ground/imagenesimpresion.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// 96 dots per inch, in dots per metre.
constexpr int kPuntosPorMetro = 3780;
// Blank border, in pixels, left on every side of a band before its texts are fitted.
constexpr int kMargen = 3;

// The serif face of the printed forms' titles.
QFont Letra(int pixeles, bool cursiva, QFont::Weight peso = QFont::Normal) {
  QFont letra;
  // The families are tried in order, so the first one installed draws the text.
  letra.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                     QStringLiteral("DejaVu Serif")});
  letra.setPixelSize(pixeles);
  letra.setItalic(cursiva);
  letra.setWeight(peso);
  return letra;
}

// The faces of a title: Basque, then Spanish.
struct Caras {
  bool cursivaEuskera;
  QFont::Weight pesoEuskera;
  QFont::Weight pesoCastellano;
};

Caras CarasDe(ImagenImpresa::Forma forma) {
  // Only Banda480 differs, with a light Basque face and a bold Spanish one; every shape has the
  // Basque title in italic.
  if (forma == ImagenImpresa::Banda480) return {true, QFont::Light, QFont::Bold};
  return {true, QFont::Normal, QFont::Normal};
}

// The box of a text wrapped at `ancho` in the given font; a word longer than
// the width makes it wider.
QRect Envuelto(const QFont& letra, const QString& texto, int ancho) {
  // The box is 10000 pixels tall so that height never limits the wrap; only the width does, and
  // the returned height is what the text needs.
  return QFontMetrics(letra).boundingRect(QRect(0, 0, ancho, 10000), Qt::TextWordWrap | Qt::AlignHCenter,
                                          texto);
}

int AltoEnvuelto(const QFont& letra, const QString& texto, int ancho) {
  return Envuelto(letra, texto, ancho).height();
}

// The two titles, Basque above Spanish, in the largest size that lets both
// fit the rectangle, each centred on its own lines.
void DosTextos(QPainter& p, const QRect& area, const QString& euskera, const QString& castellano,
               const Caras& caras) {
  constexpr int kSeparacion = 1;
  int pixeles = 16;
  const auto eus = [&](int px) { return Letra(px, caras.cursivaEuskera, caras.pesoEuskera); };
  const auto cas = [&](int px) { return Letra(px, false, caras.pesoCastellano); };
  // Shrinks one pixel at a time from 16. If no size fits, the loop stops at 6 without testing it,
  // and both texts are drawn at 6 anyway.
  for (; pixeles > 6; --pixeles) {
    const QRect e = Envuelto(eus(pixeles), euskera, area.width());
    const QRect c = Envuelto(cas(pixeles), castellano, area.width());
    const bool cabe = e.height() + kSeparacion + c.height() <= area.height() &&
                      std::max(e.width(), c.width()) <= area.width();
    if (cabe) break;
  }
  const int altoEus = AltoEnvuelto(eus(pixeles), euskera, area.width());
  const int altoCas = AltoEnvuelto(cas(pixeles), castellano, area.width());
  // The pair is centred vertically. When it overflows the area, the offset is clamped to 0, so
  // drawing starts at the top.
  const int arriba = area.top() + std::max(0, (area.height() - altoEus - kSeparacion - altoCas) / 2);
  p.setFont(eus(pixeles));
  p.drawText(QRect(area.left(), arriba, area.width(), altoEus), Qt::TextWordWrap | Qt::AlignHCenter, euskera);
  p.setFont(cas(pixeles));
  p.drawText(QRect(area.left(), arriba + altoEus + kSeparacion, area.width(), altoCas),
             Qt::TextWordWrap | Qt::AlignHCenter, castellano);
}

// One line: the Basque title in italic, " / ", the Spanish title upright, in
// the largest size that fits, centred.
void UnaLinea(QPainter& p, const QRect& area, const QString& euskera, const QString& castellano) {
  const QString primera = euskera + QStringLiteral(" / ");
  // Starts at the area's height, with a minimum of 6. It shrinks until the whole line fits the
  // width and the upright face's line height is at most 3 pixels over the area's height.
  int pixeles = std::max(6, area.height());
  const auto ancho = [&](int px) {
    return QFontMetrics(Letra(px, true)).horizontalAdvance(primera) +
           QFontMetrics(Letra(px, false)).horizontalAdvance(castellano);
  };
  for (; pixeles > 6; --pixeles) {
    if (ancho(pixeles) <= area.width() && QFontMetrics(Letra(pixeles, false)).height() <= area.height() + 3)
      break;
  }
  const QFontMetrics medidas(Letra(pixeles, false));
  // The baseline puts the middle of the ascent-to-descent span at the area's vertical centre.
  const int base = area.top() + (area.height() + medidas.ascent() - medidas.descent()) / 2;
  // Both parts are measured together so the combined line is centred; x then advances past the
  // italic part before the upright part is drawn.
  int x = area.left() + (area.width() - ancho(pixeles)) / 2;
  p.setFont(Letra(pixeles, true));
  p.drawText(QPoint(x, base), primera);
  x += QFontMetrics(Letra(pixeles, true)).horizontalAdvance(primera);
  p.setFont(Letra(pixeles, false));
  p.drawText(QPoint(x, base), castellano);
}

// Turns the painter so that text runs upwards along the picture's height;
// the returned rectangle is the picture in the turned coordinates.
QRect Vertical(QPainter& p, const QSize& tamano) {
  // Translate, then rotate by -90°: the x axis now runs from the bottom edge upwards and y to the
  // right. A picture 75 wide and 139 high thus becomes a 139 × 75 area.
  p.translate(0, tamano.height());
  p.rotate(-90);
  return QRect(0, 0, tamano.height(), tamano.width());
}

void Emblema(QPainter& p, const QSize& tamano) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal ancho = 38;
  const qreal alto = 44;
  const qreal x = (tamano.width() - ancho) / 2;
  const qreal y = 8;
  QPainterPath escudo;
  escudo.moveTo(x, y);
  escudo.lineTo(x + ancho, y);
  escudo.lineTo(x + ancho, y + alto * 0.55);
  escudo.quadTo(x + ancho, y + alto * 0.9, x + ancho / 2, y + alto);
  escudo.quadTo(x, y + alto * 0.9, x, y + alto * 0.55);
  escudo.closeSubpath();

  p.save();
  // The fills are clipped to the shield outline; restore removes the clip before the outline and
  // crown are drawn.
  p.setClipPath(escudo);
  p.fillRect(QRectF(x, y, ancho / 2, alto), QColor(196, 18, 48));
  p.fillRect(QRectF(x + ancho / 2, y, ancho / 2, alto), QColor(0, 122, 61));
  p.fillRect(QRectF(x, y + alto * 0.38, ancho, alto * 0.14), Qt::white);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 204, 0));
  p.drawEllipse(QPointF(x + ancho / 4, y + alto * 0.2), 4, 4);
  p.drawEllipse(QPointF(x + ancho * 3 / 4, y + alto * 0.2), 4, 4);
  p.drawEllipse(QPointF(x + ancho / 2, y + alto * 0.72), 5, 5);
  p.restore();

  p.setPen(QPen(QColor(60, 40, 0), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(escudo);

  // The crown over the shield.
  p.setPen(QPen(QColor(150, 110, 0), 1));
  p.setBrush(QColor(255, 204, 0));
  const qreal c = tamano.width() / 2.0;
  // The crown sits in the picture's top 7 pixels, centred on its width, above the shield that
  // starts at y 8.
  p.drawPolygon(
      QPolygonF({{c - 12, 7}, {c - 12, 1}, {c - 6, 4.5}, {c, 0.5}, {c + 6, 4.5}, {c + 12, 1}, {c + 12, 7}}));
}

QPixmap Dibujar(const ImagenImpresa& imagen) {
  // Bands get the grey background; marks and the emblem get white.
  const bool banda = imagen.forma != ImagenImpresa::Marca && imagen.forma != ImagenImpresa::Emblema;
  QImage lienzo(imagen.tamano, QImage::Format_RGB32);
  lienzo.fill(banda ? FondoBandaImpresa() : QColor(Qt::white));
  {
    // The painter lives in its own block, so it has finished painting before the image is
    // converted below.
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(imagen.tinta == ImagenImpresa::Morada ? TintaMorada() : QColor(Qt::black));
    const QString euskera = QString::fromUtf16(imagen.euskera);
    const QString castellano = QString::fromUtf16(imagen.castellano);
    const QMargins margen(kMargen, kMargen, kMargen, kMargen);
    switch (imagen.forma) {
      case ImagenImpresa::Banda430:
      case ImagenImpresa::Banda480:
        DosTextos(p, Vertical(p, imagen.tamano) - margen, euskera, castellano, CarasDe(imagen.forma));
        break;
      case ImagenImpresa::Banda430Horizontal:
        DosTextos(p, QRect(QPoint(0, 0), imagen.tamano) - margen, euskera, castellano, CarasDe(imagen.forma));
        break;
      case ImagenImpresa::Marca:
        // Marks lose 2 pixels at each end of the turned area, along the picture's height, in place
        // of the margin.
        UnaLinea(p, Vertical(p, imagen.tamano).adjusted(2, 0, -2, 0), euskera, castellano);
        break;
      case ImagenImpresa::Emblema:
        Emblema(p, imagen.tamano);
        break;
    }
  }
  // Kept as the 24-bit, 96-dot bitmap the printing expects.
  QImage final = lienzo.convertToFormat(QImage::Format_RGB888);
  final.setDotsPerMeterX(kPuntosPorMetro);
  final.setDotsPerMeterY(kPuntosPorMetro);
  return QPixmap::fromImage(final);
}

}  // namespace

// Background of every band shape; TintaMorada below is the ink of the entries marked Morada.
QColor FondoBandaImpresa() { return QColor(224, 224, 224); }

QColor TintaMorada() { return QColor(64, 0, 64); }

const QList<ImagenImpresa>& ImagenesImpresas() {
  using I = ImagenImpresa;
  // Each entry gives a name, a number, a size in pixels, the Basque and Spanish texts, a shape and
  // an ink. The texts are drawn as given, so the "\n" in one Basque text forces a line break.
  static const QList<ImagenImpresa> tabla = {
      {"resul",
       1,
       {75, 139},
       u"Urteko likidazioaren emaitza",
       u"Resultado liquidación anual",
       I::Banda480,
       I::Morada},
      {"opera",
       2,
       {75, 555},
       u"Ekitaldian egindako eragiketak aseguru moten arabera",
       u"Operaciones realizadas en el ejercicio por ramos de seguro",
       I::Banda480,
       I::Morada},
      {"egoliar1",
       3,
       {75, 66},
       u"Egoliarra ez den subjektu pasiboa",
       u"Suj. Pasivo no residente",
       I::Banda480,
       I::Morada},
      {"ident1", 4, {75, 94}, u"Identifikazioa", u"Identificación", I::Banda480, I::Morada},
      {"Borrador", 5, {17, 295}, u"Zirriborroa", u"Borrador", I::Marca, I::Negra},
      {"Interesado",
       6,
       {15, 299},
       u"Aitortzailearentzako alea",
       u"Ejemplar para el Interesado",
       I::Marca,
       I::Negra},
      {"Administracion",
       7,
       {16, 344},
       u"Administrazioarentzako alea",
       u"Ejemplar para la Administración",
       I::Marca,
       I::Negra},
      {"liquida", 8, {90, 58}, u"Likidazioa", u"Liquidación", I::Banda430Horizontal, I::Negra},
      {"justif",
       9,
       {45, 157},
       u"Ordainketaren frogagiria",
       u"Justificante de ingreso",
       I::Banda430,
       I::Morada},
      {"Egoliar",
       10,
       {45, 115},
       u"Sujetu pasibo\nez-egoliarra",
       u"Sujeto pasivo no residente",
       I::Banda430,
       I::Negra},
      {"Devengo", 11, {45, 138}, u"Sortzapena", u"Devengo", I::Banda430, I::Negra},
      {"Identificacion", 12, {45, 138}, u"Identifikazioa", u"Identificación", I::Banda430, I::Negra},
      {"Logo", 13, {64, 54}, u"", u"", I::Emblema, I::Negra},
  };
  return tabla;
}

QPixmap ImagenImpresion(const QString& nombre) {
  // Each picture drawn once, when first asked for: the main window's icon
  // needs only the emblem at start-up.
  static QHash<QString, QPixmap> dibujadas;
  // Cached by exact, case-sensitive name. An unknown name gives a null pixmap and is not cached.
  if (const auto hecha = dibujadas.constFind(nombre); hecha != dibujadas.cend()) return *hecha;
  for (const ImagenImpresa& imagen : ImagenesImpresas())
    if (QLatin1String(imagen.nombre) == nombre) return *dibujadas.insert(nombre, Dibujar(imagen));
  return QPixmap();
}

QPixmap ImagenImpresion(int indice) {
  const QList<ImagenImpresa>& tabla = ImagenesImpresas();
  // Goes by 1-based position in the list, not by the number stored in each entry; position 13
  // gives "Logo".
  if (indice < 1 || indice > tabla.size()) return QPixmap();
  return ImagenImpresion(QString::fromLatin1(tabla[indice - 1].nombre));
}
