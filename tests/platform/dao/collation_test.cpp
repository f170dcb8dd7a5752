// The Spanish collation: blind to case and accents, Ñ between N and O.
#include <gtest/gtest.h>

#include <algorithm>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/testsupport.h"

using dao::CompareSpanish;
using dao::Database;
using Mode = dao::Database::Mode;

namespace {

// CompareSpanish may return any magnitude; only its sign is compared.
int Sign(int v) { return (v > 0) - (v < 0); }

struct Pair {
  std::string a;
  std::string b;
  int order;  // -1: a first, 0: equal, 1: b first
};

// Lets gtest name a failing parameter by its two texts.
void PrintTo(const Pair& p, std::ostream* os) { *os << '"' << p.a << "\" vs \"" << p.b << '"'; }

class Spanish : public ::testing::TestWithParam<Pair> {};

// Checking both argument orders also catches a comparison that is not antisymmetric.
TEST_P(Spanish, OrdersThePairBothWays) {
  const Pair& p = GetParam();
  EXPECT_EQ(Sign(CompareSpanish(p.a, p.b)), p.order) << p.a << " vs " << p.b;
  EXPECT_EQ(Sign(CompareSpanish(p.b, p.a)), -p.order) << p.b << " vs " << p.a;
}

// A sort key orders texts as the collation does: a list sorted by its keys is
// the list the engine sorts with the collation.
TEST_P(Spanish, SortKeysOrderThePairAlike) {
  const Pair& p = GetParam();
  std::string ka, kb;
  dao::AppendSpanishSortKey(ka, p.a);
  dao::AppendSpanishSortKey(kb, p.b);
  // std::string::compare orders the keys byte by byte, so agreement here lets a plain byte sort
  // stand in for the collation.
  EXPECT_EQ(Sign(ka.compare(kb)), p.order) << p.a << " vs " << p.b;
}

// Among the cases, "a b" sorts before "ab" because a blank comes before letters, and "Calle 2"
// sorts after "Calle 10" because digits compare one character at a time. An embedded NUL counts as
// a character, so "a\0b" is longer than "a". A combining accent after its base letter equals the
// precomposed letter.
INSTANTIATE_TEST_SUITE_P(
    Collation, Spanish,
    ::testing::Values(
        // case and accents are not told apart
        Pair{"Ávila", "avila", 0}, Pair{"ÁVILA", "ávila", 0}, Pair{"Güemes", "GUEMES", 0},
        Pair{"àéîõü", "AEIOU", 0}, Pair{"Çava", "cava", 0}, Pair{"León", "leon", 0},
        // Ñ is a letter of its own, after N and before O
        Pair{"Nuñez", "Nuzco", -1}, Pair{"Nunez", "Nuñez", -1}, Pair{"Peña", "Pena", 1},
        Pair{"PEÑA", "peña", 0}, Pair{"Ñandú", "Nube", 1}, Pair{"Ñandú", "Oca", -1}, Pair{"ñ", "o", -1},
        Pair{"ñ", "n", 1}, Pair{"Muñoz", "Murillo", -1}, Pair{"Ibáñez", "Ibanez", 1},
        // an accent never moves a word out of its letter
        Pair{"Álava", "Albacete", -1}, Pair{"Ávila", "Badajoz", -1}, Pair{"Asturias", "Ávila", -1},
        Pair{"Ébano", "Ezcaray", -1}, Pair{"Zubi", "Álava", 1},
        // length, blanks and other characters
        Pair{"", "", 0}, Pair{"", "a", -1}, Pair{"abc", "abcd", -1}, Pair{"a b", "ab", -1},
        Pair{"Calle 2", "Calle 10", 1}, Pair{std::string("a\0b", 3), "a", 1},
        // decomposed accents and a stray Latin-1 byte
        Pair{"a\xCC\x81vila", "Ávila", 0}, Pair{"n\xCC\x83u", "ñu", 0}, Pair{"\xE1vila", "avila", 0}));

class CollationDb : public ::testing::Test {
 protected:
  testsupport::Tablas t;
};

TEST_F(CollationDb, IsRegisteredOnReadWriteConnections) {
  // The collation name ES must be registered on every connection the Database opens, here one that
  // can write a TEMP table.
  Database db(t.mod(), Mode::ReadWrite);
  db.execute("CREATE TEMP TABLE n (x TEXT)");
  for (const char* s : {"Nuzco", "oca", "Nuñez", "nube", "Álvarez", "alba", "Ñandú", "Zapata", "Nunez"})
    db.execute("INSERT INTO n VALUES (?)", {s});
  auto rs = db.openRecordset("SELECT x FROM n ORDER BY x COLLATE ES");
  std::vector<std::string> got;
  for (; !rs.eof(); rs.moveNext()) got.push_back(rs.field(0).toString());
  // Nunez < Nuñez < Nuzco < Ñandú < oca: ñ ranks after every n word and before o, and case is
  // ignored throughout.
  EXPECT_EQ(got, (std::vector<std::string>{"alba", "Álvarez", "nube", "Nunez", "Nuñez", "Nuzco", "Ñandú",
                                           "oca", "Zapata"}));
}

TEST_F(CollationDb, IsRegisteredOnReadOnlyConnectionsAndOrdersTheProvinces) {
  Database db(t.lec(), Mode::ReadOnly);
  auto rs = db.openRecordset("SELECT T05_PRO_CAS FROM T05_PROVINCIAS ORDER BY T05_PRO_CAS COLLATE ES");
  std::vector<std::string> names;
  for (; !rs.eof(); rs.moveNext()) names.push_back(rs.field(0).toString());
  ASSERT_EQ(names.size(), 52u);
  // "A Coruña" comes first because its blank after "A" sorts before any letter.
  EXPECT_EQ(names.front(), "A Coruña");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return CompareSpanish(a, b) < 0;
  }));
  auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("Álava"), at("Albacete"));
  // Ávila stays among the A words, straight after Asturias.
  EXPECT_EQ(at("Ávila"), at("Asturias") + 1);
  EXPECT_LT(at("Ávila"), at("Badajoz"));
}

TEST_F(CollationDb, EqualityIgnoresCaseAndAccents) {
  Database db(t.lec(), Mode::ReadOnly);
  auto rs =
      db.openRecordset("SELECT T05_PRO_ID FROM T05_PROVINCIAS WHERE T05_PRO_CAS = ? COLLATE ES", {"AVILA"});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(0).toLong(), 5);
}

// ----------------------------------------------- texts with one beginning

struct Par {
  std::string a, b;
  int orden;  // -1: a first, 0: equal, 1: b first
};

// The texts agree over a long beginning and differ only near the end, as "S.A." against "S.L.", or
// by a tilde that follows the shared "Pen" as a separate combining mark.
TEST(Collation, TextsThatShareTheirBeginning) {
  auto signo = [](int v) { return (v > 0) - (v < 0); };
  const Par pares[] = {
      {"Seguros Etxeberria S.A.", "Seguros Etxeberria S.L.", -1},
      {"Compañía de Seguros Peña", "Compañía de Seguros Pena", 1},
      {"Compañía de Seguros Muñoz", "COMPAÑIA DE SEGUROS MUÑOZ", 0},
      {"Pen\xCC\x83"
       "a",
       "Pena", 1},  // the tilde comes right after the shared "Pen"
      {"Pen\xCC\x83"
       "a",
       "Peña", 0},
      {"Mutua Ibáñez", "Mutua Ibáñez S.A.", -1},
      {"Mutua Ibáñez", "Mutua Ibañez", 0},
      {"Ana", "Ana", 0},
  };
  for (const Par& p : pares) {
    EXPECT_EQ(signo(dao::CompareSpanish(p.a, p.b)), p.orden) << p.a << " vs " << p.b;
    EXPECT_EQ(signo(dao::CompareSpanish(p.b, p.a)), -p.orden) << p.b << " vs " << p.a;
    std::string ka, kb;
    dao::AppendSpanishSortKey(ka, p.a);
    dao::AppendSpanishSortKey(kb, p.b);
    // The sort keys must give the same sign as the direct comparison, including when two texts
    // differ only after a long shared beginning.
    EXPECT_EQ(signo(ka.compare(kb)), p.orden) << "keys of " << p.a << " vs " << p.b;
  }
}

// Every pair of a mixed set of names: the keys and the collation agree.
TEST(Collation, SortKeysAgreeWithTheCollationOnEveryPair) {
  // The names mix ligatures, ß, symbols, invalid UTF-8 bytes and combining marks. The test does
  // not fix where these sort, only that keys and comparison agree on them.
  const std::string nombres[] = {"",
                                 " ",
                                 "a",
                                 "A",
                                 "á",
                                 "ab",
                                 "a b",
                                 "aB",
                                 "Ábaco",
                                 "abad",
                                 "Abad",
                                 "ñ",
                                 "Ñ",
                                 "n",
                                 "N",
                                 "o",
                                 "n\xCC\x83",
                                 "nz",
                                 "ña",
                                 "Peña",
                                 "PENA",
                                 "Pen\xCC\x83"
                                 "a",
                                 "Æsir",
                                 "aesir",
                                 "Straße",
                                 "strasse",
                                 "Þór",
                                 "thor",
                                 "ÿ",
                                 "y",
                                 "×",
                                 "÷",
                                 "\xE1",
                                 "\xC3",
                                 "\xFF\xFE",
                                 "€uro",
                                 "euro",
                                 "Zubia",
                                 "zubía",
                                 "Seguros Etxeberria S.A.",
                                 "Seguros Etxeberria S.L.",
                                 "Calle 10",
                                 "Calle 2",
                                 std::string("a\0b", 3)};
  auto signo = [](int v) { return (v > 0) - (v < 0); };
  // Every ordered pair, each name with itself included, so the keys must also agree where the
  // collation finds two texts equal.
  for (const std::string& a : nombres)
    for (const std::string& b : nombres) {
      std::string ka, kb;
      dao::AppendSpanishSortKey(ka, a);
      dao::AppendSpanishSortKey(kb, b);
      EXPECT_EQ(signo(ka.compare(kb)), signo(CompareSpanish(a, b))) << a << " vs " << b;
    }
}

}  // namespace
