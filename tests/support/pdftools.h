// Reading back a PDF the program wrote, with the poppler tools: its words
// with their boxes, its fonts, its number of pages.
#pragma once

#include <QList>
#include <QString>

namespace testsupport {

// A word as pdftotext places it, in millimetres from the page's top-left
// corner: the box of its glyphs from the font's ascent to its descent.
struct PdfWord {
  QString text;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Every word of the first page, in reading order. Raises std::runtime_error
// when the tool cannot read the file.
QList<PdfWord> PdfWords(const QString& pdf);

// A font of the file and whether it is embedded.
struct PdfFont {
  QString name;  // without a subset's "ABCDEF+" prefix
  bool embedded = false;
};
QList<PdfFont> PdfFonts(const QString& pdf);

int PdfPages(const QString& pdf);

}  // namespace testsupport
