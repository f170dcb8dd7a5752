// The database files that the build makes from the shipped SQL.
#include <gtest/gtest.h>

#include <set>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/testsupport.h"

using automation::Variant;
using dao::Database;
using Mode = dao::Database::Mode;

namespace {

// The first field of every row, as text.
std::vector<std::string> Column(Database& db, const std::string& sql,
                                const std::vector<Variant>& params = {}) {
  std::vector<std::string> out;
  auto rs = db.openRecordset(sql, params);
  for (; !rs.eof(); rs.moveNext()) out.push_back(rs.field(0).toString());
  return out;
}

std::vector<std::string> Columns(Database& db, const std::string& table) {
  return Column(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid", {table});
}

// Members are initialised in declaration order, so mod and lec are opened only after t exists and
// its paths are ready; mod is the one the tests write to.
class BuiltFiles : public ::testing::Test {
 protected:
  testsupport::Tablas t;
  Database mod{t.mod(), Mode::ReadWrite};
  Database lec{t.lec(), Mode::ReadOnly};
};

TEST_F(BuiltFiles, HoldTheirTables) {
  // Names starting with sqlite are excluded so that the engine's own tables, such as
  // sqlite_sequence for autoincrement keys, stay out of the list.
  const char* list =
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name";
  EXPECT_EQ(Column(mod, list), (std::vector<std::string>{"T00_GENERAL", "T01_DECLARANTES", "T02_COMUNDECLA",
                                                         "T03_430DECLA", "T04_480DECLA"}));
  EXPECT_EQ(Column(lec, list), (std::vector<std::string>{"T05_PROVINCIAS", "T06_MUNICIPIOS", "T07_SIGLASVIA",
                                                         "T08_GENERAL", "T09_TIPOS"}));
}

TEST_F(BuiltFiles, DeclarantColumnsAreInTheirFixedOrder) {
  EXPECT_EQ(Columns(mod, "T01_DECLARANTES"),
            (std::vector<std::string>{"T01_CSCO", "T01_DNI", "T01_NOMBRE", "T01_VIA", "T01_DOMICILIO",
                                      "T01_NUMERO", "T01_LETRA", "T01_ESCALERA", "T01_PISO", "T01_MANO",
                                      "T01_CODPROV", "T01_CODPOS", "T01_CODMUN", "T01_NOMMUN", "T01_TELEFONO",
                                      "T01_NUM430", "T01_NUM480"}));
}

TEST_F(BuiltFiles, Model480ColumnsFollowTheBoxesOfTheForm) {
  // There is one class per row of the form. OTR appears twice, at j=10 and j=16, so the class
  // names alone are not unique; the box number is what tells the two columns apart.
  const char* classes[23] = {"VIDA", "ACC", "ENF", "TERR", "FERR", "AER", "MAR", "MER",
                             "INC",  "AGR", "OTR", "OBL",  "VOL",  "RCA", "RCM", "NUC",
                             "OTR",  "CRE", "CAU", "PPE",  "DJU",  "ASI", "DEC"};
  // The number is padded to two digits, so box(4, "TERR") gives "T04_04_TERR".
  auto box = [](int n, const char* suffix) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "T04_%02d_%s", n, suffix);
    return std::string(buf);
  };
  std::vector<std::string> expected{"T04_CSDE"};
  // The list holds every class's first box, 1+3j, and then every class's second box, 2+3j. For
  // example, j=0 gives 01 and 02, and j=22 gives 67 and 68. Box 3+3j never appears in the list.
  for (int j = 0; j < 23; ++j) expected.push_back(box(1 + 3 * j, classes[j]));
  for (int j = 0; j < 23; ++j) expected.push_back(box(2 + 3 * j, classes[j]));
  // The closing boxes are compared in the order given here, not in numeric order: 73 comes before
  // 74, and 80 comes after 78.
  for (const char* c : {"T04_70_TOT", "T04_73_BA1", "T04_76_BA2", "T04_79_BA3", "T04_74_TI1", "T04_77_TI2",
                        "T04_75_CU1", "T04_78_CU2", "T04_80_CU3", "T04_81_RES"})
    expected.push_back(c);
  // One key plus 23 plus 23 plus 10 closing boxes gives 57.
  ASSERT_EQ(expected.size(), 57u);
  EXPECT_EQ(Columns(mod, "T04_480DECLA"), expected);
}

TEST_F(BuiltFiles, EveryColumnRefusesNullAndHasADefault) {
  for (Database* db : {&mod, &lec}) {
    for (const std::string& table :
         Column(*db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
      auto rs =
          db->openRecordset("SELECT name, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table});
      for (; !rs.eof(); rs.moveNext()) {
        std::string name = rs.field("name").toString();
        // T03_CSDE and T04_CSDE count as keys whatever pk says, so they are exempt from the
        // default check. T01_CSCO and T02_CSDE are the keys the engine assigns, so they are exempt
        // from the not-null check instead.
        bool key = rs.field("pk").toLong() > 0 || name == "T03_CSDE" || name == "T04_CSDE";
        bool autoKey = name == "T01_CSCO" || name == "T02_CSDE";
        if (!autoKey) {
          EXPECT_EQ(rs.field("notnull").toLong(), 1) << table << "." << name;
        }
        if (!key) {
          EXPECT_FALSE(rs.field("dflt_value").isNull()) << table << "." << name;
        }
      }
    }
  }
}

struct BlankRowCase {
  const char* table;
  const char* insert;
};

class BlankRow : public BuiltFiles, public ::testing::WithParamInterface<BlankRowCase> {};

TEST_P(BlankRow, ReadsBackWithoutANull) {
  // The insert gives only what has no default, so every other column has to come from its default.
  mod.execute(GetParam().insert);
  auto rs = mod.openRecordset(std::string("SELECT * FROM ") + GetParam().table);
  ASSERT_FALSE(rs.eof());
  for (int i = 0; i < rs.fieldCount(); ++i) {
    Variant v = rs.field(i);
    EXPECT_FALSE(v.isNull()) << GetParam().table << " column " << i;
    // Only text columns must read back as an empty string; numeric columns only have to be
    // non-null.
    if (v.type() == automation::VarType::String) {
      EXPECT_EQ(v.toString(), "");
    }
  }
}

// T03 and T04 have to be given their CSDE key, since that column has no default to fill it.
INSTANTIATE_TEST_SUITE_P(
    Defaults, BlankRow,
    ::testing::Values(BlankRowCase{"T01_DECLARANTES", "INSERT INTO T01_DECLARANTES DEFAULT VALUES"},
                      BlankRowCase{"T02_COMUNDECLA", "INSERT INTO T02_COMUNDECLA DEFAULT VALUES"},
                      BlankRowCase{"T03_430DECLA", "INSERT INTO T03_430DECLA (T03_CSDE) VALUES (1)"},
                      BlankRowCase{"T04_480DECLA", "INSERT INTO T04_480DECLA (T04_CSDE) VALUES (1)"}),
    [](const auto& i) { return std::string(i.param.table); });

TEST_F(BuiltFiles, TaxNumbersAndStreetCodesCompareIgnoringCase) {
  // The values are stored in lower case and looked up in upper case, so finding exactly one row
  // shows the column compares without case. The T07 lookup does the same on the reference file,
  // the other way round.
  mod.execute("INSERT INTO T01_DECLARANTES (T01_DNI, T01_VIA) VALUES (?, ?)", {"b12345674", "cl"});
  EXPECT_EQ(Column(mod, "SELECT T01_CSCO FROM T01_DECLARANTES WHERE T01_DNI = ?", {"B12345674"}).size(), 1u);
  EXPECT_EQ(Column(mod, "SELECT T01_CSCO FROM T01_DECLARANTES WHERE T01_VIA = ?", {"CL"}).size(), 1u);
  EXPECT_EQ(Column(lec, "SELECT T07_CAS FROM T07_SIGLASVIA WHERE T07_CODIGO = ?", {"cl"}),
            (std::vector<std::string>{"Calle"}));
}

TEST_F(BuiltFiles, SettingsHaveTheirOneRow) {
  auto rs = mod.openRecordset("SELECT T00_ActOnline, T00_Idioma FROM T00_GENERAL");
  ASSERT_FALSE(rs.eof());
  // The settings table holds exactly one row, and every other table of mod starts empty.
  EXPECT_EQ(rs.field("T00_ActOnline").toLong(), -1);
  EXPECT_EQ(rs.field("T00_Idioma").toString(), "C");
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  for (const char* table : {"T01_DECLARANTES", "T02_COMUNDECLA", "T03_430DECLA", "T04_480DECLA"})
    EXPECT_EQ(Column(mod, std::string("SELECT count(*) FROM ") + table), (std::vector<std::string>{"0"}))
        << table;
}

TEST_F(BuiltFiles, ProvincesAreTheFiftyTwoCodesWithArbeliaAsTwenty) {
  auto rs = lec.openRecordset(
      "SELECT T05_PRO_ID, T05_PRO_CAS, T05_PRO_EUS FROM T05_PROVINCIAS ORDER BY T05_PRO_ID");
  // The counter is checked on each row, so ids must run 1 through 52 with no gap, and the loop
  // ends at 53.
  int32_t expected = 1;
  for (; !rs.eof(); rs.moveNext(), ++expected) {
    EXPECT_EQ(rs.field(0).toLong(), expected);
    EXPECT_FALSE(rs.field(1).toString().empty());
    EXPECT_FALSE(rs.field(2).toString().empty());
  }
  EXPECT_EQ(expected, 53);
  struct Name {
    int32_t id;
    const char* cas;
    const char* eus;
  };
  // This is a sample of rows checking both the Castilian and the Basque name; province 20 carries
  // the same name in both.
  for (const Name& n :
       {Name{20, "Arbelia", "Arbelia"}, Name{1, "Álava", "Araba"}, Name{5, "Ávila", "Avila"},
        Name{28, "Madrid", "Madril"}, Name{31, "Navarra", "Nafarroa"}, Name{48, "Vizcaya", "Bizkaia"}}) {
    auto p =
        lec.openRecordset("SELECT T05_PRO_CAS, T05_PRO_EUS FROM T05_PROVINCIAS WHERE T05_PRO_ID = ?", {n.id});
    ASSERT_FALSE(p.eof()) << n.id;
    EXPECT_EQ(p.field(0).toString(), n.cas);
    EXPECT_EQ(p.field(1).toString(), n.eus);
  }
  // No real province 20 slipped in under either name.
  EXPECT_TRUE(Column(lec, "SELECT T05_PRO_ID FROM T05_PROVINCIAS WHERE T05_PRO_CAS = ? OR T05_PRO_EUS = ?",
                     {"Guipúzcoa", "Gipuzkoa"})
                  .empty());
}

TEST_F(BuiltFiles, MunicipalitiesOfTheHomeProvinceHaveThreeDigitCodes) {
  // Codes must stay within 1 to 999, no name may appear twice, and the row count must fall between
  // 20 and 40.
  auto rs = lec.openRecordset("SELECT T06_CODMUN, T06_NOMMUN FROM T06_MUNICIPIOS");
  std::set<std::string> names;
  int rows = 0;
  for (; !rs.eof(); rs.moveNext(), ++rows) {
    int32_t code = rs.field(0).toLong();
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 999);
    std::string name = rs.field(1).toString();
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
  }
  EXPECT_GE(rows, 20);
  EXPECT_LE(rows, 40);
}

TEST_F(BuiltFiles, StreetTypesCarryBothNames) {
  struct Via {
    const char* code;
    const char* cas;
    const char* eus;
  };
  // Each code must exist and carry both names; the loop that follows checks that every code in the
  // table is two characters long.
  for (const Via& v :
       {Via{"CL", "Calle", "Kalea"}, Via{"AV", "Avenida", "Etorbidea"}, Via{"PZ", "Plaza", "Plaza"},
        Via{"PS", "Paseo", "Pasealekua"}, Via{"CR", "Carretera", "Errepidea"}, Via{"BO", "Barrio", "Auzoa"},
        Via{"TR", "Travesía", "Zeharkalea"}}) {
    auto rs = lec.openRecordset("SELECT T07_CAS, T07_EUS FROM T07_SIGLASVIA WHERE T07_CODIGO = ?", {v.code});
    ASSERT_FALSE(rs.eof()) << v.code;
    EXPECT_EQ(rs.field(0).toString(), v.cas);
    EXPECT_EQ(rs.field(1).toString(), v.eus);
  }
  for (const std::string& code : Column(lec, "SELECT T07_CODIGO FROM T07_SIGLASVIA"))
    EXPECT_EQ(code.size(), 2u);
}

TEST_F(BuiltFiles, RatesAreTheThreeChanges) {
  auto rs =
      lec.openRecordset("SELECT T09_EJERCICIO, T09_PERIODO, T09_TIPO FROM T09_TIPOS ORDER BY T09_EJERCICIO");
  struct Rate {
    int32_t year, period;
    double rate;
  };
  // The rows come in year order and there must be exactly three. 4.0, 6.0 and 8.0 are exact in
  // binary floating point, so comparing the doubles for equality is sound.
  for (const Rate& r : {Rate{1997, 1, 4.0}, Rate{1998, 1, 6.0}, Rate{2021, 1, 8.0}}) {
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toLong(), r.year);
    EXPECT_EQ(rs.field(1).toLong(), r.period);
    EXPECT_EQ(rs.field(2).toDouble(), r.rate);
    rs.moveNext();
  }
  EXPECT_TRUE(rs.eof());
}

TEST_F(BuiltFiles, ReferenceSettingsHaveTheirOneRow) {
  auto rs = lec.openRecordset("SELECT * FROM T08_GENERAL");
  ASSERT_FALSE(rs.eof());
  // Years 2002 to 2027 and periods 1 to 13 are the stored bounds; the backup field must read as an
  // empty string, not as null.
  EXPECT_EQ(rs.field("T08_EJERMIN").toLong(), 2002);
  EXPECT_EQ(rs.field("T08_EJERMAX").toLong(), 2027);
  EXPECT_EQ(rs.field("T08_PERMIN").toLong(), 1);
  EXPECT_EQ(rs.field("T08_PERMAX").toLong(), 13);
  EXPECT_EQ(rs.field("T08_URLAct").toString(), "https://update.example.org/zelvar/version");
  EXPECT_EQ(rs.field("T08_BACKUP_TVC").toString(), "");
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
}

}  // namespace
