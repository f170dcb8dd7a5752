/*
 * Parses a UTF-8, tab-separated string table into an id-to-text hash and serves lookups from one
 * installed copy. Parse splits the data into lines, drops a trailing carriage return and a leading
 * byte order mark, skips comments and blank lines, and unescapes each text. SetStringTable copies
 * a parsed table into a function-local static, which StringText reads.
 */
#include "forms/strings.h"

#include <QSet>
#include <QStringDecoder>
#include <QtGlobal>

namespace forms {

namespace {

QString Unescape(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A backslash as the last character, or before any other letter, is kept as it stands: "a\x"
    // stays "a\x".
    if (c == u'\\' && i + 1 < text.size()) {
      const QChar next = text[i + 1];
      if (next == u't') {
        out += u'\t';
        ++i;
        continue;
      }
      if (next == u'n') {
        out += u'\n';
        ++i;
        continue;
      }
      if (next == u'\\') {
        out += u'\\';
        ++i;
        continue;
      }
    }
    // Any other backslash is a character of the text.
    out += c;
  }
  return out;
}

}  // namespace

StringTable StringTable::Parse(const QByteArray& data) {
  StringTable table;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString all = utf8(data);
  const QStringList lines = all.split(u'\n');
  for (qsizetype n = 0; n < lines.size(); ++n) {
    QStringView line = lines[n];
    if (line.endsWith(u'\r')) line.chop(1);
    // The byte order mark is stripped only from the first line.
    if (n == 0 && line.startsWith(QChar(0xFEFF))) line = line.mid(1);
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype tab = line.indexOf(u'\t');
    bool ok = false;
    // The check tab > 0 requires a non-empty id before the tab. "12\tHola" gives id 12 and text
    // "Hola", while "\tHola", "x\tHola" and a line with no tab are skipped.
    const int id = tab > 0 ? line.left(tab).toInt(&ok) : 0;
    if (!ok) {
      qWarning("String table: line %lld is not \"id<TAB>text\"; skipped", static_cast<long long>(n + 1));
      continue;
    }
    if (table.texts_.contains(id)) qWarning("String table: id %d appears twice; the later text wins", id);
    // Insert overwrites, so the later duplicate replaces the earlier text.
    table.texts_.insert(id, Unescape(line.mid(tab + 1)));
  }
  return table;
}

namespace {

StringTable& InstalledTable() {
  static StringTable table;
  return table;
}

}  // namespace

void SetStringTable(const StringTable& table) { InstalledTable() = table; }

QString StringText(int id) {
  const StringTable& table = InstalledTable();
  if (table.contains(id)) return table.text(id);
  // One warning per missing id: a window asks for its texts again at every
  // language change.
  static QSet<int> warned;
  // The warned set is not cleared when a new table is installed, so an id warned about once is
  // never warned about again.
  if (!warned.contains(id)) {
    warned.insert(id);
    qWarning("String table: no text for id %d", id);
  }
  return QString();
}

}  // namespace forms
