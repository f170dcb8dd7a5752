// What the user reads when the data cannot be reached: real failures of the
// databases, met through the client's own calls, against the message shown
// in each language.
#include "ground/errores.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "automation/object.h"
#include "forms/dialogs.h"
#include "forms/printer.h"
#include "forms/printers.h"
#include "forms/savefile.h"
#include "globales_limpios.h"
#include "ground/centrada.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "ground/servidor.h"
#include "shell/cactonline.h"
#include "shell/inicio.h"
#include "support/discos.h"
#include "support/limites.h"
#include "support/lockwaits.h"
#include "support/testsupport.h"

namespace {

// Another program writing in the database: it holds the write lock.
class OtroEscritor {
 public:
  explicit OtroEscritor(const QString& ruta) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(db);
    valido_ = sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE T00_GENERAL SET T00_ActOnline = T00_ActOnline",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  bool valido() const { return valido_; }

 private:
  struct Cerrar {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  std::unique_ptr<sqlite3, Cerrar> db_;
  bool valido_ = false;
};

void Escribir(const QString& fichero, const QByteArray& datos) {
  QFile f(fichero);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(datos), datos.size());
}

// The file's pages after its first kilobyte overwritten: the header still
// reads as a database's, the tables do not.
void Danar(const QString& fichero) {
  QFile f(fichero);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const qint64 tamano = f.size();
  f.seek(200);
  f.write(QByteArray(static_cast<int>(tamano - 200), 'Z'));
}

// Texts that only a statement sent to the database would put in a message.
const char* const kSentencias[] = {"SELECT", "UPDATE", "INSERT", "DELETE", "BEGIN", "PRAGMA", " in: ", "?1"};

using Proteccion = std::unique_ptr<testsupport::ProteccionEscritura>;
using Escritor = std::unique_ptr<OtroEscritor>;

struct Caso {
  const char* caso;
  // Breaks something; false when this machine cannot.
  std::function<bool(Proteccion&, Escritor&)> romper;
  // The client's own step that meets the failure.
  std::function<void()> paso;
  const char* castellano;  // what the Spanish sentence says
  const char* euskera;     // what the Basque one says
  const char* fichero;     // the file it names: "mod", "lec" or "" for none
  bool backups;            // it tells to put a copy from the backups folder in its place
  const char* motor;       // what the engine's text in the detail says
};

const auto kLeer = [] { InicializarSesion(); };
const auto kGuardar = [] { gActOnline().GuardarActOnline(); };

// The one box the error function shows for the failure `paso` raises (at
// start-up, `alArrancar`); nothing, with the test failed, when it raises
// none or the box is not one.
std::optional<forms::MsgBoxCall> CajaDelFallo(const std::function<void()>& paso, bool alArrancar = false) {
  forms::ScriptedResponder respuestas;
  try {
    paso();
    ADD_FAILURE() << "no failure";
    return std::nullopt;
  } catch (const std::exception& e) {
    MostrarError(e, alArrancar);
  }
  if (respuestas.boxes().size() != 1) {
    ADD_FAILURE() << respuestas.boxes().size() << " boxes";
    return std::nullopt;
  }
  return respuestas.boxes().front();
}

// Each language in turn, on fresh databases: the failure made, met through
// the client's step and shown with the client's one error function. False
// when the failure could not be made here.
bool Comprobar(const Caso& c) {
  for (const char* letra : {"C", "E"}) {
    SCOPED_TRACE(testing::Message() << c.caso << " " << letra);
    const GlobalesLimpios globales;
    const testsupport::Tablas tablas;
    UsarTablas(tablas);
    EstablecerIdioma(QLatin1String(letra));
    Proteccion proteccion;
    Escritor escritor;
    if (!c.romper(proteccion, escritor)) return false;
    const std::optional<forms::MsgBoxCall> mostrada = CajaDelFallo(c.paso);
    if (!mostrada) continue;
    const forms::MsgBoxCall& caja = *mostrada;
    const bool castellano = QLatin1String(letra) == u"C";
    EXPECT_EQ(caja.flags, forms::vbCritical);
    EXPECT_TRUE(caja.text.contains(QString::fromUtf8(castellano ? c.castellano : c.euskera)))
        << caja.text.toStdString();
    EXPECT_FALSE(caja.text.contains(QString::fromUtf8(castellano ? c.euskera : c.castellano)));
    const QString fichero = QLatin1String(c.fichero) == u"mod"   ? gMdbMod
                            : QLatin1String(c.fichero) == u"lec" ? gMdbLec
                                                                 : QString();
    if (!fichero.isEmpty()) {
      EXPECT_TRUE(caja.text.contains(fichero));
    }
    EXPECT_EQ(caja.text.contains(QStringLiteral("«backups»")), c.backups);
    for (const char* sentencia : kSentencias) {
      EXPECT_FALSE(caja.text.contains(QLatin1String(sentencia))) << sentencia;
      EXPECT_FALSE(caja.detail.contains(QLatin1String(sentencia))) << sentencia;
    }
    EXPECT_TRUE(caja.detail.startsWith(castellano ? QStringLiteral("Error ") : QStringLiteral("Errorea ")));
    EXPECT_TRUE(caja.detail.contains(QLatin1String(c.motor))) << caja.detail.toStdString();
  }
  return true;
}

TEST(Errores, EachFailureIsToldPlainlyInEachLanguageWithTheDetailKept) {
  const Caso casos[] = {
      {"missing user database", [](Proteccion&, Escritor&) { return QFile::remove(gMdbMod); }, kLeer,
       "No se encuentra el archivo de datos", "Ez da aurkitu", "mod", true, "3044 (DAO)"},
      {"empty user database",
       [](Proteccion&, Escritor&) {
         Escribir(gMdbMod, QByteArray());
         return true;
       },
       kLeer, "está vacío, está dañado o no es una base de datos", "hutsik dago, hondatuta dago", "mod", true,
       "holds no database"},
      {"damaged user database",
       [](Proteccion&, Escritor&) {
         Danar(gMdbMod);
         return true;
       },
       kLeer, "está vacío, está dañado o no es una base de datos", "hutsik dago, hondatuta dago", "mod", true,
       "malformed"},
      {"not a database",
       [](Proteccion&, Escritor&) {
         Escribir(gMdbMod, QByteArray("Esto es una carta, no una base de datos.\n").repeated(200));
         return true;
       },
       kLeer, "está vacío, está dañado o no es una base de datos", "hutsik dago, hondatuta dago", "mod", true,
       "not a database"},
      {"data held by another writer",
       [](Proteccion&, Escritor& e) {
         e = std::make_unique<OtroEscritor>(gMdbMod);
         return e->valido();
       },
       kGuardar, "otra copia de este programa, está usando los datos", "beste kopia bat, datuak erabiltzen",
       "", false, "locked"},
      {"missing reference database", [](Proteccion&, Escritor&) { return QFile::remove(gMdbLec); }, kLeer,
       "Falta el archivo de tablas de referencia", "erreferentzia-taulen fitxategia falta da", "lec", false,
       "unable to open database file"},
      {"damaged reference database",
       [](Proteccion&, Escritor&) {
         Danar(gMdbLec);
         return true;
       },
       kLeer, "Falta el archivo de tablas de referencia", "erreferentzia-taulen fitxategia falta da", "lec",
       false, "malformed"},
      {"any other failure", [](Proteccion&, Escritor&) { return true; },
       [] { ObjetoServidor(ClaseServidor::DatosGeneral)->call("NoEsUnMiembro"); },
       "No se ha podido completar la operación", "Ezin izan da eragiketa osatu", "", false, "NoEsUnMiembro"},
  };
  for (const Caso& c : casos) EXPECT_TRUE(Comprobar(c)) << "could not make: " << c.caso;
}

TEST(Errores, AWriteProtectedFileOrFolderIsToldAsSuch) {
  const Caso casos[] = {
      {"write-protected file",
       [](Proteccion& p, Escritor&) {
         p = std::make_unique<testsupport::ProteccionEscritura>(gMdbMod.toStdString());
         return p->valida();
       },
       kGuardar, "protegidos contra escritura", "idazketaren aurka babestuta", "mod", false, "only be read"},
      {"write-protected folder",
       [](Proteccion& p, Escritor&) {
         p = std::make_unique<testsupport::ProteccionEscritura>(gRutaTablas.toStdString());
         return p->valida();
       },
       kGuardar, "protegidos contra escritura", "idazketaren aurka babestuta", "mod", false,
       "unable to open database file"},
  };
  for (const Caso& c : casos) {
    if (!Comprobar(c)) GTEST_SKIP() << "this machine cannot write-protect a file: " << c.caso;
  }
}

// At start-up the language is not known yet: both, Basque first, after the
// line that says the program could not start.
TEST(Errores, AtStartUpTheMessageIsInBothLanguages) {
  const GlobalesLimpios globales;
  const testsupport::Tablas tablas;
  gMdbMod = QString::fromStdString(tablas.mod());
  gMdbLec = QString::fromStdString(tablas.lec());
  Danar(gMdbMod);
  const std::optional<forms::MsgBoxCall> mostrada = CajaDelFallo(kLeer, true);
  ASSERT_TRUE(mostrada);
  const forms::MsgBoxCall& caja = *mostrada;
  EXPECT_TRUE(caja.text.startsWith(
      QStringLiteral("Ezin izan da programa abiarazi.\nNo se ha podido iniciar el programa.\n\n")));
  const qsizetype euskera = caja.text.indexOf(QStringLiteral("hondatuta dago"));
  const qsizetype castellano = caja.text.indexOf(QStringLiteral("está dañado"));
  EXPECT_GT(euskera, 0);
  EXPECT_GT(castellano, euskera);
  EXPECT_EQ(caja.text.count(gMdbMod), 2);
  EXPECT_EQ(caja.title, QStringLiteral("Zelvar de Seguros"));
  EXPECT_TRUE(caja.detail.startsWith(QStringLiteral("Errorea/Error 30"))) << caja.detail.toStdString();
  EXPECT_TRUE(caja.detail.contains(QStringLiteral("malformed"))) << caja.detail.toStdString();
  for (const char* sentencia : kSentencias) EXPECT_FALSE(caja.detail.contains(QLatin1String(sentencia)));
}

// At start-up another program takes the user database between the first
// read of it and the next, made while a statement is prepared: the program
// says that another program is using the data, in both languages, and never
// that the file is damaged and a backup is to be copied over it.
TEST(Errores, AtStartUpDataAnotherProgramHoldsIsToldAsInUse) {
  const GlobalesLimpios globales;
  const testsupport::Tablas tablas;
  gMdbMod = QString::fromStdString(tablas.mod());
  gMdbLec = QString::fromStdString(tablas.lec());
  std::optional<forms::MsgBoxCall> mostrada;
  {
    const testsupport::OtroProgramaEntreLecturas otro(tablas.mod());
    mostrada = CajaDelFallo(kLeer, true);
    EXPECT_GT(otro.rechazados(), 0);
  }
  ASSERT_TRUE(mostrada);
  const forms::MsgBoxCall& caja = *mostrada;
  for (const char* texto :
       {"Beste programa bat, edo programa honen beste kopia bat, datuak erabiltzen ari da.",
        "Otro programa, u otra copia de este programa, está usando los datos."})
    EXPECT_TRUE(caja.text.contains(QString::fromUtf8(texto))) << caja.text.toStdString();
  for (const char* texto : {"hondatuta", "dañado", "«backups»"})
    EXPECT_FALSE(caja.text.contains(QString::fromUtf8(texto))) << caja.text.toStdString();
  EXPECT_TRUE(caja.detail.startsWith(QStringLiteral("Errorea/Error 3005"))) << caja.detail.toStdString();
}

// Before the language is read (IDI still empty), any message is in both.
TEST(Errores, BeforeTheLanguageIsReadBothAreShown) {
  const GlobalesLimpios globales;
  const AvisoDeError aviso = DescribirError(automation::Error(3005, "DAO", "database is locked"));
  EXPECT_TRUE(aviso.texto.startsWith(QStringLiteral("Beste programa bat")));
  EXPECT_TRUE(aviso.texto.contains(QStringLiteral("\n\nOtro programa")));
  EXPECT_EQ(aviso.detalle, QStringLiteral("Errorea/Error 3005 (DAO): database is locked"));
}

// A statement is cut out of the engine's text, whatever it holds; the file
// the engine names stays.
TEST(Errores, TheStatementNeverReachesTheDetail) {
  const GlobalesLimpios globales;
  const struct {
    const char* motor;
    const char* detalle;
  } casos[] = {
      {"attempt to write a readonly database in: UPDATE T00_GENERAL SET T00_Idioma = ?1 "
       "(/x/Tablas/ZelvMod.mdb)",
       "attempt to write a readonly database (/x/Tablas/ZelvMod.mdb)"},
      {"database is locked in: BEGIN IMMEDIATE", "database is locked"},
      {"2 parameters expected, 1 given in: SELECT a FROM t WHERE b = ?1 AND c IN (?2)",
       "2 parameters expected, 1 given"},
      {"More than one statement in: SELECT 1; DELETE FROM T01_DECLARANTES", "More than one statement"},
      {"no such column: X in: SELECT X FROM T (/datos (copia)/ZelvMod.mdb)",
       "no such column: X (/datos (copia)/ZelvMod.mdb)"},
      {"Cannot open the database file '/x/ZelvMod.mdb': file is not a database\r\n",
       "Cannot open the database file '/x/ZelvMod.mdb': file is not a database"},
  };
  for (const auto& c : casos) {
    const AvisoDeError aviso = DescribirError(automation::Error(3001, "DAO", c.motor));
    EXPECT_EQ(aviso.detalle, QStringLiteral("Errorea/Error 3001 (DAO): ") + QString::fromUtf8(c.detalle));
  }
}

// Why a file could not be read or written, in each language: the reasons the
// program has words for, and a sentence with the system's number for any
// other; the system's own text, in English, never. The PDF printer of the
// forms layer reaches the same table.
TEST(Errores, TheSystemsReasonForAFileIsToldInEachLanguage) {
  const GlobalesLimpios globales;
  const QString sistema = QStringLiteral("the system's own text");
  const struct {
    int numero;
    const char* castellano;
    const char* euskera;
  } casos[] = {
      {EACCES, "Permiso denegado", "Baimena ukatu da"},
      {EISDIR, "Es una carpeta", "Karpeta bat da"},
      {ENOSPC, "No queda espacio en el disco", "Ez dago lekurik diskoan"},
      {EDQUOT, "No queda espacio en el disco", "Ez dago lekurik diskoan"},
      {EROFS, "El disco está protegido contra escritura", "Diskoa idazketaren aurka babestuta dago"},
      {EPERM, "El fichero está protegido contra escritura", "Fitxategia idazketaren aurka babestuta dago"},
      {ETXTBSY, "El fichero está protegido contra escritura", "Fitxategia idazketaren aurka babestuta dago"},
      {ENOENT, "No existe la carpeta", "Karpeta ez dago"},
      {ENOTDIR, "No existe la carpeta", "Karpeta ez dago"},
      {EIO, "Error de lectura o escritura en el disco", "Irakurtze- edo idazte-errorea diskoan"},
      {forms::kNotARegularFile, "Es un dispositivo, una tubería o un socket, no un fichero",
       "Gailu bat, hodi bat edo socket bat da, ez fitxategi bat"},
      {EXDEV, "El sistema no ha podido completar la operación (error 18)",
       "Sistemak ezin izan du eragiketa osatu (18 errorea)"},
      {0, "El sistema no ha podido completar la operación", "Sistemak ezin izan du eragiketa osatu"},
  };
  for (const int16_t idioma : {0, 10000}) {
    gIdioma = idioma;
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << c.numero << " " << idioma);
      const QString esperado = QString::fromUtf8(idioma == 0 ? c.castellano : c.euskera);
      EXPECT_EQ(DescripcionDelSistema(c.numero), esperado);
      EXPECT_EQ(forms::DescribeSystemError({c.numero, sistema}), esperado);
    }
  }
}

// A path or a name that holds "%1" or "%2" is shown as it is: the message is
// filled in one pass, never again over what it was filled with.
TEST(Errores, ANameHoldingAPlaceholderIsShownAsItIs) {
  const GlobalesLimpios globales;
  const struct {
    QString ruta;
    QString nombre;
  } casos[] = {
      {QStringLiteral("/datos/a-%1-\uFFFD/Contri.txt"), QStringLiteral("a-%1-\uFFFD")},
      {QStringLiteral("/datos/a-%2-\uFFFD/Contri.txt"), QStringLiteral("a-%2-\uFFFD")},
      {QStringLiteral("/datos/%2/b-\uFFFD/%1.txt"), QStringLiteral("b-\uFFFD")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.toStdString());
    gIdioma = 0;
    EXPECT_EQ(TextoNombreIlegible(c.ruta, c.nombre).toStdString(),
              (QStringLiteral("No se puede usar ") + c.ruta + QStringLiteral(": el nombre «") + c.nombre +
               QStringLiteral("» no está escrito en UTF-8, como el sistema escribe los nombres, y el "
                              "programa no puede leerlo.\nCambie ese nombre o elija otro fichero."))
                  .toStdString());
    gIdioma = 10000;
    EXPECT_EQ(TextoNombreIlegible(c.ruta, c.nombre).toStdString(),
              (QStringLiteral("Ezin da ") + c.ruta + QStringLiteral(" erabili: «") + c.nombre +
               QStringLiteral("» izena ez dago UTF-8n idatzita, sistemak izenak idazten dituen bezala, "
                              "eta programak ezin du irakurri.\nAldatu izen hori edo aukeratu beste "
                              "fitxategi bat."))
                  .toStdString());
  }
}

// A PDF whose name is longer than the system allows: the reason is told in
// the program's language, never in the system's English.
TEST(Errores, APdfNameTooLongIsToldInEachLanguage) {
  const GlobalesLimpios globales;
  QTemporaryDir carpeta;
  const QString fichero = carpeta.filePath(QString(300, u'x') + QStringLiteral(".pdf"));
  forms::ScriptedResponder respuestas;
  const struct {
    int16_t idioma;
    QString texto;
  } idiomas[] = {
      {0, QStringLiteral("No se ha podido escribir el archivo %1: El nombre del fichero o el de una de sus "
                         "carpetas es demasiado largo")},
      {10000, QStringLiteral("Ezin izan da %1 fitxategia idatzi: Fitxategiaren izena edo haren karpetetako "
                             "baten izena luzeegia da")},
  };
  for (const auto& i : idiomas) {
    gIdioma = i.idioma;
    respuestas.queueFile(fichero);
    forms::PdfPrinter pdf;
    pdf.setScaleMode(forms::vbMillimeters);
    pdf.line(0, 0, 10, 10);
    try {
      pdf.endDoc();
      ADD_FAILURE() << "no failure";
    } catch (const forms::PrinterError& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), i.texto.arg(fichero));
    }
  }
}

// An object of a library that cannot be created: in the user's language,
// naming the component, with the system's reason when there is one (no
// descriptor left to list the library's folder at its first use), else as
// a part of the program missing or damaged; the detail in the runtime's own
// words.
TEST(Errores, AnObjectThatCannotBeCreatedIsToldInEachLanguage) {
  testsupport::TempDir carpeta;
  { std::ofstream(carpeta.file("libpresente.so")); }
  // The first use of the library of that folder, with no descriptor left
  // when `sinDescriptores`.
  const auto crear = [&carpeta](bool sinDescriptores) {
    return [&carpeta, sinDescriptores] {
      automation::SetLibraryFolder(carpeta.path());
      const auto devolver = qScopeGuard([] { testsupport::UseBuiltLibraries(); });
      std::optional<testsupport::Limite> limite;
      if (sinDescriptores) limite.emplace(RLIMIT_NOFILE, testsupport::PrimerDescriptorLibre());
      automation::CreateObject("Presente.cMiscelaneos");
    };
  };
  const auto nada = [](Proteccion&, Escritor&) { return true; };
  const Caso casos[] = {
      {"no descriptor left at the first use of a library", nada, crear(true),
       "No se ha podido cargar el componente Presente.cMiscelaneos del programa: Hay demasiados ficheros "
       "abiertos.\nVuelva a intentarlo; si el error se repite, cierre el programa y vuelva a abrirlo.",
       "Ezin izan da programaren Presente.cMiscelaneos osagaia kargatu: Fitxategi gehiegi daude irekita.\n"
       "Saiatu berriro; errorea errepikatzen bada, itxi programa eta ireki berriro.",
       "", false, "cannot be listed"},
      {"a library that does not load", nada, crear(false),
       "No se ha podido cargar el componente Presente.cMiscelaneos del programa: falta en la carpeta del "
       "programa o está dañado.\nVuelva a instalar el programa: la instalación no cambia sus datos.",
       "Ezin izan da programaren Presente.cMiscelaneos osagaia kargatu: programaren karpetan falta da edo "
       "hondatuta dago.\nInstalatu berriro programa: instalazioak ez ditu zure datuak aldatzen.",
       "", false, "cannot be loaded"},
  };
  for (const Caso& c : casos) EXPECT_TRUE(Comprobar(c)) << "could not make: " << c.caso;
}

// A disk with no room left under the user database: the user is told so, in
// the program's language, and what was stored stays.
TEST(Errores, AFullDiskUnderTheUserDatabaseIsToldAsSuch) {
  for (const char* letra : {"C", "E"}) {
    SCOPED_TRACE(letra);
    const GlobalesLimpios globales;
    const testsupport::Tablas tablas;
    UsarTablas(tablas);
    EstablecerIdioma(QLatin1String(letra));
    const QString disco = QString::fromStdString(tablas.folder()) + QStringLiteral("/disco");
    ASSERT_TRUE(QDir().mkpath(disco));
    const testsupport::DiscoPequeno pequeno(disco.toStdString());
    if (!pequeno.valido()) GTEST_SKIP() << pequeno.motivo();
    ASSERT_TRUE(QFile::copy(gMdbMod, disco + QStringLiteral("/ZelvMod.mdb")));
    gMdbMod = disco + QStringLiteral("/ZelvMod.mdb");
    gActOnline().LeerActOnline();
    const int16_t antes = gActOnline().ActOnline;
    pequeno.Llenar();
    forms::ScriptedResponder respuestas;
    try {
      gActOnline().CambiarActOnline(antes != EstadoActualizacion::ComprobarAlInicio);
      ADD_FAILURE() << "no failure";
      continue;
    } catch (const std::exception& e) {
      MostrarError(e);
    }
    ASSERT_EQ(respuestas.boxes().size(), 1);
    const forms::MsgBoxCall& caja = respuestas.boxes().front();
    EXPECT_EQ(
        caja.text,
        QLatin1String(letra) == u"C"
            ? QStringLiteral("No queda espacio en el disco para guardar los datos en el archivo %1.\nLibere "
                             "espacio en el disco y vuelva a intentarlo: lo que ya estaba guardado sigue "
                             "guardado.")
                  .arg(gMdbMod)
            : QStringLiteral("Ez dago lekurik diskoan datuak %1 fitxategian gordetzeko.\nEgin lekua "
                             "diskoan eta saiatu berriro: lehendik gordeta zegoena gordeta dago "
                             "oraindik.")
                  .arg(gMdbMod));
    EXPECT_TRUE(caja.detail.contains(QLatin1String("3013"))) << caja.detail.toStdString();
    gActOnline().LeerActOnline();
    EXPECT_EQ(gActOnline().ActOnline, antes);
  }
}

// A save past the size the system allows a file (ulimit -f): the system's
// reason, naming the user database, in each language, and what was stored
// stays. In a process of its own, set up as the program sets itself up (the
// system's signal for it ignored).
TEST(Errores, ASavePastTheSizeTheSystemAllowsAFileIsToldByItsReason) {
  const auto guardar = [] {
    ::signal(SIGXFSZ, SIG_DFL);
    PrepararProceso();
    for (const char* letra : {"C", "E"}) {
      SCOPED_TRACE(letra);
      const GlobalesLimpios globales;
      const testsupport::Tablas tablas;
      UsarTablas(tablas);
      EstablecerIdioma(QLatin1String(letra));
      gActOnline().LeerActOnline();
      const int16_t antes = gActOnline().ActOnline;
      const std::optional<forms::MsgBoxCall> mostrada = CajaDelFallo([antes] {
        // Smaller than the database: no page of it, nor of its journal
        // past the first kilobyte, can be written.
        const testsupport::Limite limite(RLIMIT_FSIZE, 1024);
        if (!limite.valido()) ::_exit(2);
        gActOnline().CambiarActOnline(antes != EstadoActualizacion::ComprobarAlInicio);
      });
      if (!mostrada) continue;
      const forms::MsgBoxCall& caja = *mostrada;
      EXPECT_EQ(
          caja.text,
          QLatin1String(letra) == u"C"
              ? QStringLiteral("El sistema no ha permitido leer o escribir el archivo de datos %1: El "
                               "fichero es demasiado grande.\nLo que ya estaba guardado sigue guardado. "
                               "Resuelva la causa y vuelva a intentarlo; si el error se repite, consulte "
                               "al servicio de asistencia.")
                    .arg(gMdbMod)
              : QStringLiteral("Sistemak ez du utzi %1 datu-fitxategia irakurtzen edo idazten: "
                               "Fitxategia handiegia da.\nLehendik gordeta zegoena gordeta dago "
                               "oraindik. Konpondu arrazoia eta saiatu berriro; errorea errepikatzen "
                               "bada, jo laguntza-zerbitzura.")
                    .arg(gMdbMod))
          << caja.text.toStdString();
      EXPECT_TRUE(caja.detail.contains(QLatin1String("3010"))) << caja.detail.toStdString();
      gActOnline().LeerActOnline();
      EXPECT_EQ(gActOnline().ActOnline, antes);
    }
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(guardar(), testing::ExitedWithCode(0), "");
}

}  // namespace
