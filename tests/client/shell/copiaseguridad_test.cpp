// Backup, restore and online assistance through the real outside library, on
// fresh copies of the databases and a temporary program folder. The library's
// file choosers and boxes are answered by the scripted responder.
#include "shell/copiaseguridad.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <memory>

#include "automation/object.h"
#include "client/ground/globales_limpios.h"
#include "client/nombres_ilegibles_util.h"
#include "forms/dialogs.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "shell/cactonline.h"
#include "shell/inicio.h"
#include "shell/mdizelvar.h"
#include "shell/terminacion.h"
#include "support/testsupport.h"

namespace {

// One of the test's database files, opened directly to set up and inspect rows.
class Bd {
 public:
  // Opens read-write without SQLITE_OPEN_CREATE, so a missing file fails instead of producing an
  // empty database. The handle is stored even when the open fails, because sqlite3_open_v2 can
  // still hand one back that must be closed, and db_ closes it.
  explicit Bd(const std::string& fichero) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(fichero.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) ADD_FAILURE() << "cannot open " << fichero;
  }

  // Binds each entry of valores to the ? placeholders in order and runs the statement once,
  // expecting SQLITE_DONE. A statement that fails to prepare has already been reported by Preparar
  // and is skipped here.
  void Ejecutar(const char* sql, const QStringList& valores = {}) {
    sqlite3_stmt* stmt = Preparar(sql, valores);
    if (stmt == nullptr) return;
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_.get());
    sqlite3_finalize(stmt);
  }

  // Every row, its columns joined by "|".
  QStringList Filas(const char* sql) {
    QStringList filas;
    sqlite3_stmt* stmt = Preparar(sql, {});
    if (stmt == nullptr) return filas;
    // Each row becomes one string: columns 11111111H and ALFA S.L. give "11111111H|ALFA S.L.". Two
    // listings compare equal only when they hold the same rows in the same order.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      QStringList columnas;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        columnas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
      filas << columnas.join(u'|');
    }
    sqlite3_finalize(stmt);
    return filas;
  }

 private:
  // Returns a statement the caller must finalize, or nullptr after recording a test failure.
  // SQLite numbers placeholders from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy the text,
  // which matters because v is destroyed at the end of each iteration.
  sqlite3_stmt* Preparar(const char* sql, const QStringList& valores) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_.get());
      return nullptr;
    }
    for (int i = 0; i < valores.size(); ++i) {
      const QByteArray v = valores[i].toUtf8();
      sqlite3_bind_text(stmt, i + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    return stmt;
  }

  // Closes the connection when the Bd is destroyed. The helpers below each build a temporary Bd,
  // so a connection lasts only for the one statement it runs.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, &sqlite3_close};
};

// Sorting by T01_CSCO gives a stable order, so the copy, the live tables and the recent-items menu
// can be compared row for row.
const char kDeclarantes[] = "SELECT T01_CSCO, T01_DNI, T01_NOMBRE FROM T01_DECLARANTES ORDER BY T01_CSCO";

// Returns the whole file as bytes. When the open fails, the failure is recorded and readAll on the
// unopened file gives an empty array.
QByteArray Contenido(const QString& fichero) {
  QFile f(fichero);
  if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << fichero.toStdString();
  return f.readAll();
}

// An ASSERT_ in a void helper leaves only this function; the calling test carries on after
// recording the failure.
void EscribirCopia(const QString& fichero, const QByteArray& datos) {
  QFile f(fichero);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << fichero.toStdString();
  ASSERT_EQ(f.write(datos), datos.size());
}

class CopiaSeguridadTest : public testing::Test {
 protected:
  // The program folder and the tables must be in place before Cargar builds the main window.
  // Ajustes(0, "C") starts every test in Spanish with online updates off, and the two declarants
  // give the tables exactly two rows, which later checks such as NUMDECLA == 2 rely on.
  void SetUp() override {
    ProgramEnv().programFolder = QString::fromStdString(programa_.path());
    UsarTablas(tablas_);
    Ajustes(0, "C");
    AnadirDeclarante("11111111H", "ALFA S.L.");
    AnadirDeclarante("22222222J", "BETA S.A.");
    Cargar();
  }

  // The main window is destroyed here, while the globals, the tables and the responder it may
  // still use are all in place.
  void TearDown() override { principal_.reset(); }

  // The UPDATE has no WHERE, so it sets both values on every row of T00_GENERAL. The client sees
  // them only after the next Cargar.
  void Ajustes(int16_t actOnline, const char* idioma) {
    Bd(tablas_.mod())
        .Ejecutar("UPDATE T00_GENERAL SET T00_ActOnline = ?, T00_Idioma = ?",
                  {QString::number(actOnline), QString::fromLatin1(idioma)});
  }

  // Adds one row. The client's count NUMDECLA does not follow until the counters are read again,
  // either by Cargar or by InicializarContadores.
  void AnadirDeclarante(const char* dni, const char* nombre) {
    Bd(tablas_.mod())
        .Ejecutar("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES (?, ?)",
                  {QString::fromLatin1(dni), QString::fromLatin1(nombre)});
  }

  QStringList Declarantes() { return Bd(tablas_.mod()).Filas(kDeclarantes); }

  // The start-up values as the start-up loads them, and the main window.
  void Cargar() {
    gEntrada().InicializarContadores();
    gEntrada().LeerIdioma();
    gActOnline().LeerActOnline();
    // Only the letter "E" selects the 10000 offset; any other stored letter gives 0.
    UsarIdioma(gEntrada().IDI() == u"E" ? 10000 : 0);
    // The old window is released before the new one is built, so only one MDIZelvar exists at a
    // time. The tests later compare gMDIZelvar() with principal_.
    principal_.reset();
    principal_ = std::make_unique<MDIZelvar>();
  }

  // CarpetaCopias() is used directly as a prefix, so the code relies on it ending with a
  // separator.
  QString Copia() const { return CarpetaCopias() + QStringLiteral("ZelvMod_bak.mdb"); }

  // A backup into the program's backups folder, answered as the user would.
  void HacerCopia() {
    // The queued path answers the library's save chooser. The backup must succeed and leave a file
    // at exactly that path.
    responder_.queueFile(Copia());
    ASSERT_TRUE(CrearCopiaSeguridad(principal_.get()));
    ASSERT_TRUE(QFileInfo::exists(Copia()));
  }

  // A restore of `fichero`, confirmed when the library asks.
  bool Restaurar(const QString& fichero) {
    responder_.queueFile(fichero);
    // Only Yes/No boxes get Yes; every other box gets its default result, so error and notice
    // boxes never block the flow. The low three bits of flags hold the button set compared with
    // vbYesNo.
    responder_.answerWith([](const forms::MsgBoxCall& caja) {
      return (caja.flags & 0x7) == forms::vbYesNo ? forms::vbYes : forms::MsgBoxDefaultResult(caja.flags);
    });
    return RestaurarCopiaSeguridad(principal_.get());
  }

  GlobalesLimpios globales_;
  testsupport::Tablas tablas_;
  testsupport::TempDir programa_;
  forms::ScriptedResponder responder_;
  std::unique_ptr<MDIZelvar> principal_;
};

TEST_F(CopiaSeguridadTest, BackupAsksForTheCopyInTheProgramsBackupsFolder) {
  const struct {
    int16_t idioma;
    const char* letra;
  } casos[] = {{0, "C"}, {10000, "E"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.letra);
    // One pass per language. The backups folder is removed each time, so every pass makes its copy
    // into a folder that did not exist beforehand.
    Ajustes(0, c.letra);
    Cargar();
    QDir(CarpetaCopias()).removeRecursively();
    // Counting the requests first lets the checks below look only at the one request this backup
    // made.
    const qsizetype antes = responder_.fileRequests().size();
    HacerCopia();
    ASSERT_EQ(responder_.fileRequests().size(), antes + 1);
    const forms::FileRequest& pedido = responder_.fileRequests().back();
    EXPECT_EQ(pedido.kind, forms::FileRequest::Save);
    EXPECT_EQ(pedido.fileName, QStringLiteral("ZelvMod_bak.mdb"));
    EXPECT_EQ(QDir(pedido.folder),
              QDir(QString::fromStdString(programa_.path()) + QStringLiteral("/backups")));
    EXPECT_EQ(pedido.filter, QStringLiteral("archivos mdb (*.mdb;*.mdb)|*.mdb;mdb"));
    // The library speaks the program's language.
    EXPECT_EQ(pedido.title, Texto(318));
    // The copy holds the same declarant rows as the live database at the moment it was made.
    EXPECT_EQ(Bd(Copia().toStdString()).Filas(kDeclarantes), Declarantes());
  }
}

// The number of declarants in the copy: the restored rows, the count, the
// recent items and the commands that need a declarant all follow it.
class RestauracionTest : public CopiaSeguridadTest, public testing::WithParamInterface<int> {
 protected:
  // Looks the action up by object name among the main window's children; a missing action is
  // recorded as a failure.
  QAction* Accion(const char* nombre) const {
    QAction* accion = principal_->findChild<QAction*>(QLatin1String(nombre));
    if (accion == nullptr) ADD_FAILURE() << "no action " << nombre;
    return accion;
  }
};

TEST_P(RestauracionTest, BringsBackTheDeclarantsOfTheCopy) {
  const int enCopia = GetParam();
  // Keeps only the first enCopia declarants (0, 1 or 2) before the backup, and Cargar reads the
  // count again so the client matches.
  Bd(tablas_.mod()).Ejecutar("DELETE FROM T01_DECLARANTES WHERE T01_CSCO > ?", {QString::number(enCopia)});
  Cargar();
  const QStringList antes = Declarantes();
  ASSERT_EQ(antes.size(), enCopia);
  HacerCopia();

  // Three rows added after the backup make the live data differ from the copy. With enCopia 0 the
  // live table then has 3 rows, which is why d3 must be visible before restoring.
  for (const char* dni : {"33333333P", "44444444A", "55555555K"}) AnadirDeclarante(dni, "OTRO S.L.");
  HabilitarMenu();
  ASSERT_TRUE(Accion("d3")->isVisible());

  EXPECT_TRUE(Restaurar(Copia()));
  // The restore's chooser is an Open request that proposes the same file name in the backups
  // folder.
  const forms::FileRequest& pedido = responder_.fileRequests().back();
  EXPECT_EQ(pedido.kind, forms::FileRequest::Open);
  EXPECT_EQ(pedido.fileName, QStringLiteral("ZelvMod_bak.mdb"));
  EXPECT_EQ(QDir(pedido.folder), QDir(CarpetaCopias()));
  EXPECT_EQ(Declarantes(), antes);
  EXPECT_EQ(gEntrada().NUMDECLA, enCopia);
  // Recent-items actions d1 to d4 follow the restored count: d<i> is shown only while i <=
  // enCopia. With one declarant in the copy, only d1 shows.
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Accion(QStringLiteral("d%1").arg(i).toLatin1().constData())->isVisible(), i <= enCopia);
  }
  // The newest declarant first.
  if (enCopia >= 1) {
    // The newest declarant is the last row by T01_CSCO. Its "|"-joined columns, with " - " in
    // place of each "|", must be the text of d1.
    QString reciente = antes.back();
    EXPECT_EQ(Accion("d1")->text(), reciente.replace(u'|', QStringLiteral(" - ")));
  }
  for (const char* nombre :
       {"abrdec", "elidec", "mnuAbrirDeclarante", "mnuEliminarDeclarante", "mnuExport"}) {
    SCOPED_TRACE(nombre);
    // The commands that need a declarant are enabled only when the copy brought at least one back.
    EXPECT_EQ(Accion(nombre)->isEnabled(), enCopia >= 1);
  }
}

// Covers a copy with no declarants, with one and with several.
INSTANTIATE_TEST_SUITE_P(Declarantes, RestauracionTest, testing::Values(0, 1, 2));

TEST_F(CopiaSeguridadTest, RestoreOfACopyInTheOtherLanguageSwitchesTheClient) {
  Ajustes(0, "E");
  HacerCopia();
  // The copy was made in Basque with online off. The live settings then switch to Spanish with
  // online on, and a third declarant is added, so each restored value can be told apart from the
  // live one.
  Ajustes(1, "C");
  AnadirDeclarante("33333333P", "GAMMA S.COOP.");
  Cargar();
  ASSERT_EQ(principal_->windowTitle(), QStringLiteral("Zelvar de seguros"));

  EXPECT_TRUE(Restaurar(Copia()));
  EXPECT_EQ(gEntrada().IDI(), QStringLiteral("E"));
  EXPECT_EQ(gIdioma, 10000);
  // The date mask follows the restored language, with the year first in Basque.
  EXPECT_EQ(gFecha().FecVacia(), QStringLiteral("____/__/__"));
  EXPECT_EQ(gActOnline().ActOnline, 0);
  // Two declarants: the ones from SetUp that are in the copy, not the three that were live before
  // the restore.
  EXPECT_EQ(gEntrada().NUMDECLA, 2);
  EXPECT_EQ(principal_->windowTitle(), QStringLiteral("Aseguru Zelvarak"));
}

TEST_F(CopiaSeguridadTest, RestoreNotCarriedOutChangesNothingInTheClient) {
  HacerCopia();
  const struct {
    const char* caso;
    bool elegirFichero;
    int respuesta;  // to the library's confirmation
  } casos[] = {
      {"chooser cancelled", false, 0},
      {"not confirmed", true, forms::vbNo},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // A row added in each pass makes the live table differ from the copy, so any restore that went
    // through would show.
    AnadirDeclarante("33333333P", "GAMMA S.COOP.");
    const QStringList actuales = Declarantes();
    const int32_t contados = gEntrada().NUMDECLA;
    // The "-" title is a marker: any recaptioning by the restore would overwrite it.
    principal_->setWindowTitle(QStringLiteral("-"));
    // With no file queued, the chooser returns none, which is the cancelled case. Otherwise the
    // copy is chosen and the confirmation gets vbNo.
    if (c.elegirFichero) {
      responder_.queueFile(Copia());
      responder_.queueAnswer(c.respuesta);
    }
    EXPECT_FALSE(RestaurarCopiaSeguridad(principal_.get()));
    EXPECT_EQ(Declarantes(), actuales);
    // Nothing was read again, nothing captioned again.
    EXPECT_EQ(gEntrada().NUMDECLA, contados);
    EXPECT_EQ(principal_->windowTitle(), QStringLiteral("-"));
    // Still 0, the Spanish offset SetUp chose; the copy's settings were never read.
    EXPECT_EQ(gIdioma, 0);
  }
}

TEST_F(CopiaSeguridadTest, RestoreRefusesWhatIsNotACopyOfTheUserDatabase) {
  HacerCopia();
  const QByteArray copia = Contenido(Copia());
  const QString carpeta = CarpetaCopias();
  const struct {
    const char* caso;
    const char* nombre;
    QByteArray contenido;
  } casos[] = {
      {"not a database", "texto.mdb", QByteArray("Esto no es una base de datos.\r\n").repeated(200)},
      {"another SQLite file", "ZelvLec.mdb", Contenido(gMdbLec)},
      {"a truncated copy", "cortada.mdb", copia.left(copia.size() / 2)},
      {"an empty file", "vacia.mdb", QByteArray()},
  };
  AnadirDeclarante("33333333P", "GAMMA S.COOP.");
  // The counters are read again so NUMDECLA is 3 (two from SetUp plus this one) before any
  // attempt; each refused restore must leave it at 3.
  gEntrada().InicializarContadores();
  const QStringList actuales = Declarantes();
  // A byte snapshot of the live database; every refused restore must leave it identical, byte for
  // byte.
  const QByteArray bytes = Contenido(gMdbMod);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString fichero = carpeta + QLatin1String(c.nombre);
    // Each candidate is written into the backups folder under a .mdb name, so only its content can
    // give it away.
    EscribirCopia(fichero, c.contenido);
    principal_->setWindowTitle(QStringLiteral("-"));
    const qsizetype cajas = responder_.boxes().size();
    EXPECT_FALSE(Restaurar(fichero));
    // The library told the user, and asked nothing.
    ASSERT_EQ(responder_.boxes().size(), cajas + 1);
    // The refusal is a notice, not a Yes/No question, so the library never asked to go ahead.
    EXPECT_NE(responder_.boxes().back().flags & 0x7, forms::vbYesNo);
    EXPECT_EQ(Contenido(gMdbMod), bytes);
    EXPECT_EQ(Declarantes(), actuales);
    EXPECT_EQ(gEntrada().NUMDECLA, 3);
    EXPECT_EQ(principal_->windowTitle(), QStringLiteral("-"));
  }
}

TEST_F(CopiaSeguridadTest, AFailureWhileReadingTheRestoredValuesIsShownAndTheProgramGoesOn) {
  const QStringList antes = Declarantes();
  HacerCopia();
  AnadirDeclarante("33333333P", "GAMMA S.COOP.");
  const qsizetype cajas = responder_.boxes().size();
  // The reference database is gone: the year window cannot be read again.
  gMdbLec = QString::fromStdString(tablas_.folder() + "/NoExiste.mdb");
  // The restore reports success: the data was put back even though reading the values afterwards
  // failed.
  EXPECT_TRUE(Restaurar(Copia()));
  EXPECT_EQ(Declarantes(), antes);
  // Counts only the boxes raised during this restore that are critical and name the missing file;
  // exactly one such box is expected.
  const auto criticas = std::count_if(responder_.boxes().begin() + cajas, responder_.boxes().end(),
                                      [](const forms::MsgBoxCall& caja) {
                                        return (caja.flags & forms::vbCritical) == forms::vbCritical &&
                                               caja.text.contains(QStringLiteral("NoExiste.mdb"));
                                      });
  EXPECT_EQ(criticas, 1);
  // No termination was requested, and the same main window is still the registered one.
  EXPECT_FALSE(TerminacionPedida().has_value());
  EXPECT_EQ(gMDIZelvar(), principal_.get());
}

// A target whose name is not UTF-8 (Qt gives it with U+FFFD, which names no
// file): a backup chosen over such a file or made from a program folder so
// named, a restore into a tables folder so named. Refused before anything is
// written, naming the name, in each language; the file there stays as it
// was, and no file or folder is written beside it under another name.
TEST_F(CopiaSeguridadTest, ATargetWhoseNameIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
  HacerCopia();
  const QString programa = QString::fromStdString(programa_.path());
  // CarpetaCopias() already ends with a separator, so file names are appended directly to these
  // raw bytes.
  const QByteArray copias = QFile::encodeName(CarpetaCopias());
  // The byte \xE9 makes these names not UTF-8. Qt shows them with U+FFFD, so each folder is
  // created with a raw mkdir on the bytes.
  const QByteArray tablas = QFile::encodeName(programa) + "/Tablas-\xE9";
  const QByteArray otroPrograma = QFile::encodeName(programa) + "/Zelvar-\xE9";
  for (const QByteArray& carpeta : {tablas, otroPrograma, otroPrograma + "/backups"})
    ASSERT_EQ(::mkdir(carpeta.constData(), 0700), 0) << carpeta.constData();
  const struct {
    const char* caso;
    QByteArray destino;  // the file the command would replace
    QString nombre;      // the name that cannot be read
    // Runs one command in the language set for the pass. cajas counts the boxes it must raise: one
    // for a backup, and two for a restore, which asks first.
    std::function<void()> orden;
    int cajas;               // the library's boxes: its question, if it asks, and the refusal
    const char* castellano;  // the library's words before the reason
    const char* euskera;
  } casos[] = {
      {"a backup over a file so named", copias + "Copia-\xE9.mdb", QStringLiteral("Copia-\uFFFD.mdb"),
       [&] {
         responder_.queueFile(QFile::decodeName(copias + "Copia-\xE9.mdb"));
         CrearCopiaSeguridad(principal_.get());
       },
       1, "No se ha podido crear la copia de seguridad.\n", "Ezin izan da segurtasun kopia sortu.\n"},
      {"a backup from a program folder so named", otroPrograma + "/backups/ZelvMod_bak.mdb",
       QStringLiteral("Zelvar-\uFFFD"),
       [&] {
         // Points the program folder at the unreadable one, so the backups folder derived from it
         // is unreadable too.
         ProgramEnv().programFolder = QFile::decodeName(otroPrograma);
         responder_.queueFile(CarpetaCopias() + QStringLiteral("ZelvMod_bak.mdb"));
         CrearCopiaSeguridad(principal_.get());
       },
       1, "No se ha podido crear la copia de seguridad.\n", "Ezin izan da segurtasun kopia sortu.\n"},
      {"a restore into a tables folder so named", tablas + "/ZelvMod.mdb", QStringLiteral("Tablas-\uFFFD"),
       [&] {
         // The copy itself is readable; only the tables folder the restore would write into has
         // the unreadable name.
         gRutaTablas = QFile::decodeName(tablas) + u'/';
         EXPECT_FALSE(Restaurar(Copia()));
       },
       2, "No se ha podido restaurar la copia de seguridad. Los datos actuales no se han modificado.\n",
       "Ezin izan da segurtasun kopia leheneratu. Uneko datuak ez dira aldatu.\n"},
  };
  // Kept so each command's change to gRutaTablas can be undone after it runs.
  const QString rutaTablas = gRutaTablas;
  // Qt lists no name it cannot read: only what is written beside one shows.
  const auto listado = [&] {
    // Lists the program folder and the backups folder. An entry with an unreadable name is not
    // listed, so any file written beside it under a readable name would change the list.
    return QDir(programa).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) +
           QDir(CarpetaCopias()).entryList(QDir::Files | QDir::Hidden);
  };
  const QStringList antes = listado();
  for (const auto& c : casos) {
    // "old" is written raw at the destination before each case, so the check below proves nothing
    // overwrote it.
    EscribirEnBruto(c.destino, "old");
    // One pass per language, each with its own message about the unreadable name.
    for (const TextoEnIdioma& i : NombreIlegibleEnCadaIdioma(c.nombre)) {
      SCOPED_TRACE(testing::Message() << c.caso << " " << i.idioma);
      UsarIdioma(i.idioma);
      const qsizetype cajas = responder_.boxes().size();
      c.orden();
      // The globals are put back before the checks, so an ASSERT that ends the test still leaves
      // them as the fixture set them.
      ProgramEnv().programFolder = programa;
      gRutaTablas = rutaTablas;
      ASSERT_EQ(responder_.boxes().size(), cajas + c.cajas);
      // The expected text is the library's sentence in the pass language, followed by the reason
      // with %1 replaced by the decoded destination, which contains U+FFFD.
      EXPECT_EQ(responder_.boxes().back().text, QString::fromUtf8(i.idioma == 0 ? c.castellano : c.euskera) +
                                                    i.texto.arg(QFile::decodeName(c.destino)));
      EXPECT_EQ(LeerEnBruto(c.destino), QByteArray("old"));
      EXPECT_EQ(listado(), antes);
    }
    // Removed by its raw bytes, since Qt cannot name it. The folders are then removed in reverse
    // order of creation, and rmdir fails on any that is not empty.
    EXPECT_EQ(::unlink(c.destino.constData()), 0);
  }
  for (const QByteArray& carpeta : {otroPrograma + "/backups", otroPrograma, tablas})
    EXPECT_EQ(::rmdir(carpeta.constData()), 0) << carpeta.constData() << " is not empty";
}

TEST_F(CopiaSeguridadTest, OnlineAssistanceOpensThePageOfTheLanguage) {
  QList<QUrl> asistencia, servicio;
  // For each language, records the last URL after opening the assistance page and again after
  // showing the service description.
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    AbrirAsistenciaOnline(principal_.get());
    ASSERT_FALSE(responder_.urls().isEmpty());
    asistencia << responder_.urls().back();
    MostrarDescripcionAsistencia(principal_.get());
    servicio << responder_.urls().back();
  }
  // Four URLs (two pages in two languages) and no boxes, so neither command failed or asked
  // anything.
  EXPECT_EQ(responder_.urls().size(), 4);
  EXPECT_TRUE(responder_.boxes().isEmpty());
  for (const QUrl& url : asistencia + servicio)
    EXPECT_TRUE(url.scheme().startsWith(u"http")) << url.toString().toStdString();
  // The page changes with the language, and the two commands open different pages.
  EXPECT_NE(asistencia[0], asistencia[1]);
  EXPECT_NE(servicio[0], servicio[1]);
  EXPECT_NE(asistencia[0], servicio[0]);
}

}  // namespace
