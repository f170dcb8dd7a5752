// Pictures of the declarant windows for a person to look at: written only
// when ZELVAR_CAPTURAS names a folder.
#include <QDir>
#include <QPixmap>

#include "declarants/cdecdatos.h"
#include "declarants/cdeclista.h"
#include "declarants/frmdecdatos.h"
#include "declarants/frmdeclista.h"
#include "ground/ventanas.h"
#include "ventanas_fixture.h"

namespace {

// Adds the picture folder to the window fixture; each picture goes to carpeta_ as a PNG named by
// the test.
class CapturasTest : public VentanasTest {
 protected:
  void SetUp() override {
    carpeta_ = qEnvironmentVariable("ZELVAR_CAPTURAS");
    if (carpeta_.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS not set";
    QDir().mkpath(carpeta_);
  }
  void Capturar(QWidget* w, const char* nombre) {
    // Lets pending layout and paint events run, so the grab shows the settled window.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(carpeta_ + u'/' + QLatin1String(nombre) + ".png")) << nombre;
  }
  QString carpeta_;
};

TEST_F(CapturasTest, DatosDelDeclarante) {
  Principal();
  gDecDatos().SetMODO(ModoDeclarante::Alta);
  MostrarFrmDecDatos();
  Capturar(&Principal(), "frmDecDatos_nuevo_es");
  // Closing the subwindows leaves only the next form in the following picture.
  principal_->mdiArea()->closeAllSubWindows();

  UsarIdioma(10000);
  principal_->Anadir_captions();
  // A stored declarant with a long name and address, opened in Consulta mode by its code while the
  // language is Basque.
  const int32_t csco = Guardar(FilaDeclarante{.dni = "12345678Z",
                                              .nombre = "ALFA ASEGURADORA S.A.",
                                              .domicilio = "CALLE DE LA ESTACION DEL NORTE",
                                              .num430 = 1234,
                                              .num480 = 7});
  gDecDatos().SetMODO(ModoDeclarante::Consulta);
  gDecDatos().CSCO = csco;
  MostrarFrmDecDatos();
  Capturar(&Principal(), "frmDecDatos_existente_eu");
  auto* w = Abierta<frmDecDatos>();
  ASSERT_NE(w, nullptr);
  // Opens the province list, so the last picture shows it over the form.
  Control<QAbstractButton>(w, "cmdProvincia")->click();
  Capturar(&Principal(), "frmDecDatos_existente_eu_lista");
}

TEST_F(CapturasTest, ListaDeDeclarantes) {
  // Three declarants, one of them in another province with a municipality name and code 0, give
  // the list varied rows.
  Guardar({.dni = "12345678Z", .nombre = "ALFA ASEGURADORA S.A.", .num430 = 12});
  Guardar({.dni = "87654321X",
           .nombre = "BETA SEGUROS Y REASEGUROS SOCIEDAD ANONIMA",
           .codprov = 38,
           .codpos = 38001,
           .codmun = 0,
           .nommun = "SANTA CRUZ DE TENERIFE",
           .num480 = 1});
  Guardar({.dni = "B12345674", .nombre = "GAMMA", .codmun = 18});
  Principal();
  // The same list is pictured in Abrir mode in Spanish, then in Eliminar mode in Basque.
  gDecLista().MODO = ModoListaDeclarantes::Abrir;
  MostrarFrmDecLista();
  Capturar(&Principal(), "FrmDecLista_abrir_es");
  principal_->mdiArea()->closeAllSubWindows();

  UsarIdioma(10000);
  principal_->Anadir_captions();
  gDecLista().MODO = ModoListaDeclarantes::Eliminar;
  MostrarFrmDecLista();
  Capturar(&Principal(), "FrmDecLista_eliminar_eu");
}

}  // namespace
