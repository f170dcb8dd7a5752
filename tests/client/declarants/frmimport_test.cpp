// The import window: its ready look, a run driven by its buttons with the
// progress and the replacement question, the finished look and the messages.
#include "declarants/frmimport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

#include "dao/dao.h"
#include "declarants/ficherocontri.h"
#include "forms/picturebutton.h"
#include "forms/windowkit.h"
#include "intercambio_util.h"

namespace {

// Counts the paintings of a control.
class Pintadas : public QObject {
 public:
  explicit Pintadas(QWidget* control) { control->installEventFilter(this); }
  int cuenta = 0;

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Paint) ++cuenta;
    return false;
  }
};

class ImportWindowTest : public VentanaDeIntercambioTest<frmimport> {
 protected:
  QString Ruta() const { return carpeta() + QStringLiteral("/Contri.txt"); }

  void Fichero(const QByteArray& bytes) const { EscribirFichero(Ruta(), bytes); }

  frmimport& Abrir() {
    frmimport* ventana = AbrirCon("mnuImport");
    EXPECT_NE(ventana, nullptr);
    return *ventana;
  }

  template <class T = QWidget>
  T* C(const char* nombre) const {
    return Control<T>(ventana_.data(), nombre);
  }
  QString Texto(const char* etiqueta) const { return C<QLabel>(etiqueta)->text(); }
  QStringList Cuentas() const {
    return {Texto("lbltot"), Texto("lblimp"), Texto("lblsus"), Texto("lblign"), Texto("lblinc")};
  }

  // The ready look: Accept offered, the picker working, no counts yet.
  void EsperarListo() const {
    EXPECT_TRUE(C<QPushButton>("cmdAceptar")->isVisible());
    EXPECT_TRUE(C<forms::PictureButton>("PicAce")->isVisible());
    EXPECT_TRUE(C<QLabel>("imgmodi")->isEnabled());
    EXPECT_EQ(C<QPushButton>("cmdCancelar")->text(), QStringLiteral("     &Cancelar"));
    EXPECT_FALSE(C<QLabel>("lblError")->isVisible());
    EXPECT_FALSE(C<QWidget>("FraErrores")->isVisible());
  }
};

TEST_F(ImportWindowTest, AlAbrirEstaLista) {
  Abrir();
  EXPECT_EQ(ventana_->windowTitle(), QStringLiteral("Importar declarantes"));
  EXPECT_EQ(C<QLineEdit>("txtruta")->text(), Ruta());
  EXPECT_EQ(C<QLineEdit>("txtruta")->toolTip(), Ruta());
  EXPECT_TRUE(C<QLineEdit>("txtruta")->isReadOnly());
  // The path box cannot be edited: a click passes the focus on.
  QTest::mouseClick(C<QLineEdit>("txtruta"), Qt::LeftButton);
  EXPECT_NE(ventana_->focusWidget(), C<QLineEdit>("txtruta"));
  EXPECT_NE(ventana_->focusWidget(), nullptr);
  EXPECT_FALSE(C<QCheckBox>("chkauto")->isChecked());
  EXPECT_EQ(C<QCheckBox>("chkauto")->text(), QStringLiteral("Automático"));
  EXPECT_EQ(Cuentas(), QStringList(5, QStringLiteral("0")));
  EXPECT_EQ(Texto("lblSustituidos"), QStringLiteral("Sustituídos"));
  EXPECT_EQ(C<QLabel>("imgmodi")->toolTip(), QStringLiteral("Seleccionar fichero"));
  EXPECT_EQ(C<QPushButton>("cmdAceptar")->toolTip(), QStringLiteral("Importar declarantes"));
  EXPECT_EQ(C<QPushButton>("cmdCancelar")->toolTip(), QStringLiteral("Volver al menú principal"));
  EsperarListo();
  // At the top-left corner of the main window's area, the menus locked.
  ASSERT_EQ(Principal().mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(Principal().mdiArea()->subWindowList().front()->pos(), QPoint(0, 0));
  EXPECT_FALSE(Principal().mdiArea()->subWindowList().front()->isMaximized());
  EXPECT_TRUE(MenusBloqueados());
  QTest::mouseClick(C<QPushButton>("cmdCancelar"), Qt::LeftButton);
  EXPECT_EQ(Abierta(), nullptr);
  EXPECT_TRUE(MenusAbiertos());
}

TEST_F(ImportWindowTest, SinFicheroSigueLista) {
  Abrir();
  QTest::mouseClick(C<QPushButton>("cmdAceptar"), Qt::LeftButton);
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_EQ(responder_.boxes().front().text, QStringLiteral("No existe el fichero que se desea importar"));
  EXPECT_EQ(responder_.boxes().front().flags, forms::vbOKOnly);
  EXPECT_TRUE(responder_.boxes().front().title.isEmpty());
  EXPECT_FALSE(QFile::exists(carpeta() + QStringLiteral("/Errores.txt")));
  EsperarListo();
  EXPECT_EQ(Cuentas(), QStringList(5, QStringLiteral("0")));
}

// A named pipe chosen as the file: refused before it is opened, in the
// language of the program; the window answers at once and stays ready.
TEST_F(ImportWindowTest, UnaTuberiaSeRechazaSinEsperar) {
  const QString tuberia = carpeta() + QStringLiteral("/tuberia.txt");
  CrearTuberia(tuberia);
  const struct {
    int16_t idioma;
    QString texto;
  } idiomas[] = {
      {0, tuberia + QStringLiteral(
                        " no es un fichero: es un dispositivo, una tubería o un socket.\nElija un fichero.")},
      {10000,
       tuberia + QStringLiteral(" ez da fitxategi bat: gailu bat, hodi bat edo socket bat da.\nAukeratu "
                                "fitxategi bat.")},
  };
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    Abrir();
    responder_.queueFile(tuberia);
    QTest::mouseClick(C<QLabel>("imgmodi"), Qt::LeftButton);
    ASSERT_EQ(C<QLineEdit>("txtruta")->text(), tuberia);
    const qsizetype cajas = responder_.boxes().size();
    {
      // Opening a pipe that has no writer would wait for ever.
      const LimiteDeTiempo limite(20);
      QTest::mouseClick(C<QPushButton>("cmdAceptar"), Qt::LeftButton);
    }
    ASSERT_EQ(responder_.boxes().size(), cajas + 1);
    EXPECT_EQ(responder_.boxes().back().text, i.texto);
    EXPECT_EQ(responder_.boxes().back().flags, forms::vbOKOnly);
    EXPECT_TRUE(responder_.boxes().back().title.isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta() + QStringLiteral("/Errores.txt")));
    // Still ready for another file.
    EXPECT_TRUE(C<QPushButton>("cmdAceptar")->isVisible());
    EXPECT_TRUE(C<QLabel>("imgmodi")->isEnabled());
    EXPECT_EQ(Cuentas(), QStringList(5, QStringLiteral("0")));
    QTest::mouseClick(C<QPushButton>("cmdCancelar"), Qt::LeftButton);
  }
}

// A run started by the picture: the question comes while the progress bar
// stands at its line; the finished look and the counts at the end.
TEST_F(ImportWindowTest, UnaEjecucionCompleta) {
  Sql("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('22222222J', 'VIEJO')");
  Fichero(LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")) + "\r\n" +
          LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA")) + "\r\n" + "CORTA\r\n" +
          LineaValida(QStringLiteral("33333333P"), QStringLiteral("GAMMA")) + "\r\n");
  Abrir();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Principal()));
  QCoreApplication::processEvents();
  const Pintadas pintadas(C<QProgressBar>("Progreso"));
  int enLaPregunta = -1, maximo = -1, pintadasEnLaPregunta = 0;
  QStringList cuentasEnLaPregunta;
  responder_.answerWith([&](const forms::MsgBoxCall& caja) {
    if (caja.flags & forms::vbYesNo) {
      enLaPregunta = C<QProgressBar>("Progreso")->value();
      maximo = C<QProgressBar>("Progreso")->maximum();
      pintadasEnLaPregunta = pintadas.cuenta;
      cuentasEnLaPregunta = Cuentas();
      return int(forms::vbNo);
    }
    return int(forms::vbOK);
  });
  C<forms::PictureButton>("PicAce")->Act();

  EXPECT_EQ(enLaPregunta, 2);
  EXPECT_EQ(maximo, 4);
  // The bar shows its line although the run never returns to the message loop.
  EXPECT_GT(pintadasEnLaPregunta, 0);
  EXPECT_EQ(cuentasEnLaPregunta, QStringList(5, QStringLiteral("0")));
  EXPECT_EQ(C<QProgressBar>("Progreso")->value(), 4);
  EXPECT_EQ(Cuentas(), (QStringList{"4", "2", "0", "1", "1"}));
  // Finished: only closing is left.
  EXPECT_FALSE(C<QPushButton>("cmdAceptar")->isVisible());
  EXPECT_FALSE(C<forms::PictureButton>("PicAce")->isVisible());
  EXPECT_FALSE(C<QLabel>("imgmodi")->isEnabled());
  EXPECT_EQ(C<QPushButton>("cmdCancelar")->text(), QStringLiteral("&Salir"));
  EXPECT_TRUE(C<QLabel>("lblError")->isVisible());
  EXPECT_EQ(Texto("lblError"),
            QStringLiteral("Consulte el fichero para  visualizar los errores de importación :"));
  EXPECT_TRUE(C<QWidget>("FraErrores")->isVisible());
  EXPECT_EQ(Texto("lblError2"), carpeta() + QStringLiteral("/Errores.txt"));
  EXPECT_EQ(C<QLabel>("lblError2")->toolTip(), carpeta() + QStringLiteral("/Errores.txt"));
  ASSERT_EQ(responder_.boxes().size(), 2);
  EXPECT_EQ(responder_.boxes().back().text, QStringLiteral("Hay 1 declarante erroneo"));
  EXPECT_EQ(responder_.boxes().back().flags, forms::vbOKOnly | forms::vbInformation);
  EXPECT_EQ(responder_.boxes().back().title, QStringLiteral("Importar declarantes"));
  // A picker that no longer works.
  QTest::mouseClick(C<QLabel>("imgmodi"), Qt::LeftButton);
  EXPECT_TRUE(responder_.fileRequests().isEmpty());
  // Out: the main window counts the declarants stored by the run.
  QTest::mouseClick(C<QPushButton>("cmdCancelar"), Qt::LeftButton);
  EXPECT_EQ(Abierta(), nullptr);
  EXPECT_TRUE(MenusAbiertos());
  EXPECT_EQ(gEntrada().NUMDECLA, 3);
  EXPECT_TRUE(Principal().Accion(QStringLiteral("mnuExport"))->isEnabled());
}

// Another program holds the database: the run stops at the line refused, the
// counts of the lines before it show with the error area, the message says
// why and how many were stored, and the window stays ready to import the
// file again, which stores the rest.
TEST_F(ImportWindowTest, UnaBaseEnUsoDetieneLaEjecucionYSigueLista) {
  Sql("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('22222222J', 'VIEJO')");
  Fichero(LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")) + "\r\n" + "CORTA\r\n" +
          LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA")) + "\r\n" +
          LineaValida(QStringLiteral("33333333P"), QStringLiteral("GAMMA")) + "\r\n");
  Abrir();
  // Another program starts writing while the question is open.
  std::optional<dao::Database> otro;
  bool tomada = false;
  responder_.answerWith([&](const forms::MsgBoxCall& caja) {
    if ((caja.flags & forms::vbYesNo) != 0 && !tomada) {
      otro.emplace(mod(), dao::Database::Mode::ReadWrite);
      otro->execute("BEGIN IMMEDIATE");
      tomada = true;
    }
    return int(caja.flags & forms::vbYesNo ? forms::vbYes : forms::vbOK);
  });
  QTest::mouseClick(C<QPushButton>("cmdAceptar"), Qt::LeftButton);
  ASSERT_EQ(responder_.boxes().size(), 2);
  const forms::MsgBoxCall& caja = responder_.boxes().back();
  EXPECT_EQ(
      caja.text,
      QStringLiteral("La importación se ha detenido en la línea 3: otro programa, u otra copia de este "
                     "programa, está usando los datos.\nDeclarantes guardados de las líneas anteriores: 1. "
                     "Cierre ese programa e importe de nuevo el fichero para guardar el resto."));
  EXPECT_EQ(caja.flags, forms::vbOKOnly | forms::vbExclamation);
  EXPECT_EQ(caja.title, QStringLiteral("Importar declarantes"));
  EXPECT_EQ(Cuentas(), (QStringList{"2", "1", "0", "0", "1"}));
  EXPECT_TRUE(C<QLabel>("lblError")->isVisible());
  EXPECT_EQ(Texto("lblError2"), carpeta() + QStringLiteral("/Errores.txt"));
  EXPECT_TRUE(C<QPushButton>("cmdAceptar")->isVisible());
  EXPECT_TRUE(C<QLabel>("imgmodi")->isEnabled());
  EXPECT_EQ(C<QPushButton>("cmdCancelar")->text(), QStringLiteral("     &Cancelar"));

  // The other program done, the same file again.
  otro.reset();
  QTest::mouseClick(C<QPushButton>("cmdAceptar"), Qt::LeftButton);
  EXPECT_EQ(Cuentas(), (QStringList{"4", "3", "2", "0", "1"}));
  EXPECT_FALSE(C<QPushButton>("cmdAceptar")->isVisible());
  EXPECT_EQ(responder_.boxes().back().text, QStringLiteral("Hay 1 declarante erroneo"));
  QTest::mouseClick(C<QPushButton>("cmdCancelar"), Qt::LeftButton);
  EXPECT_EQ(gEntrada().NUMDECLA, 3);
}

// The run is one handler: nothing waiting in the message loop runs before it
// ends, not even while the question waits for an answer.
TEST_F(ImportWindowTest, LaEjecucionNoCedeElBucleDeMensajes) {
  Sql("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('22222222J', 'VIEJO')");
  Fichero(LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")) + "\r\n" +
          LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA")) + "\r\n");
  Abrir();
  bool pendiente = false;
  QTimer::singleShot(0, ventana_, [&] { pendiente = true; });
  bool pendienteEnLaPregunta = true;
  responder_.answerWith([&](const forms::MsgBoxCall&) {
    pendienteEnLaPregunta = pendiente;
    return int(forms::vbNo);
  });
  C<QPushButton>("cmdAceptar")->click();
  EXPECT_FALSE(pendienteEnLaPregunta);
  EXPECT_FALSE(pendiente);
  EXPECT_EQ(Cuentas(), (QStringList{"2", "1", "0", "1", "0"}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(pendiente);
}

TEST_F(ImportWindowTest, AutomaticoYEnEuskera) {
  Sql("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('22222222J', 'VIEJO')");
  Fichero(LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")) + "\r\n" +
          LineaValida(QStringLiteral("22222222J"), QStringLiteral("BETA")));
  UsarIdioma(10000);
  Abrir();
  EXPECT_EQ(ventana_->windowTitle(), QStringLiteral("Inportatu aitortzaileak"));
  EXPECT_EQ(Texto("lblImportar"), QStringLiteral("Inportatu beharreko fitxategia"));
  EXPECT_EQ(C<QCheckBox>("chkauto")->text(), QStringLiteral("Automatikoa"));
  QCheckBox* automatico = C<QCheckBox>("chkauto");
  QTest::mouseClick(automatico, Qt::LeftButton, {}, QPoint(6, automatico->height() / 2));
  ASSERT_TRUE(automatico->isChecked());
  QTest::mouseClick(C<QPushButton>("cmdAceptar"), Qt::LeftButton);
  EXPECT_EQ(Cuentas(), (QStringList{"2", "2", "1", "0", "0"}));
  EXPECT_EQ(C<QPushButton>("cmdCancelar")->text(), QStringLiteral("I&rten"));
  EXPECT_FALSE(C<QLabel>("lblError")->isVisible());
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_EQ(responder_.boxes().front().text, QStringLiteral("Zure datuak behar bezala inportatu dira"));
  EXPECT_TRUE(responder_.boxes().front().title.isEmpty());
  // A change of language keeps the finished caption of the Cancel button.
  EstablecerIdioma(QStringLiteral("C"));
  EXPECT_EQ(C<QPushButton>("cmdCancelar")->text(), QStringLiteral("&Salir"));
  EXPECT_EQ(Texto("lblTotal"), QStringLiteral("Total"));
}

TEST_F(ImportWindowTest, ElegirElFichero) {
  Abrir();
  QTest::mouseClick(C<QLabel>("imgmodi"), Qt::LeftButton);  // cancelled
  EXPECT_EQ(C<QLineEdit>("txtruta")->text(), Ruta());
  ASSERT_EQ(responder_.fileRequests().size(), 1);
  const forms::FileRequest& pedido = responder_.fileRequests().front();
  EXPECT_EQ(pedido.kind, forms::FileRequest::Open);
  EXPECT_EQ(pedido.title, QStringLiteral("Fichero a importar"));
  EXPECT_EQ(pedido.fileName, QStringLiteral("Contri.txt"));
  EXPECT_EQ(pedido.folder, carpeta() + u'/');
  EXPECT_EQ(pedido.filter, QStringLiteral("*.txt|*.*"));

  const QString otro = carpeta() + QStringLiteral("/otro.txt");
  EscribirFichero(otro, LineaValida(QStringLiteral("11111111H"), QStringLiteral("ALFA")));
  responder_.queueFile(otro);
  QTest::mouseClick(C<QLabel>("imgmodi"), Qt::LeftButton);
  EXPECT_EQ(C<QLineEdit>("txtruta")->text(), otro);
  EXPECT_EQ(C<QLineEdit>("txtruta")->toolTip(), otro);
  QTest::mouseClick(C<QPushButton>("cmdAceptar"), Qt::LeftButton);
  EXPECT_EQ(Cuentas(), (QStringList{"1", "1", "0", "0", "0"}));
}

}  // namespace
