/*
 * Draws the bilingual pictures of the printed forms from the table in ImagenesImpresas and hands
 * them out by name or by index. On its first use, Dibujos passes each row of the table to Dibujar
 * and caches the results in a hash keyed by name. Dibujar fills the background and picks a layout
 * from the row's forma: two stacked labels (turned or flat), one turned line, or the drawn emblem.
 * It then converts the result to a 24-bit image at a fixed resolution. A lookup by index turns the
 * 1-based index into the row's name, so both lookups return the same cached pixmaps.
 */
#include "shell/imagenesimpresion.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// 96 dots per inch, in dots per metre.
constexpr int kPuntosPorMetro = 3780;
// Pixels left free on every side of a band's label area.
constexpr int kMargen = 3;
const QColor kFondoBanda(217, 217, 217);
const QColor kTinta(0, 0, 0);

// Sizes are in pixels rather than points, so the measurements do not depend on the screen's
// resolution. The families are tried in order, and the first one installed is used.
QFont Letra(int pixeles, bool negrita) {
  QFont letra;
  letra.setFamilies(
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  letra.setPixelSize(pixeles);
  letra.setBold(negrita);
  return letra;
}

// Height of a text wrapped at `ancho` in the given font.
int AltoEnvuelto(const QFont& letra, const QString& texto, int ancho) {
  // The 10000-pixel height only lets the wrapping run without a limit; the width bounds the lines,
  // and the height of the measured rectangle is the result.
  return QFontMetrics(letra)
      .boundingRect(QRect(0, 0, ancho, 10000), Qt::TextWordWrap | Qt::AlignHCenter, texto)
      .height();
}

// The two labels, Basque (bold) over Spanish, in the largest size that lets
// both fit the rectangle, each centred on its own lines.
void DosTextos(QPainter& p, const QRect& area, const QString& euskera, const QString& castellano) {
  constexpr int kSeparacion = 2;
  // The loop tries sizes from 14 down and stops at the first size at which both wrapped texts plus
  // the gap fit the height. If none fits, it stops at 6 and that size is used anyway. For "resul",
  // the turned area is 139 by 75, or 133 by 69 once the margins are taken off.
  int pixeles = 14;
  for (; pixeles > 6; --pixeles) {
    const int alto = AltoEnvuelto(Letra(pixeles, true), euskera, area.width()) + kSeparacion +
                     AltoEnvuelto(Letra(pixeles, false), castellano, area.width());
    if (alto <= area.height()) break;
  }
  const QFont negrita = Letra(pixeles, true);
  const QFont normal = Letra(pixeles, false);
  const int altoEus = AltoEnvuelto(negrita, euskera, area.width());
  const int altoCas = AltoEnvuelto(normal, castellano, area.width());
  // The max keeps a pair taller than the area from starting above its top, so any overflow falls
  // off the bottom instead.
  const int arriba = area.top() + std::max(0, (area.height() - altoEus - kSeparacion - altoCas) / 2);
  p.setPen(kTinta);
  p.setFont(negrita);
  p.drawText(QRect(area.left(), arriba, area.width(), altoEus), Qt::TextWordWrap | Qt::AlignHCenter, euskera);
  p.setFont(normal);
  p.drawText(QRect(area.left(), arriba + altoEus + kSeparacion, area.width(), altoCas),
             Qt::TextWordWrap | Qt::AlignHCenter, castellano);
}

// One line "Basque / Spanish" in the largest size that fits.
void UnaLinea(QPainter& p, const QRect& area, const QString& texto) {
  // Starts at the area's height less 2 and shrinks until the line fits both the width and the
  // height, where the font may be up to 2 pixels taller than the area. For "Borrador", 17 by 295
  // turned gives an area 291 wide and 17 high, so the first size tried is 15.
  int pixeles = std::max(6, area.height() - 2);
  for (; pixeles > 6; --pixeles) {
    const QFontMetrics medidas(Letra(pixeles, true));
    if (medidas.horizontalAdvance(texto) <= area.width() && medidas.height() <= area.height() + 2) break;
  }
  p.setPen(kTinta);
  p.setFont(Letra(pixeles, true));
  p.drawText(area, Qt::AlignCenter, texto);
}

// Turns the painter so that text runs upwards along the picture's height;
// the returned rectangle is the picture in the turned coordinates.
QRect Vertical(QPainter& p, const QSize& tamano) {
  // Moving the origin to the bottom-left and then rotating by -90 makes x run upwards and y run to
  // the right, which is why the returned width and height are swapped.
  p.translate(0, tamano.height());
  p.rotate(-90);
  return QRect(0, 0, tamano.height(), tamano.width());
}

// Draws a shield of fixed size, 38 by 44 pixels, centred across the picture and 8 pixels down,
// with a crown above it. The picture's width only sets the horizontal centre.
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

  // Saving and restoring the painter drops the clip to the shield, so the outline and the crown
  // drawn afterwards are not cut off by it.
  p.save();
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
  // The crown spans 24 pixels around the centre and runs from y 0.5 to 7, in the strip above the
  // shield's top at 8.
  const qreal c = tamano.width() / 2.0;
  p.drawPolygon(
      QPolygonF({{c - 12, 7}, {c - 12, 1}, {c - 6, 4.5}, {c, 0.5}, {c + 6, 4.5}, {c + 12, 1}, {c + 12, 7}}));
}

QPixmap Dibujar(const ImagenImpresa& imagen) {
  // Bands get the grey background; marks and the emblem get white.
  QImage lienzo(imagen.tamano, QImage::Format_RGB32);
  lienzo.fill(imagen.forma == ImagenImpresa::Banda || imagen.forma == ImagenImpresa::BandaHorizontal
                  ? kFondoBanda
                  : QColor(Qt::white));
  {
    // The painter is kept in its own block so that it ends before the conversion below reads the
    // image.
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The emblem's labels are empty, and its case does not use them.
    const QString euskera = QString::fromUtf16(imagen.euskera);
    const QString castellano = QString::fromUtf16(imagen.castellano);
    switch (imagen.forma) {
      case ImagenImpresa::Banda:
        DosTextos(p, Vertical(p, imagen.tamano).adjusted(kMargen, kMargen, -kMargen, -kMargen), euskera,
                  castellano);
        break;
      case ImagenImpresa::BandaHorizontal:
        DosTextos(p, QRect(QPoint(0, 0), imagen.tamano).adjusted(kMargen, kMargen, -kMargen, -kMargen),
                  euskera, castellano);
        break;
      case ImagenImpresa::Marca:
        UnaLinea(p, Vertical(p, imagen.tamano).adjusted(2, 0, -2, 0),
                 euskera + QStringLiteral(" / ") + castellano);
        break;
      case ImagenImpresa::Emblema:
        Emblema(p, imagen.tamano);
        break;
    }
  }
  // Kept as the 24-bit, 96-dot bitmap the printing expects.
  QImage final = lienzo.convertToFormat(QImage::Format_RGB888);
  // Both axes get the same value, so each picture reports square dots at the resolution given
  // above.
  final.setDotsPerMeterX(kPuntosPorMetro);
  final.setDotsPerMeterY(kPuntosPorMetro);
  return QPixmap::fromImage(final);
}

// As a function-local static, the hash is built on the first call, and every picture is drawn at
// that moment. QPixmap needs a GUI application, so the first call must come after the application
// object exists.
const QHash<QString, QPixmap>& Dibujos() {
  static const QHash<QString, QPixmap> dibujos = [] {
    QHash<QString, QPixmap> todos;
    for (const ImagenImpresa& imagen : ImagenesImpresas())
      todos.insert(QString::fromLatin1(imagen.nombre), Dibujar(imagen));
    return todos;
  }();
  return dibujos;
}

}  // namespace

// The rows are listed in index order, with each indice equal to its position plus 1.
// ImagenImpresion(int) depends on this, because it indexes the list by position rather than
// reading the field.
const QList<ImagenImpresa>& ImagenesImpresas() {
  static const QList<ImagenImpresa> tabla = {
      {"resul",
       1,
       {75, 139},
       u"Urteko likidazioaren emaitza",
       u"Resultado liquidación anual",
       ImagenImpresa::Banda},
      {"opera",
       2,
       {75, 555},
       u"Ekitaldian egindako eragiketak aseguru moten arabera",
       u"Operaciones realizadas en el ejercicio por ramos de seguro",
       ImagenImpresa::Banda},
      {"egoliar1",
       3,
       {75, 66},
       u"Egoliarra ez den subjektu pasiboa",
       u"Suj. Pasivo no residente",
       ImagenImpresa::Banda},
      {"ident1", 4, {75, 94}, u"Identifikazioa", u"Identificación", ImagenImpresa::Banda},
      {"Borrador", 5, {17, 295}, u"Zirriborroa", u"Borrador", ImagenImpresa::Marca},
      {"Interesado",
       6,
       {15, 299},
       u"Aitortzailearentzako alea",
       u"Ejemplar para el Interesado",
       ImagenImpresa::Marca},
      {"Administracion",
       7,
       {16, 344},
       u"Administrazioarentzako alea",
       u"Ejemplar para la Administración",
       ImagenImpresa::Marca},
      {"liquida", 8, {90, 58}, u"Likidazioa", u"Liquidación", ImagenImpresa::BandaHorizontal},
      {"justif", 9, {45, 157}, u"Ordainketaren frogagiria", u"Justificante de ingreso", ImagenImpresa::Banda},
      {"Egoliar",
       10,
       {45, 115},
       u"Sujetu pasibo ez-egoliarra",
       u"Sujeto pasivo no residente",
       ImagenImpresa::Banda},
      {"Devengo", 11, {45, 138}, u"Sortzapena", u"Devengo", ImagenImpresa::Banda},
      {"Identificacion", 12, {45, 138}, u"Identifikazioa", u"Identificación", ImagenImpresa::Banda},
      {"Logo", 13, {64, 54}, u"", u"", ImagenImpresa::Emblema},
  };
  return tabla;
}

// QHash compares keys exactly, including case; an unknown name yields a default-constructed, null
// pixmap.
QPixmap ImagenImpresion(const QString& nombre) { return Dibujos().value(nombre); }

QPixmap ImagenImpresion(int indice) {
  const QList<ImagenImpresa>& tabla = ImagenesImpresas();
  // The index is 1-based: 1 gives tabla[0], 13 gives the last row, and 0, negative numbers or 14
  // and above give a null picture.
  if (indice < 1 || indice > tabla.size()) return QPixmap();
  return ImagenImpresion(QString::fromLatin1(tabla[indice - 1].nombre));
}
