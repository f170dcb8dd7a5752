#include "forms/printer.h"

#include <fontconfig/fontconfig.h>
#include <private/qfontdatabase_p.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QtEndian>
#include <utility>

#include "forms/dialogs.h"

namespace forms {

namespace {

constexpr double kMmPerInch = 25.4;
// Pictures are bitmaps of 96 dots per inch.
constexpr double kPictureDpi = 96;
// Lines and outlines: a hairline of a 300-dot printer.
constexpr double kLineWidthMm = kMmPerInch / 300;

// A device of the given resolution for the font metrics. The size of a font
// in pixels is rounded on each device, so a text is measured at the
// resolution it will be drawn at.
QImage MeasureDevice(int dpi) {
  QImage image(1, 1, QImage::Format_RGB32);
  const int dotsPerMetre = qRound(dpi / kMmPerInch * 1000);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return image;
}

}  // namespace

QString PrinterFamily(const QString& face) {
  const QString f = face.trimmed();
  if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Serif");
  if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (f.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans");
  return f;
}

QFont QtPrinterFont(const PrinterFont& font) {
  QFont qt(PrinterFamily(font.name));
  qt.setPointSizeF(font.size);
  qt.setBold(font.bold);
  qt.setItalic(font.italic);
  qt.setKerning(false);
  qt.setHintingPreference(QFont::PreferNoHinting);
  qt.setStyleStrategy(QFont::PreferOutline);
  return qt;
}

TextExtent MeasureText(const QString& text, const PrinterFont& font, int dpi) {
  const QImage device = MeasureDevice(dpi);
  const QFontMetricsF metrics(QtPrinterFont(font), &device);
  const double mmPerPixel = kMmPerInch / device.logicalDpiY();
  TextExtent extent;
  extent.width = metrics.horizontalAdvance(text) * mmPerPixel;
  extent.ascent = metrics.ascent() * mmPerPixel;
  extent.height = (metrics.ascent() + metrics.descent()) * mmPerPixel;
  return extent;
}

void PlayDocument(const PrintedDocument& document, QPainter& painter, const QPaintDevice& device) {
  const double kx = device.logicalDpiX() / kMmPerInch;
  const double ky = device.logicalDpiY() / kMmPerInch;
  const auto at = [&](double x, double y) { return QPointF(x * kx, y * ky); };
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (const PageOperation& op : document.operations) {
    switch (op.kind) {
      case PageOperation::Line:
      case PageOperation::Rectangle: {
        QPen pen(op.color, kLineWidthMm * kx, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        if (op.kind == PageOperation::Line) {
          painter.drawLine(at(op.x1, op.y1), at(op.x2, op.y2));
        } else {
          painter.drawRect(QRectF(at(op.x1, op.y1), at(op.x2, op.y2)).normalized());
        }
        break;
      }
      case PageOperation::Text:
        painter.setPen(op.color);
        painter.setFont(QFont(QtPrinterFont(op.font), &device));
        painter.drawText(at(op.x1, op.y1 + op.extent.ascent), op.text);
        break;
      case PageOperation::Picture:
        painter.drawPixmap(QRectF(at(op.x1, op.y1), at(op.x2, op.y2)), op.picture, QRectF(op.picture.rect()));
        break;
    }
  }
  painter.restore();
}

bool FontDraws(const QFont& font, const QString& text) {
  // A face Qt could not load is replaced by its box engine, cached for that
  // font from then on: it has no family, no tables and draws no text.
  const QString family = QFontInfo(font).family();
  if (family.isEmpty()) return false;
  // A font list read while fontconfig could not open its files lacks faces:
  // Qt then takes another family, or the regular face made bold or slanted,
  // which QFontInfo reports as bold or italic as asked; only the face's own
  // style flags (macStyle of its "head" table) tell.
  if (family.compare(font.family(), Qt::CaseInsensitive) != 0) return false;
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return false;
  const QByteArray head = raw.fontTable("head");
  constexpr qsizetype kMacStyle = 44;
  if (head.size() < kMacStyle + 2) return false;
  const auto macStyle = qFromBigEndian<quint16>(head.constData() + kMacStyle);
  if (((macStyle & 1) != 0) != font.bold() || ((macStyle & 2) != 0) != font.italic()) return false;
  const QFontMetricsF metrics(font);
  for (const char32_t c : text.toUcs4())
    if (QChar::isPrint(c) && !QChar::isSpace(c) && !raw.supportsCharacter(c) && !metrics.inFontUcs4(c))
      return false;
  return true;
}

void ReloadFonts() {
  // fontconfig reads its configuration and font folders again (it keeps the
  // old ones when it cannot); Qt forgets its font list and every face it
  // loaded or failed to load. The program draws text on its main thread only.
  FcInitReinitialize();
  QFontDatabasePrivate::instance()->invalidate();
}

PrinterError::PrinterError(const QString& text) : std::runtime_error(text.toStdString()) {}

namespace {

// The font that could not be loaded, in the forms' language: its name, the
// face it prints in, its size and style.
QString FontNotLoaded(const PrinterFont& font) {
  const bool basque = LanguageOffset() != 0;
  const QString text = basque ? QStringLiteral("Ezin da %1 (%2) letra-tipoa kargatu, %3 pt%4%5")
                              : QStringLiteral("No se puede cargar la fuente %1 (%2) de %3 pt%4%5");
  const QString bold = basque ? QStringLiteral(", lodia") : QStringLiteral(", negrita");
  const QString italic = basque ? QStringLiteral(", etzana") : QStringLiteral(", cursiva");
  return text.arg(font.name, PrinterFamily(font.name))
      .arg(font.size)
      .arg(font.bold ? bold : QString(), font.italic ? italic : QString());
}

}  // namespace

FontError::FontError(const PrinterFont& font) : PrinterError(FontNotLoaded(font)), font_(font) {}

Printer::Printer(QString deviceName) : deviceName_(std::move(deviceName)) {}

Printer::~Printer() = default;

void Printer::requireMillimetres() const {
  if (scaleMode_ != vbMillimeters) throw std::logic_error("the printer draws in millimetres only");
}

PageOperation& Printer::add(PageOperation::Kind kind, double x1, double y1, double x2, double y2) {
  requireMillimetres();
  PageOperation op;
  op.kind = kind;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  page_.operations << op;
  return page_.operations.last();
}

void Printer::line(double x1, double y1, double x2, double y2, const QColor& color) {
  add(PageOperation::Line, x1, y1, x2, y2).color = color;
}

void Printer::rectangle(double x1, double y1, double x2, double y2, const QColor& color) {
  PageOperation& op = add(PageOperation::Rectangle, x1, y1, x2, y2);
  op.color = color;
  op.fill = fillColor_;
}

void Printer::requireFont(const QString& text) const {
  const QImage device = MeasureDevice(resolution());
  if (FontDraws(QFont(QtPrinterFont(font_), &device), text)) return;
  // A failure of the moment (no descriptor left when the face was first
  // opened) stays in Qt's cache until the fonts are loaded afresh.
  ReloadFonts();
  if (!FontDraws(QFont(QtPrinterFont(font_), &device), text)) throw FontError(font_);
}

double Printer::textWidth(const QString& text) const {
  requireMillimetres();
  requireFont(text);
  return measure(text, font_).width;
}

double Printer::textHeight(const QString& text) const {
  requireMillimetres();
  requireFont(text);
  return measure(text, font_).height;
}

void Printer::print(const QString& text) {
  requireMillimetres();
  if (text.isEmpty()) return;
  requireFont(text);
  const TextExtent extent = measure(text, font_);
  PageOperation& op =
      add(PageOperation::Text, currentX_, currentY_, currentX_ + extent.width, currentY_ + extent.height);
  op.text = text;
  op.font = font_;
  op.color = foreColor_;
  op.extent = extent;
}

void Printer::paintPicture(const QPixmap& picture, double x, double y) {
  requireMillimetres();
  if (picture.isNull()) return;
  add(PageOperation::Picture, x, y, x + picture.width() * kMmPerInch / kPictureDpi,
      y + picture.height() * kMmPerInch / kPictureDpi)
      .picture = picture;
}

void Printer::endDoc() {
  const PrintedDocument document = std::exchange(page_, PrintedDocument{});
  if (!document.operations.isEmpty()) sendDocument(document);
}

void Printer::killDoc() { page_ = PrintedDocument{}; }

void Printer::setDocumentName(const QString& title, const QString& fileName) {
  page_.title = title;
  page_.fileName = fileName;
}

TextExtent Printer::measure(const QString& text, const PrinterFont& font) const {
  return MeasureText(text, font, resolution());
}

}  // namespace forms
