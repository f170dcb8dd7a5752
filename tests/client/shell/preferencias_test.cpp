// The preferences window on fresh copies of the databases: what it shows,
// what Accept and Cancel store, and the update check started from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "ajustes_fixture.h"
#include "automation/object.h"
#include "client/ground/globales_limpios.h"
#include "forms/clock.h"
#include "forms/dialogs.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "httpserver_test_util.h"
#include "shell/actualizaciononline.h"
#include "shell/cactonline.h"
#include "shell/frmpreferencias.h"
#include "shell/inicio.h"
#include "shell/mdizelvar.h"
#include "support/testsupport.h"

namespace {

// The two stored settings as read back. The defaulted `==` lets `EXPECT_EQ` compare both at once,
// and `operator<<` below prints them as `{actOnline, idioma}` when a check fails.
struct Ajustes {
  int16_t actOnline;
  QString idioma;
  bool operator==(const Ajustes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ajustes& a) {
  return os << "{" << a.actOnline << ", " << a.idioma.toStdString() << "}";
}

// The two settings as the user database holds them.
Ajustes Guardados() {
  // Each value is a fresh call on the user database. This checks what was stored, apart from the
  // in-memory `gActOnline()` and `gEntrada()` that the tests check separately.
  return {DatosUsuario()->call("ObtenerActOnline").toInteger(),
          QString::fromStdString(DatosUsuario()->call("ObtenerIdioma").toString())};
}

// What the window shows: the box, and the language option selected.
struct Estado {
  // `marcado` is the `chkActOnline` box. `idioma` is "E" when `optEusk` is selected and "C"
  // otherwise.
  bool marcado;
  QString idioma;
  bool operator==(const Estado&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Estado& e) {
  return os << "{" << e.marcado << ", " << e.idioma.toStdString() << "}";
}

Estado Muestra(const QWidget& ventana) {
  auto* cast = Control<QRadioButton>(ventana, "optCast");
  auto* eusk = Control<QRadioButton>(ventana, "optEusk");
  auto* chk = Control<QCheckBox>(ventana, "chkActOnline");
  // A missing control yields `{false, ""}`, which fails the caller's comparison instead of
  // dereferencing null.
  if (cast == nullptr || eusk == nullptr || chk == nullptr) return {};
  // Exactly one of the two language options must be selected.
  EXPECT_NE(cast->isChecked(), eusk->isChecked());
  return {chk->isChecked(), eusk->isChecked() ? QStringLiteral("E") : QStringLiteral("C")};
}

class PreferenciasTest : public AjustesTest {
 protected:
  // The main window, whose captions the window sets again.
  MDIZelvar& Principal() {
    // Built on first use and kept for the whole test, so captions can be compared after the window
    // closes. Tests that never call this run with no main window.
    if (!principal_) principal_ = std::make_unique<MDIZelvar>();
    return *principal_;
  }

  // Shows the window through the dialog seam and works it with `driver`.
  int Mostrar(const std::function<void(QDialog&)>& driver) {
    frmPreferencias ventana;
    responder_.queueModal(driver);
    return forms::ExecModal(ventana);
  }

  std::unique_ptr<MDIZelvar> principal_;
};

TEST_F(PreferenciasTest, ShowsTheStoredSettings) {
  const struct {
    int16_t actOnline;
    const char* idioma;
    Estado estado;
  } casos[] = {
      {1, "C", {true, "C"}},  {0, "C", {false, "C"}},  {1, "E", {true, "E"}},
      {0, "E", {false, "E"}}, {-1, "C", {false, "C"}},  // only 1 checks the box
  };
  // Each case stores the settings first and then opens a new window. The case `{-1, "C"}` shows
  // that any stored value other than 1 leaves the box unchecked.
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.actOnline << c.idioma);
    Guardar(c.actOnline, c.idioma);
    Estado visto{};
    Mostrar([&](QDialog& ventana) { visto = Muestra(ventana); });
    EXPECT_EQ(visto, c.estado);
  }
}

TEST_F(PreferenciasTest, TextsOfTheCurrentLanguage) {
  const struct {
    const char* idioma;
    const char16_t* titulo;
    const char16_t* chk;
    const char16_t* actualizaciones;
    const char16_t* lblIdioma;
    const char16_t* ahora;
    const char16_t* aceptar;
    const char16_t* cancelar;
  } casos[] = {
      {"C", u"Preferencias", u"Activar actualizaciones al iniciar programa", u"Actualizaciones", u"Idioma",
       u"Actualizar ahora.", u"Aceptar", u"Cancelar"},
      {"E", u"Lehentasunak", u"Aktibatu eguneratzea programa hastean", u"Egunerakoak", u"hizkuntza",
       u"Eguneratu orain", u"Ados", u"Utzi"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    // The language is stored before the window is built, so its texts come from that language. The
    // option captions are the same in both languages.
    Guardar(1, c.idioma);
    Mostrar([&](QDialog& ventana) {
      EXPECT_EQ(ventana.windowTitle(), QString::fromUtf16(c.titulo));
      EXPECT_EQ(Control<QCheckBox>(ventana, "chkActOnline")->text(), QString::fromUtf16(c.chk));
      EXPECT_EQ(Control<QLabel>(ventana, "lblActualizaciones")->text(),
                QString::fromUtf16(c.actualizaciones));
      EXPECT_EQ(Control<QLabel>(ventana, "lblIdioma")->text(), QString::fromUtf16(c.lblIdioma));
      EXPECT_EQ(Control<QLabel>(ventana, "lblActAhora")->text(), QString::fromUtf16(c.ahora));
      EXPECT_EQ(Control<QPushButton>(ventana, "cmdAceptar")->text(), QString::fromUtf16(c.aceptar));
      EXPECT_EQ(Control<QPushButton>(ventana, "cmdCancelar")->text(), QString::fromUtf16(c.cancelar));
      EXPECT_EQ(Control<QRadioButton>(ventana, "optCast")->text(), QStringLiteral("Castellano"));
      EXPECT_EQ(Control<QRadioButton>(ventana, "optEusk")->text(), QStringLiteral("Euskera"));
    });
  }
}

TEST_F(PreferenciasTest, CancelStoresNothing) {
  Guardar(1, "C");
  MDIZelvar& principal = Principal();
  // The title is taken before the window opens, to prove Cancel leaves it as it was.
  const QString titulo = principal.windowTitle();
  const int resultado = Mostrar([](QDialog& ventana) {
    Click(ventana, "chkActOnline");
    Click(ventana, "optEusk");
    // Clicking the box flips it from the stored 1 to unchecked.
    EXPECT_EQ(Muestra(ventana), (Estado{false, "E"}));
    Click(ventana, "cmdCancelar");
  });
  EXPECT_EQ(resultado, QDialog::Rejected);
  EXPECT_EQ(Guardados(), (Ajustes{1, "C"}));
  EXPECT_EQ(gActOnline().ActOnline, 1);
  EXPECT_EQ(gEntrada().IDI(), QStringLiteral("C"));
  EXPECT_EQ(gIdioma, 0);
  // "__/__/____" is the date mask that goes with "C". The accept cases show "____/__/__" for "E".
  EXPECT_EQ(gFecha().FecVacia(), QStringLiteral("__/__/____"));
  EXPECT_EQ(principal.windowTitle(), titulo);
}

// Accept stores the box and the option shown and recomputes the language-dependent state. For
// example, `{1, "C", true, "optEusk"}` unchecks the box and selects Basque, so it stores `{0,
// "E"}` and leaves the title "Aseguru Zelvarak" and the mask "____/__/__". With -1 stored the box
// starts unchecked, so Accept stores 0.
TEST_F(PreferenciasTest, AcceptStoresBothSettingsAndSetsTheMainWindowTextsAgain) {
  const struct {
    int16_t actOnline;
    const char* idioma;
    bool clickBox;
    const char* opcion;  // option clicked, or nullptr
    Ajustes guardados;
    const char16_t* titulo;
    const char* mascara;
  } casos[] = {
      {1, "C", false, nullptr, {1, "C"}, u"Zelvar de seguros", "__/__/____"},  // unchanged, stored again
      {1, "C", true, "optEusk", {0, "E"}, u"Aseguru Zelvarak", "____/__/__"},
      {0, "E", true, "optCast", {1, "C"}, u"Zelvar de seguros", "__/__/____"},
      {0, "E", false, "optEusk", {0, "E"}, u"Aseguru Zelvarak", "____/__/__"},
      {-1, "C", false, nullptr, {0, "C"}, u"Zelvar de seguros", "__/__/____"},  // undecided: not checked
  };
  MDIZelvar& principal = Principal();
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.actOnline << c.idioma << c.clickBox << (c.opcion ? c.opcion : "-"));
    Guardar(c.actOnline, c.idioma);
    // Reset before each case, so a matching title proves this Accept set it again rather than an
    // earlier case.
    principal.setWindowTitle(QStringLiteral("-"));
    const int resultado = Mostrar([&](QDialog& ventana) {
      if (c.clickBox) Click(ventana, "chkActOnline");
      if (c.opcion != nullptr) Click(ventana, c.opcion);
      Click(ventana, "cmdAceptar");
    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(Guardados(), c.guardados);
    EXPECT_EQ(gActOnline().ActOnline, c.guardados.actOnline);
    EXPECT_EQ(gEntrada().IDI(), c.guardados.idioma);
    // `gIdioma` follows the stored language: 10000 for "E", 0 for "C".
    EXPECT_EQ(gIdioma, c.guardados.idioma == u"E" ? 10000 : 0);
    EXPECT_EQ(gFecha().FecVacia(), QString::fromLatin1(c.mascara));
    EXPECT_EQ(principal.windowTitle(), QString::fromUtf16(c.titulo));
  }
}

TEST_F(PreferenciasTest, AcceptWithoutMainWindowStillStores) {
  Guardar(0, "C");
  // No main window exists here; Accept must still store both settings and update `gIdioma`.
  ASSERT_EQ(gMDIZelvar(), nullptr);
  Mostrar([](QDialog& ventana) {
    Click(ventana, "chkActOnline");
    Click(ventana, "optEusk");
    Click(ventana, "cmdAceptar");
  });
  EXPECT_EQ(Guardados(), (Ajustes{1, "E"}));
  EXPECT_EQ(gIdioma, 10000);
}

TEST_F(PreferenciasTest, FailedStoreIsReportedAndTheWindowStaysOpen) {
  Guardar(1, "C");
  const QString mod = gMdbMod;
  bool abierta = false;
  Mostrar([&](QDialog& ventana) {
    Click(ventana, "chkActOnline");
    Click(ventana, "optEusk");
    // The database path points at a file that does not exist, just before Accept, so the store
    // fails. It is restored before the driver returns, so nothing afterwards runs with the missing
    // path.
    gMdbMod = QString::fromStdString(tablas_.folder() + "/NoExiste.mdb");
    Click(ventana, "cmdAceptar");
    // Read right after Accept: a failed store leaves the window open.
    abierta = ventana.isVisible();
    gMdbMod = mod;
  });
  EXPECT_TRUE(abierta);
  // Exactly one message box, marked critical, naming the missing file.
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_EQ(responder_.boxes()[0].flags & forms::vbCritical, forms::vbCritical);
  EXPECT_TRUE(responder_.boxes()[0].text.contains(QStringLiteral("NoExiste.mdb")));
  // The settings in use are still the stored ones.
  EXPECT_EQ(gActOnline().ActOnline, 1);
  EXPECT_EQ(gEntrada().IDI(), QStringLiteral("C"));
  EXPECT_EQ(gIdioma, 0);
  EXPECT_EQ(Guardados(), (Ajustes{1, "C"}));
}

// The update check started from the window, against an address on which
// nothing answers or a small local server; the clock does not wait.
class PreferenciasActualizacionTest : public PreferenciasTest {
 protected:
  // Any `version.ini` written during the check goes to a temporary program folder, and the request
  // waits at most 2000 ms.
  void SetUp() override {
    PreferenciasTest::SetUp();
    // version.ini goes to the program's folder.
    ProgramEnv().programFolder = QString::fromStdString(carpeta_.path());
    UpdateEnvironment().timeoutMs = 2000;
  }
  // Sets the address the update check requests.
  void Direccion(const QString& url) { gActOnline().URLAct = url; }

  testsupport::TempDir carpeta_;
  forms::TestClock reloj_;
};

TEST_F(PreferenciasActualizacionTest, ChoicesNotAcceptedAreLostWhenTheResultWindowCloses) {
  Guardar(1, "C");
  // Nothing listens on this port, so the check ends in `FrmSinConexion` with the `SinConexion`
  // state.
  Direccion(QStringLiteral("http://127.0.0.1:%1/version").arg(testsupport::HttpServer::ClosedPort()));
  Estado antes{}, despues{};
  Mostrar([&](QDialog& ventana) {
    Click(ventana, "chkActOnline");
    Click(ventana, "optEusk");
    antes = Muestra(ventana);
    // Clicking this label starts the check. Afterwards the window shows the stored `{true, "C"}`
    // again, so the unaccepted choices are gone.
    Click(ventana, "lblActAhora");
    despues = Muestra(ventana);
    Click(ventana, "cmdAceptar");
  });
  EXPECT_EQ(responder_.modals(), (QStringList{"frmPreferencias", "FrmSinConexion"}));
  EXPECT_EQ(gActOnline().SitAct, EstadoActualizacion::SinConexion);
  EXPECT_EQ(antes, (Estado{false, "E"}));
  EXPECT_EQ(despues, (Estado{true, "C"}));
  // No override cursor is left once the check ends.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Accepted after the check: the values shown then.
  EXPECT_EQ(Guardados(), (Ajustes{1, "C"}));
}

TEST_F(PreferenciasActualizacionTest, DoNotAskAgainInTheResultWindowShowsAtOnce) {
  Guardar(1, "E");
  Direccion(QStringLiteral("http://127.0.0.1:%1/version").arg(testsupport::HttpServer::ClosedPort()));
  Estado despues{};
  Mostrar([&](QDialog& ventana) {
    // Queued inside the driver, before the click, so it answers the next modal window,
    // `FrmSinConexion`. It ticks `ChkNoPreg` and accepts.
    responder_.queueModal([](QDialog& sinConexion) {
      Click(sinConexion, "ChkNoPreg");
      sinConexion.accept();
    });
    Click(ventana, "lblActAhora");
    // The box is already unchecked and `{0, "E"}` is already stored, even though the preferences
    // window is then cancelled.
    despues = Muestra(ventana);
    Click(ventana, "cmdCancelar");
  });
  EXPECT_EQ(despues, (Estado{false, "E"}));
  EXPECT_EQ(Guardados(), (Ajustes{0, "E"}));
}

TEST_F(PreferenciasActualizacionTest, EqualVersionsStillShowTheVersionWindow) {
  testsupport::HttpServer servidor;
  // The server returns an ini body whose `currentversion` 1.21.1 equals the `ProgVer1`–`ProgVer3`
  // set below.
  servidor.answer(200, "[informacion]\r\ncurrentversion=1.21.1\r\ndownloadurl=https://x.example.org/\r\n");
  gActOnline().ProgVer1 = QStringLiteral("1");
  gActOnline().ProgVer2 = QStringLiteral("21");
  gActOnline().ProgVer3 = QStringLiteral("1");
  Guardar(0, "C");
  Direccion(servidor.url(QStringLiteral("/version")));
  Mostrar([&](QDialog& ventana) {
    Click(ventana, "lblActAhora");
    Click(ventana, "cmdCancelar");
  });
  // Equal versions still show `FrmVersionCheck`, leave `ComVer` at 0, and make exactly one
  // request.
  EXPECT_EQ(responder_.modals(), (QStringList{"frmPreferencias", "FrmVersionCheck"}));
  EXPECT_EQ(gActOnline().SitAct, EstadoActualizacion::Comprobado);
  EXPECT_EQ(gActOnline().ComVer, 0);
  EXPECT_EQ(servidor.targets().size(), 1);
}

}  // namespace
