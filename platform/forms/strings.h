// The bilingual string table: Spanish texts under their id, Basque texts under
// the same id + 10000. Callers add the language offset themselves.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace forms {

class StringTable;

// The text of a string id in the table the program handed in, kept exactly
// (leading blanks and "&" marks included). A missing id gives an empty text
// and one warning for that id.
QString StringText(int id);
// The table StringText reads; the program hands in the one it carries.
void SetStringTable(const StringTable& table);

// One table read from the tab-separated form: "id<TAB>text" a line, UTF-8,
// lines starting with "#" and empty lines skipped; in the text "\t" stands
// for a tab, "\n" for a line break and "\\" for a backslash.
class StringTable {
 public:
  static StringTable Parse(const QByteArray& data);

  bool contains(int id) const { return texts_.contains(id); }
  QString text(int id) const { return texts_.value(id); }
  int size() const { return static_cast<int>(texts_.size()); }

 private:
  QHash<int, QString> texts_;
};

}  // namespace forms
