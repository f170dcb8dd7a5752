// Model 480, screen 2: its lines under the two group headings, the tab order,
// and the moves between the screens on the values in memory.
#include <QAbstractButton>
#include <QLabel>

#include "forms/strings.h"
#include "ground/idioma.h"
#include "pantallas480_fixture.h"
#include "returns/pantallas480.h"

namespace {

// Adds to the shared screen fixture a helper that opens screen 2 of a fresh return, so each test
// here starts from the same empty record.
class FrmDatos480bTest : public Pantallas480Test {
 protected:
  // Screen 2 of a new return, through screen 1's Next.
  QWidget* Pantalla2() {
    Nueva();
    // A null result means screen 2 did not open, and every caller stops on it with ASSERT_NE.
    return Avanzar("FrmDatos480b");
  }
};

TEST_F(FrmDatos480bTest, EnterWalksTheLinesThenPressesNext) {
  QWidget* v = Pantalla2();
  ASSERT_NE(v, nullptr);
  // The expected walk is the table's screen-2 rows in table order, so the table's order and the
  // screen's tab order must agree; reordering either one fails this test.
  QStringList esperado;
  for (const CajaDeLinea480& c : kCajasDeLinea480)
    if (c.pantalla == 2) esperado << QString::fromLatin1(c.control);
  esperado << QStringLiteral("cmdSiguiente");
  // The first entry is the focus the screen gives on opening, so the walk also checks that screen
  // 2 starts on its first line box; each further Enter adds one stop, size minus one in all.
  QStringList recorrido{Foco()};
  for (int i = 1; i < esperado.size(); ++i) {
    Enter();
    recorrido << Foco();
  }
  EXPECT_EQ(recorrido, esperado);
  // On Next, Enter presses it.
  Enter();
  EXPECT_NE(Ventana("FrmDatos480c"), nullptr);
}

TEST_F(FrmDatos480bTest, TheGroupHeadingsStandAloneOverTheirIndentedLines) {
  // The language value is added to each string number, so 10000 picks the second language's string
  // for the same number, as in the title check below, string 184 plus it.
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    QWidget* v = Pantalla2();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), forms::StringText(184 + idioma));
    for (const Encabezado480& e : kEncabezados480) {
      auto* titulo = Control<QLabel>(v, QString::fromLatin1(e.etiqueta));
      EXPECT_EQ(titulo->text(), forms::StringText(e.texto + idioma));
      EXPECT_TRUE(titulo->font().bold());
    }
    // Every line label ends in its leader; those under a heading stand in,
    // with their right edge where the others end.
    const QLabel* llana = Control<QLabel>(v, QStringLiteral("lblCredito"));
    // lblCredito is the label with no indent that the indented ones are measured against.
    for (const char* nombre : {"lblObligatorio", "lblVoluntario", "lblRiesgosNucleares", "lblOtros"}) {
      const QLabel* sangrada = Control<QLabel>(v, QString::fromLatin1(nombre));
      // contentsRect is in the label's own coordinates, so a larger left edge means the indent
      // comes from the label's inner margin rather than from moving the label; the equal right
      // edges of the geometries keep all leaders ending in one column.
      EXPECT_GT(sangrada->contentsRect().left(), llana->contentsRect().left()) << nombre;
      EXPECT_EQ(sangrada->geometry().right(), llana->geometry().right()) << nombre;
    }
    for (const CajaDeLinea480& c : kCajasDeLinea480) {
      if (c.pantalla != 2) continue;
      const QString caption = Control<QLabel>(v, QString::fromLatin1(c.etiqueta))->text();
      // Text followed by at least one dot: on screen 2 every line label gets a leader, while
      // screen 1's table rows may have none.
      EXPECT_TRUE(caption.startsWith(forms::StringText(c.texto + idioma) + u'.')) << c.etiqueta;
    }
    // Previous is string 270 of the active language behind five spaces, the same leading padding
    // the other command captions carry.
    EXPECT_EQ(Control<QAbstractButton>(v, QStringLiteral("cmdanterior"))->text(),
              QStringLiteral("     ") + forms::StringText(270 + idioma));
    // The period label is compared with what DescripcionPeriodo gives for 2 and 12, not with a
    // fixed text.
    EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblperiodo"))->text(), DescripcionPeriodo(2, 12));
    Pulsar(v, "cmdCancelar");
  }
}

// A stored return, changed on screens 1 and 2: going back and forth shows the
// values in memory, and the stored return is never read again.
TEST_F(FrmDatos480bTest, PreviousAndNextKeepTheValuesWithoutReloading) {
  // Amounts are stored in hundredths: 200 in box 59 shows as 2,00, and typing 2 into box 01 stores
  // 200.
  const int32_t csde = Guardada(2003, {{"T04_01_VIDA", 100}, {"T04_59_PPE", 200}});
  Abrir(csde);
  QWidget* v1 = Ventana("FrmDatos480a");
  ASSERT_NE(v1, nullptr);
  Teclear(Caja(v1, "txt01vida"), QStringLiteral("2"));
  Pulsar(v1, "cmdSiguiente");
  QWidget* v2 = Ventana("FrmDatos480b");
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(Caja(v2, "txt59ppe")->Text(), QStringLiteral("2,00"));
  Teclear(Caja(v2, "txt59ppe"), QStringLiteral("3"));
  // A reload would bring this back.
  Sql("UPDATE T04_480DECLA SET T04_01_VIDA = 99900, T04_59_PPE = 99900");

  // The rewrite above has no WHERE clause, so every stored 480 return would reload as 999,00 in
  // both boxes. Alt+A reaches Previous through its access key in the first language, and
  // QTRY_VERIFY waits because the screen change may finish after keyClick returns.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  QTRY_VERIFY(Ventana("FrmDatos480a") != nullptr);
  v1 = Ventana("FrmDatos480a");
  EXPECT_EQ(Ventana("FrmDatos480b"), nullptr);
  // Going back to screen 1 sets the record's ENTRADA to Vuelta, and screen 1 then shows the
  // record's 2,00, not the rewritten row.
  EXPECT_EQ(gDatos480().ENTRADA, EntradaPantalla480::Vuelta);
  EXPECT_EQ(Caja(v1, "txt01vida")->Text(), QStringLiteral("2,00"));
  // The 3 typed into box 59 was committed by Previous: 300 hundredths.
  EXPECT_EQ(gDatos480().Caja(Caja480::C59_PPE), 300);
  EXPECT_TRUE(gDatos480().MODIFICADO);

  Pulsar(v1, "cmdSiguiente");
  v2 = Ventana("FrmDatos480b");
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(Caja(v2, "txt59ppe")->Text(), QStringLiteral("3,00"));
  Pulsar(v2, "cmdSiguiente");
  QWidget* v3 = Ventana("FrmDatos480c");
  ASSERT_NE(v3, nullptr);
  Pulsar(v3, "cmdanterior");
  v2 = Ventana("FrmDatos480b");
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(Caja(v2, "txt59ppe")->Text(), QStringLiteral("3,00"));
  EXPECT_TRUE(Bloqueado());
  // Each move closes the screen it leaves, so only screen 2 is open and the return stays locked.
  EXPECT_EQ(Abiertas(), QStringList{QStringLiteral("FrmDatos480b")});
}

// Next and Previous of screens 2 and 3, by button, picture or access key:
// the box being typed in hands over its value first.
TEST_F(FrmDatos480bTest, EveryMoveCommitsTheBoxBeingTypedIn) {
  // Each factory returns an action on the current screen: press a button, click a picture, or send
  // Alt plus a letter to the focused widget.
  const auto boton = [](const char* nombre) { return [nombre](QWidget* v) { Pulsar(v, nombre); }; };
  const auto dibujo = [](const char* nombre) {
    return
        [nombre](QWidget* v) { QTest::mouseClick(Control(v, QString::fromLatin1(nombre)), Qt::LeftButton); };
  };
  const auto tecla = [](Qt::Key letra) {
    return [letra](QWidget*) { QTest::keyClick(QApplication::focusWidget(), letra, Qt::AltModifier); };
  };
  // Previous's access key on screen 3 is tried in the second language, where it is L from
  // &Lehengoa, because in the first language Accept and Previous share A.
  const struct {
    const char* como;
    int16_t idioma;
    const char *desde, *caja;
    Caja480::Caja miembro;
    std::function<void(QWidget*)> mover;
    const char* hasta;
  } casos[] = {
      {"Next's picture", 0, "FrmDatos480b", "txt35obl", Caja480::C35_OBL, dibujo("PicSig"), "FrmDatos480c"},
      {"Next's access key", 0, "FrmDatos480b", "txt35obl", Caja480::C35_OBL, tecla(Qt::Key_S),
       "FrmDatos480c"},
      {"Previous", 0, "FrmDatos480b", "txt68dec", Caja480::C68_DEC, boton("cmdanterior"), "FrmDatos480a"},
      {"Previous's picture", 0, "FrmDatos480b", "txt68dec", Caja480::C68_DEC, dibujo("picant"),
       "FrmDatos480a"},
      {"Previous on screen 3", 0, "FrmDatos480c", "txt79ba3", Caja480::C79_BA3, boton("cmdanterior"),
       "FrmDatos480b"},
      {"Previous's access key on screen 3", 10000, "FrmDatos480c", "txt79ba3", Caja480::C79_BA3,
       tecla(Qt::Key_L), "FrmDatos480b"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.como);
    UsarIdioma(c.idioma);
    Nueva();
    QWidget* v = Avanzar(c.desde);
    ASSERT_NE(v, nullptr);
    // -4,5 must reach the record as -450 hundredths, whichever way the screen is left.
    Teclear(Caja(v, c.caja), QStringLiteral("-4,5"));
    c.mover(v);
    QTRY_VERIFY(Ventana(c.hasta) != nullptr);
    EXPECT_EQ(Abiertas(), QStringList{QString::fromLatin1(c.hasta)});
    EXPECT_EQ(gDatos480().Caja(c.miembro), -450);
    EXPECT_TRUE(Bloqueado());
    // Closing every window between cases keeps the next case's open-window check to the one screen
    // it reaches.
    principal_->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
  }
}

TEST_F(FrmDatos480bTest, TheTotalsFollowTheBoxesOfBothScreens) {
  QWidget* v = Pantalla2();
  ASSERT_NE(v, nullptr);
  // Screen-1 members are set straight in the record, and the recompute when box 68 is left picks
  // them up: box 70 = 100 + 100000 (01 and 67) = 100100, and box 71 = 10 − 50 (02 and 68) = −40.
  gDatos480().SetCaja(Caja480::C01_VIDA, 100);
  gDatos480().SetCaja(Caja480::C02_VIDA, 10);
  Teclear(Caja(v, "txt67dec"), QStringLiteral("1.000"));
  Teclear(Caja(v, "txt68dec"), QStringLiteral("-0,5"));
  Enter();
  EXPECT_EQ(gDatos480().Caja(Caja480::C70_TOT), 100100);
  EXPECT_EQ(gDatos480().Caja(Caja480::C71_TOT), -40);
  // Nothing on screen 3 is typed, so the result stays 0.
  EXPECT_EQ(gDatos480().Caja(Caja480::C81_RES), 0);
}

TEST_F(FrmDatos480bTest, CancelHandsBackTheReturnsKey) {
  const int32_t csde = Guardada(2003);
  Abrir(csde);
  QWidget* v = Avanzar("FrmDatos480b");
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txt35obl"), QStringLiteral("5"));
  // Cleared so that the check below proves Cancel wrote the return's key back.
  gDecResumen().CSDE = 0;
  // The Piccan picture acts as Cancel.
  QTest::mouseClick(Control(v, QStringLiteral("Piccan")), Qt::LeftButton);
  EXPECT_TRUE(EnElResumen());
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);
  EXPECT_EQ(gDecResumen().CSDE, csde);
  // The 5 typed into box 35 was never saved.
  EXPECT_EQ(Columna480(csde, "T04_35_OBL"), 0.0);
  EXPECT_FALSE(Bloqueado());
}

}  // namespace
