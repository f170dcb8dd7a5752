// A desktop for the installed program: an X display of its own (Xvfb, no
// window manager, 1024x768), the program started on it from a fresh program
// folder, real key and mouse events through XTest (xdotool), screenshots of
// the display (xwd) and the program's own pictures found on them. Every wait
// is for a condition, with a deadline; nothing sleeps for a fixed time but a
// key held down, whose holding is the input itself.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <optional>

namespace e2e {

using namespace std::chrono_literals;

// How long a step may take before the journey is taken as failed: long
// enough for a loaded machine and a sanitizer build, never needed otherwise.
inline constexpr std::chrono::milliseconds kPlazo = 60s;

// Waits until `hecho` answers true, looking again every few milliseconds;
// false when the deadline passes first.
bool Esperar(const std::function<bool()>& hecho, std::chrono::milliseconds plazo = kPlazo);

// An X server of its own on a free display number, so that runs side by side
// never meet. Stopped with it. A key held down repeats as on a desktop: the
// first repeat after 660 ms, then 25 a second.
class PantallaX {
 public:
  PantallaX();
  ~PantallaX();
  PantallaX(const PantallaX&) = delete;
  PantallaX& operator=(const PantallaX&) = delete;

  bool lista() const { return !display_.isEmpty(); }
  // ":N"
  const QString& display() const { return display_; }
  // Why it could not start.
  const QString& error() const { return error_; }

 private:
  // Starts a server on display `numero`; nothing when the number is taken.
  void Iniciar(int numero);
  qint64 pid_ = 0;
  QString display_;
  QString error_;
};

// A top-level X window of the program.
struct VentanaX {
  QString id;
  QString titulo;
  QRect geometria;
};

// Input, windows and screenshots of one display.
class Escritorio {
 public:
  explicit Escritorio(const PantallaX& pantalla) : display_(pantalla.display()) {}

  // xdotool with these arguments; its standard output, or nullopt when it failed.
  std::optional<QString> Xdotool(const QStringList& argumentos) const;

  // Keys as xdotool names them ("alt+d", "Tab", "Return"), one after another.
  void Teclas(const QStringList& teclas) const;
  void Tecla(const QString& tecla) const { Teclas({tecla}); }
  // Types a text as keystrokes.
  void Escribir(const QString& texto) const;
  // Holds a key (as xdotool names it) down for a while, through the display's
  // own repeats of it, and lets it go.
  void Mantener(const QString& tecla, std::chrono::milliseconds durante) const;
  // A click of the first button at a point of the screen.
  void Clic(QPoint punto) const;

  // The window with the keyboard, once its whole title is `titulo`; nullopt
  // when no such window gets it before the deadline.
  std::optional<VentanaX> EsperarTeclado(const QString& titulo) const;
  // True once the window is no longer shown.
  bool EsperarCierre(const VentanaX& ventana) const;
  // The window with the keyboard, by title; empty when none has it.
  QString TituloConTeclado() const;
  // Whether a window of the program whose whole title is `titulo` is shown,
  // with the keyboard or not (a drop-down list takes no keyboard focus of
  // the display's: it grabs the keyboard).
  bool Visible(const QString& titulo) const;

  // The whole display as the user sees it.
  QImage Captura() const;
  // Saves the display in a PNG file; false when it cannot.
  bool GuardarCaptura(const QString& fichero) const;

  // Called at each look of the waits for a window, with what is waited
  // for: it may end the wait by throwing (the program has died).
  void Vigilar(std::function<void(const QString& que)> vigilancia) { vigilancia_ = std::move(vigilancia); }

 private:
  std::optional<QString> Ejecutar(const QString& programa, const QStringList& argumentos) const;
  void Vigilancia(const QString& que) const {
    if (vigilancia_) vigilancia_(que);
  }
  QString display_;
  std::function<void(const QString&)> vigilancia_;
};

// Where a picture lies on a screenshot: every place where its opaque pixels
// are all found, exactly. Only `zona` is searched when it is given.
QList<QRect> BuscarImagen(const QImage& pantalla, const QImage& imagen, const QRect& zona = QRect());
// The place of `zona` where a picture drawn scaled (so its edges blend with
// what is below) looks most like it, when the mean difference of its opaque
// pixels, the three channels added, is below `tolerancia`.
std::optional<QRect> BuscarParecida(const QImage& pantalla, const QImage& imagen, const QRect& zona,
                                    int tolerancia);

// The program installed in a fresh folder of its own as `cmake --install`
// lays it out, with fresh databases, started on the display with a home
// folder of its own and no print queue, its output kept in a log.
class Programa {
 public:
  Programa(const PantallaX& pantalla, const QString& registro);
  ~Programa();
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  // Installs and starts it; false (with error()) when it cannot.
  bool Arrancar();
  const QString& error() const { return error_; }

  const QString& carpeta() const { return carpeta_; }
  QString home() const { return raiz_.filePath(QStringLiteral("home")); }
  QString trabajo() const { return raiz_.filePath(QStringLiteral("trabajo")); }
  QString baseUsuario() const { return carpeta_ + QStringLiteral("/Tablas/ZelvMod.mdb"); }

  // True once the program has ended by itself, with its exit code.
  bool EsperarFin(int* codigo);
  // Whether it has ended already, and how (a crash, or its exit code).
  bool Terminado(QString* como);

  // Holds the program back (stops it) and lets it go on: what the user does
  // meanwhile waits for it, as for a machine too busy to keep up.
  void Detener();
  void Continuar();

 private:
  QTemporaryDir raiz_;
  QString carpeta_;
  QString display_;
  QString registro_;
  QString error_;
  QProcess proceso_;
};

// The program held back for as long as it lives.
class ProgramaDetenido {
 public:
  explicit ProgramaDetenido(Programa& programa) : programa_(programa) { programa_.Detener(); }
  ~ProgramaDetenido() { programa_.Continuar(); }
  ProgramaDetenido(const ProgramaDetenido&) = delete;
  ProgramaDetenido& operator=(const ProgramaDetenido&) = delete;

 private:
  Programa& programa_;
};

// The rows a query on a database gives, each as its fields joined by "|".
QStringList Filas(const QString& baseDeDatos, const char* sql);

}  // namespace e2e
