// Pictures of the three model 480 screens, written only when ZELVAR_CAPTURAS
// names a folder to put them in.
#include <QDir>

#include "client/ground/globales_limpios.h"
#include "pantallas480_fixture.h"

namespace {

class Capturas480Test : public Pantallas480Test {};

TEST_F(Capturas480Test, TheThreeScreens) {
  const QString carpeta = qEnvironmentVariable("ZELVAR_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS names no folder";
  QDir().mkpath(carpeta);
  Mensual(2003, 3, 100000, 6000);
  Mensual(2003, 5, 50000, 3000);
  const int32_t csde = Guardada(2003, {{"T04_01_VIDA", 123456789},
                                       {"T04_02_VIDA", -999999999999999.0},
                                       {"T04_34_OBL", 99999999999.0},
                                       {"T04_59_PPE", -12345},
                                       {"T04_70_TOT", 100011956788.0},
                                       {"T04_73_BA1", 100011956788.0},
                                       {"T04_74_TI1", 6},
                                       {"T04_75_CU1", 6000717407.0},
                                       {"T04_81_RES", 6000717407.0}});
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    const QString sufijo = idioma == 0 ? QStringLiteral("es") : QStringLiteral("eu");
    Abrir(csde);
    for (const char* nombre : {"FrmDatos480a", "FrmDatos480b", "FrmDatos480c"}) {
      QWidget* ventana = Ventana(nombre);
      ASSERT_NE(ventana, nullptr) << nombre;
      QTest::qWait(50);
      principal_->grab().save(carpeta + "/" + QString::fromLatin1(nombre).toLower() + "_" + sufijo + ".png");
      Pulsar(ventana, std::string(nombre) == "FrmDatos480c" ? "cmdCancelar" : "cmdSiguiente");
    }
    // Cancel opened the returns window: closed, so that it does not stand
    // behind the next language's screens.
    principal_->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
  }
}

}  // namespace
