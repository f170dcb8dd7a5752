/*
 * Tests the string table: Parse reads tab-separated lines of id and text into a table,
 * SetStringTable installs one as the table StringText reads, a missing id reads empty and warns
 * only once, and a later duplicate replaces an earlier one. WarningCatcher installs a message
 * handler that gathers warnings into a static list while it lives, so tests can count them.
 */
#include "forms/strings.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Collects the warnings written while it lives.
class WarningCatcher {
 public:
  // Keeps the handler it replaces and puts it back on destruction, so the test's own handler
  // returns once the catcher is gone.
  WarningCatcher() { previous_ = qInstallMessageHandler(&WarningCatcher::handle); }
  ~WarningCatcher() { qInstallMessageHandler(previous_); }
  // Static because handle is a plain function with no object to write into; it survives catchers,
  // so each test clears it before counting.
  static QStringList& messages() {
    static QStringList list;
    return list;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Only warnings are kept; every other message is dropped, not passed to the previous handler.
    if (type == QtWarningMsg) messages() << text;
  }
  QtMessageHandler previous_ = nullptr;
};

TEST(StringTable, StringTextReadsTheTableHandedIn) {
  forms::SetStringTable(forms::StringTable::Parse("101\t&Declarante\n10101\t&Aitortzailea\n"));
  EXPECT_EQ(forms::StringText(101), QStringLiteral("&Declarante"));
  EXPECT_EQ(forms::StringText(10101), QStringLiteral("&Aitortzailea"));
  // Another table replaces the first one whole.
  forms::SetStringTable(forms::StringTable::Parse("102\tNuevo\n"));
  EXPECT_EQ(forms::StringText(102), QStringLiteral("Nuevo"));
  EXPECT_TRUE(forms::StringText(101).isEmpty());
  // Leaves an empty table, so id 101 and the rest reach no later test.
  forms::SetStringTable(forms::StringTable());
}

TEST(StringTable, MissingIdIsEmptyAndWarnsOnce) {
  WarningCatcher catcher;
  WarningCatcher::messages().clear();
  const int missing = 9876;
  EXPECT_TRUE(forms::StringText(missing).isEmpty());
  EXPECT_TRUE(forms::StringText(missing).isEmpty());
  // Two lookups of the same id, yet only one message names 9876.
  EXPECT_EQ(WarningCatcher::messages().filter(QStringLiteral("9876")).size(), 1);
}

struct ParseCase {
  int id;
  QString text;
};

TEST(StringTable, ParseKeepsBlanksAndReadsEscapes) {
  // The byte order mark, the comment line and the blank line make no entry; only the last two
  // lines are malformed.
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
  // Any message Parse writes goes to the catcher, not the test's output.
  const forms::StringTable table = forms::StringTable::Parse("5\tfirst\n5\tsecond\n");
  EXPECT_EQ(table.text(5), QStringLiteral("second"));
}

}  // namespace
