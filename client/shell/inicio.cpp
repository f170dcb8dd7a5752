#include "shell/inicio.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QTranslator>

#include "forms/dialogs.h"
#include "forms/strings.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"
#include "ground/errores.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "ground/servidor.h"
#include "shell/actualizaciononline.h"
#include "shell/cactonline.h"
#include "shell/frminicio.h"
#include "shell/mdizelvar.h"
#include "shell/terminacion.h"
#include "shell/traduccionqt.h"

namespace {

// The program's title, as message boxes show it.
const QString kTitulo = QStringLiteral("Zelvar de Seguros");

#define ZELVAR_TEXTO2(x) #x
#define ZELVAR_TEXTO(x) ZELVAR_TEXTO2(x)

}  // namespace

StartupEnvironment& StartupEnv() {
  static StartupEnvironment entorno;
  return entorno;
}

namespace {

const bool kReinicio = RegistrarReinicio([] { StartupEnv() = StartupEnvironment{}; });

}  // namespace

// --- Version ----------------------------------------------------------------------------

std::optional<VersionArchivo> VersionCompilada() {
#if defined(ZELVAR_VERSION_MAJOR) && defined(ZELVAR_VERSION_MINOR) && defined(ZELVAR_VERSION_PATCH) && \
    defined(ZELVAR_VERSION_TWEAK)
  // A part the build leaves empty counts as 0; a build with no version at all has none.
  if (sizeof(ZELVAR_TEXTO(ZELVAR_VERSION_MAJOR)) <= 1) return std::nullopt;
  return VersionArchivo{ZELVAR_VERSION_MAJOR + 0, ZELVAR_VERSION_MINOR + 0, ZELVAR_VERSION_PATCH + 0,
                        ZELVAR_VERSION_TWEAK + 0};
#else
  return std::nullopt;
#endif
}

QString TextoVersion(const VersionArchivo& version) {
  return QStringLiteral("%1.%2.%3").arg(version.a).arg(version.b).arg(version.d);
}

void LeerVersionPrograma() { LeerVersionPrograma(VersionCompilada()); }

void LeerVersionPrograma(const std::optional<VersionArchivo>& version) {
  cActOnline& act = gActOnline();
  act.ActFile = CarpetaDelPrograma() + QStringLiteral("/Zelvar");
  if (!version) {
    // The language is not known yet: the Spanish text.
    forms::MsgBox(forms::StringText(306), forms::vbOKOnly, kTitulo);
    gVersion.clear();
    act.ProgVer1.clear();
    act.ProgVer2.clear();
    act.ProgVer3.clear();
    return;
  }
  gVersion = TextoVersion(*version);
  act.ProgVer1 = QString::number(version->a);
  act.ProgVer2 = QString::number(version->b);
  act.ProgVer3 = QString::number(version->d);
}

// --- Paths ------------------------------------------------------------------------------

QString RutaTablasDe(const QString& carpetaPrograma) {
  QString carpeta = QDir::fromNativeSeparators(carpetaPrograma);
  const qsizetype p = carpeta.indexOf(QLatin1String("cliente"), 0, Qt::CaseInsensitive);
  if (p >= 0) {
    // The text before the character that precedes "cliente".
    carpeta = carpeta.left(std::max<qsizetype>(0, p - 1));
  } else if (carpeta.endsWith(u'/')) {
    carpeta.chop(1);
  }
  return carpeta + QStringLiteral("/Tablas/");
}

void EstablecerRutas() {
  gRutaTablas = RutaTablasDe(CarpetaDelPrograma());
  gMdbLec = gRutaTablas + QStringLiteral("ZelvLec.mdb");
  gMdbMod = gRutaTablas + QStringLiteral("ZelvMod.mdb");
}

// --- Transfer and start-up values --------------------------------------------------------------

void ComprobarBDVersion() {
  bool terminar = false;
  {
    forms::WaitCursor reloj;
    try {
      if (StartupEnv().traspaso) {
        terminar = StartupEnv().traspaso();
      } else {
        terminar = ObjetoServidor(ClaseServidor::Traspaso)->call("Traspaso").toBool();
      }
    } catch (const automation::Error& e) {
      throw automation::Error(e.number(), e.source(),
                              std::string("ComprobarBDVersion") + e.description() + "\r\n", e.systemError());
    }
    // The program ends with the hourglass still up.
    if (terminar) {
      reloj.keep();
      TerminarPrograma(0);
    }
  }
}

void InicializarSesion() {
  CEntrada& entrada = gEntrada();
  cActOnline& act = gActOnline();
  entrada.InicializarContadores();
  entrada.LeerEjercicioPeriodoMinMax();
  act.ObtenerURLAct();
  entrada.LeerIdioma();
  act.LeerActOnline();
  AplicarIdioma(entrada.IDI());
}

// --- The run ---------------------------------------------------------------------------------

std::unique_ptr<QLockFile> CrearMutex() {
  auto mutex =
      std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("Zelvar de seguros.lock")));
  // Not looked at: a second copy runs as the first does.
  (void)mutex->tryLock(0);
  return mutex;
}

std::unique_ptr<MDIZelvar> Arrancar() {
  LeerVersionPrograma();
  EstablecerRutas();
  ComprobarBDVersion();
  if (TerminacionPedida()) return nullptr;
  InicializarSesion();
  {
    frmInicio splash;
    const std::function<void()>& comprobar = StartupEnv().comprobarActualizacion;
    splash.Cargar(comprobar ? comprobar : ComprobarActualizacion);
    splash.close();
  }
  if (TerminacionPedida()) return nullptr;
  auto principal = std::make_unique<MDIZelvar>();
  forms::ShowMaximized(principal.get());
  // The main window takes over from the splash as the active window.
  principal->activateWindow();
  return principal;
}

int EjecutarPrograma() {
  ReiniciarTerminacion();
  const std::unique_ptr<QLockFile> mutex = CrearMutex();
  std::unique_ptr<MDIZelvar> principal;
  try {
    principal = Arrancar();
  } catch (const std::exception& e) {
    MostrarError(e, true);
    return 1;
  }
  if (const std::optional<int> codigo = TerminacionPedida()) return *codigo;
  const int codigo = QApplication::exec();
  return TerminacionPedida().value_or(codigo);
}

bool CargarTraduccionesQt() {
  auto qt = std::make_unique<QTranslator>();
  if (!qt->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // Owned by the application, for as long as it runs. The program's own
  // texts go in last, so that they are asked first.
  qt->setParent(QCoreApplication::instance());
  auto propia = std::make_unique<TraduccionQtPropia>(QCoreApplication::instance());
  return QCoreApplication::installTranslator(qt.release()) &&
         QCoreApplication::installTranslator(propia.release());
}

int Main(int argc, char** argv) {
  PrepararProceso();
  QApplication aplicacion(argc, argv);
  // Message boxes without a title of their own show the program's title.
  QApplication::setApplicationName(kTitulo);
  // The program ends by its own exits only, never because its last window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  PrepararFormularios();
  CargarTraduccionesQt();
  return EjecutarPrograma();
}
