// The start-up: version, tables folder, transfer, start-up values, splash,
// and the ways the program ends, also before the message loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QLockFile>
#include <QMdiArea>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "arranque_util.h"
#include "forms/clock.h"
#include "forms/strings.h"
#include "ground/cfecha.h"
#include "ground/errores.h"
#include "shell/frminicio.h"
#include "shell/mdizelvar.h"

namespace {

// RutaTablasDe keeps what comes before the character in front of the first "cliente", matched
// without regard to case, and appends "/Tablas/". With no "cliente" it appends "Tablas/" after a
// single slash. Example: "/Apps/Decl/Cliente/bin" loses "/Cliente/bin" and gives
// "/Apps/Decl/Tablas/", and "/Apps/Decl/" gets no second slash.
TEST(RutaTablas, FollowsTheProgramFolder) {
  const struct {
    const char* carpeta;
    const char* tablas;
  } casos[] = {
      {"/Apps/Decl/cliente", "/Apps/Decl/Tablas/"},
      {"/Apps/Decl/Cliente/bin", "/Apps/Decl/Tablas/"},
      {"/D/Decl/CLIENTE", "/D/Decl/Tablas/"},
      {"/Apps/Decl", "/Apps/Decl/Tablas/"},
      {"/Apps/Decl/", "/Apps/Decl/Tablas/"},
      {"/x/Misclientes", "/x/Mi/Tablas/"},             // the character before "cliente" goes too
      {"/Apps/cliente/bin/cliente", "/Apps/Tablas/"},  // the first "cliente" counts
      {"/cliente", "/Tablas/"},
      {"/opt/zelvar", "/opt/zelvar/Tablas/"},
  };
  for (const auto& c : casos) {
    // The folder goes into any failure message, so the failing case can be told apart.
    SCOPED_TRACE(c.carpeta);
    EXPECT_EQ(RutaTablasDe(QString::fromLatin1(c.carpeta)), QString::fromLatin1(c.tablas));
  }
}

// TextoVersion joins the first, second and fourth fields with dots and drops the third, so {10, 2,
// 3, 40} gives "10.2.40". The last case shows that fields as large as 65535 are printed in full.
TEST(Version, ShownWithoutItsThirdPart) {
  const struct {
    VersionArchivo version;
    const char* texto;
  } casos[] = {
      {{1, 0, 5, 0}, "1.0.0"},
      {{1, 21, 0, 1}, "1.21.1"},
      {{0, 0, 0, 0}, "0.0.0"},
      {{10, 2, 3, 40}, "10.2.40"},
      {{65535, 65535, 65535, 65535}, "65535.65535.65535"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(TextoVersion(c.version), QString::fromLatin1(c.texto));
  }
}

// The version built into the program must match ZELVAR_VERSION read in the same way.
TEST(Version, TheBuildCarriesTheProjectVersion) {
  const std::optional<VersionArchivo> version = VersionCompilada();
  ASSERT_TRUE(version.has_value());
  QStringList partes = QStringLiteral(ZELVAR_VERSION).split(u'.');
  while (partes.size() < 4) partes << QStringLiteral("0");
  EXPECT_EQ(TextoVersion(*version), partes[0] + u'.' + partes[1] + u'.' + partes[3]);
}

using InicioTest = ArranqueTest;

// LeerVersionPrograma writes the shown version and its three parts, the third being the file's
// fourth field. It also points ActFile at "Zelvar" in the program's folder, and shows no message
// box when a version is given.
TEST_F(InicioTest, LeerVersionProgramaFillsTheVersionTexts) {
  LeerVersionPrograma(VersionArchivo{1, 21, 0, 1});
  EXPECT_EQ(gVersion, QStringLiteral("1.21.1"));
  EXPECT_EQ(gActOnline().ProgVer1, QStringLiteral("1"));
  EXPECT_EQ(gActOnline().ProgVer2, QStringLiteral("21"));
  EXPECT_EQ(gActOnline().ProgVer3, QStringLiteral("1"));
  EXPECT_EQ(gActOnline().ActFile, carpeta() + QStringLiteral("/Zelvar"));
  EXPECT_TRUE(responder_.boxes().isEmpty());
}

// With no version the global texts are emptied and a Spanish message is shown, even when Basque
// (10000) is the language in use.
TEST_F(InicioTest, WithoutVersionTheSpanishMessageAndEmptyTexts) {
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    SCOPED_TRACE(idioma);
    UsarIdioma(idioma);
    // A version is read first in each pass, so the empty texts prove that the next call clears
    // them rather than finding them unset.
    LeerVersionPrograma(VersionArchivo{1, 21, 0, 1});
    LeerVersionPrograma(std::nullopt);
    EXPECT_EQ(gVersion, QString());
    EXPECT_EQ(gActOnline().ProgVer1 + gActOnline().ProgVer2 + gActOnline().ProgVer3, QString());
  }
  // One box per pass, and both languages give the same Spanish text, OK-only button and title.
  ASSERT_EQ(responder_.boxes().size(), 2);
  for (const forms::MsgBoxCall& caja : responder_.boxes()) {
    EXPECT_EQ(caja.text, QStringLiteral("No hay disponible información sobre la versión"));
    EXPECT_EQ(caja.flags, forms::vbOKOnly);
    EXPECT_EQ(caja.title, QStringLiteral("Zelvar de Seguros"));
  }
}

// EstablecerRutas derives the tables folder from ProgramEnv().programFolder by the same rule as
// RutaTablasDe. So all three subfolders lead to one Tablas folder with both databases inside it.
TEST_F(InicioTest, EstablecerRutasFromTheProgramFolder) {
  for (const char* sub : {"", "/cliente", "/Cliente/bin"}) {
    SCOPED_TRACE(sub);
    ProgramEnv().programFolder = carpeta() + QLatin1String(sub);
    EstablecerRutas();
    EXPECT_EQ(gRutaTablas, carpeta() + QStringLiteral("/Tablas/"));
    EXPECT_EQ(gMdbLec, carpeta() + QStringLiteral("/Tablas/ZelvLec.mdb"));
    EXPECT_EQ(gMdbMod, carpeta() + QStringLiteral("/Tablas/ZelvMod.mdb"));
  }
}

TEST_F(InicioTest, TransferOfThisVersionGoesOn) {
  // Paths are set first so the check works on the fixture's copies of the databases.
  EstablecerRutas();
  // With the fixture's own transfer step the check passes, no end of the program is requested and
  // no override cursor is left behind.
  ComprobarBDVersion();
  EXPECT_FALSE(TerminacionPedida().has_value());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A transfer that throws is passed on with its number and source kept and its description wrapped:
// "ComprobarBDVersion" in front and "\r\n" at the end. The cursor is restored and no end is
// recorded.
TEST_F(InicioTest, TransferFailureIsRaisedAgainWithItsName) {
  StartupEnv().traspaso = []() -> bool {
    throw automation::Error(3044, "SvrZelv.cTraspaso", "No se puede abrir ZelvMod.mdb");
  };
  try {
    ComprobarBDVersion();
    // Reached only when ComprobarBDVersion returns without throwing.
    ADD_FAILURE() << "no error";
  } catch (const automation::Error& e) {
    EXPECT_EQ(e.number(), 3044);
    EXPECT_EQ(e.source(), "SvrZelv.cTraspaso");
    EXPECT_EQ(e.description(), "ComprobarBDVersionNo se puede abrir ZelvMod.mdb\r\n");
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(TerminacionPedida().has_value());
}

// A transfer answering true records exit code 0 and leaves the wait cursor set.
TEST_F(InicioTest, TransferAnsweringTrueEndsWithTheHourglassUp) {
  StartupEnv().traspaso = [] { return true; };
  ComprobarBDVersion();
  EXPECT_EQ(TerminacionPedida(), 0);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// InicializarSesion reads the start-up values that Ajustes stores. The language letter sets
// gIdioma, the date language and the locale of Qt's own widgets, and ActOnline is taken as stored.
// The same two declarants stay for every case, so NUMDECLA is 2 each time.
TEST_F(InicioTest, InicializarSesionLoadsTheStartUpValues) {
  const struct {
    const char* idioma;
    int16_t actOnline;
    int16_t gIdiomaEsperado;
    QLocale::Language qt;  // of Qt's own widgets
  } casos[] = {{"C", -1, 0, QLocale::Spanish},
               {"E", 1, 10000, QLocale::Basque},
               {"e", 0, 0, QLocale::Spanish}};  // only "E" exactly is Basque
  Declarante(QStringLiteral("11111111H"), QStringLiteral("UNO"));
  Declarante(QStringLiteral("22222222J"), QStringLiteral("DOS"));
  EstablecerRutas();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    Ajustes(c.idioma, c.actOnline);
    InicializarSesion();
    EXPECT_EQ(gEntrada().NUMDECLA, 2);
    EXPECT_EQ(gEntrada().IDI(), QString::fromLatin1(c.idioma));
    EXPECT_EQ(gIdioma, c.gIdiomaEsperado);
    EXPECT_EQ(gFecha().fecidioma, QString::fromLatin1(c.idioma));
    EXPECT_EQ(QLocale().language(), c.qt);
    EXPECT_EQ(gActOnline().ActOnline, c.actOnline);
    // The update address is filled, and the range of years runs upward from a positive first year.
    EXPECT_FALSE(gActOnline().URLAct.isEmpty());
    EXPECT_GT(gEntrada().EJERMAX, gEntrada().EJERMIN);
    EXPECT_GT(gEntrada().EJERMIN, 0);
  }
}

// --- The splash --------------------------------------------------------------------------

TEST_F(InicioTest, SplashIsBilingualWhateverTheLanguage) {
  // Set before the splash is built, because lblVersion shows it after its fixed words.
  gVersion = QStringLiteral("1.21.1");
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    SCOPED_TRACE(idioma);
    // Whatever the language, every label carries Basque first and Spanish after the slash.
    UsarIdioma(idioma);
    frmInicio splash;
    auto texto = [&](const char* nombre) {
      const QLabel* l = splash.findChild<QLabel*>(QLatin1String(nombre));
      return l != nullptr ? l->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(texto("lblVersion"), QStringLiteral("Bertsioa/Versión1.21.1"));
    EXPECT_EQ(texto("lblTitulo"), QStringLiteral("Aseguru Zelvarak/Zelvar de seguros"));
    EXPECT_EQ(texto("lblTitulo1"), QStringLiteral("430-480  ereduak/Modelos 430-480"));
    EXPECT_EQ(texto("lblAct"), QStringLiteral("Eguneratzea bilatzen/Buscando actualización"));
    EXPECT_TRUE(texto("Label1").startsWith(QStringLiteral("ASEGURU ZELVAREN laguntza programak")));
    EXPECT_TRUE(texto("lblDescripcion").startsWith(QStringLiteral("El programa de ayuda ZELVAR DE SEGUROS")));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  }
}

// Cargar shows the splash for a minimum time measured on the test clock. With no update check
// (ActOnline 0 or -1) it waits 3000 ms. With ActOnline 1 it runs the check with lblAct shown,
// hides it, then waits whatever is left of 4000 ms: a 2500 ms check leaves one wait of 1500 ms,
// and a 4000 or 6000 ms check leaves none.
TEST_F(InicioTest, SplashStaysItsMinimumTime) {
  const struct {
    int16_t actOnline;
    qint64 duracionComprobacion;  // ms the check takes; -1: it must not run
    QList<qint64> esperas;
  } casos[] = {
      {0, -1, {3000}}, {-1, -1, {3000}}, {1, 2500, {1500}},  // four seconds counted from before the check
      {1, 4000, {}},   {1, 6000, {}},                        // a long check ends the wait at once
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.actOnline << " " << c.duracionComprobacion);
    forms::TestClock reloj;
    gActOnline().ActOnline = c.actOnline;
    frmInicio splash;
    int comprobaciones = 0;
    bool avisoVisible = false;
    // Each call counts itself and notes whether the searching label is visible during the check.
    // It then advances the clock to stand for a check of that length.
    const auto comprobar = [&] {
      ++comprobaciones;
      avisoVisible = splash.findChild<QLabel*>(QStringLiteral("lblAct"))->isVisible();
      reloj.advance(c.duracionComprobacion);
    };
    // Taken before Cargar, so the elapsed time includes the check itself.
    const QDateTime inicio = reloj.now();
    splash.Cargar(comprobar);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(comprobaciones, c.duracionComprobacion < 0 ? 0 : 1);
    EXPECT_EQ(avisoVisible, c.duracionComprobacion >= 0);
    EXPECT_FALSE(splash.findChild<QLabel*>(QStringLiteral("lblAct"))->isVisible());
    EXPECT_EQ(reloj.waits(), c.esperas);
    const qint64 minimo = c.duracionComprobacion < 0 ? 3000 : 4000;
    // Elapsed time is the larger of the minimum and the check: 2500 gives 4000, and 6000 gives
    // 6000.
    EXPECT_EQ(inicio.msecsTo(reloj.now()), std::max(minimo, c.duracionComprobacion));
  }
}

// --- The whole run ----------------------------------------------------------------------------

TEST_F(InicioTest, TransferAnsweringTrueEndsBeforeTheSplash) {
  // The splash's waits are recorded on this clock.
  forms::TestClock reloj;
  StartupEnv().traspaso = [] { return true; };
  VentanasMostradas mostradas;
  // When the transfer asks for the end, EjecutarPrograma returns 0 before any window is shown or
  // the start-up values are read, and no main window is made.
  EXPECT_EQ(EjecutarPrograma(), 0);
  EXPECT_TRUE(mostradas.nombres().isEmpty()) << mostradas.nombres().join(u',').toStdString();
  EXPECT_TRUE(gEntrada().IDI().isEmpty());  // the start-up values were never read
  EXPECT_EQ(gMDIZelvar(), nullptr);
  EXPECT_TRUE(responder_.boxes().isEmpty());
}

TEST_F(InicioTest, UpdateWindowEndingTheProgramDuringTheSplash) {
  forms::TestClock reloj;
  // ActOnline 1 makes the splash run the update check, which here ends the program. The run
  // returns 0 with only the splash shown and no minimum wait.
  Ajustes("C", 1);
  StartupEnv().comprobarActualizacion = [] { TerminarPrograma(0); };
  VentanasMostradas mostradas;
  EXPECT_EQ(EjecutarPrograma(), 0);
  EXPECT_EQ(mostradas.nombres(), QStringList{QStringLiteral("frmInicio")});
  EXPECT_TRUE(reloj.waits().isEmpty());  // the splash did not wait out its time
  EXPECT_EQ(gMDIZelvar(), nullptr);
}

// Either failure ends the start-up with exit code 1 and one critical box holding the general
// sentence. A missing user database is named in the sentence. A failing transfer appears in the
// detail, prefixed by "ComprobarBDVersion" as ComprobarBDVersion passes it on.
TEST_F(InicioTest, StartUpFailureIsShownAndGivesExitCode1) {
  const struct {
    const char* caso;
    std::function<void()> preparar;
    const char* nombrado;
    bool enDetalle;  // named in the smaller detail, not in the sentence
  } casos[] = {
      {"no user database", [this] { QFile::remove(QString::fromStdString(mod())); }, "ZelvMod.mdb", false},
      {"transfer failing",
       [] {
         StartupEnv().traspaso = []() -> bool {
           throw automation::Error(429, "svrZelv.cTraspaso", "sin servidor");
         };
       },
       "ComprobarBDVersionsin servidor", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    forms::TestClock reloj;
    // Boxes shown while this responder exists are counted here, one case at a time.
    forms::ScriptedResponder responder;
    c.preparar();
    VentanasMostradas mostradas;
    EXPECT_EQ(EjecutarPrograma(), 1);
    EXPECT_TRUE(mostradas.nombres().isEmpty());
    ASSERT_EQ(responder.boxes().size(), 1);
    const forms::MsgBoxCall& caja = responder.boxes().front();
    EXPECT_EQ(caja.flags, forms::vbCritical);
    EXPECT_TRUE(caja.text.contains(QStringLiteral("No se ha podido iniciar el programa")))
        << caja.text.toStdString();
    EXPECT_TRUE((c.enDetalle ? caja.detail : caja.text).contains(QLatin1String(c.nombrado)))
        << caja.text.toStdString() << " / " << caja.detail.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gMDIZelvar(), nullptr);
  }
}

// The real message loop: the start-up shows the splash and the main window,
// and each exit of the main window ends the loop with exit code 0.
TEST_F(InicioTest, RunsUntilAnExitOfTheMainWindow) {
  // Another copy of the program is running: this one starts all the same.
  // The lock is held here, or by a test program running beside this one.
  const std::unique_ptr<QLockFile> otraCopia = CrearMutex();
  // The toolbar's exit tag and the Exit menu item, each ending one full run.
  const char* salidas[] = {"salir", "mnuSalir"};
  for (const char* salida : salidas) {
    SCOPED_TRACE(salida);
    // TerminarPrograma keeps only the first request, so the end recorded by the previous pass is
    // cleared first.
    ReiniciarTerminacion();
    forms::TestClock reloj;
    Ajustes("C", 0);
    VentanasMostradas mostradas;
    bool maximizada = false;
    bool llena = false;  // fills the screen also where nothing maximises it
    QTimer salir;
    // Polled every 5 ms, it acts only once the main window is up and visible and a message loop is
    // running. The exit is therefore tested from within the loop, not during the start-up.
    QObject::connect(&salir, &QTimer::timeout, [&] {
      // Only once the message loop runs, with the main window up.
      MDIZelvar* principal = gMDIZelvar();
      if (principal == nullptr || !principal->isVisible() || QThread::currentThread()->loopLevel() == 0)
        return;
      // Stopped before triggering, so the exit is sent once.
      salir.stop();
      maximizada = principal->isMaximized();
      llena = principal->normalGeometry() == principal->screen()->availableGeometry();
      principal->Accion(QLatin1String(salida))->trigger();
    });
    salir.start(5);
    // A 30 s guard: a run that never ends leaves the loop with 99 and fails the exit-code check
    // instead of hanging.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    limite.start(30000);

    EXPECT_EQ(EjecutarPrograma(), 0);
    EXPECT_TRUE(maximizada);
    EXPECT_TRUE(llena);
    EXPECT_EQ(mostradas.nombres().mid(0, 2), (QStringList{"frmInicio", "MDIZelvar"}));
    // ActOnline 0 means no update check, so the splash waits its 3000 ms once.
    EXPECT_EQ(reloj.waits(), QList<qint64>{3000});
    // EjecutarPrograma reads the version built into the program.
    EXPECT_EQ(gVersion, TextoVersion(*VersionCompilada()));
    EXPECT_EQ(gMDIZelvar(), nullptr);  // the main window is gone with the run
  }
}

// Before a message loop runs, TerminarPrograma only records the code, and a later request does not
// replace it.
TEST_F(InicioTest, TerminarProgramaBeforeTheLoopOnlyRecordsTheEnd) {
  TerminarPrograma(3);
  TerminarPrograma(0);  // the first request stands
  EXPECT_EQ(TerminacionPedida(), 3);
  // No event loop was told to stop: a loop started now still runs until asked.
  QEventLoop bucle;
  bool corrio = false;
  // The callback sets the flag and quits, so the loop returning with the flag set shows it ran
  // normally until asked to stop.
  QTimer::singleShot(0, &bucle, [&] {
    corrio = true;
    bucle.quit();
  });
  bucle.exec();
  EXPECT_TRUE(corrio);
}

TEST_F(InicioTest, MessagesOfUntrappedErrors) {
  const automation::Error error(3044, "DAO", "No se puede abrir /x/ZelvMod.mdb\r\n");
  // With true, DescribirError gives the start-up form: a Basque then Spanish sentence saying the
  // program could not start, with the description and "number (source)" in the detail.
  const AvisoDeError arranque = DescribirError(error, true);
  EXPECT_TRUE(
      arranque.texto.startsWith(QStringLiteral("Ezin izan da programa abiarazi.\nNo se ha podido iniciar")));
  EXPECT_TRUE(arranque.detalle.contains(QStringLiteral("No se puede abrir /x/ZelvMod.mdb")));
  EXPECT_TRUE(arranque.detalle.contains(QStringLiteral("3044 (DAO)")));

  // A wait cursor is set first so that MostrarError's removal of it can be seen.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // MostrarError shows a single critical box with the error's description in its detail.
  MostrarError(error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_EQ(responder_.boxes().front().flags, forms::vbCritical);
  EXPECT_TRUE(responder_.boxes().front().detail.contains(QStringLiteral("No se puede abrir /x/ZelvMod.mdb")));
}

}  // namespace
