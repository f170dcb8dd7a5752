#include "shell/inicio.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QThread>

#include "automation/object.h"
#include "forms/dialogs.h"
#include "forms/strings.h"
#include "shell/cactonline.h"
#include "shell/centrada.h"
#include "shell/cfecha.h"
#include "shell/frminicio.h"
#include "shell/general.h"
#include "shell/mdizelvar.h"
#include "shell/servidor.h"

namespace {

// The program's title, as message boxes show it.
const QString kTitulo = QStringLiteral("Zelvar de Seguros");

std::optional<int>& Terminacion() {
  static std::optional<int> codigo;
  return codigo;
}

// The hourglass for a step; the default pointer again when the step ends,
// unless the program is ending.
class Reloj {
 public:
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() {
    if (!Terminacion()) QApplication::restoreOverrideCursor();
  }
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;
};

void PunteroNormal() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

#define ZELVAR_TEXTO2(x) #x
#define ZELVAR_TEXTO(x) ZELVAR_TEXTO2(x)

}  // namespace

StartupEnvironment& StartupEnv() {
  static StartupEnvironment entorno;
  return entorno;
}

QString CarpetaDelPrograma() {
  const QString carpeta = StartupEnv().programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                               : StartupEnv().programFolder;
  QString ruta = QDir::fromNativeSeparators(carpeta);
  while (ruta.size() > 1 && ruta.endsWith(u'/')) ruta.chop(1);
  return ruta;
}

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
    forms::MsgBox(forms::Texto(306), forms::vbOKOnly, kTitulo);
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
    const Reloj reloj;
    try {
      if (StartupEnv().traspaso) {
        terminar = StartupEnv().traspaso();
      } else {
        terminar = ObjetoServidor(ClaseServidor::Traspaso)->call("Traspaso").toBool();
      }
    } catch (const automation::Error& e) {
      throw automation::Error(e.number(), e.source(),
                              std::string("ComprobarBDVersion") + e.description() + "\r\n");
    }
    // The program ends with the hourglass still up.
    if (terminar) TerminarPrograma(0);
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
  gIdioma = entrada.IDI() == u"E" ? 10000 : 0;
  gFecha().fecidioma = entrada.IDI();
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
    splash.Cargar();
    splash.close();
  }
  if (TerminacionPedida()) return nullptr;
  auto principal = std::make_unique<MDIZelvar>();
  principal->showMaximized();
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
    PunteroNormal();
    forms::MsgBox(TextoErrorArranque(e), forms::vbCritical, kTitulo);
    return 1;
  }
  if (const std::optional<int> codigo = TerminacionPedida()) return *codigo;
  const int codigo = QApplication::exec();
  return TerminacionPedida().value_or(codigo);
}

int Main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  // Message boxes without a title of their own show the program's title.
  QApplication::setApplicationName(kTitulo);
  // The program ends by its own exits only, never because its last window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  forms::SetLanguageSource([] { return static_cast<int>(gIdioma); });
  return EjecutarPrograma();
}

// --- Ending the program -------------------------------------------------------------------------

void TerminarPrograma(int codigo) {
  if (!Terminacion()) Terminacion() = codigo;
  // Every event loop running now stops (the message loop, and modal windows
  // over it); loops that start afterwards return at once. Before the message
  // loop runs there may be none: the start-up then sees the request itself.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(*Terminacion());
}

std::optional<int> TerminacionPedida() { return Terminacion(); }

void ReiniciarTerminacion() { Terminacion().reset(); }

// --- Errors -----------------------------------------------------------------------------------

namespace {

QString Detalle(const std::exception& e) {
  if (const auto* error = dynamic_cast<const automation::Error*>(&e)) {
    QString texto = QString::fromStdString(error->description()).trimmed();
    texto += QStringLiteral("\n\n%1 %2")
                 .arg(TextoIdioma(QStringLiteral("Error"), QStringLiteral("Errorea")))
                 .arg(error->number());
    if (!error->source().empty())
      texto += QStringLiteral(" (%1)").arg(QString::fromStdString(error->source()));
    return texto;
  }
  return QString::fromLocal8Bit(e.what()).trimmed();
}

}  // namespace

void MostrarError(const std::exception& e) {
  PunteroNormal();
  forms::MsgBox(Detalle(e), forms::vbCritical);
}

QString TextoErrorArranque(const std::exception& e) {
  QString texto = QStringLiteral("Ezin izan da programa abiarazi.\nNo se ha podido iniciar el programa.\n\n");
  if (const auto* error = dynamic_cast<const automation::Error*>(&e)) {
    texto += QString::fromStdString(error->description()).trimmed();
    texto += QStringLiteral("\n\nErrorea/Error %1").arg(error->number());
    if (!error->source().empty())
      texto += QStringLiteral(" (%1)").arg(QString::fromStdString(error->source()));
    return texto;
  }
  return texto + QString::fromLocal8Bit(e.what()).trimmed();
}
