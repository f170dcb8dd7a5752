// The printer of the forms runtime: the page operations the printed forms
// use, in millimetres from the top-left corner of the printable area. A page
// is recorded as it is drawn and handed to the device only when its document
// ends, so a failure half-way through a page sends nothing. Three back ends
// play the recording: the system printer, a PDF file and, for tests, a
// recording that keeps every ended document (printers.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <stdexcept>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace forms {

// Codes of the coordinate unit, as the platform numbered them. Any code can
// be set and read back; the drawing operations work in millimetres only.
enum ScaleMode : int16_t {
  vbUser = 0,
  vbTwips = 1,
  vbPoints = 2,
  vbPixels = 3,
  vbCharacters = 4,
  vbInches = 5,
  vbMillimeters = 6,
  vbCentimeters = 7,
};

// A printer font as the forms name it: face, size in points, bold, italic.
struct PrinterFont {
  QString name = QStringLiteral("Arial");
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool operator==(const PrinterFont&) const = default;
};

// The installed family that prints a face: "Times New Roman" is printed in
// Liberation Serif and "Arial" in Liberation Sans (their metric twins, in
// any case of letters), "Verdana" in DejaVu Sans; any other face as named.
QString PrinterFamily(const QString& face);
// The Qt font of a printer font, in points, with kerning and hinting off so
// that a text measured is exactly as wide as the text drawn.
QFont QtPrinterFont(const PrinterFont& font);

// The extent of a text in a font, in millimetres: its advance width, its
// height (ascent + descent) and its ascent.
struct TextExtent {
  double width = 0;
  double height = 0;
  double ascent = 0;
};
// The extent with the font's own metrics on a device of `dpi` dots per inch:
// the size a device of that resolution draws the text at.
TextExtent MeasureText(const QString& text, const PrinterFont& font, int dpi = 1200);

// One drawing operation of a page. Millimetres from the printable area's
// top-left corner, y downwards.
struct PageOperation {
  enum Kind { Line, Rectangle, Text, Picture };
  Kind kind = Line;
  // Line: from (x1, y1) to (x2, y2). Rectangle: two opposite corners. Text:
  // the box of its extent, its top-left corner at the current position.
  // Picture: its top-left and bottom-right corners.
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  QColor color;       // of the line, the outline or the text
  QColor fill;        // Rectangle: the fill colour in force (the fill is transparent)
  QString text;       // Text
  PrinterFont font;   // Text
  TextExtent extent;  // Text
  QPixmap picture;    // Picture
};

// A document as ended: its one page, and what it is called. The title names
// the document to the user (a PDF chooser shows it); the file name, without
// extension, is the one a file device proposes. Empty: none was given.
struct PrintedDocument {
  QList<PageOperation> operations;
  QString title;
  QString fileName;
};

// Draws a recorded page on a painter that is active on `device`, millimetres
// converted to the device's own units (the painter is not scaled).
void PlayDocument(const PrintedDocument& document, QPainter& painter, const QPaintDevice& device);

// A printer that cannot start or finish a document, or a file that cannot
// be written. Its text is in the forms' language.
class PrinterError : public std::runtime_error {
 public:
  explicit PrinterError(const QString& text);
};

// A font of the page that the system did not give, even loaded afresh: the
// file of its face could not be opened (no file descriptor left, say) or the
// font list came up without it. Nothing of the page is sent.
class FontError : public PrinterError {
 public:
  explicit FontError(const PrinterFont& font);
  const PrinterFont& font() const { return font_; }

 private:
  PrinterFont font_;
};

// Whether the Qt font draws in the face it asks for (its family, bold or
// not, italic or not), not in the empty boxes Qt puts in place of a face it
// could not open nor in another face Qt took for one its font list lacks,
// and that face, or its fallbacks, have every printable character of `text`.
bool FontDraws(const QFont& font, const QString& text);
// Drops what fontconfig and Qt keep of the fonts, their list and the faces
// loaded, failed ones included, so that the next text loads them afresh.
void ReloadFonts();

class Printer {
 public:
  explicit Printer(QString deviceName);
  virtual ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const QString& deviceName() const { return deviceName_; }

  // The coordinate unit; twips until something sets another.
  int16_t scaleMode() const { return scaleMode_; }
  void setScaleMode(int16_t code) { scaleMode_ = code; }

  const PrinterFont& font() const { return font_; }
  void setFontName(const QString& name) { font_.name = name; }
  void setFontSize(double points) { font_.size = points; }
  void setFontBold(bool bold) { font_.bold = bold; }
  void setFontItalic(bool italic) { font_.italic = italic; }
  const QColor& foreColor() const { return foreColor_; }
  void setForeColor(const QColor& color) { foreColor_ = color; }
  // Kept for each rectangle; the fill style stays transparent.
  const QColor& fillColor() const { return fillColor_; }
  void setFillColor(const QColor& color) { fillColor_ = color; }

  // Where the next text printed has its top-left corner.
  double currentX() const { return currentX_; }
  double currentY() const { return currentY_; }
  void setCurrentX(double x) { currentX_ = x; }
  void setCurrentY(double y) { currentY_ = y; }

  void line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
  // The outline of the rectangle with these opposite corners.
  void rectangle(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
  // The extent of a text in the current font. The text operations check
  // first that the font draws the text at the device's resolution, loading
  // the fonts afresh once when it does not; FontError when it still does not.
  double textWidth(const QString& text) const;
  double textHeight(const QString& text) const;
  // Draws the text at the current position in the current font and fore
  // colour, as it is: no wrapping, no clipping, "&" is a character. An
  // empty text draws nothing. The position does not move.
  void print(const QString& text);
  // The picture at its natural size at 96 dots per inch, its top-left corner
  // at (x, y).
  void paintPicture(const QPixmap& picture, double x, double y);

  // Ends the document: its page goes to the device. A document with nothing
  // drawn sends nothing. Raises PrinterError when the device fails; the
  // document is gone either way.
  void endDoc();
  // Drops the open document: nothing of it is sent.
  void killDoc();
  // Names the document being drawn (or the next one); the name goes with it
  // when it ends and is dropped with it.
  void setDocumentName(const QString& title, const QString& fileName);
  // True while something has been drawn since the last document ended.
  bool documentOpen() const { return !page_.operations.isEmpty(); }

  // The platform's printer behind this one, for its printer dialog; nullptr
  // when there is none.
  virtual QPrinter* qprinter() { return nullptr; }

 protected:
  // The resolution of the device, at which texts are measured.
  virtual int resolution() const { return 1200; }
  // The extent of a text; the font's own metrics unless a test fixes others.
  virtual TextExtent measure(const QString& text, const PrinterFont& font) const;
  // Hands an ended document to the device; raises PrinterError on failure.
  virtual void sendDocument(const PrintedDocument& document) = 0;

 private:
  // The drawing operations take millimetres; any other unit is a fault of
  // the caller (std::logic_error).
  void requireMillimetres() const;
  // The current font draws the text on this device, else FontError.
  void requireFont(const QString& text) const;
  // A new operation of the page between two points.
  PageOperation& add(PageOperation::Kind kind, double x1, double y1, double x2, double y2);

  QString deviceName_;
  int16_t scaleMode_ = vbTwips;
  PrinterFont font_;
  QColor foreColor_ = Qt::black;
  QColor fillColor_ = Qt::black;
  double currentX_ = 0;
  double currentY_ = 0;
  PrintedDocument page_;
};

}  // namespace forms
