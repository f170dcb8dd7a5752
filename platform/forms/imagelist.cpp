/*
 * Builds, on first use, the two picture lists that the toolbar and the buttons share. Each picture
 * comes from a small drawing function that Draw runs on a 16 x 16 transparent pixmap. Store adds
 * the pictures in a fixed order, so the order of its tables fixes every picture's index. TheStore
 * makes the single Store, parented to the application, and ImgMenu and ImgBotones hand out its two
 * lists. ImageList keeps keys and pictures in two parallel lists whose positions match, numbered
 * from 1, and Greyed derives a picture's disabled look from its pixels.
 */
#include "forms/imagelist.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace forms {

namespace {

constexpr int kSize = 16;

using Drawing = void (*)(QPainter&);

// Each drawing function paints in a 16 x 16 space. Its half-pixel coordinates put 1-pixel pens on
// pixel centres, so lines stay sharp under antialiasing.
QPixmap Draw(Drawing drawing) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  drawing(p);
  return pixmap;
}

const QColor kOutline(64, 64, 64);

void DrawPage(QPainter& p) {
  const QPolygonF sheet({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}});
  p.setPen(QPen(kOutline, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(sheet);
  p.drawPolyline(QPolygonF({{10, 1}, {10, 4}, {13, 4}}));
}

void DrawOpenFolder(QPainter& p) {
  p.setPen(QPen(QColor(128, 96, 0), 1));
  p.setBrush(QColor(224, 176, 48));
  p.drawPolygon(QPolygonF({{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 14}, {1, 14}}));
  p.setBrush(QColor(255, 216, 96));
  p.drawPolygon(QPolygonF({{4, 8}, {15, 8}, {12, 14}, {1, 14}}));
}

void DrawRedCross(QPainter& p) {
  p.setPen(QPen(QColor(208, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void DrawBalloon(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(255, 255, 224));
  QPainterPath path;
  path.addEllipse(QRectF(1, 1, 14, 10));
  path.moveTo(4, 9);
  path.lineTo(3, 15);
  path.lineTo(8, 10);
  // simplified() unites the ellipse and the tail into one outline, so no stroke is drawn where the
  // tail enters the ellipse.
  p.drawPath(path.simplified());
  QFont font = p.font();
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0, 0, 192));
  p.drawText(QRectF(1, 1, 14, 10), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawDoorWithArrow(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(160, 96, 48));
  p.drawRect(QRectF(1.5, 1.5, 7, 13));
  p.setBrush(QColor(255, 216, 0));
  p.drawEllipse(QPointF(7, 8), 0.8, 0.8);
  p.setPen(QPen(QColor(0, 144, 0), 2));
  p.drawLine(QPointF(8, 8), QPointF(13, 8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 144, 0));
  p.drawPolygon(QPolygonF({{11, 4.5}, {15.5, 8}, {11, 11.5}}));
}

void DrawFormWithPencil(QPainter& p) {
  DrawPage(p);
  p.setPen(QPen(QColor(96, 96, 160), 1));
  // Four ruled lines, at y 6.5, 8.5, 10.5 and 12.5.
  for (int y = 6; y <= 12; y += 2) p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
  p.setPen(QPen(QColor(96, 64, 0), 1));
  p.setBrush(QColor(255, 200, 0));
  p.drawPolygon(QPolygonF({{9, 13}, {14, 6}, {15.5, 7.5}, {10.5, 14.5}}));
  p.setBrush(kOutline);
  p.drawPolygon(QPolygonF({{9, 13}, {10.5, 14.5}, {8.5, 15.5}}));
}

void DrawWasteBin(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(128, 160, 200));
  p.drawPolygon(QPolygonF({{3.5, 4.5}, {12.5, 4.5}, {11.5, 15}, {4.5, 15}}));
  p.drawRect(QRectF(2.5, 2.5, 11, 2));
  p.drawRect(QRectF(6.5, 1, 3, 1.5));
  for (double x : {6.0, 8.0, 10.0}) p.drawLine(QPointF(x, 6.5), QPointF(x, 13.5));
}

void DrawPrinter(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(160, 160, 160));
  p.drawRect(QRectF(1.5, 6.5, 13, 6));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 10.5, 7, 4));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 192, 0));
  p.drawRect(QRectF(12, 8, 1.5, 1.5));
}

void DrawPerson(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(255, 208, 160));
  p.drawEllipse(QRectF(5, 1, 6, 6));
  p.setBrush(QColor(48, 96, 208));
  QPainterPath body;
  body.moveTo(2, 15.5);
  body.cubicTo(2, 7, 14, 7, 14, 15.5);
  body.closeSubpath();
  p.drawPath(body);
}

void DrawGreenTick(QPainter& p) {
  p.setPen(QPen(QColor(0, 160, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({{2.5, 8.5}, {6, 12.5}, {13.5, 3}}));
}

void DrawFolderWithGlass(QPainter& p) {
  p.setPen(QPen(QColor(128, 96, 0), 1));
  p.setBrush(QColor(240, 192, 64));
  p.drawPolygon(QPolygonF({{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}}));
  p.setPen(QPen(kOutline, 1.5));
  p.setBrush(QColor(200, 232, 255));
  p.drawEllipse(QPointF(9, 9), 3.5, 3.5);
  p.setPen(QPen(kOutline, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11.5, 11.5), QPointF(14.5, 14.5));
}

// A green arrow pointing right (Next) and its mirror (Previous).
void DrawArrowRight(QPainter& p) {
  p.setPen(QPen(QColor(0, 112, 0), 1));
  p.setBrush(QColor(0, 176, 0));
  p.drawPolygon(
      QPolygonF({{1.5, 5.5}, {8.5, 5.5}, {8.5, 1.5}, {14.5, 8}, {8.5, 14.5}, {8.5, 10.5}, {1.5, 10.5}}));
}

// Mirrors the right arrow across the pixmap's vertical centre: x becomes 16 - x, so the tip at
// 14.5 lands at 1.5.
void DrawArrowLeft(QPainter& p) {
  p.translate(kSize, 0);
  p.scale(-1, 1);
  DrawArrowRight(p);
}

// Both lists, owned by the application so that their pictures go with it.
class Store : public QObject {
 public:
  // The add order below is the index order that imagelist.h documents. The four commands go in
  // plain first and then greyed (1 to 4, then 5 to 8), while each pair goes in plain and then
  // greyed (9 and 10, up to 17 and 18). Reordering a table or a loop renumbers the pictures.
  explicit Store(QObject* parent) : QObject(parent) {
    const struct {
      const char* key;
      Drawing drawing;
    } menu[] = {{"nuedec", DrawPage},
                {"abrdec", DrawOpenFolder},
                {"elidec", DrawRedCross},
                {"ayu", DrawBalloon},
                {"salir", DrawDoorWithArrow}};
    for (const auto& m : menu) imgMenu.add(QString::fromLatin1(m.key), Draw(m.drawing));

    const struct {
      const char* key;
      Drawing drawing;
    } commands[] = {{"datos", DrawFormWithPencil},
                    {"eliminar", DrawWasteBin},
                    {"imprimir", DrawPrinter},
                    {"declarante", DrawPerson}};
    for (const auto& c : commands) imgBotones.add(QString::fromLatin1(c.key), Draw(c.drawing));
    for (const auto& c : commands) {
      // The key with "gris" appended holds the greyed copy.
      imgBotones.add(QString::fromLatin1(c.key) + QStringLiteral("gris"), Greyed(Draw(c.drawing)));
    }
    const struct {
      const char* key;
      Drawing drawing;
    } pairs[] = {{"cerrar", DrawDoorWithArrow},
                 {"aceptar", DrawGreenTick},
                 {"examinar", DrawFolderWithGlass},
                 {"siguiente", DrawArrowRight},
                 {"anterior", DrawArrowLeft}};
    for (const auto& c : pairs) {
      const QPixmap picture = Draw(c.drawing);
      imgBotones.add(QString::fromLatin1(c.key), picture);
      imgBotones.add(QString::fromLatin1(c.key) + QStringLiteral("gris"), Greyed(picture));
    }
  }
  ImageList imgMenu;
  ImageList imgBotones;
};

const Store& TheStore() {
  // QPointer clears itself when the application deletes the Store, so a later call builds a fresh
  // one instead of using a dangling pointer.
  static QPointer<Store> store;
  if (!store) store = new Store(QCoreApplication::instance());  // owned by the application
  return *store;
}

}  // namespace

void ImageList::add(const QString& key, const QPixmap& picture) {
  keys_ << key;
  pictures_ << picture;
}

// indexOf gives -1 for a missing key, so the result is 0, while the first picture's position 0
// gives 1. With duplicate keys the first one wins.
int ImageList::index(const QString& key) const { return static_cast<int>(keys_.indexOf(key)) + 1; }

// value() returns an empty string for a position outside the list, so index 0 or one past count()
// never throws.
QString ImageList::key(int index) const { return keys_.value(index - 1); }

QPixmap ImageList::picture(int index) const { return pictures_.value(index - 1); }

const ImageList& ImgMenu() { return TheStore().imgMenu; }

const ImageList& ImgBotones() { return TheStore().imgBotones; }

QPixmap Greyed(const QPixmap& picture) {
  // Format_ARGB32 makes each scan line an array of unpremultiplied QRgb values, so the loop can
  // read and write pixels directly.
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Light grey, keeping the shapes readable.
      const int grey = 128 + qGray(line[x]) / 2;
      // The alpha is kept, so a transparent background stays transparent.
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace forms
