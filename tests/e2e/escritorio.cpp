/*
 * Runs the program under end-to-end tests on a display of its own. PantallaX starts a private Xvfb
 * server on a free display number and stops it when it is destroyed; its display() is what
 * Programa runs on. Programa installs the build into a temporary folder and starts it there with
 * an environment kept apart from the machine's desktop and print queue. Escritorio drives and
 * watches that display through xdotool and takes pictures of the screen with xwd, in which
 * BuscarImagen and BuscarParecida look for smaller pictures; Esperar is the polling loop the waits
 * share. Filas reads rows of the program's database, one text per row.
 */
#include "escritorio.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <string>
#include <vector>

#include "dao/dao.h"

namespace e2e {

namespace {

// How often a condition is looked at again while waiting for it.
constexpr auto kIntervalo = 50ms;

// The milliseconds left until a deadline, at least 0.
int Restante(const QElapsedTimer& reloj, std::chrono::milliseconds plazo) {
  // Cast to int for the Qt and poll calls that take it: with a plazo of 1000 ms and 1200 ms
  // elapsed the result is max(0, -200), which is 0.
  return static_cast<int>(std::max<qint64>(0, plazo.count() - reloj.elapsed()));
}

// The title as a whole-name pattern of xdotool (POSIX extended expression).
QString PatronDeTitulo(const QString& titulo) {
  // Each character special in a POSIX extended expression gets a backslash, and the anchors make
  // the whole title match: "Datos (1)" becomes ^Datos \(1\)$, which "Datos (1) 2" does not match.
  static const QString kEspeciales = QStringLiteral(".[]()*+?{}|^$\\");
  QString patron = QStringLiteral("^");
  for (const QChar c : titulo) {
    if (kEspeciales.contains(c)) patron += u'\\';
    patron += c;
  }
  return patron + u'$';
}

// Runs a program to its end within the deadline; its standard output when it
// ends with code 0.
std::optional<QByteArray> Correr(const QString& programa, const QStringList& argumentos,
                                 const QProcessEnvironment& entorno,
                                 std::chrono::milliseconds plazo = kPlazo) {
  QProcess p;
  p.setProcessEnvironment(entorno);
  p.start(programa, argumentos);
  // Start and finish each get the whole plazo, so a run can take up to twice plazo before it is
  // given up.
  if (!p.waitForStarted(static_cast<int>(plazo.count()))) return std::nullopt;
  if (!p.waitForFinished(static_cast<int>(plazo.count()))) {
    // A run past the deadline is killed and waited for, and it counts as a failure just as a
    // nonzero exit does.
    p.kill();
    p.waitForFinished();
    return std::nullopt;
  }
  // A crash or a nonzero code throws away the output; callers see only nullopt.
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  return p.readAllStandardOutput();
}

QProcessEnvironment EntornoX(const QString& display) {
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("DISPLAY"), display);
  // Titles are UTF-8; the patterns that match them too.
  entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return entorno;
}

}  // namespace

// The condition is checked before the deadline is, so a condition already true succeeds even with
// a plazo of 0, and the last check always comes at or after the deadline; between checks it sleeps
// 50 ms, so it can overrun by about one interval and one check.
bool Esperar(const std::function<bool()>& hecho, std::chrono::milliseconds plazo) {
  QElapsedTimer reloj;
  reloj.start();
  for (;;) {
    if (hecho()) return true;
    if (Restante(reloj, plazo) == 0) return false;
    QThread::msleep(kIntervalo.count());
  }
}

// --- The X server ------------------------------------------------------------------------

PantallaX::PantallaX() {
  // With no Xvfb, error_ is set and display_ stays empty, which is how callers see the failure.
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
    error_ = QStringLiteral("Xvfb is not installed: scripts/deps.sh installs it");
    return;
  }
  // Display numbers far from the usual ones, from a place of this process's
  // own: Xvfb refuses a number in use at once, and the next is tried.
  const int primero = 200 + static_cast<int>(getpid() % 500);
  // The loop stops at the first number that works; a pipe or fork failure inside Iniciar keeps its
  // own error_, and the generic message below is set only when no other error was recorded.
  for (int n = primero; n < primero + 50 && display_.isEmpty(); ++n) Iniciar(n);
  if (display_.isEmpty() && error_.isEmpty()) error_ = QStringLiteral("no free display number for Xvfb");
}

void PantallaX::Iniciar(int numero) {
  int tubo[2];
  if (pipe(tubo) != 0) {
    error_ = QStringLiteral("pipe: %1").arg(errno);
    return;
  }
  // -displayfd: the number is written there once the server takes clients.
  std::vector<std::string> argumentos = {"Xvfb",        ":" + std::to_string(numero),
                                         "-displayfd",  std::to_string(tubo[1]),
                                         "-screen",     "0",
                                         "1024x768x24", "-nolisten",
                                         "tcp",         "-noreset",
                                         "-ardelay",    "660",
                                         "-arinterval", "40"};
  // The pointers point into argumentos' own strings, which outlive the exec; execvp needs the
  // closing null.
  std::vector<char*> argv;
  for (std::string& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  // O_CLOEXEC keeps this descriptor out of Xvfb, but the copies dup2 makes on standard output and
  // error do not carry the flag, so they stay pointed at /dev/null after the exec; the write end
  // of the pipe has no such flag, so Xvfb inherits it for -displayfd.
  const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // The parent's pid is taken before the fork, so the child can tell whether its parent already
  // died before prctl ran, a case in which the death signal would never come.
  const pid_t padre = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The server ends with the test, however the test ends (a timeout kills
    // it), and the program on it with the server.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != padre) _exit(127);
    dup2(nulo, STDOUT_FILENO);
    dup2(nulo, STDERR_FILENO);
    // The child closes its copy of the read end because it only writes to the pipe.
    close(tubo[0]);
    execvp("Xvfb", argv.data());
    _exit(127);
  }
  // The parent closes its write end so that read returns end of file once Xvfb exits; without this
  // the loop would wait out the whole deadline for a server that gave up.
  close(nulo);
  close(tubo[1]);
  if (pid < 0) {
    close(tubo[0]);
    error_ = QStringLiteral("fork: %1").arg(errno);
    return;
  }

  // The pipe ends without a number when the server gives up (a number in use).
  QByteArray leido;
  QElapsedTimer reloj;
  reloj.start();
  // Reads until a newline arrives, the pipe ends, or the deadline passes; each poll waits only for
  // the time still left.
  while (!leido.contains('\n') && Restante(reloj, kPlazo) > 0) {
    pollfd p{tubo[0], POLLIN, 0};
    if (poll(&p, 1, Restante(reloj, kPlazo)) <= 0) break;
    char b[32];
    const ssize_t n = read(tubo[0], b, sizeof b);
    if (n <= 0) break;
    leido.append(b, static_cast<int>(n));
  }
  close(tubo[0]);
  bool ok = false;
  // For example, Xvfb writing "245\n" gives 245; no number, or a different one, means the server
  // did not take this display, so it is killed and reaped and display_ stays empty for the caller
  // to try the next number.
  const int escrito = leido.trimmed().toInt(&ok);
  if (!ok || escrito != numero) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return;
  }
  pid_ = pid;
  display_ = QStringLiteral(":%1").arg(numero);
}

// pid_ is set only after a successful start; waitpid with WNOHANG both reaps the server and
// returns nonzero on an error, so the ten-second wait cannot hang on a process that is already
// gone.
PantallaX::~PantallaX() {
  if (pid_ <= 0) return;
  kill(static_cast<pid_t>(pid_), SIGTERM);
  const bool terminado =
      Esperar([this] { return waitpid(static_cast<pid_t>(pid_), nullptr, WNOHANG) != 0; }, 10s);
  if (!terminado) {
    kill(static_cast<pid_t>(pid_), SIGKILL);
    waitpid(static_cast<pid_t>(pid_), nullptr, 0);
  }
}

// --- Input and windows -------------------------------------------------------------------

std::optional<QString> Escritorio::Ejecutar(const QString& programa, const QStringList& argumentos) const {
  const std::optional<QByteArray> salida = Correr(programa, argumentos, EntornoX(display_));
  if (!salida) return std::nullopt;
  return QString::fromUtf8(*salida);
}

std::optional<QString> Escritorio::Xdotool(const QStringList& argumentos) const {
  return Ejecutar(QStringLiteral("xdotool"), argumentos);
}

// A delay of 40 ms between keys.
void Escritorio::Teclas(const QStringList& teclas) const {
  Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + teclas);
}

void Escritorio::Escribir(const QString& texto) const {
  Xdotool(
      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), QStringLiteral("--"), texto});
}

// The duration goes to xdotool in seconds: 1500 ms becomes 1.5.
void Escritorio::Mantener(const QString& tecla, std::chrono::milliseconds durante) const {
  // One run of xdotool: the key is let go however long xdotool waits.
  Xdotool({QStringLiteral("keydown"), tecla, QStringLiteral("sleep"),
           QString::number(static_cast<double>(durante.count()) / 1000.0), QStringLiteral("keyup"), tecla});
}

// mousemove takes coordinates on the whole screen, and button 1 is clicked where the pointer
// lands.
void Escritorio::Clic(QPoint punto) const {
  Xdotool({QStringLiteral("mousemove"), QString::number(punto.x()), QString::number(punto.y()),
           QStringLiteral("click"), QStringLiteral("1")});
}

// id is filled in on each poll, so after the wait it holds the focused window found by the last
// poll.
std::optional<VentanaX> Escritorio::EsperarTeclado(const QString& titulo) const {
  QString id;
  Esperar([&] {
    Vigilancia(QStringLiteral("the window \"%1\" to get the keyboard").arg(titulo));
    const std::optional<QString> foco = Xdotool({QStringLiteral("getwindowfocus")});
    id = foco ? foco->trimmed() : QString();
    if (id.isEmpty()) return false;
    const std::optional<QString> nombre = Xdotool({QStringLiteral("getwindowname"), id});
    return nombre && nombre->trimmed() == titulo;
  });
  if (id.isEmpty()) return std::nullopt;
  const std::optional<QString> geometria =
      Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
  if (!geometria) return std::nullopt;
  QRect r;
  // --shell prints NAME=value lines, for example X=10, Y=20, WIDTH=300 and HEIGHT=200, giving
  // QRect(10, 20, 300, 200); other keys are ignored, and moveLeft and moveTop keep the size, so
  // the order of the lines does not matter.
  for (const QString& linea : geometria->split(u'\n', Qt::SkipEmptyParts)) {
    const QString nombre = linea.section(u'=', 0, 0);
    const int valor = linea.section(u'=', 1).toInt();
    if (nombre == u"X") r.moveLeft(valor);
    if (nombre == u"Y") r.moveTop(valor);
    if (nombre == u"WIDTH") r.setWidth(valor);
    if (nombre == u"HEIGHT") r.setHeight(valor);
  }
  return VentanaX{id, titulo, r};
}

// The window counts as closed when no visible window has its title, or when its own id is no
// longer among those that do.
bool Escritorio::EsperarCierre(const VentanaX& ventana) const {
  return Esperar([&] {
    Vigilancia(QStringLiteral("the window \"%1\" to close").arg(ventana.titulo));
    const std::optional<QString> ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), PatronDeTitulo(ventana.titulo)});
    // xdotool fails when it finds none.
    return !ids || !ids->split(u'\n', Qt::SkipEmptyParts).contains(ventana.id);
  });
}

// One run of xdotool passes the focused window on to getwindowname; the result is an empty text
// when that fails.
QString Escritorio::TituloConTeclado() const {
  const std::optional<QString> titulo =
      Xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
  return titulo ? titulo->trimmed() : QString();
}

// Only windows whose class name is Zelvar are looked at, and each title is compared whole after
// trimming.
bool Escritorio::Visible(const QString& titulo) const {
  const std::optional<QString> ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--classname"), QStringLiteral("Zelvar")});
  if (!ids) return false;
  for (const QString& id : ids->split(u'\n', Qt::SkipEmptyParts)) {
    const std::optional<QString> nombre = Xdotool({QStringLiteral("getwindowname"), id});
    if (nombre && nombre->trimmed() == titulo) return true;
  }
  return false;
}

QImage Escritorio::Captura() const {
  QProcess xwd;
  QProcess pnm;
  xwd.setProcessEnvironment(EntornoX(display_));
  xwd.setStandardOutputProcess(&pnm);
  xwd.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
  pnm.start(QStringLiteral("xwdtopnm"), {});
  const int plazo = static_cast<int>(kPlazo.count());
  // The converter first: waiting for it reads what it writes, so that
  // neither of the two blocks on a full pipe.
  if (!pnm.waitForFinished(plazo) || !xwd.waitForFinished(plazo)) {
    xwd.kill();
    pnm.kill();
    xwd.waitForFinished();
    pnm.waitForFinished();
    return QImage();
  }
  // A nonzero code from either process gives a null image, as the timeout above does; callers such
  // as GuardarCaptura test for isNull.
  if (xwd.exitCode() != 0 || pnm.exitCode() != 0) return QImage();
  return QImage::fromData(pnm.readAllStandardOutput(), "PPM");
}

bool Escritorio::GuardarCaptura(const QString& fichero) const {
  const QImage imagen = Captura();
  return !imagen.isNull() && imagen.save(fichero, "PNG");
}

// Exact match: each position is accepted when every fully opaque pixel of the picture equals the
// screen's pixel, while pixels with any transparency are ignored. Every match is reported,
// overlapping ones included, row by row from the top. A null zona searches the whole screen, and a
// picture with no opaque pixel finds nothing.
QList<QRect> BuscarImagen(const QImage& pantalla, const QImage& imagen, const QRect& zona) {
  const QImage p = pantalla.convertToFormat(QImage::Format_RGB32);
  const QImage a = imagen.convertToFormat(QImage::Format_ARGB32);
  // The opaque pixels of the picture, the first of them looked at first.
  struct Punto {
    int x, y;
    QRgb color;
  };
  std::vector<Punto> opacos;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (const QRgb c = a.pixel(x, y); qAlpha(c) == 255) opacos.push_back({x, y, c | 0xff000000u});
  QList<QRect> halladas;
  if (opacos.empty()) return halladas;
  const QRect dentro = (zona.isNull() ? p.rect() : zona.intersected(p.rect()));
  // The last position of a row or column leaves the picture's far edge on the edge of the zone: a
  // 10-pixel-wide picture on a 1024-wide screen is tried from x 0 to 1014.
  for (int y = dentro.top(); y + a.height() - 1 <= dentro.bottom(); ++y) {
    for (int x = dentro.left(); x + a.width() - 1 <= dentro.right(); ++x) {
      bool igual = true;
      for (const Punto& o : opacos) {
        if ((p.pixel(x + o.x, y + o.y) | 0xff000000u) != o.color) {
          igual = false;
          break;
        }
      }
      if (igual) halladas << QRect(x, y, a.width(), a.height());
    }
  }
  return halladas;
}

// Near match: a position's score is the sum over opaque pixels of the absolute red, green and blue
// differences, and it is kept when the mean per pixel is below tolerancia. Of those kept, the
// lowest score wins, and on a tie the first in row order stays.
std::optional<QRect> BuscarParecida(const QImage& pantalla, const QImage& imagen, const QRect& zona,
                                    int tolerancia) {
  const QImage p = pantalla.convertToFormat(QImage::Format_RGB32);
  const QImage a = imagen.convertToFormat(QImage::Format_ARGB32);
  std::optional<QRect> mejor;
  qint64 menor = 0;
  const QRect dentro = zona.intersected(p.rect());
  for (int y = dentro.top(); y + a.height() - 1 <= dentro.bottom(); ++y) {
    for (int x = dentro.left(); x + a.width() - 1 <= dentro.right(); ++x) {
      qint64 diferencia = 0;
      qint64 opacos = 0;
      for (int j = 0; j < a.height(); ++j) {
        for (int i = 0; i < a.width(); ++i) {
          const QRgb c = a.pixel(i, j);
          if (qAlpha(c) != 255) continue;
          const QRgb d = p.pixel(x + i, y + j);
          diferencia +=
              std::abs(qRed(c) - qRed(d)) + std::abs(qGreen(c) - qGreen(d)) + std::abs(qBlue(c) - qBlue(d));
          ++opacos;
        }
      }
      // For example, with 100 opaque pixels and a tolerancia of 30 the total difference must stay
      // under 3000; the qint64 product avoids overflow on large pictures.
      if (opacos == 0 || diferencia >= static_cast<qint64>(tolerancia) * opacos) continue;
      if (!mejor || diferencia < menor) {
        mejor = QRect(x, y, a.width(), a.height());
        menor = diferencia;
      }
    }
  }
  return mejor;
}

// --- The program -------------------------------------------------------------------------

Programa::Programa(const PantallaX& pantalla, const QString& registro)
    : carpeta_(raiz_.filePath(QStringLiteral("Zelvar"))), display_(pantalla.display()), registro_(registro) {}

// SIGTERM first, ten seconds to end, then SIGKILL.
Programa::~Programa() {
  if (proceso_.state() == QProcess::NotRunning) return;
  proceso_.terminate();
  if (!proceso_.waitForFinished(10000)) {
    proceso_.kill();
    proceso_.waitForFinished();
  }
}

// Installs the build with the cmake and build folder given by the macros into carpeta_, creates
// the folders the program needs, and starts it; on any failure error_ says why and false is
// returned.
bool Programa::Arrancar() {
  if (!raiz_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return false;
  }
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  const std::optional<QByteArray> instalado = Correr(
      QStringLiteral(ZELVAR_CMAKE),
      {QStringLiteral("--install"), QStringLiteral(ZELVAR_BUILD_DIR), QStringLiteral("--prefix"), carpeta_},
      entorno);
  // The install is judged both by cmake's exit code and by the program file being there.
  if (!instalado || !QFile::exists(carpeta_ + QStringLiteral("/Zelvar"))) {
    error_ = QStringLiteral("the program folder could not be installed in ") + carpeta_;
    return false;
  }
  const QString ejecucion = raiz_.filePath(QStringLiteral("run"));
  for (const QString& c : {home() + QStringLiteral("/Documents"), trabajo(), ejecucion}) QDir().mkpath(c);
  // The XDG base directory rules want XDG_RUNTIME_DIR to be private to its user, mode 0700.
  chmod(QFile::encodeName(ejecucion).constData(), 0700);

  // A user of their own, on this display, with no print queue: the forms
  // print to PDF files whatever the machine has.
  entorno.insert(QStringLiteral("DISPLAY"), display_);
  entorno.insert(QStringLiteral("HOME"), home());
  entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
  entorno.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
  entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), ejecucion);
  entorno.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  entorno.insert(QStringLiteral("CUPS_SERVER"), raiz_.filePath(QStringLiteral("no-cups")));
  // Under AddressSanitizer: the keyboard library of X (xkbcommon) hands
  // strndup a buffer that is not ended by a null byte, which is allowed but
  // fails the strict string checks.
  if (entorno.contains(QStringLiteral("ASAN_OPTIONS")))
    entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                   entorno.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
  // These are dropped so that no theme, style, scale, desktop or session setting of the machine
  // running the tests reaches the program.
  for (const char* v : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR",
                        "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "DESKTOP_SESSION",
                        "XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"})
    entorno.remove(QLatin1String(v));
  proceso_.setProcessEnvironment(entorno);
  proceso_.setWorkingDirectory(trabajo());
  // Output and errors go together into the one log file registro_.
  proceso_.setProcessChannelMode(QProcess::MergedChannels);
  proceso_.setStandardOutputFile(registro_);
  proceso_.start(carpeta_ + QStringLiteral("/Zelvar"), {});
  if (!proceso_.waitForStarted(static_cast<int>(kPlazo.count()))) {
    error_ = QStringLiteral("the program did not start: ") + proceso_.errorString();
    return false;
  }
  return true;
}

// SIGSTOP freezes the program until Continuar sends SIGCONT; with no process running, processId is
// 0 and nothing is sent.
void Programa::Detener() {
  if (proceso_.processId() > 0) kill(static_cast<pid_t>(proceso_.processId()), SIGSTOP);
}

void Programa::Continuar() {
  if (proceso_.processId() > 0) kill(static_cast<pid_t>(proceso_.processId()), SIGCONT);
}

// False when the program is still running after kPlazo, in which case *codigo is left unchanged;
// -1 stands for a crash.
bool Programa::EsperarFin(int* codigo) {
  if (!proceso_.waitForFinished(static_cast<int>(kPlazo.count()))) return false;
  *codigo = proceso_.exitStatus() == QProcess::NormalExit ? proceso_.exitCode() : -1;
  return true;
}

bool Programa::Terminado(QString* como) {
  // A wait of 0 lets QProcess notice an exit it has not yet handled, since no event loop runs
  // here; while the program runs, false is returned and *como is left unchanged.
  if (proceso_.state() != QProcess::NotRunning && !proceso_.waitForFinished(0)) return false;
  // After a crash, Qt's exit code on Unix is the number of the signal.
  *como = proceso_.exitStatus() == QProcess::CrashExit
              ? QStringLiteral("crashed (signal %1)").arg(proceso_.exitCode())
              : QStringLiteral("ended with code %1").arg(proceso_.exitCode());
  return true;
}

// --- The database ------------------------------------------------------------------------

QStringList Filas(const QString& baseDeDatos, const char* sql) {
  QStringList filas;
  // Read-only, so reading rows never changes the data the program works on.
  dao::Database db(baseDeDatos.toStdString(), dao::Database::Mode::ReadOnly);
  for (dao::Recordset rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) {
    QStringList campos;
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const automation::Variant v = rs.field(i);
      // Null and empty fields both become an empty text, so a row (1, Null, "a") reads as 1||a.
      campos << (v.isNull() || v.isEmpty() ? QString() : QString::fromStdString(v.toString()));
    }
    filas << campos.join(u'|');
  }
  return filas;
}

}  // namespace e2e
