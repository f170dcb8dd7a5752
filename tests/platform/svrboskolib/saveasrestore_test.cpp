// Backup and restore of the user database through the library, created by
// name and driven as the client drives it: the ten properties, one member,
// the library's choosers and boxes answered by the scripted responder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/object.h"
#include "bibliotecacopiada.h"
#include "dao/dao.h"
#include "forms/dialogs.h"
#include "qtprint.h"
#include "support/cerrojos.h"
#include "support/discos.h"
#include "support/limites.h"
#include "support/lockwaits.h"
#include "support/temporales.h"
#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;
using automation::Variant;
using automation::VarType;
using dao::Database;

const char* const kFiltro = "archivos mdb (*.mdb;*.mdb)|*.mdb;mdb";

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Leer(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Escribir(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

void AnadirDeclarante(const std::string& db, const std::string& dni) {
  Database d(db, Database::Mode::ReadWrite);
  d.execute("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES (?1, ?2)", {dni, "Nombre " + dni});
}

// The tax numbers of the declarants, oldest first.
std::vector<std::string> Declarantes(const std::string& db) {
  Database d(db, Database::Mode::ReadOnly);
  std::vector<std::string> dnis;
  for (dao::Recordset rs = d.openRecordset("SELECT T01_DNI FROM T01_DECLARANTES ORDER BY T01_CSCO");
       !rs.eof(); rs.moveNext())
    dnis.push_back(rs.field(0).toString());
  return dnis;
}

std::set<std::string> Archivos(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename());
  return names;
}

// Fresh tables and a folder standing for the program folder, whose backups/
// does not exist yet.
class CopiaSeguridad : public testing::Test {
 protected:
  std::string carpetaCopias() const { return programa_.file("backups"); }
  std::string copia() const { return carpetaCopias() + "/ZelvMod_bak.mdb"; }
  std::string mod() const { return tablas_.mod(); }

  // A fresh object with the ten properties set in the client's order: the
  // backup's, or the restore's with file names and folders swapped.
  automation::ObjectPtr nuevo(bool restaurar, int16_t idioma = 0) const {
    automation::ObjectPtr o = automation::CreateObject("SvrBoskoLib.cSaveAsRestore");
    const std::string tablas = tablas_.folder() + "/";
    const std::string copias = carpetaCopias() + "/";
    o->put("ArchivoOrigen", restaurar ? "ZelvMod_bak.mdb" : "ZelvMod.mdb");
    o->put("ArchivoDestino", restaurar ? "ZelvMod.mdb" : "ZelvMod_bak.mdb");
    o->put("RutaDestino", restaurar ? tablas : copias);
    o->put("RutaOrigen", restaurar ? copias : tablas);
    o->put("Filtro", kFiltro);
    o->put("Idioma", idioma);
    o->put("Parent", int32_t{0x00010203});
    o->put("BDLectura", tablas_.lec());
    o->put("BDTabla", "T08_GENERAL");
    o->put("BDCampo", "T08_BACKUP_TVC");
    return o;
  }

  static bool llamar(const automation::ObjectPtr& o, const char* miembro) {
    const Variant r = o->call(miembro);
    EXPECT_EQ(r.type(), VarType::Boolean) << miembro;
    return r.toBool();
  }

  bool backup(const std::string& elegido, int16_t idioma = 0) {
    respuestas_.queueFile(Q(elegido));
    return llamar(nuevo(false, idioma), "CrearBackup");
  }

  // `respuesta` answers the confirmation; 0 leaves it to the default button.
  bool restaurar(const std::string& elegido, int respuesta = forms::vbYes, int16_t idioma = 0) {
    respuestas_.queueFile(Q(elegido));
    respuestas_.answerWith([respuesta](const forms::MsgBoxCall& c) {
      const bool pregunta = (c.flags & 0x7) == forms::vbYesNo;
      return pregunta && respuesta != 0 ? respuesta : forms::MsgBoxDefaultResult(c.flags);
    });
    return llamar(nuevo(true, idioma), "CrearRestore");
  }

  testsupport::Tablas tablas_;
  testsupport::TempDir programa_;
  forms::ScriptedResponder respuestas_;
};

TEST_F(CopiaSeguridad, RestoreBringsBackTheDeclarantsOfTheBackup) {
  AnadirDeclarante(mod(), "11111111H");
  AnadirDeclarante(mod(), "22222222J");
  const std::vector<std::string> respaldados = Declarantes(mod());

  ASSERT_TRUE(backup(copia()));
  ASSERT_EQ(respuestas_.fileRequests().size(), 1);
  const forms::FileRequest guardar = respuestas_.fileRequests()[0];
  EXPECT_EQ(guardar.kind, forms::FileRequest::Save);
  EXPECT_EQ(guardar.title, QStringLiteral("Crear copia de seguridad"));
  EXPECT_EQ(guardar.fileName, QStringLiteral("ZelvMod_bak.mdb"));
  EXPECT_EQ(guardar.folder, Q(carpetaCopias()));
  EXPECT_EQ(guardar.filter, QString::fromLatin1(kFiltro));
  ASSERT_EQ(respuestas_.boxes().size(), 1);
  EXPECT_EQ(respuestas_.boxes()[0].flags, forms::vbInformation);
  EXPECT_TRUE(respuestas_.boxes()[0].text.contains(Q(copia())));
  EXPECT_EQ(Declarantes(copia()), respaldados);

  AnadirDeclarante(mod(), "33333333P");
  ASSERT_TRUE(restaurar(copia()));
  EXPECT_EQ(Declarantes(mod()), respaldados);

  ASSERT_EQ(respuestas_.fileRequests().size(), 2);
  const forms::FileRequest abrir = respuestas_.fileRequests()[1];
  EXPECT_EQ(abrir.kind, forms::FileRequest::Open);
  EXPECT_EQ(abrir.title, QStringLiteral("Restaurar copia de seguridad"));
  EXPECT_EQ(abrir.fileName, QStringLiteral("ZelvMod_bak.mdb"));
  EXPECT_EQ(abrir.folder, Q(carpetaCopias()));
  EXPECT_EQ(abrir.filter, QString::fromLatin1(kFiltro));
  ASSERT_EQ(respuestas_.boxes().size(), 3);
  const forms::MsgBoxCall confirmar = respuestas_.boxes()[1];
  EXPECT_EQ(confirmar.flags, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2);
  EXPECT_TRUE(confirmar.text.contains(Q(copia())));
  EXPECT_EQ(respuestas_.boxes()[2].flags, forms::vbInformation);

  // The restored file is a working user database in rollback-journal mode,
  // and no temporary file is left behind.
  AnadirDeclarante(mod(), "44444444A");
  Database d(mod(), Database::Mode::ReadOnly);
  EXPECT_EQ(d.openRecordset("PRAGMA journal_mode").field(0).toString(), "delete");
  EXPECT_EQ(Archivos(tablas_.folder()), (std::set<std::string>{"ZelvLec.mdb", "ZelvMod.mdb"}));
  EXPECT_EQ(Archivos(carpetaCopias()), std::set<std::string>{"ZelvMod_bak.mdb"});
}

TEST_F(CopiaSeguridad, ANewBackupReplacesTheOlderOne) {
  AnadirDeclarante(mod(), "11111111H");
  ASSERT_TRUE(backup(copia()));
  AnadirDeclarante(mod(), "22222222J");
  ASSERT_TRUE(backup(copia()));
  EXPECT_EQ(Declarantes(copia()), Declarantes(mod()));
  EXPECT_EQ(Archivos(carpetaCopias()), std::set<std::string>{"ZelvMod_bak.mdb"});
}

// Another connection in the middle of a transaction: the copy holds what was
// committed, nothing half-written, and is itself a sound user database.
TEST_F(CopiaSeguridad, BackupOfAFileInUseIsConsistent) {
  AnadirDeclarante(mod(), "11111111H");
  const std::vector<std::string> confirmados = Declarantes(mod());
  for (const bool escribiendo : {false, true}) {
    SCOPED_TRACE(escribiendo ? "write transaction" : "read transaction");
    Database otra(mod(), Database::Mode::ReadWrite);
    if (escribiendo) {
      otra.begin();
      otra.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('99999999R')");
    } else {
      otra.execute("BEGIN");
      EXPECT_FALSE(otra.openRecordset("SELECT count(*) FROM T01_DECLARANTES").eof());
    }
    ASSERT_TRUE(backup(copia()));
    EXPECT_EQ(Declarantes(copia()), confirmados);
    otra.rollback();
    ASSERT_TRUE(restaurar(copia()));
    EXPECT_EQ(Declarantes(mod()), confirmados);
  }
}

struct CasoBackupFallido {
  const char* nombre;
  // Spoils the source (tables folder, user database) after a good backup.
  void (*estropear)(const testsupport::Tablas& tablas);
  const char* motivo;
};

const CasoBackupFallido kBackupsFallidos[] = {
    {"FuenteAusente", [](const testsupport::Tablas& t) { fs::remove(t.mod()); }, "No se puede abrir"},
    {"FuenteNoEsBaseDeDatos", [](const testsupport::Tablas& t) { Escribir(t.mod(), std::string(8192, 'x')); },
     "no es una base de datos"},
    {"FuenteEsOtraBaseDeDatos",
     [](const testsupport::Tablas& t) {
       fs::copy_file(t.lec(), t.mod(), fs::copy_options::overwrite_existing);
     },
     "le falta la tabla T00_GENERAL"},
};

class BackupFallido : public CopiaSeguridad, public testing::WithParamInterface<CasoBackupFallido> {};

TEST_P(BackupFallido, LeavesTheOlderBackupWholeAndSaysWhy) {
  AnadirDeclarante(mod(), "11111111H");
  ASSERT_TRUE(backup(copia()));
  const std::string anterior = Leer(copia());
  GetParam().estropear(tablas_);

  EXPECT_FALSE(backup(copia()));
  EXPECT_EQ(Leer(copia()), anterior);
  EXPECT_EQ(Archivos(carpetaCopias()), std::set<std::string>{"ZelvMod_bak.mdb"});
  ASSERT_EQ(respuestas_.boxes().size(), 2);
  const forms::MsgBoxCall& aviso = respuestas_.boxes()[1];
  EXPECT_EQ(aviso.flags, forms::vbCritical);
  EXPECT_TRUE(aviso.text.startsWith(QStringLiteral("No se ha podido crear la copia de seguridad.")))
      << aviso.text;
  EXPECT_TRUE(aviso.text.contains(QString::fromUtf8(GetParam().motivo))) << aviso.text;
}

INSTANTIATE_TEST_SUITE_P(Tabla, BackupFallido, testing::ValuesIn(kBackupsFallidos),
                         [](const testing::TestParamInfo<CasoBackupFallido>& i) { return i.param.nombre; });

TEST_F(CopiaSeguridad, BackupOverTheDatabaseItselfIsRefused) {
  AnadirDeclarante(mod(), "11111111H");
  const std::string antes = Leer(mod());
  EXPECT_FALSE(backup(mod()));
  EXPECT_EQ(Leer(mod()), antes);
  EXPECT_EQ(Archivos(tablas_.folder()), (std::set<std::string>{"ZelvLec.mdb", "ZelvMod.mdb"}));
  ASSERT_EQ(respuestas_.boxes().size(), 1);
  EXPECT_EQ(respuestas_.boxes()[0].flags, forms::vbCritical);
  EXPECT_TRUE(respuestas_.boxes()[0].text.contains(QStringLiteral("propia base de datos")));
}

struct CasoRestoreRechazado {
  const char* nombre;
  // Makes the chosen file from a good backup `copia` (or leaves it missing).
  void (*preparar)(const std::string& elegido, const std::string& copia, const std::string& lec);
  const char* motivo;
};

void Recortar(const std::string& elegido, const std::string& copia, size_t bytes) {
  const std::string entera = Leer(copia);
  ASSERT_GT(entera.size(), bytes);
  Escribir(elegido, entera.substr(0, bytes));
}

// Writes `bytes` over the file from `offset` on, keeping its length.
void Sobrescribir(const std::string& path, std::streamoff offset, const std::string& bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f << bytes;
}

// Spoils the first page of the declarants' table; the schema stays readable.
void EstropearDeclarantes(const std::string& elegido, const std::string& copia) {
  fs::copy_file(copia, elegido);
  int64_t pagina = 0;
  int64_t tamano = 0;
  {
    Database d(elegido, Database::Mode::ReadOnly);
    pagina = d.openRecordset("SELECT rootpage FROM sqlite_master WHERE name = 'T01_DECLARANTES'")
                 .field(0)
                 .toLong();
    tamano = d.openRecordset("PRAGMA page_size").field(0).toLong();
  }
  ASSERT_GT(pagina, 1);
  Sobrescribir(elegido, (pagina - 1) * tamano, std::string(64, 'Z'));
}

void Alterar(const std::string& elegido, const std::string& copia, std::initializer_list<std::string> sql) {
  fs::copy_file(copia, elegido);
  Database d(elegido, Database::Mode::ReadWrite);
  for (const std::string& s : sql) d.execute(s);
}

// The table `tabla` made anew with one column more, `definicion`, its rows
// copied with `valor` in it.
void AnadirColumna(const std::string& elegido, const std::string& copia, const std::string& tabla,
                   const std::string& definicion, const std::string& valor) {
  fs::copy_file(copia, elegido);
  Database d(elegido, Database::Mode::ReadWrite);
  std::string sql =
      d.openRecordset("SELECT sql FROM sqlite_master WHERE name = ?1", {tabla}).field(0).toString();
  ASSERT_NE(sql.rfind(')'), std::string::npos);
  sql.insert(sql.rfind(')'), ", " + definicion);
  sql.replace(sql.find(tabla), tabla.size(), tabla + "_NUEVA");
  d.execute(sql);
  d.execute("INSERT INTO " + tabla + "_NUEVA SELECT *, " + valor + " FROM " + tabla);
  d.execute("DROP TABLE " + tabla);
  d.execute("ALTER TABLE " + tabla + "_NUEVA RENAME TO " + tabla);
}

const CasoRestoreRechazado kRestoresRechazados[] = {
    {"NoEsBaseDeDatos",
     [](const std::string& e, const std::string&, const std::string&) {
       Escribir(e, "Esto no es una copia de seguridad\r\n");
     },
     "no es una base de datos"},
    {"ArchivoVacio", [](const std::string& e, const std::string&, const std::string&) { Escribir(e, ""); },
     "le falta la tabla T00_GENERAL"},
    {"OtraBaseDeDatos",
     [](const std::string& e, const std::string&, const std::string& lec) { fs::copy_file(lec, e); },
     "le falta la tabla T00_GENERAL"},
    {"CopiaCortadaPorLaMitad",
     [](const std::string& e, const std::string& c, const std::string&) {
       Recortar(e, c, Leer(c).size() / 2 + 100);
     },
     "está dañado"},
    {"CopiaCortadaEnUnaPagina",
     [](const std::string& e, const std::string& c, const std::string&) { Recortar(e, c, 4096); },
     "está dañado"},
    {"TablaDeDeclarantesEstropeada",
     [](const std::string& e, const std::string& c, const std::string&) { EstropearDeclarantes(e, c); },
     "está dañado"},
    {"SinTablaDeModelo480",
     [](const std::string& e, const std::string& c, const std::string&) {
       Alterar(e, c, {"DROP TABLE T04_480DECLA"});
     },
     "le falta la tabla T04_480DECLA"},
    {"SinClaveDeModelo430",
     [](const std::string& e, const std::string& c, const std::string&) {
       Alterar(e, c, {"ALTER TABLE T03_430DECLA RENAME COLUMN T03_CSDE TO T03_CLAVE"});
     },
     "le falta la columna T03_430DECLA.T03_CSDE"},
    // An older or foreign file whose declarants have no counts of returns.
    {"SinContadoresDeDeclarante",
     [](const std::string& e, const std::string& c, const std::string&) {
       Alterar(e, c,
               {"ALTER TABLE T01_DECLARANTES DROP COLUMN T01_NUM480",
                "ALTER TABLE T01_DECLARANTES DROP COLUMN T01_NUM430"});
     },
     "le falta la columna T01_DECLARANTES.T01_NUM430"},
    {"ArchivoAusente", [](const std::string&, const std::string&, const std::string&) {},
     "No se puede abrir"},
    // A column the program does not know that needs a value: no return of
    // model 430 could be saved into the file.
    {"ColumnaDesconocidaQueExigeUnValor",
     [](const std::string& e, const std::string& c, const std::string&) {
       AnadirColumna(e, c, "T03_430DECLA", "T03_OTRA INTEGER NOT NULL", "1");
     },
     "tiene la columna T03_430DECLA.T03_OTRA, que el programa no conoce y que exige un valor"},
};

class RestoreRechazado : public CopiaSeguridad, public testing::WithParamInterface<CasoRestoreRechazado> {};

TEST_P(RestoreRechazado, KeepsTheCurrentDataAndSaysWhy) {
  AnadirDeclarante(mod(), "11111111H");
  ASSERT_TRUE(backup(copia()));
  AnadirDeclarante(mod(), "22222222J");
  const std::string elegido = carpetaCopias() + "/elegido.mdb";
  GetParam().preparar(elegido, copia(), tablas_.lec());
  const std::string antes = Leer(mod());
  const bool hayElegido = fs::exists(elegido);
  const std::string elegidoAntes = Leer(elegido);

  EXPECT_FALSE(restaurar(elegido));
  EXPECT_EQ(Leer(mod()), antes);
  EXPECT_EQ(fs::exists(elegido), hayElegido);
  EXPECT_EQ(Leer(elegido), elegidoAntes);
  EXPECT_EQ(Declarantes(mod()).size(), 2u);
  EXPECT_EQ(Archivos(tablas_.folder()), (std::set<std::string>{"ZelvLec.mdb", "ZelvMod.mdb"}));
  // Refused before anything is asked: the one box after the backup's says why.
  ASSERT_EQ(respuestas_.boxes().size(), 2);
  const forms::MsgBoxCall& aviso = respuestas_.boxes()[1];
  EXPECT_EQ(aviso.flags, forms::vbExclamation);
  EXPECT_TRUE(aviso.text.contains(QStringLiteral("Los datos actuales no se han modificado."))) << aviso.text;
  EXPECT_TRUE(aviso.text.contains(QString::fromUtf8(GetParam().motivo))) << aviso.text;
  EXPECT_TRUE(aviso.text.contains(Q(elegido))) << aviso.text;
}

INSTANTIATE_TEST_SUITE_P(Tabla, RestoreRechazado, testing::ValuesIn(kRestoresRechazados),
                         [](const testing::TestParamInfo<CasoRestoreRechazado>& i) {
                           return i.param.nombre;
                         });

// Every table and every column of the user database that the program ships
// is looked for: a backup without any one of them is refused by its name.
TEST_F(CopiaSeguridad, RestoreLooksForEveryTableAndColumn) {
  ASSERT_TRUE(backup(copia()));
  const std::string antes = Leer(mod());
  std::vector<std::pair<std::string, std::string>> columnas;
  {
    Database d(mod(), Database::Mode::ReadOnly);
    for (dao::Recordset rs =
             d.openRecordset("SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                             "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, c.cid");
         !rs.eof(); rs.moveNext())
      columnas.emplace_back(rs.field(0).toString(), rs.field(1).toString());
  }
  ASSERT_EQ(columnas.size(), 2u + 17u + 7u + 10u + 57u);
  const std::string elegido = carpetaCopias() + "/elegido.mdb";
  std::string tablaVista;
  for (const auto& [tabla, columna] : columnas) {
    // The table under another name, once per table; then each column.
    std::vector<std::pair<std::string, std::string>> cambios;
    if (tabla != tablaVista)
      cambios.emplace_back("ALTER TABLE " + tabla + " RENAME TO " + tabla + "_OTRA",
                           "le falta la tabla " + tabla);
    tablaVista = tabla;
    cambios.emplace_back("ALTER TABLE " + tabla + " RENAME COLUMN " + columna + " TO " + columna + "_OTRA",
                         "le falta la columna " + tabla + "." + columna);
    for (const auto& [sql, motivo] : cambios) {
      SCOPED_TRACE(sql);
      fs::remove(elegido);
      Alterar(elegido, copia(), {sql});
      const std::string elegidoAntes = Leer(elegido);
      EXPECT_FALSE(restaurar(elegido));
      EXPECT_TRUE(respuestas_.boxes().last().text.contains(Q(motivo))) << respuestas_.boxes().last().text;
      EXPECT_EQ(Leer(elegido), elegidoAntes);
      EXPECT_EQ(Leer(mod()), antes);
    }
  }
}

// A column the program does not know is restored with the rest while it
// takes NULL or has a default: the program's rows are stored without it.
TEST_F(CopiaSeguridad, AnUnknownColumnThatNeedsNoValueIsRestored) {
  AnadirDeclarante(mod(), "11111111H");
  ASSERT_TRUE(backup(copia()));
  const std::vector<std::string> respaldados = Declarantes(mod());
  const std::string elegido = carpetaCopias() + "/elegido.mdb";
  for (const char* definicion : {"T03_OTRA INTEGER NOT NULL DEFAULT 0", "T03_OTRA INTEGER"}) {
    SCOPED_TRACE(definicion);
    fs::remove(elegido);
    AnadirColumna(elegido, copia(), "T03_430DECLA", definicion, "1");
    AnadirDeclarante(mod(), "22222222J");
    EXPECT_TRUE(restaurar(elegido));
    EXPECT_EQ(Declarantes(mod()), respaldados);
    Database d(mod(), Database::Mode::ReadWrite);
    d.execute("INSERT INTO T03_430DECLA (T03_CSDE) VALUES (1)");
  }
}

TEST_F(CopiaSeguridad, ConfirmationAnsweredNoOrByItsDefaultKeepsTheCurrentData) {
  ASSERT_TRUE(backup(copia()));
  AnadirDeclarante(mod(), "11111111H");
  const std::string antes = Leer(mod());
  for (const int respuesta : {int{forms::vbNo}, 0}) {
    SCOPED_TRACE(respuesta == 0 ? "default button" : "No");
    const qsizetype cajas = respuestas_.boxes().size();
    EXPECT_FALSE(restaurar(copia(), respuesta));
    EXPECT_EQ(Leer(mod()), antes);
    // The question is the only box.
    ASSERT_EQ(respuestas_.boxes().size(), cajas + 1);
    EXPECT_EQ(forms::MsgBoxDefaultResult(respuestas_.boxes().last().flags), forms::vbNo);
  }
  EXPECT_EQ(Archivos(tablas_.folder()), (std::set<std::string>{"ZelvLec.mdb", "ZelvMod.mdb"}));
}

TEST_F(CopiaSeguridad, CancelInAChooserChangesNothing) {
  ASSERT_TRUE(backup(copia()));
  const std::string copiaAntes = Leer(copia());
  AnadirDeclarante(mod(), "11111111H");
  const std::string modAntes = Leer(mod());
  const qsizetype cajas = respuestas_.boxes().size();
  for (const bool restaurando : {false, true}) {
    SCOPED_TRACE(restaurando ? "restore" : "backup");
    EXPECT_FALSE(llamar(nuevo(restaurando), restaurando ? "CrearRestore" : "CrearBackup"));
  }
  EXPECT_EQ(respuestas_.fileRequests().size(), 3);
  EXPECT_EQ(respuestas_.boxes().size(), cajas);
  EXPECT_EQ(Leer(mod()), modAntes);
  EXPECT_EQ(Leer(copia()), copiaAntes);
  EXPECT_EQ(Archivos(carpetaCopias()), std::set<std::string>{"ZelvMod_bak.mdb"});
}

// A program that ended half-way through a write leaves its journal beside the
// user database. That journal belongs to the old file: played into the
// restored one it would spoil it. It is played back into the old file before
// the restored one takes its place.
TEST_F(CopiaSeguridad, RestoreOverAFileLeftByACrashGivesAWholeDatabase) {
  AnadirDeclarante(mod(), "11111111H");
  ASSERT_TRUE(backup(copia()));
  const std::vector<std::string> respaldados = Declarantes(mod());
  {
    // A copy of both files taken while a large write is under way stands for
    // what a crash leaves.
    testsupport::TempDir escena;
    const std::string otra = escena.file("ZelvMod.mdb");
    fs::copy_file(mod(), otra);
    Database d(otra, Database::Mode::ReadWrite);
    d.execute("PRAGMA cache_size = 1");
    d.begin();
    for (int i = 0; i < 200; ++i)
      d.execute("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES (?1, ?2)",
                {std::to_string(i), std::string(500, 'y')});
    ASSERT_TRUE(fs::exists(otra + "-journal"));
    fs::copy_file(otra, mod(), fs::copy_options::overwrite_existing);
    fs::copy_file(otra + "-journal", mod() + "-journal");
    d.rollback();
  }

  ASSERT_TRUE(restaurar(copia()));
  EXPECT_EQ(Declarantes(mod()), respaldados);
  Database d(mod(), Database::Mode::ReadOnly);
  EXPECT_EQ(d.openRecordset("PRAGMA integrity_check").field(0).toString(), "ok");
  EXPECT_EQ(Archivos(tablas_.folder()), (std::set<std::string>{"ZelvLec.mdb", "ZelvMod.mdb"}));
}

// Another program half-way through a write keeps the lock: the restore gives
// up rather than replace the file under it, and that program's write stands.
TEST_F(CopiaSeguridad, RestoreWhileAnotherProgramWritesIsRefused) {
  ASSERT_TRUE(backup(copia()));
  Database otra(mod(), Database::Mode::ReadWrite);
  otra.begin();
  otra.execute("INSERT INTO T01_DECLARANTES (T01_DNI) VALUES ('99999999R')");
  EXPECT_FALSE(restaurar(copia()));
  otra.commit();
  EXPECT_EQ(Declarantes(mod()), std::vector<std::string>{"99999999R"});
  EXPECT_EQ(Archivos(tablas_.folder()), (std::set<std::string>{"ZelvLec.mdb", "ZelvMod.mdb"}));
  ASSERT_FALSE(respuestas_.boxes().isEmpty());
  EXPECT_TRUE(respuestas_.boxes().last().text.contains(QStringLiteral("en uso")))
      << respuestas_.boxes().last().text;
}

TEST_F(CopiaSeguridad, TextsFollowIdioma) {
  const struct {
    int16_t idioma;
    const char* tituloCopia;
    const char* hecho;
    const char* tituloRestaurar;
    const char* rechazo;
  } casos[] = {
      {0, "Crear copia de seguridad", "La copia de seguridad se ha creado correctamente",
       "Restaurar copia de seguridad", "Los datos actuales no se han modificado."},
      {10000, "Segurtasun kopia sortu", "Segurtasun kopia behar bezala sortu da",
       "Segurtasun kopia leheneratu", "Uneko datuak ez dira aldatu."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    ASSERT_TRUE(backup(copia(), c.idioma));
    EXPECT_EQ(respuestas_.fileRequests().last().title, QString::fromUtf8(c.tituloCopia));
    EXPECT_EQ(respuestas_.boxes().last().title, QString::fromUtf8(c.tituloCopia));
    EXPECT_TRUE(respuestas_.boxes().last().text.startsWith(QString::fromUtf8(c.hecho)));

    EXPECT_FALSE(restaurar(tablas_.lec(), forms::vbYes, c.idioma));
    EXPECT_EQ(respuestas_.fileRequests().last().title, QString::fromUtf8(c.tituloRestaurar));
    EXPECT_EQ(respuestas_.boxes().last().title, QString::fromUtf8(c.tituloRestaurar));
    EXPECT_TRUE(respuestas_.boxes().last().text.contains(QString::fromUtf8(c.rechazo)));
  }
}

// Folders written with backslashes as separators name the same folder.
TEST_F(CopiaSeguridad, BackslashesInFoldersAreSeparators) {
  automation::ObjectPtr o = nuevo(false);
  o->put("RutaDestino", programa_.path() + "\\backups\\");
  respuestas_.queueFile(Q(copia()));
  ASSERT_TRUE(llamar(o, "CrearBackup"));
  EXPECT_EQ(respuestas_.fileRequests()[0].folder, Q(carpetaCopias()));
  EXPECT_TRUE(fs::is_regular_file(copia()));
}

TEST_F(CopiaSeguridad, PropertiesKeepWhatTheyAreGiven) {
  automation::ObjectPtr o = automation::CreateObject("svrboskolib.csaveasrestore");
  for (const char* nombre : {"ArchivoOrigen", "ArchivoDestino", "RutaDestino", "RutaOrigen", "Filtro",
                             "BDLectura", "BDTabla", "BDCampo"}) {
    SCOPED_TRACE(nombre);
    const std::string valor = std::string("valor de ") + nombre;
    o->put(nombre, valor);
    EXPECT_EQ(o->get(nombre), Variant(valor));
  }
  o->put("idioma", int32_t{10000});
  EXPECT_EQ(o->get("Idioma"), Variant(int16_t{10000}));
  o->put("PARENT", 123456.0);
  EXPECT_EQ(o->get("Parent"), Variant(int32_t{123456}));
  for (const auto& [nombre, valor] : {std::pair{"Idioma", 40000.0}, std::pair{"Parent", 3.0e9}}) {
    SCOPED_TRACE(nombre);
    try {
      o->put(nombre, valor);
      ADD_FAILURE() << "a value too large was accepted";
    } catch (const automation::Error& e) {
      EXPECT_EQ(e.number(), automation::err::Overflow);
    }
  }
}

// With every path left empty the library works beside itself: the program
// folder's Tablas/ and backups/ (made when missing).
TEST(CopiaSeguridadPorDefecto, EmptyPathsMeanTheProgramFolder) {
  testsupport::Tablas tablas;
  testsupport::BibliotecaCopiada biblioteca;
  const std::string tablasPrograma = biblioteca.file("Tablas");
  const std::string copias = biblioteca.file("backups");
  fs::create_directory(tablasPrograma);
  fs::copy_file(tablas.mod(), tablasPrograma + "/ZelvMod.mdb");
  AnadirDeclarante(tablasPrograma + "/ZelvMod.mdb", "11111111H");
  const std::vector<std::string> respaldados = Declarantes(tablasPrograma + "/ZelvMod.mdb");

  forms::ScriptedResponder respuestas;
  respuestas.queueFile(Q(copias + "/ZelvMod_bak.mdb"));
  ASSERT_TRUE(biblioteca.crear("cSaveAsRestore")->call("CrearBackup").toBool());
  EXPECT_EQ(respuestas.fileRequests()[0].folder, Q(copias));
  EXPECT_EQ(respuestas.fileRequests()[0].fileName, QStringLiteral("ZelvMod_bak.mdb"));
  EXPECT_EQ(Declarantes(copias + "/ZelvMod_bak.mdb"), respaldados);

  AnadirDeclarante(tablasPrograma + "/ZelvMod.mdb", "22222222J");
  respuestas.queueFile(Q(copias + "/ZelvMod_bak.mdb"));
  respuestas.queueAnswer(forms::vbYes);
  ASSERT_TRUE(biblioteca.crear("cSaveAsRestore")->call("CrearRestore").toBool());
  EXPECT_EQ(respuestas.fileRequests()[1].folder, Q(copias));
  EXPECT_EQ(Declarantes(tablasPrograma + "/ZelvMod.mdb"), respaldados);
}

// The copies a backup or a restore killed midway left in the folder it
// writes into are removed by the next one; a copy another copy of the
// program is writing there now, and the user's files, are left alone.
TEST_F(CopiaSeguridad, ACopyRemovesTheCopiesKilledCopiesLeftInItsFolder) {
  ASSERT_TRUE(backup(copia()));
  for (const bool restaurando : {false, true}) {
    SCOPED_TRACE(restaurando ? "restore" : "backup");
    const std::string carpeta = restaurando ? tablas_.folder() : carpetaCopias();
    const std::string destino = restaurando ? mod() : copia();
    testsupport::EscritorDeTemporal muerto(destino + ".AbCdEf", forms::kDatabaseCopyTemporary);
    testsupport::EscritorDeTemporal vivo(destino + ".GhIjKl", forms::kDatabaseCopyTemporary);
    ASSERT_TRUE(muerto.valido() && vivo.valido());
    if (!testsupport::GuardaMarcas(destino + ".AbCdEf"))
      GTEST_SKIP() << "this disk keeps no extended attributes";
    muerto.Matar();
    Escribir(destino + ".AbCdEf-journal", "");
    Escribir(carpeta + "/ZelvMod.backup", "");
    std::set<std::string> quedan = Archivos(carpeta);
    quedan.erase(fs::path(destino + ".AbCdEf").filename());
    quedan.erase(fs::path(destino + ".AbCdEf-journal").filename());

    EXPECT_TRUE(restaurando ? restaurar(copia()) : backup(copia()));
    EXPECT_EQ(Archivos(carpeta), quedan);
    vivo.Matar();
  }
}

// A backup or a restore killed while it waits for another program to let go
// of the file it replaces, its copy whole: the copy it leaves is still
// marked as a temporary, and the next copy into the folder removes it; the
// file that copy puts in place keeps no mark.
TEST_F(CopiaSeguridad, ACopyKilledBeforeItsRenameLeavesATemporaryTheNextOneRemoves) {
  ASSERT_TRUE(backup(copia()));
  if (!testsupport::CarpetaGuardaMarcas(carpetaCopias()) ||
      !testsupport::CarpetaGuardaMarcas(tablas_.folder()))
    GTEST_SKIP() << "this disk keeps no extended attributes";
  for (const bool restaurando : {false, true}) {
    SCOPED_TRACE(restaurando ? "restore" : "backup");
    const std::string carpeta = restaurando ? tablas_.folder() : carpetaCopias();
    const std::string destino = restaurando ? mod() : copia();
    const std::set<std::string> antes = Archivos(carpeta);
    {
      const testsupport::EscrituraAjena ajena(destino);
      ASSERT_TRUE(ajena.valida());
      const testsupport::FinDelEscritor fin = testsupport::EscribirEnOtroProceso([&] {
        const testsupport::LockWaitWatch matar([] { ::raise(SIGKILL); });
        (void)(restaurando ? restaurar(copia()) : backup(copia()));
      });
      ASSERT_EQ(fin, testsupport::FinDelEscritor::Matado);
    }
    std::set<std::string> dejados = Archivos(carpeta);
    for (const std::string& a : antes) dejados.erase(a);
    ASSERT_EQ(dejados.size(), 1u);
    const std::string dejado = *dejados.begin();
    EXPECT_EQ(dejado.rfind(fs::path(destino).filename().string() + ".", 0), 0u) << dejado;
    EXPECT_TRUE(testsupport::Marcado(carpeta + "/" + dejado)) << dejado;

    EXPECT_TRUE(restaurando ? restaurar(copia()) : backup(copia()));
    EXPECT_EQ(Archivos(carpeta), antes);
    EXPECT_FALSE(testsupport::Marcado(destino));
  }
}

// A backup killed once its copy is in place, before it took the mark away:
// the backup stays whole under the name the user chose, though that name
// looks like a temporary's, through the next copy into the folder.
TEST_F(CopiaSeguridad, ABackupKilledOnceInPlaceStaysWhateverItsName) {
  AnadirDeclarante(mod(), "11111111H");
  ASSERT_TRUE(backup(copia()));
  if (!testsupport::CarpetaGuardaMarcas(carpetaCopias()))
    GTEST_SKIP() << "this disk keeps no extended attributes";
  const std::string sabado = carpetaCopias() + "/ZelvMod.sabado";
  const testsupport::FinDelEscritor fin =
      testsupport::EscribirEnOtroProceso([&] { backup(sabado); }, testsupport::Paso::QuitarMarca);
  if (fin == testsupport::FinDelEscritor::SinFiltro) GTEST_SKIP() << fin;
  ASSERT_EQ(fin, testsupport::FinDelEscritor::Matado);
  ASSERT_TRUE(testsupport::Marcado(sabado));

  EXPECT_TRUE(backup(copia()));
  ASSERT_TRUE(fs::is_regular_file(sabado));
  EXPECT_EQ(Declarantes(sabado), Declarantes(mod()));
}

// A read transaction the program holds on another database of the folder a
// copy writes into (the reference database beside the user database) keeps
// its lock through the copy: another program still cannot write that database.
// So does one whose name looks like a temporary's, which only its lack of the
// mark tells apart.
TEST_F(CopiaSeguridad, ACopyKeepsTheLocksOfTheOtherDatabasesOfItsFolder) {
  ASSERT_TRUE(backup(copia()));
  for (const bool restaurando : {false, true}) {
    for (const char* nombre : {"Otra.mdb", "Otra.mdb.AbCdEf"}) {
      SCOPED_TRACE(std::string(restaurando ? "restore, " : "backup, ") + nombre);
      const std::string otra = (restaurando ? tablas_.folder() : carpetaCopias()) + "/" + nombre;
      const testsupport::LecturaAbierta lectura(otra);
      ASSERT_TRUE(lectura.valida());
      ASSERT_EQ(testsupport::TomarCerrojoDeEscritura(otra), testsupport::CerrojoDeEscritura::Ocupado);

      EXPECT_TRUE(restaurando ? restaurar(copia()) : backup(copia()));
      EXPECT_EQ(testsupport::TomarCerrojoDeEscritura(otra), testsupport::CerrojoDeEscritura::Ocupado);
    }
  }
}

// What a copy that cannot be written says, in each language: the system's
// reason in the library's words, naming the file that could not be written
// (the backup, or the user database a restore replaces), never the engine's
// or the system's English text.
struct CopiaNoEscrita {
  bool restaurar;
  const char* castellano;
  const char* euskera;
};

// The box of a copy that failed, for `idioma`, with the file it names.
QString AvisoEsperado(const CopiaNoEscrita& c, int16_t idioma, const std::string& fichero) {
  const char* inicio = c.restaurar
                           ? (idioma == 0 ? "No se ha podido restaurar la copia de seguridad. Los datos "
                                            "actuales no se han modificado.\nNo se puede escribir el "
                                            "archivo %1: "
                                          : "Ezin izan da segurtasun kopia leheneratu. Uneko datuak ez "
                                            "dira aldatu.\nEzin da %1 fitxategia idatzi: ")
                           : (idioma == 0 ? "No se ha podido crear la copia de seguridad.\nNo se puede "
                                            "escribir el archivo %1: "
                                          : "Ezin izan da segurtasun kopia sortu.\nEzin da %1 "
                                            "fitxategia idatzi: ");
  return QString::fromUtf8(inicio).arg(Q(fichero)) +
         QString::fromUtf8(idioma == 0 ? c.castellano : c.euskera);
}

// A backup larger than the size the system allows a file (ulimit -f): the
// older backup stays whole and no temporary file is left. In a process of its
// own, with the system's signal for it ignored, as the program has it.
TEST_F(CopiaSeguridad, ABackupLargerThanTheSystemAllowsIsToldByItsReason) {
  const auto copiar = [this] {
    ::signal(SIGXFSZ, SIG_IGN);
    AnadirDeclarante(mod(), "11111111H");
    if (!backup(copia())) ::_exit(2);
    const std::string anterior = Leer(copia());
    const CopiaNoEscrita c{false, "El fichero es demasiado grande", "Fitxategia handiegia da"};
    for (const int16_t idioma : {int16_t{0}, int16_t{10000}}) {
      {
        const testsupport::Limite limite(RLIMIT_FSIZE, 1024);
        EXPECT_FALSE(backup(copia(), idioma));
      }
      EXPECT_EQ(respuestas_.boxes().last().text, AvisoEsperado(c, idioma, copia()));
      EXPECT_EQ(Leer(copia()), anterior);
      EXPECT_EQ(Archivos(carpetaCopias()), std::set<std::string>{"ZelvMod_bak.mdb"});
    }
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(copiar(), testing::ExitedWithCode(0), "");
}

// A backup onto a full disk, a restore into a tables folder on a read-only
// disk.
TEST_F(CopiaSeguridad, ACopyOnADiskThatRefusesIsToldByItsReason) {
  const std::string disco = programa_.file("disco");
  fs::create_directories(disco);
  for (const bool restaurar : {false, true}) {
    SCOPED_TRACE(restaurar ? "restore" : "backup");
    const CopiaNoEscrita c =
        restaurar ? CopiaNoEscrita{true, "El disco está protegido contra escritura",
                                   "Diskoa idazketaren aurka babestuta dago"}
                  : CopiaNoEscrita{false, "No queda espacio en el disco", "Ez dago lekurik diskoan"};
    for (const int16_t idioma : {int16_t{0}, int16_t{10000}}) {
      const testsupport::DiscoPequeno pequeno(disco);
      if (!pequeno.valido()) GTEST_SKIP() << pequeno.motivo();
      // The backup goes to the disk; the restore replaces a user database on it.
      const std::string destino = disco + (restaurar ? "/ZelvMod.mdb" : "/ZelvMod_bak.mdb");
      fs::copy_file(mod(), destino);
      const std::string antes = Leer(destino);
      if (restaurar) {
        ASSERT_TRUE(backup(copia()));
        ASSERT_TRUE(pequeno.SoloLectura());
      } else {
        pequeno.Llenar();
      }
      const std::set<std::string> archivos = Archivos(disco);
      respuestas_.queueFile(Q(restaurar ? copia() : destino));
      automation::ObjectPtr o = nuevo(restaurar, idioma);
      if (restaurar) {
        o->put("RutaDestino", disco + "/");
        respuestas_.answerWith([](const forms::MsgBoxCall& caja) {
          return (caja.flags & 0x7) == forms::vbYesNo ? forms::vbYes : forms::MsgBoxDefaultResult(caja.flags);
        });
      }
      EXPECT_FALSE(llamar(o, restaurar ? "CrearRestore" : "CrearBackup"));
      EXPECT_EQ(respuestas_.boxes().last().text, AvisoEsperado(c, idioma, destino));
      EXPECT_EQ(Leer(destino), antes);
      EXPECT_EQ(Archivos(disco), archivos);
    }
  }
}

// A name in the path that is not UTF-8 is refused in the library's own words,
// in each language.
TEST_F(CopiaSeguridad, ABackupToANameThatIsNotUtf8IsRefusedInEachLanguage) {
  fs::create_directories(carpetaCopias() + "/caf\xe9");
  const QString elegido = Q(carpetaCopias()) + QStringLiteral("/caf\uFFFD/ZelvMod_bak.mdb");
  const struct {
    int16_t idioma;
    const char* texto;
  } casos[] = {
      {0,
       "No se puede usar %1: el nombre «caf\uFFFD» no está escrito en UTF-8, como el sistema escribe los "
       "nombres, y el programa no puede leerlo.\nCambie ese nombre o elija otro fichero."},
      {10000,
       "Ezin da %1 erabili: «caf\uFFFD» izena ez dago UTF-8n idatzita, sistemak izenak idazten dituen "
       "bezala, eta programak ezin du irakurri.\nAldatu izen hori edo aukeratu beste fitxategi bat."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    EXPECT_FALSE(backup(elegido.toStdString(), c.idioma));
    EXPECT_TRUE(respuestas_.boxes().last().text.endsWith(QString::fromUtf8(c.texto).arg(elegido)))
        << respuestas_.boxes().last().text;
  }
  EXPECT_TRUE(fs::is_empty(carpetaCopias() + "/caf\xe9"));
}

}  // namespace
