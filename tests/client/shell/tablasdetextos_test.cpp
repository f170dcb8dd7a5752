// Every window's table of texts (captions, tooltips, headings) names controls
// the window holds: each window is built in each language and takes the other
// language while it is open. A table entry the window cannot take stops the
// window with an error that names it (forms::ApplyCaptions).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "arranque_util.h"
#include "client/ventanas_util.h"
#include "declarants/cdecdatos.h"
#include "declarants/cdeclista.h"
#include "ground/idioma.h"
#include "ground/ventanas.h"
#include "printing/frmimof.h"
#include "returns/cdatos430.h"
#include "returns/cdatos480.h"
#include "returns/cdecresumen.h"
#include "returns/mododeclaracion.h"
#include "shell/frmabout.h"
#include "shell/frmayuda.h"
#include "shell/frmidioma.h"
#include "shell/frminicio.h"
#include "shell/frmpreferencias.h"
#include "shell/frmsinconexion.h"
#include "shell/frmversioncheck.h"
#include "shell/mdizelvar.h"

namespace {

class TablasDeTextosTest : public ArranqueTest {
 protected:
  TablasDeTextosTest() {
    csco_ = Declarante(QStringLiteral("12345678Z"), QStringLiteral("ALFA"));
    gEntrada().EJERMIN = 2002;
    gEntrada().PERMIN = 1;
    gEntrada().EJERMAX = 2027;
    gEntrada().PERMAX = 13;
  }

  // The returns window's record on a return of 2003 of the declarant, as the
  // returns window leaves it before it shows the return's window.
  void Declaracion(const char* modelo) const {
    cDecResumen& r = gDecResumen();
    r.ENTRADA = EntradaResumen::Vuelta;
    r.CSCO = csco_;
    r.DNI = QStringLiteral("12345678Z");
    r.NOMBRE = QStringLiteral("ALFA");
    r.EJERCICIO = 2003;
    r.MODELO = QLatin1String(modelo);
    const bool anual = r.MODELO == u"480";
    r.PERIODICIDAD = anual ? 2 : 1;
    r.PERIODO = anual ? 12 : 6;
    r.TIPOLOGIA = anual ? 2 : 1;
  }
  void Nueva480() const {
    Declaracion("480");
    gDatos480().SetMODO(ModoDeclaracion::Alta);
    gDatos480().ENTRADA = EntradaPantalla480::Alta;
  }

  int32_t csco_ = 0;
};

// A window as its opener shows it: a data window opens in the main window's
// area (nothing returned), any other window is returned, owned by the test.
struct VentanaConTabla {
  const char* nombre;
  std::function<std::unique_ptr<QWidget>(MDIZelvar&)> abrir;
};

std::unique_ptr<QWidget> Ninguna() { return nullptr; }

TEST_F(TablasDeTextosTest, EveryWindowHoldsTheControlsOfItsTableInBothLanguages) {
  const VentanaConTabla ventanas[] = {
      {"frmDecDatos",
       [](auto&) {
         gDecDatos().SetMODO(QStringLiteral("A"));
         MostrarFrmDecDatos();
         return Ninguna();
       }},
      {"FrmDecLista",
       [](auto&) {
         gDecLista().MODO = QStringLiteral("C");
         MostrarFrmDecLista();
         return Ninguna();
       }},
      {"FrmExportar",
       [](auto&) {
         MostrarFrmExportar();
         return Ninguna();
       }},
      {"frmimport",
       [](auto&) {
         MostrarFrmImport();
         return Ninguna();
       }},
      {"FrmDecResumen",
       [this](auto&) {
         EntrarEnResumen(csco_, QStringLiteral("12345678Z"), QStringLiteral("ALFA"));
         MostrarFrmDecResumen();
         return Ninguna();
       }},
      {"FrmDatos430",
       [this](auto&) {
         Declaracion("430");
         gDatos430().SetMODO(ModoDeclaracion::Alta);
         MostrarFrmDatos430();
         return Ninguna();
       }},
      {"FrmDatos480a",
       [this](auto&) {
         Nueva480();
         MostrarFrmDatos480a();
         return Ninguna();
       }},
      {"FrmDatos480b",
       [this](auto&) {
         Nueva480();
         MostrarFrmDatos480b();
         return Ninguna();
       }},
      {"FrmDatos480c",
       [this](auto&) {
         Nueva480();
         MostrarFrmDatos480c();
         return Ninguna();
       }},
      {"FrmImOf", [](auto&) -> std::unique_ptr<QWidget> { return std::make_unique<FrmImOf>(); }},
      {"frmAyuda",
       [](MDIZelvar& principal) -> std::unique_ptr<QWidget> {
         return std::make_unique<frmAyuda>(&principal);
       }},
      {"frmPreferencias",
       [](auto&) -> std::unique_ptr<QWidget> { return std::make_unique<frmPreferencias>(); }},
      {"frmAbout",
       [](MDIZelvar& principal) -> std::unique_ptr<QWidget> {
         return std::make_unique<frmAbout>(&principal);
       }},
      {"frmInicio", [](auto&) -> std::unique_ptr<QWidget> { return std::make_unique<frmInicio>(); }},
      {"FrmIdioma", [](auto&) -> std::unique_ptr<QWidget> { return std::make_unique<FrmIdioma>(); }},
      {"FrmSinConexion",
       [](auto&) -> std::unique_ptr<QWidget> { return std::make_unique<FrmSinConexion>(); }},
      {"FrmVersionCheck",
       [](auto&) -> std::unique_ptr<QWidget> { return std::make_unique<FrmVersionCheck>(); }},
  };
  const struct {
    const char* letra;
    const char* otra;
  } idiomas[] = {{"C", "E"}, {"E", "C"}};
  for (const auto& idioma : idiomas) {
    SCOPED_TRACE(idioma.letra);
    EstablecerIdioma(QLatin1String(idioma.letra));
    std::unique_ptr<MDIZelvar> principal;
    // The main window's own table, built in the language.
    ASSERT_NO_THROW(principal = std::make_unique<MDIZelvar>());
    principal->resize(1000, 760);
    principal->show();
    for (const VentanaConTabla& v : ventanas) {
      SCOPED_TRACE(v.nombre);
      const qsizetype mensajes = responder_.boxes().size();
      std::unique_ptr<QWidget> propia;
      EXPECT_NO_THROW(propia = v.abrir(*principal));
      const QWidget* ventana = propia ? propia.get() : AbiertaDeNombre(*principal, QLatin1String(v.nombre));
      EXPECT_NE(ventana, nullptr) << "not open";
      // Its texts set again, with the main window's, in the other language.
      if (ventana != nullptr) EstablecerIdioma(QLatin1String(idioma.otra));
      for (qsizetype i = mensajes; i < responder_.boxes().size(); ++i)
        ADD_FAILURE() << responder_.boxes().at(i).text.toStdString();
      propia.reset();
      principal->mdiArea()->closeAllSubWindows();
      QCoreApplication::processEvents();
      EstablecerIdioma(QLatin1String(idioma.letra));
    }
  }
}

}  // namespace
