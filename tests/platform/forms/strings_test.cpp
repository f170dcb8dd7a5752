#include "forms/strings.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Collects the warnings written while it lives.
class WarningCatcher {
 public:
  WarningCatcher() { previous_ = qInstallMessageHandler(&WarningCatcher::handle); }
  ~WarningCatcher() { qInstallMessageHandler(previous_); }
  static QStringList& messages() {
    static QStringList list;
    return list;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) messages() << text;
  }
  QtMessageHandler previous_ = nullptr;
};

struct BuiltinCase {
  int id;
  QString text;
};

TEST(StringTable, BuiltinTextsAreKeptExactly) {
  const BuiltinCase cases[] = {
      {101, QStringLiteral("&Declarante")},
      {10101, QStringLiteral("&Aitortzailea")},
      {236, QStringLiteral("&Eliminar")},
      {10236, QStringLiteral("D&euseztatu")},
      {121, QStringLiteral("Aceptar")},
      {10121, QStringLiteral("Ados")},
      {263, QString(20, u' ') + QStringLiteral("No hay disquete en la unidad")},
      {10263, QString(20, u' ') + QStringLiteral("Ez dago disketerik unitatean")},
      {117, QStringLiteral("Razón social")},
  };
  for (const BuiltinCase& c : cases) {
    EXPECT_EQ(forms::Texto(c.id), c.text) << "id " << c.id;
  }
}

TEST(StringTable, BasqueTextIsTheSpanishIdPlus10000) {
  const int gIdiomaBasque = 10000;
  EXPECT_EQ(forms::Texto(124 + gIdiomaBasque), QStringLiteral("Deuseztatu aitortzailea"));
  EXPECT_EQ(forms::Texto(124), QStringLiteral("Eliminar Declarante"));
}

TEST(StringTable, MissingIdIsEmptyAndWarnsOnce) {
  WarningCatcher catcher;
  WarningCatcher::messages().clear();
  const int missing = 9876;
  EXPECT_TRUE(forms::Texto(missing).isEmpty());
  EXPECT_TRUE(forms::Texto(missing).isEmpty());
  EXPECT_EQ(WarningCatcher::messages().filter(QStringLiteral("9876")).size(), 1);
}

struct ParseCase {
  int id;
  QString text;
};

TEST(StringTable, ParseKeepsBlanksAndReadsEscapes) {
  const QByteArray data =
      "\xEF\xBB\xBF"
      "# comment line\n"
      "\n"
      "1\t  two leading blanks and a trailing one \n"
      "2\ttab\\there\r\n"
      "3\tline\\nbreak\n"
      "4\tback\\\\slash and \\Tablas\\ kept\n"
      "5\t\n"
      "6\tsecond\ttab kept\n"
      "7\t\xC2\xBF"
      "Est\xC3\xA1 seguro?\n"
      "not a line\n"
      "\tno id\n";
  WarningCatcher catcher;
  WarningCatcher::messages().clear();
  const forms::StringTable table = forms::StringTable::Parse(data);
  const ParseCase cases[] = {
      {1, QStringLiteral("  two leading blanks and a trailing one ")},
      {2, QStringLiteral("tab\there")},
      {3, QStringLiteral("line\nbreak")},
      {4, QStringLiteral("back\\slash and \\Tablas\\ kept")},
      {5, QString()},
      {6, QStringLiteral("second\ttab kept")},
      {7, QStringLiteral("¿Está seguro?")},
  };
  for (const ParseCase& c : cases) {
    EXPECT_TRUE(table.contains(c.id)) << "id " << c.id;
    EXPECT_EQ(table.text(c.id), c.text) << "id " << c.id;
  }
  EXPECT_EQ(table.size(), 7);
  EXPECT_EQ(WarningCatcher::messages().size(), 2);  // the two malformed lines
}

TEST(StringTable, LaterDuplicateWins) {
  WarningCatcher catcher;
  const forms::StringTable table = forms::StringTable::Parse("5\tfirst\n5\tsecond\n");
  EXPECT_EQ(table.text(5), QStringLiteral("second"));
}

}  // namespace
