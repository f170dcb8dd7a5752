// The export window on fresh copies of the databases: the two grids and
// their highlights, the four choose and remove commands, sorting, the target
// chooser, and Accept over every kind of target, checking what the user sees
// and the bytes of the file.
#include "declarants/frmexportar.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "declarants/cexportar.h"
#include "declarants/ficherocontri.h"
#include "forms/colors.h"
#include "forms/grid.h"
#include "forms/paths.h"
#include "forms/picturebutton.h"
#include "forms/windowkit.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/ventanas.h"
#include "intercambio_util.h"
#include "support/discos.h"
#include "support/limites.h"

namespace {

const QColor kResalte = forms::ColorFromBgr(0x80C0FF);

class ExportarTest : public VentanaDeIntercambioTest<FrmExportar> {
 protected:
  // A declarant with every column given; returns its code.
  int32_t Guardar(const QString& dni, const QString& nombre, int32_t numero = 7) const {
    dao::Database db(mod(), dao::Database::Mode::ReadWrite);
    db.execute(
        "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE, T01_VIA, T01_DOMICILIO, T01_NUMERO, T01_LETRA, "
        "T01_ESCALERA, T01_PISO, T01_MANO, T01_CODPROV, T01_CODPOS, T01_CODMUN, T01_NOMMUN, T01_TELEFONO, "
        "T01_NUM430, T01_NUM480) VALUES (?1, ?2, 'CL', 'MAYOR', ?3, 'B', '', '2', 'IZQ', 20, 20001, 5, '', "
        "943123456, 3, 1)",
        {automation::Variant(dni.toStdString()), automation::Variant(nombre.toStdString()),
         automation::Variant(numero)});
    return static_cast<int32_t>(db.lastInsertId());
  }

  // Three declarants, the second in DNI order first by name.
  void Tres() {
    c1_ = Guardar(QStringLiteral("11111111H"), QStringLiteral("CARLOS"));
    c2_ = Guardar(QStringLiteral("22222222J"), QStringLiteral("ANA"));
    c3_ = Guardar(QStringLiteral("33333333P"), QStringLiteral("BEATRIZ"));
  }

  FrmExportar& Abrir() {
    FrmExportar* ventana = AbrirCon("mnuExport");
    EXPECT_NE(ventana, nullptr);
    return *ventana;
  }
  // Cancel, when the window is still open.
  void Cerrar() {
    if (Abierta() != nullptr) Pulsar("cmdCancelar");
  }

  template <class T = QWidget>
  T* C(const char* nombre) const {
    return Control<T>(ventana_.data(), nombre);
  }
  forms::Grid* Ofrecidos() const { return C<forms::Grid>("flxDeclaraciones"); }
  forms::Grid* Elegidos() const { return C<forms::Grid>("FlxSeleccionados"); }

  // The names a grid shows, row 1 on.
  static QStringList Nombres(const forms::Grid* grid) {
    QStringList nombres;
    for (int f = 1; f < grid->Rows(); ++f) nombres << grid->TextMatrix(f, 2).trimmed();
    return nombres;
  }
  // The row painted as highlighted; 0 when none is, -1 when more than one is.
  static int Resaltada(const forms::Grid* grid) {
    int resaltada = 0;
    for (int f = 1; f < grid->Rows(); ++f) {
      if (grid->CellBackColor(f, 1) != kResalte) continue;
      resaltada = resaltada == 0 ? f : -1;
    }
    return resaltada;
  }

  static void Clic(forms::Grid* grid, int fila) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(fila - 1, 1)).center());
  }
  static void DobleClic(forms::Grid* grid, int fila) {
    const QPoint p = grid->visualItemRect(grid->item(fila - 1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
  }
  static QPoint EnCabecera(const forms::Grid* grid, int columna) {
    const QHeaderView* h = grid->horizontalHeader();
    return QPoint(h->sectionViewportPosition(columna) + 10, h->height() / 2);
  }
  static void ClicCabecera(forms::Grid* grid, int columna) {
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, EnCabecera(grid, columna));
  }
  void Pulsar(const char* boton) const {
    QPushButton* b = C<QPushButton>(boton);
    ASSERT_TRUE(b->isEnabled()) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  int32_t c1_ = 0, c2_ = 0, c3_ = 0;
};

TEST_F(ExportarTest, AlAbrirConTresDeclarantes) {
  Tres();
  Abrir();
  EXPECT_EQ(ventana_->windowTitle(), QStringLiteral("Exportar declarante"));
  EXPECT_EQ(Nombres(Ofrecidos()), (QStringList{"CARLOS", "ANA", "BEATRIZ"}));
  EXPECT_EQ(Ofrecidos()->TextMatrix(1, 1), QStringLiteral("11111111H"));
  EXPECT_EQ(Resaltada(Ofrecidos()), 1);
  EXPECT_EQ(gExportar().CSCO, c1_);
  EXPECT_EQ(C<QLabel>("lblResultado1")->text(), QStringLiteral("3 declarantes seleccionados"));
  // The sort arrow at the right end of the DNI heading.
  const QHeaderView* h = Ofrecidos()->horizontalHeader();
  const QRect flecha = C<QLabel>("picasc")->geometry();
  EXPECT_TRUE(C<QLabel>("picasc")->isVisible());
  EXPECT_GT(flecha.left(), h->sectionViewportPosition(1));
  EXPECT_LE(flecha.right(), h->sectionViewportPosition(1) + h->sectionSize(1));

  EXPECT_EQ(Elegidos()->Rows(), 2);
  EXPECT_EQ(Elegidos()->TextMatrix(1, 1), QString());
  EXPECT_FALSE(C<QLabel>("lblresultado2")->isVisible());
  for (const char* activo : {"CmdSelTodos", "CmdSelUno", "cmdCancelar"})
    EXPECT_TRUE(C<QPushButton>(activo)->isEnabled()) << activo;
  for (const char* inactivo : {"CmdDeselUno", "CmdDeselTodos", "cmdAceptar"})
    EXPECT_FALSE(C<QPushButton>(inactivo)->isEnabled()) << inactivo;
  EXPECT_FALSE(C<forms::PictureButton>("PicAce")->isEnabled());
  EXPECT_EQ(C<QLabel>("lblfichero")->text(), carpeta() + QStringLiteral("/Contri.txt"));
  EXPECT_EQ(C<QLabel>("lblfichero")->toolTip(), carpeta() + QStringLiteral("/Contri.txt"));
}

// The window locks the main window's menus while it is open; Cancel closes
// it without writing and unlocks them.
TEST_F(ExportarTest, DesdeElMenuYCancelar) {
  Tres();
  Abrir();
  ASSERT_EQ(Principal().mdiArea()->subWindowList().size(), 1);
  EXPECT_TRUE(Principal().mdiArea()->subWindowList().front()->isMaximized());
  EXPECT_TRUE(MenusBloqueados());
  Pulsar("CmdSelTodos");
  Pulsar("cmdCancelar");
  EXPECT_EQ(Abierta(), nullptr);
  EXPECT_TRUE(MenusAbiertos());
  EXPECT_FALSE(QFile::exists(carpeta() + QStringLiteral("/Contri.txt")));
  // Every opening starts afresh.
  Abrir();
  EXPECT_EQ(gExportar().TablaContriExpCOUNT(), 0);
  EXPECT_EQ(Elegidos()->TextMatrix(1, 2), QString());
}

// A declarant that cannot be read (a province code no field holds): the
// failure is reported, no window stays and the main window is usable.
TEST_F(ExportarTest, UnFalloAlCargarNoDejaVentana) {
  Tres();
  Sql("UPDATE T01_DECLARANTES SET T01_CODPROV = 70000 WHERE T01_DNI = '22222222J'");
  EXPECT_EQ(AbrirCon("mnuExport"), nullptr);
  EXPECT_EQ(Principal().mdiArea()->subWindowList().size(), 0);
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_EQ(responder_.boxes().front().flags, forms::vbCritical);
  EXPECT_TRUE(MenusAbiertos());
}

TEST_F(ExportarTest, ElegirUnoPorBotonDobleClicOIntro) {
  Tres();
  Abrir();
  Pulsar("CmdSelUno");
  EXPECT_EQ(Nombres(Elegidos()), QStringList{"CARLOS"});
  EXPECT_EQ(Resaltada(Ofrecidos()), 2);
  EXPECT_EQ(C<QLabel>("lblresultado2")->text(), QStringLiteral("1 declarantes seleccionados"));
  EXPECT_TRUE(C<QLabel>("lblresultado2")->isVisible());
  EXPECT_TRUE(C<QPushButton>("cmdAceptar")->isEnabled());
  EXPECT_TRUE(C<forms::PictureButton>("PicAce")->isEnabled());

  // The last row: chosen, and the highlight stays on it.
  Clic(Ofrecidos(), 3);
  EXPECT_EQ(gExportar().CSCO, c3_);
  Pulsar("CmdSelUno");
  EXPECT_EQ(Nombres(Elegidos()), (QStringList{"CARLOS", "BEATRIZ"}));
  EXPECT_EQ(Resaltada(Ofrecidos()), 3);
  EXPECT_EQ(Resaltada(Elegidos()), 2);

  // Choosing a declarant already chosen changes nothing, whichever way.
  const std::function<void()> maneras[] = {
      [&] { Pulsar("CmdSelUno"); },
      [&] { DobleClic(Ofrecidos(), 3); },
      [&] {
        Ofrecidos()->setFocus();
        QTest::keyClick(Ofrecidos(), Qt::Key_Return);
      },
  };
  for (const auto& manera : maneras) {
    manera();
    EXPECT_EQ(Nombres(Elegidos()), (QStringList{"CARLOS", "BEATRIZ"}));
    EXPECT_EQ(Resaltada(Ofrecidos()), 3);
  }

  // A double click and Enter on a declarant not yet chosen choose it.
  DobleClic(Ofrecidos(), 2);
  EXPECT_EQ(Nombres(Elegidos()), (QStringList{"CARLOS", "BEATRIZ", "ANA"}));
  EXPECT_EQ(C<QLabel>("lblresultado2")->text(), QStringLiteral("3 declarantes seleccionados"));
}

// The arrow keys move the highlight in both grids from the first press on,
// as soon as the window has opened or redisplayed.
TEST_F(ExportarTest, LasFlechasMuevenElResalteDesdeLaPrimera) {
  Tres();
  Abrir();
  Ofrecidos()->setFocus();
  QTest::keyClick(Ofrecidos(), Qt::Key_Down);
  EXPECT_EQ(Resaltada(Ofrecidos()), 2);
  EXPECT_EQ(gExportar().CSCO, c2_);
  QTest::keyClick(Ofrecidos(), Qt::Key_Down);
  EXPECT_EQ(gExportar().CSCO, c3_);

  Pulsar("CmdSelTodos");  // a redisplay of both grids
  Elegidos()->setFocus();
  QTest::keyClick(Elegidos(), Qt::Key_Down);
  EXPECT_EQ(Resaltada(Elegidos()), 2);
  EXPECT_EQ(gExportar().CSCOEXP, c2_);
  Ofrecidos()->setFocus();
  ASSERT_EQ(Resaltada(Ofrecidos()), 1);
  QTest::keyClick(Ofrecidos(), Qt::Key_Down);
  EXPECT_EQ(Resaltada(Ofrecidos()), 2);
  EXPECT_EQ(gExportar().CSCO, c2_);
}

TEST_F(ExportarTest, ElegirTodosGuardaElOrdenDeEleccion) {
  Tres();
  Abrir();
  Clic(Ofrecidos(), 2);
  Pulsar("CmdSelUno");
  Pulsar("CmdSelTodos");
  EXPECT_EQ(Nombres(Elegidos()), (QStringList{"ANA", "CARLOS", "BEATRIZ"}));
  EXPECT_EQ(Resaltada(Ofrecidos()), 1);
  EXPECT_EQ(Resaltada(Elegidos()), 1);
  // Again, with everything chosen: the same list.
  Pulsar("CmdSelTodos");
  EXPECT_EQ(Nombres(Elegidos()), (QStringList{"ANA", "CARLOS", "BEATRIZ"}));
  EXPECT_EQ(gExportar().TablaContriExpCOUNT(), 3);
}

TEST_F(ExportarTest, OrdenarPorNombre) {
  Tres();
  Abrir();
  Pulsar("CmdSelUno");  // CARLOS
  // A double click on the heading sorts (its first click) and chooses nothing.
  const QPoint nombre = EnCabecera(Ofrecidos(), 2);
  QWidget* cabecera = Ofrecidos()->horizontalHeader()->viewport();
  QTest::mouseClick(cabecera, Qt::LeftButton, {}, nombre);
  QTest::mouseDClick(cabecera, Qt::LeftButton, {}, nombre);
  EXPECT_EQ(gExportar().ORDEN, 2);
  EXPECT_EQ(Nombres(Ofrecidos()), (QStringList{"ANA", "BEATRIZ", "CARLOS"}));
  EXPECT_EQ(Resaltada(Ofrecidos()), 1);
  EXPECT_EQ(Nombres(Elegidos()), QStringList{"CARLOS"});
  const QHeaderView* h = Ofrecidos()->horizontalHeader();
  const QRect flecha = C<QLabel>("picasc")->geometry();
  EXPECT_GT(flecha.left(), h->sectionViewportPosition(2));
  EXPECT_LE(flecha.right(), h->sectionViewportPosition(2) + h->sectionSize(2));
  // Back to the DNI order.
  ClicCabecera(Ofrecidos(), 1);
  EXPECT_EQ(Nombres(Ofrecidos()), (QStringList{"CARLOS", "ANA", "BEATRIZ"}));
}

TEST_F(ExportarTest, QuitarUnoYTodos) {
  Tres();
  Abrir();
  Pulsar("CmdSelTodos");
  Clic(Elegidos(), 2);
  EXPECT_EQ(gExportar().CSCOEXP, c2_);
  Pulsar("CmdDeselUno");
  EXPECT_EQ(Nombres(Elegidos()), (QStringList{"CARLOS", "BEATRIZ"}));
  EXPECT_EQ(Resaltada(Elegidos()), 1);
  // Enter and a double click on the chosen grid remove the highlighted one.
  Elegidos()->setFocus();
  QTest::keyClick(Elegidos(), Qt::Key_Return);
  EXPECT_EQ(Nombres(Elegidos()), QStringList{"BEATRIZ"});
  DobleClic(Elegidos(), 1);
  EXPECT_EQ(Elegidos()->Rows(), 2);
  EXPECT_EQ(Elegidos()->TextMatrix(1, 2), QString());
  EXPECT_FALSE(C<QLabel>("lblresultado2")->isVisible());
  EXPECT_FALSE(C<QPushButton>("cmdAceptar")->isEnabled());
  EXPECT_FALSE(C<QPushButton>("CmdDeselUno")->isEnabled());

  Pulsar("CmdSelTodos");
  Pulsar("CmdDeselTodos");
  EXPECT_EQ(gExportar().TablaContriExpCOUNT(), 0);
  EXPECT_FALSE(C<QPushButton>("CmdDeselTodos")->isEnabled());
}

TEST_F(ExportarTest, UnaLetraEnLosElegidosVuelveALeerLaLista) {
  Tres();
  Abrir();
  Pulsar("CmdSelUno");
  Guardar(QStringLiteral("44444444A"), QStringLiteral("DAVID"));
  Elegidos()->setFocus();
  QTest::keyClick(Elegidos(), Qt::Key_X);
  EXPECT_EQ(Nombres(Ofrecidos()), (QStringList{"CARLOS", "ANA", "BEATRIZ", "DAVID"}));
  EXPECT_EQ(Nombres(Elegidos()), QStringList{"CARLOS"});
  EXPECT_EQ(C<QLabel>("lblResultado1")->text(), QStringLiteral("4 declarantes seleccionados"));
}

TEST_F(ExportarTest, SinDeclarantes) {
  // The main window does not offer the export then; the window still copes.
  EXPECT_FALSE(Principal().Accion(QStringLiteral("mnuExport"))->isEnabled());
  MostrarFrmExportar();
  ventana_ = Abierta();
  ASSERT_NE(ventana_, nullptr);
  EXPECT_EQ(Ofrecidos()->Rows(), 2);
  EXPECT_EQ(Ofrecidos()->TextMatrix(1, 1), QString());
  EXPECT_FALSE(C<QPushButton>("CmdSelUno")->isEnabled());
  EXPECT_FALSE(C<QPushButton>("CmdSelTodos")->isEnabled());
  DobleClic(Ofrecidos(), 1);
  Ofrecidos()->setFocus();
  QTest::keyClick(Ofrecidos(), Qt::Key_Return);
  EXPECT_EQ(gExportar().TablaContriExpCOUNT(), 0);
  EXPECT_FALSE(C<QPushButton>("cmdAceptar")->isEnabled());
}

TEST_F(ExportarTest, UnNombreLargoSeCortaEnLosElegidosYEnElFichero) {
  const QString largo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 ÑANDU");  // 43 characters
  Guardar(QStringLiteral("11111111H"), largo);
  Abrir();
  EXPECT_EQ(Ofrecidos()->TextMatrix(1, 2), largo);
  Pulsar("CmdSelUno");
  EXPECT_EQ(Elegidos()->TextMatrix(1, 2), largo.left(40));
  Pulsar("cmdAceptar");
  const QByteArray linea = LeerFichero(carpeta() + QStringLiteral("/Contri.txt"));
  ASSERT_EQ(linea.size(), 155);
  EXPECT_EQ(linea.mid(9, 40), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 \xD1"
                                         "A"));
}

TEST_F(ExportarTest, ElegirElFichero) {
  Tres();
  Abrir();
  QLabel* imgmodi = C<QLabel>("imgmodi");
  const QString original = carpeta() + QStringLiteral("/Contri.txt");
  QTest::mouseClick(imgmodi, Qt::LeftButton);  // cancelled: nothing queued
  EXPECT_EQ(C<QLabel>("lblfichero")->text(), original);
  ASSERT_EQ(responder_.fileRequests().size(), 1);
  const forms::FileRequest& pedido = responder_.fileRequests().front();
  EXPECT_EQ(pedido.kind, forms::FileRequest::Save);
  EXPECT_FALSE(pedido.confirmOverwrite);  // the window asks its own question
  EXPECT_EQ(pedido.title, QStringLiteral("Exportar a..."));
  EXPECT_EQ(pedido.fileName, QStringLiteral("Contri.txt"));
  EXPECT_EQ(pedido.folder, carpeta() + u'/');
  EXPECT_EQ(pedido.filter, QStringLiteral("*.txt|*.*"));

  const QString otro = carpeta() + QStringLiteral("/nuevo.txt");
  responder_.queueFile(otro);
  QTest::mouseClick(imgmodi, Qt::LeftButton);
  EXPECT_EQ(C<QLabel>("lblfichero")->text(), otro);
  EXPECT_EQ(C<QLabel>("lblfichero")->toolTip(), otro);
  EXPECT_EQ(gExportar().FICHEROAEXPORTAR, otro);
}

// Accept over each kind of target: what is asked, what is shown, what the
// file holds afterwards and whether the window stays.
TEST_F(ExportarTest, AceptarSegunElDestino) {
  Tres();
  const QByteArray viejo(1000, 'x');
  struct Caso {
    const char* caso;
    QString nombre;  // under the program folder
    std::function<void(const QString&)> preparar;
    std::optional<int> respuesta;  // to the overwrite question; none: not asked
    bool escrito;
    int mensaje;  // string id of the failure shown; 0 none
  };
  auto fichero = [&](const QString& ruta) { EscribirFichero(ruta, viejo); };
  const Caso casos[] = {
      {"absent", QStringLiteral("a.txt"), [](const QString&) {}, std::nullopt, true, 0},
      {"a longer file answered Yes", QStringLiteral("b.txt"), fichero, forms::vbYes, true, 0},
      {"a longer file answered No", QStringLiteral("c.txt"), fichero, forms::vbNo, false, 0},
      {"a hidden file answered Yes", QStringLiteral(".d.txt"), fichero, forms::vbYes, true, 0},
      {"a folder", QStringLiteral("e"), [](const QString& r) { QDir().mkpath(r); }, std::nullopt, false, 529},
      {"a path under a regular file", QStringLiteral("f.txt/g.txt"),
       [&](const QString& r) { fichero(forms::ObtenerDirectorio(r).chopped(1)); }, std::nullopt, false, 528},
      {"a named pipe, which a plain file would replace", QStringLiteral("h.txt"),
       [](const QString& r) { CrearTuberia(r); }, std::nullopt, false, 538},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString ruta = carpeta() + u'/' + c.nombre;
    c.preparar(ruta);
    // A pipe is never read: that would wait for a writer.
    const bool normal = QFileInfo(ruta).isFile();
    const bool existia = QFileInfo::exists(ruta);
    const QByteArray antes = normal ? LeerFichero(ruta) : QByteArray();
    Abrir();
    Clic(Ofrecidos(), 3);
    Pulsar("CmdSelUno");
    Clic(Ofrecidos(), 1);
    Pulsar("CmdSelUno");
    gExportar().FICHEROAEXPORTAR = ruta;
    const qsizetype cajas = responder_.boxes().size();
    if (c.respuesta) responder_.queueAnswer(*c.respuesta);
    Pulsar("cmdAceptar");

    QList<forms::MsgBoxCall> nuevas = responder_.boxes().mid(cajas);
    if (c.respuesta) {
      ASSERT_FALSE(nuevas.isEmpty());
      EXPECT_EQ(nuevas.front().text, QStringLiteral("El archivo ya existe. ¿Desea sobreescribirlo?"));
      EXPECT_EQ(nuevas.front().title, QStringLiteral("Confirmación..."));
      EXPECT_EQ(nuevas.front().flags, forms::vbYesNo | forms::vbQuestion);
      nuevas.removeFirst();
    }
    if (c.mensaje != 0) {
      ASSERT_EQ(nuevas.size(), 1);
      EXPECT_EQ(nuevas.front().text, Texto(c.mensaje).arg(ruta));
      EXPECT_EQ(nuevas.front().title, QStringLiteral("Exportar declarante"));
    } else {
      EXPECT_TRUE(nuevas.isEmpty());
    }
    EXPECT_EQ(Abierta() != nullptr, !c.escrito);
    EXPECT_TRUE(c.escrito ? MenusAbiertos() : MenusBloqueados());
    if (c.escrito) {
      EXPECT_EQ(LeerFichero(ruta), LineaContri(gExportar().TablaContriExpELEMENTO(1)) + "\r\n" +
                                       LineaContri(gExportar().TablaContriExpELEMENTO(2)) + "\r\n");
      EXPECT_TRUE(LeerFichero(ruta).startsWith("33333333PBEATRIZ"));
      EXPECT_EQ(LeerFichero(ruta).mid(155, 9), QByteArray("11111111H"));
    } else if (normal) {
      EXPECT_EQ(LeerFichero(ruta), antes);
    } else {
      // Whatever else was there is still there, not replaced by a file.
      EXPECT_EQ(QFileInfo::exists(ruta), existia);
      EXPECT_FALSE(QFileInfo(ruta).isFile());
    }
    Cerrar();
  }
}

// A folder whose name is not UTF-8 reaches the program with U+FFFD for each
// byte Qt cannot decode: the export says that name cannot be used, and why,
// never that the folder does not exist; nothing is written there.
TEST_F(ExportarTest, UnaCarpetaCuyoNombreNoEsUtf8SeDiceComoTal) {
  Tres();
  const QByteArray ilegible = QFile::encodeName(carpeta()) + "/carpeta-\xE9";
  ASSERT_EQ(::mkdir(ilegible.constData(), 0700), 0);
  const QString ruta = QFile::decodeName(ilegible) + QStringLiteral("/Contri.txt");
  const auto idiomas = NombreIlegibleEnCadaIdioma(QStringLiteral("carpeta-\uFFFD"));
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    Abrir();
    Pulsar("CmdSelTodos");
    gExportar().FICHEROAEXPORTAR = ruta;
    const qsizetype cajas = responder_.boxes().size();
    Pulsar("cmdAceptar");
    ASSERT_EQ(responder_.boxes().size(), cajas + 1);
    EXPECT_EQ(responder_.boxes().back().text, i.texto.arg(ruta));
    EXPECT_EQ(responder_.boxes().back().title, ventana_->windowTitle());
    EXPECT_NE(Abierta(), nullptr);
    Cerrar();
  }
  EXPECT_EQ(::rmdir(ilegible.constData()), 0) << "the folder is not empty";
}

// A target the system will not let be written: the message names it, the
// system's reason below it is in the language of the program, the old file
// stays whole and the window stays open for another target.
class DestinoQueNoSeEscribeTest : public ExportarTest {
 protected:
  // What keeps the target refusing while it lives; none when this machine
  // cannot make it refuse.
  using Guarda = std::shared_ptr<void>;
  struct Caso {
    const char* caso;
    QString ruta;
    std::function<Guarda(const QString& ruta)> romper;
    const char* castellano;  // the reason shown
    const char* euskera;
  };

  // Each case in each language; the cases this machine cannot make, by name.
  QStringList Comprobar(const QList<Caso>& casos) {
    Tres();
    QStringList imposibles;
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.caso);
      const Guarda guarda = c.romper(c.ruta);
      if (!guarda) {
        imposibles << QLatin1String(c.caso);
        continue;
      }
      const bool existe = QFileInfo::exists(c.ruta);
      const QByteArray antes = LeerFichero(c.ruta);
      for (const int16_t idioma : {0, 10000}) {
        UsarIdioma(idioma);
        Abrir();
        Pulsar("CmdSelTodos");
        gExportar().FICHEROAEXPORTAR = c.ruta;
        const qsizetype cajas = responder_.boxes().size();
        if (existe) responder_.queueAnswer(forms::vbYes);
        Pulsar("cmdAceptar");
        const QList<forms::MsgBoxCall> nuevas = responder_.boxes().mid(cajas);
        EXPECT_EQ(nuevas.size(), existe ? 2 : 1);
        if (!nuevas.isEmpty()) {
          const forms::MsgBoxCall& caja = nuevas.back();
          EXPECT_EQ(caja.text, Texto(528).arg(c.ruta));
          EXPECT_EQ(caja.flags, forms::vbOKOnly | forms::vbCritical);
          EXPECT_EQ(caja.detail, QString::fromUtf8(idioma == 0 ? c.castellano : c.euskera));
        }
        EXPECT_NE(Abierta(), nullptr);
        EXPECT_EQ(LeerFichero(c.ruta), antes);
        Cerrar();
      }
    }
    return imposibles;
  }

  // The old file the export must not replace.
  static void Viejo(const QString& ruta) { EscribirFichero(ruta, "old\r\n"); }
};

TEST_F(DestinoQueNoSeEscribeTest, UnaCarpetaQueFaltaOUnFicheroProtegido) {
  const bool superusuario = geteuid() == 0;
  const QList<Caso> casos = {
      {"a missing folder", carpeta() + QStringLiteral("/falta/Contri.txt"),
       [](const QString&) { return std::make_shared<int>(0); }, "No existe la carpeta", "Karpeta ez dago"},
      {"a write-protected file", carpeta() + QStringLiteral("/Contri.txt"),
       [](const QString& ruta) -> Guarda {
         Viejo(ruta);
         auto p = std::make_shared<testsupport::ProteccionEscritura>(ruta.toStdString());
         return p->valida() ? p : nullptr;
       },
       // The super-user is stopped only by the immutable flag, others by the permission.
       superusuario ? "El fichero está protegido contra escritura" : "Permiso denegado",
       superusuario ? "Fitxategia idazketaren aurka babestuta dago" : "Baimena ukatu da"},
  };
  const QStringList imposibles = Comprobar(casos);
  if (!imposibles.isEmpty())
    GTEST_SKIP() << "this machine cannot make: " << imposibles.join(", ").toStdString();
}

// Reasons the system gives in English come in the program's words.
TEST_F(DestinoQueNoSeEscribeTest, UnNombreDemasiadoLargoOUnBucleDeEnlaces) {
  ASSERT_TRUE(QFile::link(carpeta() + QStringLiteral("/bucle"), carpeta() + QStringLiteral("/bucle")));
  auto nada = [](const QString&) { return std::make_shared<int>(0); };
  const QList<Caso> casos = {
      {"a file name of 300 characters", carpeta() + u'/' + QString(296, u'x') + QStringLiteral(".txt"), nada,
       "El nombre del fichero o el de una de sus carpetas es demasiado largo",
       "Fitxategiaren izena edo haren karpetetako baten izena luzeegia da"},
      {"a folder that is a loop of links", carpeta() + QStringLiteral("/bucle/Contri.txt"), nada,
       "La ruta tiene un bucle de enlaces o demasiados enlaces",
       "Bideak esteka-begizta bat edo esteka gehiegi ditu"},
  };
  EXPECT_TRUE(Comprobar(casos).isEmpty());
}

TEST_F(DestinoQueNoSeEscribeTest, UnDiscoLlenoOProtegido) {
  const QString disco = carpeta() + QStringLiteral("/disco");
  ASSERT_TRUE(QDir().mkpath(disco));
  const QList<Caso> casos = {
      {"a full disk", disco + QStringLiteral("/Contri.txt"),
       [disco](const QString& ruta) -> Guarda {
         auto d = std::make_shared<testsupport::DiscoPequeno>(disco.toStdString());
         if (!d->valido()) return nullptr;
         Viejo(ruta);
         d->Llenar();
         return d;
       },
       "No queda espacio en el disco", "Ez dago lekurik diskoan"},
      {"a read-only disk", disco + QStringLiteral("/Contri.txt"),
       [disco](const QString& ruta) -> Guarda {
         auto d = std::make_shared<testsupport::DiscoPequeno>(disco.toStdString());
         if (!d->valido()) return nullptr;
         Viejo(ruta);
         return d->SoloLectura() ? d : nullptr;
       },
       "El disco está protegido contra escritura", "Diskoa idazketaren aurka babestuta dago"},
  };
  const QStringList imposibles = Comprobar(casos);
  if (!imposibles.isEmpty())
    GTEST_SKIP() << "this machine cannot make: " << imposibles.join(", ").toStdString();
}

// An export larger than the size the system allows a file (ulimit -f): the
// program, started as it starts, is not ended by the system's signal; the
// write fails, its reason is told in each language and the old file stays.
// In a process of its own, where the signal is as the system leaves it.
TEST_F(DestinoQueNoSeEscribeTest, UnFicheroMayorQueElTamanoQueElSistemaPermite) {
  const auto exportar = [this] {
    ::signal(SIGXFSZ, SIG_DFL);
    PrepararProceso();
    const QList<Caso> casos = {
        {"a file larger than the system allows", carpeta() + QStringLiteral("/Contri.txt"),
         [](const QString& ruta) -> Guarda {
           Viejo(ruta);
           auto limite = std::make_shared<testsupport::Limite>(RLIMIT_FSIZE, rlim_t{100});
           return limite->valido() ? limite : nullptr;
         },
         "El fichero es demasiado grande", "Fitxategia handiegia da"},
    };
    const bool hecho = Comprobar(casos).isEmpty() && !HasFailure();
    // No end of the program's own: nothing else is to run in this process.
    ::_exit(hecho ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exportar(), testing::ExitedWithCode(0), "");
}

// A value that does not fit its field: refused, naming the declarant and the
// field, in the language of the program; nothing written, the window stays.
TEST_F(ExportarTest, UnValorQueNoCabeRechazaLaExportacion) {
  Guardar(QStringLiteral("11111111H"), QStringLiteral("CARLOS"));
  Guardar(QStringLiteral("22222222J"), QStringLiteral("ANA"), -1234);
  const struct {
    int16_t idioma;
    QString mensaje;
  } idiomas[] = {
      {0, QStringLiteral(
              "No se puede exportar el declarante con DNI-CIF 22222222J: su número de portal (-1234) no "
              "se puede escribir con las 5 cifras que el fichero le reserva.\nCorrija el declarante y "
              "vuelva a exportar.")},
      {10000,
       QStringLiteral("Ezin da esportatu 22222222J NA/IFK duen aitortzailea: haren atari zenbakia (-1234) "
                      "ezin da idatzi fitxategiak gordetzen dizkion 5 zifrekin.\nZuzendu aitortzailea eta "
                      "esportatu berriro.")},
  };
  const QString ruta = carpeta() + QStringLiteral("/Contri.txt");
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    Abrir();
    Pulsar("CmdSelTodos");
    Pulsar("cmdAceptar");
    ASSERT_EQ(responder_.boxes().size(), i.idioma == 0 ? 1 : 2);
    EXPECT_EQ(responder_.boxes().back().text, i.mensaje);
    EXPECT_EQ(responder_.boxes().back().title, ventana_->windowTitle());
    EXPECT_NE(Abierta(), nullptr);
    EXPECT_FALSE(QFile::exists(ruta));
    Cerrar();
  }
}

TEST_F(ExportarTest, TextosEnEuskera) {
  Tres();
  UsarIdioma(10000);
  Abrir();
  EXPECT_EQ(ventana_->windowTitle(), QStringLiteral("Esportatu aitortzaileak"));
  EXPECT_EQ(Ofrecidos()->TextMatrix(0, 1), QStringLiteral("NA"));
  EXPECT_EQ(Ofrecidos()->TextMatrix(0, 2), QStringLiteral("Sozietatearen izena"));
  EXPECT_EQ(C<QLabel>("lblResultado1")->text(), QStringLiteral("3 aitortzaile hautatu d(ir)a"));
  EXPECT_EQ(C<QLabel>("lblexportar")->text(), QStringLiteral("Esportatu beharreko fitxategia"));
  EXPECT_EQ(C<QLabel>("imgmodi")->toolTip(), QStringLiteral("Aldatu fitxategia"));
  // A change of language reaches the open window.
  EstablecerIdioma(QStringLiteral("C"));
  EXPECT_EQ(ventana_->windowTitle(), QStringLiteral("Exportar declarante"));
  EXPECT_EQ(Ofrecidos()->TextMatrix(0, 2), QStringLiteral("Razón social"));
  EXPECT_EQ(C<QLabel>("lblTitulo")->text(),
            QStringLiteral("Seleccione en la lista inferior los DNI que desea exportar"));
}

}  // namespace
