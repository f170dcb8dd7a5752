// The online update check against a real HTTP server on 127.0.0.1, with the
// update address read from a fresh copy of the reference database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <memory>

#include "client/ground/globales_limpios.h"
#include "client/nombres_ilegibles_util.h"
#include "client/ventanas_util.h"
#include "forms/clock.h"
#include "forms/dialogs.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "httpserver_test_util.h"
#include "shell/actualizaciononline.h"
#include "shell/cactonline.h"
#include "shell/frmsinconexion.h"
#include "shell/frmversioncheck.h"
#include "shell/inicio.h"
#include "shell/terminacion.h"
#include "support/discos.h"
#include "support/testsupport.h"

namespace {

// Window titles of the no-connection window for its two outcomes, each a Spanish / Basque pair.
// The failure tests compare the shown title with these to tell a failed download from unreadable
// data.
const QString kTituloSinConexion = QStringLiteral("Fallo en la conexión / Konexio akatsa gertatu da");
const QString kTituloDatosErroneos = QStringLiteral("Datos erroneos / Datu okerrak dira");

// Stores the update address in the reference database, as the treasury would.
void GuardarURLAct(const std::string& lec, const QString& url) {
  // The database is opened read-write without the create flag, so a missing copy fails the
  // assertion instead of producing an empty file. An ASSERT here ends only this helper, not the
  // calling test.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(lec.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The guard closes the connection on every return, including the early returns an ASSERT makes.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  sqlite3_stmt* stmt = nullptr;
  // The UPDATE has no WHERE clause, so it sets every row; the sqlite3_changes check below then
  // requires the table to hold exactly one row.
  ASSERT_EQ(sqlite3_prepare_v2(db.get(), "UPDATE T08_GENERAL SET T08_URLAct = ?", -1, &stmt, nullptr),
            SQLITE_OK);
  // This guard is declared after the connection guard, so it is destroyed first: the statement is
  // finalized before the connection closes.
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> update(stmt, &sqlite3_finalize);
  const QByteArray text = url.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is a local buffer.
  sqlite3_bind_text(stmt, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  ASSERT_EQ(sqlite3_changes(db.get()), 1);
}

// Builds a version-information file in the layout the check downloads: an [informacion] section
// with currentversion, downloadurl and descripcion, each line ended by CR LF. The defaults supply
// a web address and a description, so tests that vary only the version still get a complete file.
QByteArray Ini(const QString& version,
               const QString& url = QStringLiteral("https://descargas.example.org/zelvar"),
               const QString& descripcion = QStringLiteral("Nueva versión con el modelo de 2025")) {
  // The three-argument arg fills %1 to %3 in one pass, so a % inside a url or description is never
  // taken as a placeholder.
  return QStringLiteral("[informacion]\r\ncurrentversion=%1\r\ndownloadurl=%2\r\ndescripcion=%3\r\n")
      .arg(version, url, descripcion)
      .toUtf8();
}

// Returns the visible text of a named child control, whichever of four kinds it is. A missing
// control, or one of another kind, records a non-fatal failure and gives an empty string, so a
// modal callback still reaches its closing click.
QString TextOf(const QDialog& dialog, const char* name) {
  const QWidget* w = dialog.findChild<QWidget*>(QLatin1String(name));
  if (w == nullptr) {
    ADD_FAILURE() << "no control " << name;
    return QString();
  }
  // The four classes are unrelated to each other, so at most one cast succeeds and the order of
  // the tries does not matter.
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return text->toPlainText();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  ADD_FAILURE() << name << " shows no text";
  return QString();
}

void Click(const QDialog& dialog, const char* name) {
  if (QWidget* w = Control(dialog, name)) QTest::mouseClick(w, Qt::LeftButton);
}

// Gives each test its own database copies, an empty program folder for version.ini, a local HTTP
// server and a test clock, all set up before SetUp runs.
class ActOnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the global database paths at this test's copies before anything reads the update
    // address through them.
    gMdbMod = QString::fromStdString(tablas_.mod());
    gMdbLec = QString::fromStdString(tablas_.lec());
    UpdateCheckEnvironment& entorno = UpdateEnvironment();
    entorno.programFolder = QString::fromStdString(carpeta_.path());
    // A 500 ms limit keeps the silent-server case well within the 5000 ms bound that the failure
    // test checks.
    entorno.timeoutMs = 500;
    gActOnline().ProgVer1 = QStringLiteral("1");
    gActOnline().ProgVer2 = QStringLiteral("21");
    gActOnline().ProgVer3 = QStringLiteral("1");
    // The program path that the version window shows as TxtPath.
    gActOnline().ActFile = QStringLiteral("/opt/zelvar/Zelvar");
  }

  // The update address as the start-up reads it: stored, then read through the data server.
  void UseUpdateAddress(const QString& url) {
    GuardarURLAct(tablas_.lec(), url);
    EXPECT_EQ(gActOnline().ObtenerURLAct(), url);
  }

  // version.ini lives in the program folder set in SetUp. The failure tests check that it no
  // longer exists after a failed download.
  QString VersionIni() const { return QDir(QString::fromStdString(carpeta_.path())).filePath("version.ini"); }

  // WriteOnly truncates any earlier file, and the QFile closes when it goes out of scope, so the
  // content is on disk before the check runs.
  void WriteVersionIni(const QByteArray& content) const {
    QFile f(VersionIni());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }

  GlobalesLimpios globales_;
  // The forms clock; the request test reads back its recorded waits, one 1000 ms entry per check.
  forms::TestClock clock_;
  testsupport::Tablas tablas_;
  testsupport::TempDir carpeta_;
  // As used here, answer sets the reply, targets lists the request targets received, and stayQuiet
  // keeps the server from answering.
  testsupport::HttpServer server_;
};

// --- The request --------------------------------------------------------------

TEST_F(ActOnlineTest, AsksForTheProgramInTheCurrentLanguageAfterOneSecond) {
  // gIdioma 0 must request idioma=c and gIdioma 10000 must request idioma=e.
  const struct {
    int16_t idioma;
    const char* letra;
  } cases[] = {{0, "c"}, {10000, "e"}};
  UseUpdateAddress(server_.url("/zelvar/version"));
  server_.answer(200, Ini("1.21.1"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letra);
    gIdioma = c.idioma;
    forms::ScriptedResponder responder;
    // Counting targets before the check makes each iteration test exactly one new request,
    // whatever earlier iterations left behind.
    const qsizetype before = server_.targets().size();
    ComprobarActualizacion();
    ASSERT_EQ(server_.targets().size(), before + 1);
    const QString target = server_.targets().back();
    // The program name "ZELVA DE SEGUROS" contains spaces, so a space in the raw target means the
    // query was sent unencoded.
    EXPECT_FALSE(target.contains(u' ')) << target.toStdString();
    // The target holds only a path and a query, so a host is prefixed to let QUrl parse it. The
    // host plays no part in the comparison.
    const QUrl asked(QStringLiteral("http://127.0.0.1") + target);
    EXPECT_EQ(asked.path(), "/zelvar/version");
    const QList<QPair<QString, QString>> expected = {{"Programa", "ZELVA DE SEGUROS"}, {"idioma", c.letra}};
    // FullyDecoded restores the encoded spaces so the name compares as plain text. The list also
    // fixes Programa before idioma.
    EXPECT_EQ(QUrlQuery(asked).queryItems(QUrl::FullyDecoded), expected);
    // An offered 1.21.1 equals the running version, so no window opens.
    EXPECT_TRUE(responder.modals().isEmpty());
  }
  // The first second of each check is waited on the forms clock.
  EXPECT_EQ(clock_.waits(), QList<qint64>({1000, 1000}));
}

// --- Comparing versions ------------------------------------------------------------

TEST_F(ActOnlineTest, AtStartOnlyADifferentVersionIsShown) {
  // The cases show that the offer is trimmed and only its first three dot parts count. The parts
  // compare as text, so "01" differs from "1". Any difference is shown, including an older
  // "1.20.9".
  const struct {
    const char* offered;
    bool shown;
  } cases[] = {
      {"1.21.1", false},  {" 1.21.1 ", false}, {"1.21.1.5", false},  // equal on the first three parts
      {" 1.21.2 ", true}, {"1.21.01", true},   {"1.20.9", true},    {"2.0.0", true},
  };
  UseUpdateAddress(server_.url("/v"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered);
    server_.answer(200, Ini(c.offered));
    forms::ScriptedResponder responder;
    ComprobarActualizacion();
    // ComVer 1 marks a shown different version. SitAct Comprobado and the kept version.ini mark a
    // successful check in every case.
    EXPECT_EQ(responder.modals(), c.shown ? QStringList{"FrmVersionCheck"} : QStringList{});
    EXPECT_EQ(gActOnline().ComVer, c.shown ? 1 : 0);
    EXPECT_EQ(gActOnline().SitAct, EstadoActualizacion::Comprobado);
    EXPECT_TRUE(QFile::exists(VersionIni()));
  }
}

TEST_F(ActOnlineTest, ANewerVersionShowsBothVersionsAndItsData) {
  UseUpdateAddress(server_.url("/v"));
  // Blanks around the version and the description must not reach the window.
  server_.answer(
      200, Ini("  1.21.2  ", "https://descargas.example.org/zelvar/1.21.2", "  Corrige el modelo 480  "));
  forms::ScriptedResponder responder;
  QMap<QString, QString> shown;
  bool downloadEnabled = false;
  // The callback reads every control while the dialog is open, then closes it with CmdContinuar so
  // the check can return.
  responder.queueModal([&](QDialog& d) {
    for (const char* name :
         {"LblActual", "LblDisponible", "TxtUrl", "TxtPath", "TxtInfo", "lblAct", "LblDisp"})
      shown[name] = TextOf(d, name);
    shown["title"] = d.windowTitle();
    if (auto* b = Control<QPushButton>(d, "CmdActualizar")) downloadEnabled = b->isEnabled();
    Click(d, "CmdContinuar");
  });
  ComprobarActualizacion();
  ASSERT_EQ(responder.modals(), QStringList{"FrmVersionCheck"});
  EXPECT_EQ(shown["title"], "Actualizar versión");
  // "1.21.1" is ProgVer1, ProgVer2 and ProgVer3 from SetUp, joined by dots.
  EXPECT_EQ(shown["LblActual"], "1.21.1");
  EXPECT_EQ(shown["LblDisponible"], "1.21.2");
  EXPECT_EQ(shown["TxtUrl"], "https://descargas.example.org/zelvar/1.21.2");
  EXPECT_EQ(shown["TxtPath"], "/opt/zelvar/Zelvar");
  EXPECT_EQ(shown["TxtInfo"], "Corrige el modelo 480");
  EXPECT_EQ(shown["lblAct"], "Oraingoa / Actual");
  EXPECT_EQ(shown["LblDisp"], "Erabilgarria / Disponible");
  EXPECT_TRUE(downloadEnabled);
  EXPECT_TRUE(responder.urls().isEmpty());  // continuing opens nothing
  EXPECT_EQ(gActOnline().SitAct, EstadoActualizacion::Comprobado);
}

// With a shown window named frmPreferencias, an equal version still opens the version window, but
// with download disabled and ComVer left at 0.
TEST_F(ActOnlineTest, FromThePreferencesEqualVersionsAreShownWithoutDownload) {
  UseUpdateAddress(server_.url("/v"));
  server_.answer(200, Ini("1.21.1"));
  QDialog preferencias;
  // Only the object name is set, because the check recognises the preferences window by that name.
  preferencias.setObjectName("frmPreferencias");
  preferencias.show();
  forms::ScriptedResponder responder;
  bool downloadEnabled = true;
  QString offered;
  responder.queueModal([&](QDialog& d) {
    if (auto* b = Control<QPushButton>(d, "CmdActualizar")) downloadEnabled = b->isEnabled();
    offered = TextOf(d, "LblDisponible");
    Click(d, "CmdContinuar");
  });
  ComprobarActualizacion();
  EXPECT_EQ(responder.modals(), QStringList{"FrmVersionCheck"});
  EXPECT_FALSE(downloadEnabled);
  EXPECT_EQ(offered, "1.21.1");
  EXPECT_EQ(gActOnline().ComVer, 0);
}

// Each check must clear what the previous one stored, whether the next answer is equal, different
// or a failure.
TEST_F(ActOnlineTest, EveryCheckStartsFromNothing) {
  UseUpdateAddress(server_.url("/v"));
  server_.answer(200, Ini("1.22.0"));
  {
    forms::ScriptedResponder responder;
    ComprobarActualizacion();
  }
  ASSERT_EQ(gActOnline().ComVer, 1);
  // ActVer2 holds the second part of the offered version: "22" from "1.22.0".
  ASSERT_EQ(gActOnline().ActVer2, "22");

  server_.answer(200, Ini("1.21.1"));
  {
    forms::ScriptedResponder responder;
    ComprobarActualizacion();
    EXPECT_TRUE(responder.modals().isEmpty());
  }
  EXPECT_EQ(gActOnline().ComVer, 0);
  EXPECT_EQ(gActOnline().ActVer2, "21");

  server_.answer(200, Ini("1.22.0"));
  {
    forms::ScriptedResponder responder;
    ComprobarActualizacion();
  }
  // A 404 after a successful 1.22.0 check must leave the version, address and description empty
  // rather than stale.
  server_.answer(404, "");
  {
    forms::ScriptedResponder responder;
    ComprobarActualizacion();
    EXPECT_EQ(responder.modals(), QStringList{"FrmSinConexion"});
  }
  EXPECT_EQ(gActOnline().ComVer, 0);
  EXPECT_EQ(gActOnline().ActVer1, "");
  EXPECT_EQ(gActOnline().ActDownloadURL, "");
  EXPECT_EQ(gActOnline().ActDescripcion, "");
}

// --- Failures ----------------------------------------------------------------------------

TEST_F(ActOnlineTest, UnreadableUpdateDataShowsWrongData) {
  // Each body lacks a three-part currentversion inside [informacion], or is not an information
  // file at all. Every one counts as wrong data, which is a different outcome from no connection.
  const struct {
    const char* what;
    QByteArray body;
  } cases[] = {
      {"two parts", Ini("1.21")},
      {"one part", Ini("1")},
      {"no version", Ini("")},
      {"not a version at all", Ini("ninguna")},
      {"no key", "[informacion]\r\ndownloadurl=https://example.org/\r\n"},
      {"other section", "[general]\r\ncurrentversion=1.21.2\r\n"},
      {"a web page", "<html><body><h1>Bienvenido</h1></body></html>"},
      {"empty answer", ""},
  };
  UseUpdateAddress(server_.url("/v"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.answer(200, c.body);
    forms::ScriptedResponder responder;
    QString title, spanish, basque;
    responder.queueModal([&](QDialog& d) {
      title = d.windowTitle();
      spanish = TextOf(d, "lblTituloC");
      basque = TextOf(d, "lblTituloE");
      Click(d, "CmdContinuar");
    });
    ComprobarActualizacion();
    EXPECT_EQ(responder.modals(), QStringList{"FrmSinConexion"});
    EXPECT_EQ(title, kTituloDatosErroneos);
    EXPECT_EQ(spanish, "Error en la recuperación o lectura de los datos de actualización.");
    EXPECT_EQ(basque, "Akatsa gertatu da eguneratze datuak berreskuratu edo irakurtzean ");
    EXPECT_EQ(gActOnline().SitAct, EstadoActualizacion::DatosErroneos);
    EXPECT_EQ(gActOnline().ComVer, 0);
  }
}

TEST_F(ActOnlineTest, FailedDownloadShowsNoConnectionAndNeverReadsAnOldFile) {
  // The padding alone is kMaxInfoVersion bytes, so the body exceeds the limit however long the Ini
  // text is. The exact-limit test covers the boundary.
  const QByteArray tooLarge = Ini("1.22.0") + QByteArray(kMaxInfoVersion, ' ');
  // Answer replies with a status and body, Quiet never answers, Closed targets a port nobody
  // listens on, and NoAddress stores an empty update address.
  enum class Server { Answer, Quiet, Closed, NoAddress };
  const struct {
    const char* what;
    Server server;
    int status;
    QByteArray body;
  } cases[] = {
      {"not found", Server::Answer, 404, Ini("1.22.0")},
      {"server error", Server::Answer, 500, Ini("1.22.0")},
      {"larger than 64 KiB", Server::Answer, 200, tooLarge},
      {"server that never answers", Server::Quiet, 0, {}},
      {"closed port", Server::Closed, 0, {}},
      {"no update address", Server::NoAddress, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An information file of an earlier run that offers a newer version.
    WriteVersionIni(Ini("9.9.9"));
    // Each branch sets the server's behaviour and the stored address that will reach it.
    switch (c.server) {
      case Server::Answer:
        server_.answer(c.status, c.body);
        UseUpdateAddress(server_.url("/v"));
        break;
      case Server::Quiet:
        server_.stayQuiet();
        UseUpdateAddress(server_.url("/v"));
        break;
      case Server::Closed:
        UseUpdateAddress(QStringLiteral("http://127.0.0.1:%1/v").arg(testsupport::HttpServer::ClosedPort()));
        break;
      case Server::NoAddress:
        UseUpdateAddress(QString());
        break;
    }
    forms::ScriptedResponder responder;
    QString title, spanish, basque;
    responder.queueModal([&](QDialog& d) {
      title = d.windowTitle();
      spanish = TextOf(d, "lblTituloC");
      basque = TextOf(d, "lblTituloE");
      Click(d, "CmdContinuar");
    });
    QElapsedTimer elapsed;
    elapsed.start();
    ComprobarActualizacion();
    // With a 500 ms limit plus the one-second first wait, even the quiet case ends well under 5000
    // ms.
    EXPECT_LT(elapsed.elapsed(), 5000);  // the time limit ends a silent server's wait
    EXPECT_EQ(responder.modals(), QStringList{"FrmSinConexion"});
    EXPECT_EQ(title, kTituloSinConexion);
    EXPECT_EQ(spanish,
              "No dispone de conexión a Internet en estos momentos o el servidor se encuentra inactivo");
    EXPECT_EQ(basque,
              "Momentu honetan ez daukazu Interneterako konexiorik edo zerbitzaria ez dago atzigarri");
    EXPECT_EQ(gActOnline().SitAct, EstadoActualizacion::SinConexion);
    EXPECT_EQ(gActOnline().ActVer1, "");
    EXPECT_EQ(gActOnline().ComVer, 0);
    // Neither the 9.9.9 file nor a partial download remains to be read later.
    EXPECT_FALSE(QFile::exists(VersionIni()));
  }
}

// The body is padded with spaces after its last line up to exactly kMaxInfoVersion bytes, so the
// limit is inclusive and the file is kept byte for byte.
TEST_F(ActOnlineTest, AnInformationFileOfExactly64KiBIsAccepted) {
  QByteArray body = Ini("1.22.0");
  body += QByteArray(kMaxInfoVersion - body.size(), ' ');
  ASSERT_EQ(body.size(), kMaxInfoVersion);
  UseUpdateAddress(server_.url("/v"));
  server_.answer(200, body);
  forms::ScriptedResponder responder;
  ComprobarActualizacion();
  EXPECT_EQ(responder.modals(), QStringList{"FrmVersionCheck"});
  EXPECT_EQ(QFile(VersionIni()).size(), kMaxInfoVersion);
}

// A download that finds no room on the disk is a failed download: no cut
// information file is left to be read.
TEST_F(ActOnlineTest, ADownloadOntoAFullDiskLeavesNoInformationFile) {
  const testsupport::DiscoPequeno disco(carpeta_.path());
  // When a small disk cannot be set up, the test is skipped with the stated reason.
  if (!disco.valido()) GTEST_SKIP() << disco.motivo();
  UseUpdateAddress(server_.url("/v"));
  server_.answer(200, Ini("1.22.0"));
  // The disk is filled only after the address is stored and the answer set, so only the download
  // meets the full disk.
  disco.Llenar();
  forms::ScriptedResponder responder;
  responder.queueModal([](QDialog& d) { Click(d, "CmdContinuar"); });
  ComprobarActualizacion();
  EXPECT_EQ(responder.modals(), QStringList{"FrmSinConexion"});
  EXPECT_EQ(gActOnline().SitAct, EstadoActualizacion::SinConexion);
  EXPECT_FALSE(QFile::exists(VersionIni()));
}

// A program folder whose name is not UTF-8: Qt gives it with U+FFFD, which
// names no folder. The check says so, naming the name, in each language,
// before it asks anything or writes anything; no window of its outcome.
TEST_F(ActOnlineTest, AProgramFolderWhoseNameIsNotUtf8IsToldAndNothingIsWritten) {
  // The folder name is built as bytes and created with mkdir, so Qt's name decoding never touches
  // the byte that is not UTF-8.
  const QByteArray programa = QFile::encodeName(QString::fromStdString(carpeta_.path())) + "/Zelvar-\xE9";
  ASSERT_EQ(::mkdir(programa.constData(), 0700), 0);
  EscribirEnBruto(programa + "/version.ini", Ini("9.9.9"));
  // Decoding replaces the byte with U+FFFD, so programFolder names no existing folder.
  UpdateEnvironment().programFolder = QFile::decodeName(programa);
  UseUpdateAddress(server_.url("/v"));
  server_.answer(200, Ini("1.22.0"));
  for (const TextoEnIdioma& i : NombreIlegibleEnCadaIdioma(QStringLiteral("Zelvar-\uFFFD"))) {
    SCOPED_TRACE(i.idioma);
    gIdioma = i.idioma;
    forms::ScriptedResponder responder;
    ComprobarActualizacion();
    ASSERT_EQ(responder.boxes().size(), 1);
    // Each language's text has the version file's name filled into %1.
    EXPECT_EQ(responder.boxes().front().text, i.texto.arg(FicheroVersion()));
    EXPECT_TRUE(responder.modals().isEmpty());
    // SitAct stays 0: no outcome is recorded and no outcome window opens.
    EXPECT_EQ(gActOnline().SitAct, 0);
  }
  // No request reached the server, and the earlier version.ini is still exactly as written.
  EXPECT_TRUE(server_.targets().isEmpty());
  EXPECT_EQ(LeerEnBruto(programa + "/version.ini"), Ini("9.9.9"));
  // Qt lists no name it cannot read: only what was written beside one shows.
  EXPECT_EQ(QDir(QString::fromStdString(carpeta_.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
  // The file and folder are removed through their byte paths, because Qt names them only with
  // U+FFFD.
  EXPECT_EQ(::unlink((programa + "/version.ini").constData()), 0);
  EXPECT_EQ(::rmdir(programa.constData()), 0);
}

// --- The download address -------------------------------------------------------------

TEST_F(ActOnlineTest, OnlyAWebDownloadAddressIsOpened) {
  // As the cases show, only http or https addresses with a host are opened, trimmed and with the
  // scheme in any case. Every other address gives the no-browser message.
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://descargas.example.org/zelvar/setup", true},
      {"http://descargas.example.org/zelvar?v=1.22.0&os=linux", true},
      {"  HTTPS://Descargas.Example.org/zelvar  ", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"descargas.example.org/zelvar", false},
      {"ftp://descargas.example.org/zelvar", false},
      {"https:///sin-servidor", false},
      {"", false},
  };
  UseUpdateAddress(server_.url("/v"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    server_.answer(200, Ini("1.22.0", QString::fromUtf8(c.url)));
    forms::ScriptedResponder responder;
    bool stillShown = true;
    responder.queueModal([&](QDialog& d) {
      Click(d, "CmdActualizar");
      stillShown = d.isVisible();
    });
    ComprobarActualizacion();
    ASSERT_EQ(responder.modals(), QStringList{"FrmVersionCheck"});
    // The window closes whether or not the address is opened.
    EXPECT_FALSE(stillShown);  // the download command closes the window either way
    if (c.opened) {
      ASSERT_EQ(responder.urls().size(), 1);
      EXPECT_EQ(responder.urls().front(), QUrl(QString::fromUtf8(c.url).trimmed()));
      EXPECT_TRUE(responder.boxes().isEmpty());
    } else {
      EXPECT_TRUE(responder.urls().isEmpty());
      ASSERT_EQ(responder.boxes().size(), 1);
      EXPECT_EQ(responder.boxes()[0].text, "No se ha encontrado el navegador");
      EXPECT_EQ(responder.boxes()[0].title, "Navegador no encontrado");
      EXPECT_EQ(responder.boxes()[0].flags, forms::vbExclamation);
    }
    // The download command never asks the program to end.
    EXPECT_FALSE(TerminacionPedida().has_value());
  }
}

TEST_F(ActOnlineTest, NoBrowserIsReportedInTheCurrentLanguage) {
  const struct {
    int16_t idioma;
    const char* text;
    const char* title;
  } cases[] = {
      {0, "No se ha encontrado el navegador", "Navegador no encontrado"},
      {10000, "Ez da aurkitu nabigatzailea", "Ez da nabigatzailea aurkitu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idioma);
    gIdioma = c.idioma;
    forms::ScriptedResponder responder;
    // The url still counts as requested once, but opening it fails.
    responder.queueUrlAnswer(false);  // no browser
    FrmVersionCheck::LanzarExplorador("https://descargas.example.org/zelvar");
    EXPECT_EQ(responder.urls().size(), 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, c.text);
    EXPECT_EQ(responder.boxes()[0].title, c.title);
  }
}

// Clicking TxtUrl asks at once, inside the dialog, for the program to end with code 0. This
// happens even for the file: address, which opens nothing.
TEST_F(ActOnlineTest, ClickingTheAddressOpensItAndEndsTheProgram) {
  const struct {
    const char* url;
    int opened;
  } cases[] = {{"https://descargas.example.org/zelvar", 1}, {"file:///etc/passwd", 0}};
  UseUpdateAddress(server_.url("/v"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Clears the previous case's termination request, so each case shows only its own.
    ReiniciarTerminacion();
    server_.answer(200, Ini("1.22.0", QString::fromUtf8(c.url)));
    forms::ScriptedResponder responder;
    responder.queueModal([&](QDialog& d) {
      Click(d, "TxtUrl");
      EXPECT_EQ(TerminacionPedida(), 0);
    });
    ComprobarActualizacion();
    EXPECT_EQ(responder.urls().size(), c.opened);
    EXPECT_EQ(TerminacionPedida(), 0);
  }
}

// --- The no-connection window ------------------------------------------------------------

TEST_F(ActOnlineTest, DoNotAskAgainIsStoredAtOnce) {
  // ChkNoPreg starts checked only when ActOnline is 0, so -1 shows like 1. One click stores 0 when
  // it checks the box and 1 when it clears it.
  const struct {
    int16_t before;
    bool checked;
    int16_t after;
  } cases[] = {{0, true, 1}, {1, false, 0}, {-1, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    gActOnline().ActOnline = c.before;
    // The starting value is stored too, so the window starts from a stored setting.
    gActOnline().GuardarActOnline();
    gActOnline().SitAct = EstadoActualizacion::SinConexion;
    FrmSinConexion window;
    window.show();
    auto* box = Control<QCheckBox>(window, "ChkNoPreg");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), c.checked);
    EXPECT_EQ(box->text(), "Berriro kontsulta ez egin / No volver a consultar");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(gActOnline().ActOnline, c.after);
    // A fresh object reads the database back, which shows the click wrote the value through and
    // did not change only the global.
    cActOnline stored;
    stored.LeerActOnline();
    EXPECT_EQ(stored.ActOnline, c.after);
  }
}

// Enter takes the window's command wherever the focus starts, the box too,
// and leaves the box as it was.
TEST_F(ActOnlineTest, EnterContinuesFromTheNoConnectionWindow) {
  gActOnline().SitAct = EstadoActualizacion::SinConexion;
  FrmSinConexion window;
  window.show();
  auto* box = Control<QCheckBox>(window, "ChkNoPreg");
  ASSERT_NE(box, nullptr);
  const bool checked = box->isChecked();
  box->setFocus();
  // Enter on the check box accepts the dialog and leaves the box's state unchanged.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(box->isChecked(), checked);
}

// --- Reading the information file -------------------------------------------------------

TEST(LeerIni, ReadsAsTheProfileReaderDid) {
  // The cases cover section and key matching in any case, trimmed blanks, only the first section
  // and first key of a name, stripped quotes, a byte-order mark, single-byte text, and values cut
  // to 1023 characters.
  const struct {
    const char* what;
    QByteArray content;
    const char* key;
    QString expected;
  } cases[] = {
      {"case of section and key", "[INFORMACION]\nCurrentVersion = 1.2.3 \n", "currentversion", "1.2.3"},
      {"line ends CR LF", "[informacion]\r\ncurrentversion=1.2.3\r\n", "currentversion", "1.2.3"},
      {"blanks around the section", "  [ informacion ]  \n  downloadurl  =  https://x/?a=b  \n",
       "downloadurl", "https://x/?a=b"},
      {"missing key", "[informacion]\ncurrentversion=1.2.3\n", "descripcion", ""},
      {"key of another section", "[otra]\ndescripcion=nada\n[informacion]\n", "descripcion", ""},
      {"first section of the name",
       "[informacion]\nx=1\n[otra]\ndescripcion=b\n[informacion]\ndescripcion=c\n", "descripcion", ""},
      {"first key of the name", "[informacion]\ndescripcion=a\ndescripcion=b\n", "descripcion", "a"},
      {"enclosing quotes", "[informacion]\ndescripcion=\" Nueva versión \"\n", "descripcion",
       "Nueva versión"},
      {"UTF-8 with mark", "\xEF\xBB\xBF[informacion]\ndescripcion=Versión nueva\n", "descripcion",
       "Versión nueva"},
      {"single-byte text", "[informacion]\ndescripcion=Versi\xF3n nueva\n", "descripcion", "Versión nueva"},
      {"value of 2000 characters", "[informacion]\ndescripcion=" + QByteArray(2000, 'x') + "\n",
       "descripcion", QString(1023, u'x')},
  };
  testsupport::TempDir dir;
  const QString path = QString::fromStdString(dir.file("prueba.ini"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile f(path);
    // Truncate rewrites the same file in each case, so nothing from an earlier case remains.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.content);
    f.close();
    EXPECT_EQ(LeerIni("informacion", QString::fromLatin1(c.key), path), c.expected);
  }
  // A file that does not exist reads as an empty value.
  EXPECT_EQ(LeerIni("informacion", "currentversion", QString::fromStdString(dir.file("no-existe.ini"))), "");
}

}  // namespace
