/*
 * Runs the poppler command-line tools on a PDF and parses what they print: pdftotext's word boxes,
 * converted from points to millimetres, the font table of pdffonts and the page count of pdfinfo.
 * Every tool goes through Run, which raises std::runtime_error with the tool's error output unless
 * the tool ends normally with exit code 0 within a minute.
 */
#include "support/pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>

namespace testsupport {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so 72 points become 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72;

QString Run(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    throw std::runtime_error((tool + " failed on " + arguments.join(u' ') + ": " +
                              QString::fromLocal8Bit(process.readAllStandardError()))
                                 .toStdString());
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QList<PdfWord> PdfWords(const QString& pdf) {
  // "-f 1 -l 1" keeps to the first page; "-" sends the boxes to standard output instead of a file.
  QXmlStreamReader xml(Run(QStringLiteral("pdftotext"),
                           {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                            QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")}));
  QList<PdfWord> words;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
      const QXmlStreamAttributes a = xml.attributes();
      PdfWord w;
      w.left = a.value(QLatin1String("xMin")).toDouble() * kMmPerPoint;
      w.top = a.value(QLatin1String("yMin")).toDouble() * kMmPerPoint;
      w.right = a.value(QLatin1String("xMax")).toDouble() * kMmPerPoint;
      w.bottom = a.value(QLatin1String("yMax")).toDouble() * kMmPerPoint;
      // readElementText reads up to the word's end element, so the loop goes on after it.
      w.text = xml.readElementText();
      words << w;
    }
  }
  return words;
}

QList<PdfFont> PdfFonts(const QString& pdf) {
  const QStringList lines = Run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
  QList<PdfFont> fonts;
  bool table = false;
  for (const QString& line : lines) {
    // The dashed rule ends the header; only the lines after it describe fonts.
    if (line.startsWith(QLatin1String("---"))) {
      table = true;
      continue;
    }
    if (!table) continue;
    // name type... encoding emb sub uni object-number generation
    const QStringList cells = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (cells.size() < 6) continue;
    PdfFont f;
    f.name = cells.first();
    // A subset's prefix is six capitals and a plus, as in "ABCDEF+Arial" to "Arial".
    f.name.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
    // Counted from the end because the type may take several cells: the last five are emb, sub,
    // uni, object number and generation, so emb is the fifth from the end.
    f.embedded = cells[cells.size() - 5] == QLatin1String("yes");
    fonts << f;
  }
  return fonts;
}

int PdfPages(const QString& pdf) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?m)^Pages:\\s+(\\d+)"))
                                        .match(Run(QStringLiteral("pdfinfo"), {pdf}));
  // 0 when pdfinfo prints no Pages line.
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace testsupport
