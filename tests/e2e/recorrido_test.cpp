// A user's journey through the installed program on an X display of its own,
// with real key and mouse events, once in each language: the first start and
// its language, the help window, a new declarant, its returns window, the
// new-return panel's message answered and cancelled, a model 430 return
// chosen by typing ahead of the program (held back, stopped, while the keys
// come, and the keyboard with a message or a list), the same return opened
// again by an access key with a new base typed straight after it and a lone
// minus typed over its rectification, a second 430 given up (Enter on the
// message of its empty base and a click on Cancel at once, the program held
// back), a model 480 return whose Next is held down through the display's
// repeats, then its three screens typed straight through the access keys of
// Next and Previous, the 430 printed to PDF (two copies, two files), an
// import with a line refused, the export of one declarant chosen with the
// arrow keys and its file imported back, and the way out. Asserts on what
// the user database holds and on the files written; a failure (the
// program's death too, found by every wait) leaves a screenshot of the
// display and the program's output beside the test log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QStandardPaths>
#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "escritorio.h"
#include "forms/imagelist.h"
#include "ground/imagenesimpresion.h"
#include "support/pdftools.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace e2e {
namespace {

// The title of the boxes that name no title of their own.
const QString kTituloPrograma = QStringLiteral("Zelvar de Seguros");

// What the journey types, presses and waits for in one language.
struct Idioma {
  const char* nombre;
  const char* letra;   // stored in the user database
  QStringList elegir;  // keys of the language window
  QString principal;   // the main window's title
  QStringList ayuda;   // menu keys of the help contents
  QString tituloAyuda;
  QStringList nuevoDeclarante;  // menu keys
  QString datosDeclarante;      // the declarant window, maximised
  QStringList altSinMando;      // Alt+letters that press nothing there
  QString errorDatos;           // the title of the panel's messages
  QString liquidacion430;       // the title of the 430 window's messages
  QString julio;                // typed in the period box
  QString siguiente;            // access keys of Next and Previous on the 480 screens
  QString anterior;
  QString imprimir;             // access key of Print on the returns window; none where Close shares it
  QString cancelarImpresion;    // access key of Cancel on the print options
  QString copiaAdministracion;  // titles of the two PDF choosers
  QString copiaInteresado;
  QString pdfAdministracion;  // the names they propose
  QString pdfInteresado;
  QString ficheroAImportar;  // the import's chooser
  QString importar;          // the import's boxes
  QString mensajeDni;        // the report of a wrong tax number
  QString exportar;          // the export window, maximised
  QString exportarA;         // the export's chooser
  QStringList salir;         // menu keys
};

const Idioma kCastellano{
    "castellano",
    "C",
    {QStringLiteral("space")},
    QStringLiteral("Zelvar de seguros"),
    {QStringLiteral("alt+y"), QStringLiteral("c")},
    QStringLiteral("Ayuda de Zelvar de Seguros"),
    {QStringLiteral("alt+d"), QStringLiteral("n")},
    QStringLiteral("Datos del declarante"),
    {QStringLiteral("alt+d"), QStringLiteral("alt+u"), QStringLiteral("alt+x")},  // locked menus, none
    QStringLiteral("Error en la Introducción de Datos"),
    QStringLiteral("Declaración - Liquidación 430"),
    QStringLiteral("JUL"),
    QStringLiteral("alt+s"),
    QStringLiteral("alt+a"),
    QStringLiteral("alt+i"),
    QStringLiteral("alt+c"),
    QStringLiteral("Ejemplar para la Administración - Guardar el documento en PDF"),
    QStringLiteral("Ejemplar para el Interesado - Guardar el documento en PDF"),
    QStringLiteral("430_2024_07_12345678Z_Administracion.pdf"),
    QStringLiteral("430_2024_07_12345678Z_Interesado.pdf"),
    QStringLiteral("Fichero a importar"),
    QStringLiteral("Importar declarantes"),
    QStringLiteral("El campo DNI-CIF es erróneo o carece de dígito de control."),
    QStringLiteral("Exportar declarante"),
    QStringLiteral("Exportar a..."),
    {QStringLiteral("alt+d"), QStringLiteral("s")},
};

const Idioma kEuskera{
    "euskera",
    "E",
    {QStringLiteral("Tab"), QStringLiteral("space")},
    QStringLiteral("Aseguru Zelvarak"),
    {QStringLiteral("alt+l"), QStringLiteral("e")},
    QStringLiteral("Aseguru Zelvaren laguntza"),
    {QStringLiteral("alt+a"), QStringLiteral("b")},
    QStringLiteral("Aitortzailearen datuak"),
    {QStringLiteral("alt+x"), QStringLiteral("alt+q"), QStringLiteral("alt+z")},
    QStringLiteral("Datuak oker sartu dira"),
    QStringLiteral("Aitorpen - Likidazioa 430"),
    QStringLiteral("UZT"),
    QStringLiteral("alt+o"),
    QStringLiteral("alt+l"),
    QString(),
    QStringLiteral("alt+u"),
    QStringLiteral("Administrazioarentzako alea - Dokumentua PDF fitxategian gorde"),
    QStringLiteral("Aitortzailearentzako alea - Dokumentua PDF fitxategian gorde"),
    QStringLiteral("430_2024_07_12345678Z_Administrazioa.pdf"),
    QStringLiteral("430_2024_07_12345678Z_Aitortzailea.pdf"),
    QStringLiteral("Inportatu beharreko fitxategia"),
    QStringLiteral("Inportatu aitortzaileak"),
    QStringLiteral("NA-IFK eremua okerra da edo ez du kontrol digiturik"),
    QStringLiteral("Esportatu aitortzaileak"),
    QStringLiteral("Esportatu hona:"),
    {QStringLiteral("alt+a"), QStringLiteral("r")},
};

void PrintTo(const Idioma& idioma, std::ostream* os) { *os << idioma.nombre; }

// A line of the exchange file: each field in its width, texts left-aligned
// and filled with blanks, numbers right-aligned and filled with zeros.
struct Campo {
  int ancho;
  QString texto;
  bool numero = false;
};
QByteArray LineaDeIntercambio(const QString& dni, const QString& nombre, int declaraciones430,
                              int declaraciones480) {
  const Campo campos[] = {
      {9, dni},
      {40, nombre},
      {2, QStringLiteral("CL")},
      {30, QStringLiteral("CALLE MAYOR")},
      {5, QStringLiteral("12"), true},
      {2, {}},  // letter
      {2, {}},  // staircase
      {2, {}},  // floor
      {3, {}},  // door
      {2, QStringLiteral("20"), true},
      {5, QStringLiteral("20001"), true},
      {3, QStringLiteral("5"), true},
      {25, {}},  // name of a municipality of another province
      {9, QStringLiteral("943123456"), true},
      {7, QString::number(declaraciones430), true},
      {7, QString::number(declaraciones480), true},
  };
  QString linea;
  for (const Campo& c : campos)
    linea += c.numero ? c.texto.rightJustified(c.ancho, u'0') : c.texto.leftJustified(c.ancho, u' ');
  return linea.toLatin1() + "\r\n";
}

QByteArray Leer(const QString& fichero) {
  QFile f(fichero);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A step that could not be done: the journey stops there.
class PasoFallido : public std::runtime_error {
 public:
  explicit PasoFallido(const QString& paso) : std::runtime_error(paso.toStdString()) {}
};

QPixmap Boton(const char* nombre) { return forms::ImgBotones().picture(QLatin1String(nombre)); }

// How long a key is held down: the display's first repeat comes after 660
// ms, then one every 40 ms, so some twenty repeats.
constexpr auto kTeclaMantenida = 1500ms;

class RecorridoTest : public testing::TestWithParam<Idioma> {
 protected:
  void SetUp() override {
    for (const char* herramienta : {"xdotool", "xwd", "xwdtopnm", "pdftotext"})
      ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(herramienta)).isEmpty())
          << herramienta << " is not installed: scripts/deps.sh installs it";
    ASSERT_TRUE(pantalla_.lista()) << pantalla_.error().toStdString();
    const QString salida = QStringLiteral(ZELVAR_E2E_OUTPUT);
    QDir().mkpath(salida);
    registro_ = QDir(salida).filePath(QStringLiteral("e2e-%1.log").arg(QLatin1String(GetParam().nombre)));
    captura_ = QDir(salida).filePath(QStringLiteral("e2e-%1.png").arg(QLatin1String(GetParam().nombre)));
    QFile::remove(captura_);
    programa_ = std::make_unique<Programa>(pantalla_, registro_);
    ASSERT_TRUE(programa_->Arrancar()) << programa_->error().toStdString();
    // A program that dies ends the wait for its windows at once.
    escritorio_.Vigilar([this](const QString& que) { Vivo(que); });
  }

  void TearDown() override {
    if (HasFailure()) {
      const bool guardada = escritorio_.GuardarCaptura(captura_);
      std::cerr << "Screenshot of the display: " << (guardada ? captura_.toStdString() : "none") << "\n"
                << "Output of the program: " << registro_.toStdString() << "\n";
    }
    programa_.reset();
  }

  const Idioma& idioma() const { return GetParam(); }

  // The step fails when the program has ended while the journey waits for
  // `que`, naming what the journey saw last: the program may end a moment
  // after it showed what was waited for.
  void Vivo(const QString& que) const {
    QString como;
    if (programa_->Terminado(&como))
      throw PasoFallido(
          QStringLiteral("the program %1 while the journey waited for %2, after it saw %3 (its output: %4)")
              .arg(como, que, visto_.isEmpty() ? QStringLiteral("nothing yet") : visto_, registro_));
  }

  // --- Windows ---------------------------------------------------------------------------

  // A top-level window, once it has the keyboard.
  VentanaX VentanaConTeclado(const QString& titulo) const {
    const std::optional<VentanaX> v = escritorio_.EsperarTeclado(titulo);
    if (!v)
      throw PasoFallido(QStringLiteral("no window \"%1\" gets the keyboard; \"%2\" has it")
                            .arg(titulo, escritorio_.TituloConTeclado()));
    visto_ = QStringLiteral("the window \"%1\" with the keyboard").arg(titulo);
    return *v;
  }
  // A window with the keyboard, answered with keys; it closes.
  void Responder(const QString& titulo, const QStringList& teclas) const {
    const VentanaX v = VentanaConTeclado(titulo);
    escritorio_.Teclas(teclas);
    if (!escritorio_.EsperarCierre(v)) throw PasoFallido(QStringLiteral("\"%1\" stays open").arg(titulo));
  }
  // A file chooser, answered with a path typed over its proposal, or with
  // the proposal itself.
  void Elegir(const QString& titulo, const QString& ruta = QString()) const {
    if (!ruta.isEmpty()) {
      VentanaConTeclado(titulo);
      escritorio_.Escribir(ruta);
    }
    Responder(titulo, {QStringLiteral("Return")});
  }
  // The main window, once it has the keyboard back.
  VentanaX Principal(const QString& hija = QString()) const {
    return VentanaConTeclado(hija.isEmpty() ? idioma().principal
                                            : QStringLiteral("%1 - [%2]").arg(idioma().principal, hija));
  }

  // --- Pictures on the screen ---------------------------------------------------------

  // Waits until every picture of `presentes` shows and none of `ausentes`;
  // the screenshot where it did.
  QImage Pantalla(const QString& que, const QList<QPixmap>& presentes, const QList<QPixmap>& ausentes = {}) {
    QImage captura;
    const bool vista = Esperar([&] {
      Vivo(que);
      captura = escritorio_.Captura();
      for (const QPixmap& p : presentes)
        if (BuscarImagen(captura, p.toImage()).isEmpty()) return false;
      for (const QPixmap& p : ausentes)
        if (!BuscarImagen(captura, p.toImage()).isEmpty()) return false;
      return true;
    });
    if (!vista) throw PasoFallido(QStringLiteral("the screen never shows %1").arg(que));
    visto_ = que;
    return captura;
  }
  // Where a picture shows on the screenshot: the lowest of its places (the
  // toolbar, at the top, carries some pictures of the windows too).
  static QRect Lugar(const QImage& captura, const QPixmap& imagen) {
    const QList<QRect> lugares = BuscarImagen(captura, imagen.toImage());
    if (lugares.isEmpty()) throw PasoFallido(QStringLiteral("a picture is not on the screen"));
    return *std::max_element(lugares.begin(), lugares.end(),
                             [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  }
  // A click on a picture, once it shows.
  void ClicEnImagen(const QPixmap& imagen) {
    escritorio_.Clic(Lugar(Pantalla(QStringLiteral("a picture to click"), {imagen}), imagen).center());
  }
  // A click in the middle of a button whose picture sits at its left end.
  void ClicEnBoton(const QPixmap& imagen) {
    const QRect r = Lugar(Pantalla(QStringLiteral("a button to click"), {imagen}), imagen);
    escritorio_.Clic(QPoint(r.left() + 50, r.center().y()));
  }

  // Enter on a message and, at once, a click at a place of the window behind
  // it, both given while the program is held back: the message closes and
  // the click acts once the command that showed the message has returned.
  // Nothing else answers the message: it is shown no more once the click
  // has acted (`hecho`, what the click brings, is seen).
  void EnterYClic(const QString& mensaje, QPoint punto, const QString& hecho,
                  const std::function<void()>& esperarHecho) {
    const VentanaX v = VentanaConTeclado(mensaje);
    if (v.geometria.contains(punto))
      throw PasoFallido(QStringLiteral("the message \"%1\" (%2,%3 %4x%5) covers the place to click (%6,%7)")
                            .arg(mensaje)
                            .arg(v.geometria.x())
                            .arg(v.geometria.y())
                            .arg(v.geometria.width())
                            .arg(v.geometria.height())
                            .arg(punto.x())
                            .arg(punto.y()));
    {
      const ProgramaDetenido detenido(*programa_);
      escritorio_.Tecla(QStringLiteral("Return"));
      escritorio_.Clic(punto);
    }
    esperarHecho();
    if (escritorio_.Visible(mensaje))
      throw PasoFallido(
          QStringLiteral(
              "after Enter on the message \"%1\" and a click at once, %2, but a message \"%1\" shows")
              .arg(mensaje, hecho));
  }

  // Which of the three screens of a model 480 shows: the first has Next and
  // no Previous, the second both, the third Previous only; 0 for none.
  static int Pantalla480(const QImage& captura) {
    const bool siguiente = !BuscarImagen(captura, Boton("siguiente").toImage()).isEmpty();
    const bool anterior = !BuscarImagen(captura, Boton("anterior").toImage()).isEmpty();
    return siguiente ? (anterior ? 2 : 1) : (anterior ? 3 : 0);
  }
  // Waits until the screen `n` of the 480 shows, `despues` of what the user
  // did. The third, before it is asked for, is never passed through on the
  // way: it fails the step at once.
  void EsperarPantalla480(int n, const QString& despues) {
    int vista = 0;
    Esperar([&] {
      Vivo(QStringLiteral("the 480 screen %1 %2").arg(n).arg(despues));
      vista = Pantalla480(escritorio_.Captura());
      return vista == n || vista == 3;
    });
    if (vista != n)
      throw PasoFallido(
          QStringLiteral("%1, the 480 screen %2 should show, but the screen shows %3")
              .arg(despues)
              .arg(n)
              .arg(vista == 0 ? QStringLiteral("none of them") : QStringLiteral("screen %1").arg(vista)));
    visto_ = QStringLiteral("the 480 screen %1 %2").arg(n).arg(despues);
  }

  // The returns window's own picture, at the top of it.
  static QPixmap CabeceraResumen() { return Boton("declarante").scaled(32, 32); }
  QImage Resumen() { return Pantalla(QStringLiteral("the returns window"), {CabeceraResumen()}); }

  // Whether the program's icon shows in the title bar of the data window
  // under the toolbar, drawn at the size the title bar gives it.
  static bool IconoDelPrograma(const QImage& captura) {
    const QIcon icono(ImagenImpresion(QStringLiteral("Logo")));
    const QRect barra = Lugar(captura, CabeceraResumen()).adjusted(-40, -50, 0, 0);
    for (int lado = 14; lado <= 20; ++lado) {
      QImage dibujo(lado, lado, QImage::Format_ARGB32);
      dibujo.fill(Qt::transparent);
      QPainter p(&dibujo);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      icono.paint(&p, dibujo.rect());
      p.end();
      if (BuscarParecida(captura, dibujo, QRect(barra.left(), barra.top(), 60, 30), 8)) return true;
    }
    return false;
  }

  QStringList Consulta(const char* sql) const { return Filas(programa_->baseUsuario(), sql); }

  PantallaX pantalla_;
  Escritorio escritorio_{pantalla_};
  std::unique_ptr<Programa> programa_;
  QString registro_;
  QString captura_;
  // What the last wait saw.
  mutable QString visto_;
};

TEST_P(RecorridoTest, AUsersDayWithRealKeysAndClicks) {
  const Idioma& i = idioma();
  const Escritorio& e = escritorio_;

  // First start: the language window, then the main window filling the screen.
  VentanaConTeclado(QStringLiteral("Hautatu Hizkuntza/Selección de idioma"));
  e.Teclas(i.elegir);
  const VentanaX principal = Principal();
  EXPECT_EQ(principal.geometria, QRect(0, 0, 1024, 768));
  EXPECT_EQ(Consulta("SELECT T00_Idioma FROM T00_GENERAL"), QStringList{QLatin1String(i.letra)});

  // The help window opens below the menus and closes with Esc.
  e.Teclas(i.ayuda);
  EXPECT_GE(VentanaConTeclado(i.tituloAyuda).geometria.top(), 20);
  Responder(i.tituloAyuda, {QStringLiteral("Escape")});
  Principal();

  // A new declarant, typed in box after box. Alt with a letter that is no
  // access key (a title of the menus the window locks, or none) types nothing.
  e.Teclas(i.nuevoDeclarante);
  Principal(i.datosDeclarante);
  e.Escribir(QStringLiteral("12345678Z"));
  e.Teclas(i.altSinMando);
  e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("Aseguradora Uno"));
  e.Teclas(i.altSinMando);
  e.Teclas(
      {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});  // street type and its list
  e.Escribir(QStringLiteral("Calle Mayor"));
  e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("12"));
  // Letter, staircase, floor, door, province and its list.
  for (int n = 0; n < 7; ++n) e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("20001"));
  e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("5"));
  e.Teclas({QStringLiteral("Tab"), QStringLiteral("Tab")});  // the municipality's list
  e.Escribir(QStringLiteral("943123456"));
  e.Teclas({QStringLiteral("Tab"), QStringLiteral("alt+a")});
  const QImage resumen = Resumen();
  const QRect sitioResumen = Lugar(resumen, CabeceraResumen());
  EXPECT_EQ(Consulta("SELECT T01_DNI, T01_NOMBRE, T01_DOMICILIO, T01_CODPOS, T01_CODMUN, T01_TELEFONO "
                     "FROM T01_DECLARANTES"),
            QStringList{QStringLiteral("12345678Z|ASEGURADORA UNO|CALLE MAYOR|20001|5|943123456")});
  // The data window carries the program's icon in its title bar.
  EXPECT_TRUE(IconoDelPrograma(resumen));

  // The new-return panel. A model no item begins with, "9": its message,
  // once; back in the model box, "9" again, Esc and the cancel picture: no
  // message, the list of returns again.
  const QPixmap nueva = forms::ImgMenu().picture(QStringLiteral("nuedec"));
  ClicEnImagen(nueva);
  e.Escribir(QStringLiteral("2024"));
  e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("9"));
  e.Tecla(QStringLiteral("Tab"));
  Responder(i.errorDatos, {QStringLiteral("Return")});
  e.Escribir(QStringLiteral("9"));
  e.Tecla(QStringLiteral("Escape"));
  ClicEnImagen(forms::ImgMenu().picture(QStringLiteral("elidec")));
  Pantalla(QStringLiteral("the list of returns again"), {CabeceraResumen()}, {Boton("aceptar")});
  EXPECT_EQ(e.TituloConTeclado(), i.principal);

  // A model 430 chosen by typing ahead of the program, which is held back
  // while the keys come: "9" and its message again; the Enter that answers
  // it, and the "4" typed after, which goes to the model box the message
  // sends the focus back to and opens its list...
  ClicEnImagen(nueva);
  e.Escribir(QStringLiteral("2024"));
  e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("9"));
  e.Tecla(QStringLiteral("Tab"));
  VentanaConTeclado(i.errorDatos);
  {
    const ProgramaDetenido detenido(*programa_);
    e.Tecla(QStringLiteral("Return"));
    e.Escribir(QStringLiteral("4"));
  }
  // ...then, with the list holding the keyboard, the rest of the model, the
  // Enter that takes it, Tab, the period, the Esc that closes its list and
  // the click on the accept picture.
  if (!Esperar([&] { return e.Visible(kTituloPrograma); }))
    throw PasoFallido(QStringLiteral("the model's list never shows"));
  const QPoint aceptar = Lugar(Resumen(), Boton("aceptar")).center();
  {
    const ProgramaDetenido detenido(*programa_);
    e.Escribir(QStringLiteral("30"));
    e.Teclas({QStringLiteral("Return"), QStringLiteral("Tab")});
    e.Escribir(i.julio);
    e.Tecla(QStringLiteral("Escape"));
    e.Clic(aceptar);
  }
  Pantalla(QStringLiteral("the model 430 window"), {Boton("aceptar")}, {CabeceraResumen()});
  // Base, the rectification ticked, its base and quota.
  e.Escribir(QStringLiteral("1000"));
  e.Teclas({QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Tab")});
  e.Escribir(QStringLiteral("-50"));
  e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("-4"));
  e.Teclas({QStringLiteral("Tab"), QStringLiteral("alt+a")});
  Resumen();
  const char* k430 =
      "SELECT T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, T03_BASELIQ, T03_CUOTALIQ, "
      "T03_BASEREC, T03_CUOTAREC, T03_BASETOT, T03_CUOTATOT FROM T02_COMUNDECLA JOIN T03_430DECLA ON "
      "T03_CSDE = T02_CSDE";
  const QStringList declaracion430 = {QStringLiteral("2024|1|7|430|100000|8000|-5000|-400|95000|7600")};
  EXPECT_EQ(Consulta(k430), declaracion430);

  // Datos by its access key opens the return again, and what is typed
  // straight after it, without waiting for the window, goes into it: a new
  // base; a lone minus left in its rectification base keeps the stored
  // amount; Accept.
  e.Teclas({QStringLiteral("alt+d"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("minus"),
            QStringLiteral("Tab"), QStringLiteral("alt+a")});
  Resumen();
  const QStringList corregida430 = {QStringLiteral("2024|1|7|430|120000|9600|-5000|-400|115000|9200")};
  EXPECT_EQ(Consulta(k430), corregida430);

  // The next 430 (the proposal, August): Accept with no base, its key typed
  // twice while the program is held back, shows its message once (the second key is for the
  // window the message blocks): once Enter has closed it, the main window
  // has the keyboard and no message shows. Then the 430 given up: Accept
  // again, Enter on the message and a click on Cancel at once, while the
  // program is held back. The message closes, then the click closes the
  // window: the list of returns again, nothing stored.
  ClicEnImagen(nueva);
  ClicEnImagen(Boton("aceptar"));
  const QPixmap cancelar430 = forms::ImgMenu().picture(QStringLiteral("elidec"));
  const QRect sitioCancelar430 = Lugar(
      Pantalla(QStringLiteral("the model 430 window"), {Boton("aceptar"), cancelar430}, {CabeceraResumen()}),
      cancelar430);
  {
    // Both read in one go, as from a busy machine.
    const ProgramaDetenido detenido(*programa_);
    e.Teclas({QStringLiteral("alt+a"), QStringLiteral("alt+a")});
  }
  Responder(i.liquidacion430, {QStringLiteral("Return")});
  Principal();
  if (escritorio_.Visible(i.liquidacion430))
    throw PasoFallido(QStringLiteral("Accept's key typed twice at once: a second message \"%1\" shows")
                          .arg(i.liquidacion430));
  e.Tecla(QStringLiteral("alt+a"));
  EnterYClic(i.liquidacion430, QPoint(sitioCancelar430.left() + 50, sitioCancelar430.center().y()),
             QStringLiteral("the list of returns shows"), [&] {
               Pantalla(QStringLiteral(
                            "the list of returns after Enter on the 430's message and a click on its Cancel"),
                        {CabeceraResumen()}, {Boton("aceptar")});
             });
  Principal();
  EXPECT_EQ(Consulta("SELECT COUNT(*) FROM T02_COMUNDECLA"), QStringList{QStringLiteral("1")});
  EXPECT_EQ(Consulta(k430), corregida430);

  // The proposal (August still) changed into a model 480 by typing "48" over
  // the model, then the accept picture.
  ClicEnImagen(nueva);
  e.Tecla(QStringLiteral("Tab"));
  e.Escribir(QStringLiteral("48"));
  e.Tecla(QStringLiteral("Escape"));
  ClicEnImagen(Boton("aceptar"));
  Pantalla(QStringLiteral("the first 480 screen"), {Boton("siguiente")},
           {Boton("anterior"), CabeceraResumen()});
  // Next held down through the display's repeats of it goes one screen on,
  // however many times it repeats: "300" in the first box, Next held, "50"
  // typed after it, and screen 2 shows; one Previous shows screen 1 again.
  e.Escribir(QStringLiteral("300"));
  e.Mantener(i.siguiente, kTeclaMantenida);
  e.Escribir(QStringLiteral("50"));
  EsperarPantalla480(2, QStringLiteral("after \"300\", Next held down and \"50\""));
  e.Tecla(i.anterior);
  EsperarPantalla480(1, QStringLiteral("after Next held down, \"50\" and one Previous"));
  // Screen 1 to 3 typed straight through, without waiting for a screen:
  // each value typed after the access key of Next or Previous goes into the
  // screen that key opens (screen 1 gets 2000 over its 300; screen 2 300
  // over its 50; screen 1, back, 2500 over its 2000; screen 2 again 350 over
  // its 300). Then back to 2 and on to 3 with the button of screen 3 clicked
  // and the key of Next.
  e.Escribir(QStringLiteral("2000"));
  e.Teclas({i.siguiente, QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), i.anterior,
            QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"), i.siguiente,
            QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("0"), i.siguiente});
  Pantalla(QStringLiteral("the third 480 screen"), {Boton("anterior")}, {Boton("siguiente")});
  ClicEnBoton(Boton("anterior"));
  Pantalla(QStringLiteral("the second 480 screen again"), {Boton("anterior"), Boton("siguiente")});
  e.Tecla(i.siguiente);
  Pantalla(QStringLiteral("the third 480 screen again"), {Boton("anterior")}, {Boton("siguiente")});
  e.Escribir(QStringLiteral("2850"));
  e.Tecla(QStringLiteral("Tab"));
  // The screen fits the display: its Accept shows without scrolling.
  Pantalla(QStringLiteral("the third 480 screen's Accept"), {Boton("aceptar")});
  ClicEnBoton(Boton("aceptar"));
  // The returns window comes back where it was, whatever was scrolled to
  // reach the wide screen.
  EXPECT_EQ(Lugar(Resumen(), CabeceraResumen()), sitioResumen);
  EXPECT_EQ(Consulta("SELECT T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, T04_01_VIDA, "
                     "T04_34_OBL, T04_70_TOT, T04_73_BA1, T04_75_CU1, T04_81_RES FROM T02_COMUNDECLA "
                     "JOIN T04_480DECLA ON T04_CSDE = T02_CSDE"),
            QStringList{QStringLiteral("2024|2|12|480|250000|35000|285000|285000|22800|22800")});

  // Print, by its key (a click where Close shares the key), and the Cancel
  // of the print options typed in one burst, while the program is held
  // back: the options open and the Cancel typed after Print closes them.
  e.Tecla(QStringLiteral("Up"));
  const QPoint imprimir = Lugar(Resumen(), Boton("imprimir")).center();
  {
    const ProgramaDetenido detenido(*programa_);
    if (i.imprimir.isEmpty()) {
      e.Clic(imprimir);
    } else {
      e.Tecla(i.imprimir);
    }
    e.Tecla(i.cancelarImpresion);
  }
  Principal();
  if (escritorio_.Visible(QStringLiteral("Imprimir")))
    throw PasoFallido(QStringLiteral("Print and Cancel typed at once: the print options stay open"));

  // The 430 printed to PDF: two copies, each asked for under its own name.
  ClicEnImagen(Boton("imprimir"));
  VentanaConTeclado(QStringLiteral("Imprimir"));
  e.Tecla(QStringLiteral("alt+a"));
  Elegir(i.copiaAdministracion);
  Elegir(i.copiaInteresado);
  Resumen();
  const QDir documentos(programa_->home() + QStringLiteral("/Documents"));
  EXPECT_EQ(documentos.entryList(QDir::Files, QDir::Name),
            QStringList({i.pdfAdministracion, i.pdfInteresado}));
  for (const QString& pdf : {i.pdfAdministracion, i.pdfInteresado}) {
    SCOPED_TRACE(pdf.toStdString());
    ASSERT_TRUE(documentos.exists(pdf));
    EXPECT_EQ(testsupport::PdfPages(documentos.filePath(pdf)), 1);
    QStringList palabras;
    for (const testsupport::PdfWord& w : testsupport::PdfWords(documentos.filePath(pdf))) palabras << w.text;
    EXPECT_TRUE(palabras.contains(QStringLiteral("12345678Z")));
    EXPECT_TRUE(palabras.contains(QStringLiteral("92,00")));
  }
  ClicEnImagen(Boton("cerrar"));
  Principal();

  // An import: a new declarant and a line refused, reported beside the file.
  const QDir trabajo(programa_->trabajo());
  const QString alta = trabajo.filePath(QStringLiteral("alta.txt"));
  {
    QFile f(alta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(LineaDeIntercambio(QStringLiteral("11111111H"), QStringLiteral("SEGUROS DOS"), 0, 0) +
            LineaDeIntercambio(QStringLiteral("12345678A"), QStringLiteral("SEGUROS MAL"), 0, 0));
  }
  e.Teclas({QStringLiteral("alt+u"), QStringLiteral("i")});
  Pantalla(QStringLiteral("the import window"), {Boton("examinar")});
  ClicEnImagen(Boton("examinar"));
  Elegir(i.ficheroAImportar, alta);
  Principal();
  e.Tecla(QStringLiteral("alt+a"));
  Responder(i.importar, {QStringLiteral("Return")});  // one declarant refused
  Pantalla(QStringLiteral("the import's results"), {Boton("cerrar")});
  ClicEnImagen(Boton("cerrar"));
  Principal();
  EXPECT_EQ(
      Consulta("SELECT T01_DNI, RTRIM(T01_NOMBRE) FROM T01_DECLARANTES ORDER BY T01_DNI"),
      QStringList({QStringLiteral("11111111H|SEGUROS DOS"), QStringLiteral("12345678Z|ASEGURADORA UNO")}));
  const QString errores = QString::fromLatin1(Leer(trabajo.filePath(QStringLiteral("Errores.txt"))));
  EXPECT_TRUE(errores.contains(QStringLiteral("12345678A: ") + i.mensajeDni)) << errores.toStdString();
  EXPECT_FALSE(errores.contains(QStringLiteral("11111111H"))) << errores.toStdString();

  // The export of the second declarant of the list, reached with one Down.
  e.Teclas({QStringLiteral("alt+u"), QStringLiteral("e")});
  Pantalla(QStringLiteral("the export window"), {Boton("examinar")});
  Principal(i.exportar);
  e.Teclas({QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
  ClicEnImagen(Boton("examinar"));
  const QString exportado = trabajo.filePath(QStringLiteral("exportado.txt"));
  Elegir(i.exportarA, exportado);
  Principal(i.exportar);
  e.Tecla(QStringLiteral("alt+a"));
  Principal();
  const QByteArray linea =
      LineaDeIntercambio(QStringLiteral("12345678Z"), QStringLiteral("ASEGURADORA UNO"), 1, 1);
  EXPECT_EQ(Leer(exportado), linea);

  // The exported file imported back: the declarant replaced by itself.
  e.Teclas({QStringLiteral("alt+u"), QStringLiteral("i")});
  Pantalla(QStringLiteral("the import window"), {Boton("examinar")});
  ClicEnImagen(Boton("examinar"));
  Elegir(i.ficheroAImportar, exportado);
  Principal();
  e.Tecla(QStringLiteral("alt+a"));
  // Replace it? No is the default: Yes, to its left, with Enter held down.
  // Its repeats answer nothing more: the message that tells the declarant
  // imported waits for the user.
  VentanaConTeclado(i.importar);
  e.Tecla(QStringLiteral("shift+Tab"));
  e.Mantener(QStringLiteral("Return"), kTeclaMantenida);
  Responder(kTituloPrograma, {QStringLiteral("Return")});  // imported
  Pantalla(QStringLiteral("the import's results"), {Boton("cerrar")});
  ClicEnImagen(Boton("cerrar"));
  Principal();
  EXPECT_EQ(Consulta("SELECT T01_DNI, RTRIM(T01_NOMBRE), RTRIM(T01_DOMICILIO), T01_CODPOS, T01_CODMUN, "
                     "T01_TELEFONO, T01_NUM430, T01_NUM480 FROM T01_DECLARANTES WHERE T01_DNI = '12345678Z'"),
            QStringList{QStringLiteral("12345678Z|ASEGURADORA UNO|CALLE MAYOR|20001|5|943123456|1|1")});
  EXPECT_EQ(Consulta(k430), corregida430);

  // The way out, by the menu: the program ends well.
  e.Teclas(i.salir);
  int codigo = -1;
  ASSERT_TRUE(programa_->EsperarFin(&codigo)) << "the program does not end";
  EXPECT_EQ(codigo, 0);
}

INSTANTIATE_TEST_SUITE_P(Idiomas, RecorridoTest, testing::Values(kCastellano, kEuskera),
                         [](const testing::TestParamInfo<Idioma>& p) { return std::string(p.param.nombre); });

}  // namespace
}  // namespace e2e
