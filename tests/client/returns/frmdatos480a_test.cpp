// Model 480, screen 1, and the line boxes that screens 1 and 2 share: the
// header, the leaders of the line labels, what entering and leaving a box
// does with its text and the return, loading a stored return, and the
// hand-overs to screen 2 and back to the returns window.
#include <QAbstractButton>
#include <QLabel>
#include <QMdiSubWindow>

#include "forms/colors.h"
#include "forms/picturebutton.h"
#include "forms/strings.h"
#include "pantallas480_fixture.h"
#include "returns/pantallas480.h"

namespace {

class FrmDatos480aTest : public Pantallas480Test {};

// The boxes of a screen in tab order, from the table.
QStringList CajasDePantalla(int pantalla) {
  QStringList nombres;
  for (const CajaDeLinea480& c : kCajasDeLinea480)
    if (c.pantalla == pantalla) nombres << QString::fromLatin1(c.control);
  return nombres;
}

TEST_F(FrmDatos480aTest, ANewReturnShowsItsHeaderAndEmptyBoxes) {
  Nueva(2004);
  QWidget* v = Ventana("FrmDatos480a");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Declaración Resumen Anual (1 de 3)"));
  EXPECT_TRUE(Bloqueado());
  EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lbldni"))->text(), QStringLiteral("12345678Z"));
  EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblnombre"))->text(), QStringLiteral("ALFA"));
  const char* const cifras[][2] = {
      {"txtejer(0)", "0"}, {"txtejer(1)", "4"}, {"txtper(0)", "1"}, {"txtper(1)", "2"}};
  for (const auto& c : cifras) {
    forms::CifraBox* caja = Caja(v, c[0]);
    EXPECT_EQ(caja->Text(), QString::fromLatin1(c[1])) << c[0];
    EXPECT_EQ(caja->TextoInicial(), caja->Text()) << c[0];
    EXPECT_TRUE(caja->locked()) << c[0];
  }
  EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblperiodo"))->text(), QStringLiteral("ANUAL"));
  for (const QString& nombre : CajasDePantalla(1)) {
    auto* caja = Control<forms::CifraBox>(v, nombre);
    EXPECT_EQ(caja->Text(), QString()) << nombre.toStdString();
    EXPECT_FALSE(caja->locked()) << nombre.toStdString();
    EXPECT_EQ(caja->formato(), QStringLiteral("#,###,###,###,##0.00"));
    EXPECT_EQ(caja->enteros(), 13);
    EXPECT_EQ(caja->decimales(), 2);
    EXPECT_EQ(caja->signo(), QStringLiteral("-"));
    EXPECT_EQ(caja->font().family(), QStringLiteral("Verdana"));
  }
  EXPECT_EQ(Caja(v, "txt02vida")->backcolor(), 0xFFFFFFu);
  EXPECT_EQ(Foco(), QStringLiteral("txt01vida"));
  // A click on a digit of the header sends the focus on.
  QTest::mouseClick(Caja(v, "txtper(1)"), Qt::LeftButton);
  EXPECT_NE(Foco(), QStringLiteral("txtper(1)"));
}

// Enter walks the lines to Next, and on Next presses it, as a focused
// command button's own Enter does.
TEST_F(FrmDatos480aTest, EnterWalksTheLinesThenPressesNext) {
  Nueva();
  ASSERT_NE(Ventana("FrmDatos480a"), nullptr);
  QStringList esperado = CajasDePantalla(1);
  esperado << QStringLiteral("cmdSiguiente");
  QStringList recorrido{Foco()};
  for (int i = 1; i < esperado.size(); ++i) {
    Enter();
    recorrido << Foco();
  }
  EXPECT_EQ(recorrido, esperado);
  Enter();
  EXPECT_EQ(Ventana("FrmDatos480a"), nullptr);
  EXPECT_NE(Ventana("FrmDatos480b"), nullptr);
  EXPECT_EQ(Guardadas480(), 0);
}

TEST_F(FrmDatos480aTest, TheLineLabelsEndInLeadersMeasuredInTheirFont) {
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    Nueva();
    QWidget* v = Ventana("FrmDatos480a");
    ASSERT_NE(v, nullptr);
    for (std::size_t k = 0; k < kCajasDeLinea480.size(); k += 2) {
      const CajaDeLinea480& c = kCajasDeLinea480[k];
      if (c.pantalla != 1) continue;
      auto* etiqueta = Control<QLabel>(v, QString::fromLatin1(c.etiqueta));
      const QString texto = forms::StringText(c.texto + idioma);
      const QString caption = etiqueta->text();
      ASSERT_TRUE(caption.startsWith(texto)) << c.etiqueta;
      const QString puntos = caption.mid(texto.size());
      if (!c.puntos) {
        EXPECT_EQ(caption, texto) << c.etiqueta;
        continue;
      }
      // Dots up to 50 twips short of the label's edge: one dot fewer would
      // still leave room for another.
      EXPECT_EQ(puntos, QString(puntos.size(), u'.')) << c.etiqueta;
      EXPECT_GT(puntos.size(), 0) << c.etiqueta;
      const QFontMetrics medida(etiqueta->font());
      const int limite = etiqueta->contentsRect().width() - forms::Twips(50);
      EXPECT_GE(medida.horizontalAdvance(caption), limite) << c.etiqueta;
      EXPECT_LT(medida.horizontalAdvance(caption.chopped(1)), limite) << c.etiqueta;
    }
    Pulsar(v, "cmdCancelar");
  }
}

TEST_F(FrmDatos480aTest, ATextAlreadyAsWideAsTheLabelGetsNoDot) {
  QLabel etiqueta;
  etiqueta.setFixedWidth(120);
  QString texto = QStringLiteral("x");
  while (QFontMetrics(etiqueta.font()).horizontalAdvance(texto) < 120 - forms::Twips(50)) texto += u'x';
  EXPECT_EQ(RellenarPuntos(&etiqueta, texto), texto);
  EXPECT_TRUE(RellenarPuntos(&etiqueta, texto.chopped(2)).endsWith(u'.'));
}

// What leaving a box does, from a stored return whose box 01 holds a value.
TEST_F(FrmDatos480aTest, LeavingABoxStoresOnlyAValueThatChanged) {
  const struct {
    const char* caso;
    double guardado;
    const char* tecleado;  // nullptr: left without typing
    int64_t valor;
    const char* texto;  // what the box shows afterwards
    bool modificado;
  } casos[] = {
      {"left without typing", 123456, nullptr, 123456, "1.234,56", false},
      {"0 typed into an empty box", 0, "0", 0, "0", false},
      {"the same amount written otherwise", 123450, "1234,5", 123450, "1234,5", false},
      {"cleared", 123456, "", 0, "", true},
      {"a negative amount", 0, "-5", -500, "-5,00", true},
      {"thousands and decimals", 0, "1.234,56", 123456, "1.234,56", true},
      {"decimals with a comma", 0, "12,5", 1250, "12,50", true},
      {"a lone minus sign", 700, "-", 700, "7,00", false},
      {"a lone comma", 0, ",", 0, "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const int32_t csde = Guardada(2003, {{"T04_01_VIDA", c.guardado}, {"T04_02_VIDA", 700}});
    Abrir(csde);
    QWidget* v = Ventana("FrmDatos480a");
    ASSERT_NE(v, nullptr);
    ASSERT_FALSE(gDatos480().MODIFICADO);
    forms::CifraBox* caja = Caja(v, "txt01vida");
    if (c.tecleado != nullptr) Teclear(caja, QString::fromLatin1(c.tecleado));
    Enter();
    EXPECT_EQ(Foco(), QStringLiteral("txt02vida"));
    EXPECT_EQ(gDatos480().Caja(Caja480::C01_VIDA), c.valor);
    EXPECT_EQ(caja->Text(), QString::fromLatin1(c.texto));
    EXPECT_EQ(gDatos480().MODIFICADO, c.modificado);
    // The stored total (0) stays until a change recomputes it.
    EXPECT_EQ(gDatos480().Caja(Caja480::C70_TOT), c.modificado ? c.valor : 0);
    Pulsar(v, "cmdCancelar");
  }
}

// Entering a box, by Enter or by a click, selects its whole text, so that
// typing replaces the amount.
TEST_F(FrmDatos480aTest, EnteringABoxSelectsItsWholeText) {
  const int32_t csde = Guardada(2003, {{"T04_01_VIDA", 123456}, {"T04_02_VIDA", -700}});
  Abrir(csde);
  QWidget* v = Ventana("FrmDatos480a");
  ASSERT_NE(v, nullptr);
  forms::CifraBox* b01 = Caja(v, "txt01vida");
  forms::CifraBox* b02 = Caja(v, "txt02vida");
  ASSERT_EQ(Foco(), QStringLiteral("txt01vida"));
  EXPECT_EQ(b01->selectedText(), QStringLiteral("1.234,56"));
  Enter();
  ASSERT_EQ(Foco(), QStringLiteral("txt02vida"));
  EXPECT_EQ(b02->selectedText(), QStringLiteral("-7,00"));
  QTest::mouseClick(b01, Qt::LeftButton, {}, QPoint(3, 3));
  QApplication::processEvents();
  ASSERT_EQ(Foco(), QStringLiteral("txt01vida"));
  EXPECT_EQ(b01->selectedText(), QStringLiteral("1.234,56"));
  // Typing replaces the whole amount.
  QTest::keyClicks(b01, QStringLiteral("5"));
  Enter();
  EXPECT_EQ(gDatos480().Caja(Caja480::C01_VIDA), 500);
  EXPECT_EQ(b01->Text(), QStringLiteral("5,00"));
}

// A text that reads as no amount is never taken, nor left on the screen.
TEST_F(FrmDatos480aTest, ATextThatIsNoAmountKeepsTheValue) {
  forms::CifraBox caja(QStringLiteral("txt01vida"), nullptr);
  for (const char* texto : {"-", ",", ".", "-,", "1,2,3", "9999999999999999999999"}) {
    SCOPED_TRACE(texto);
    gDatos480().SetCaja(Caja480::C01_VIDA, 700);
    gDatos480().MODIFICADO = false;
    caja.SetText(QString::fromLatin1(texto));
    EXPECT_FALSE(LeerCaja480(&caja, Caja480::C01_VIDA));
    EXPECT_EQ(gDatos480().Caja(Caja480::C01_VIDA), 700);
    EXPECT_FALSE(gDatos480().MODIFICADO);
    EXPECT_EQ(caja.Text(), QStringLiteral("7,00"));
    EXPECT_EQ(caja.TextoInicial(), QStringLiteral("7,00"));
  }
}

TEST_F(FrmDatos480aTest, AChangedValueRecomputesAndShowsEveryBoxAgain) {
  Nueva();
  QWidget* v = Ventana("FrmDatos480a");
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txt02vida"), QStringLiteral("10"));
  // Text the screen would not keep: a value reached the record meanwhile.
  Caja(v, "txt31otr")->SetText(QStringLiteral("99"));
  gDatos480().SetCaja(Caja480::C32_OTR, 250);
  Teclear(Caja(v, "txt01vida"), QStringLiteral("100"));
  Enter();
  EXPECT_EQ(Caja(v, "txt01vida")->Text(), QStringLiteral("100,00"));
  EXPECT_EQ(Caja(v, "txt02vida")->Text(), QStringLiteral("10,00"));
  EXPECT_EQ(Caja(v, "txt31otr")->Text(), QString());
  EXPECT_EQ(Caja(v, "txt32otr")->Text(), QStringLiteral("2,50"));
  EXPECT_EQ(gDatos480().Caja(Caja480::C70_TOT), 10000);
  EXPECT_EQ(gDatos480().Caja(Caja480::C71_TOT), 1250);
  EXPECT_EQ(Caja(v, "txt01vida")->TextoInicial(), QStringLiteral("100,00"));
}

TEST_F(FrmDatos480aTest, AStoredReturnIsLoadedOnceAndCountsAsUnchanged) {
  const int32_t csde = Guardada(2003, {{"T04_01_VIDA", 123456}, {"T04_32_OTR", -123456}, {"T04_02_VIDA", 5}});
  gDatos480().MODIFICADO = true;
  Abrir(csde);
  QWidget* v = Ventana("FrmDatos480a");
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(gDatos480().MODIFICADO);
  EXPECT_EQ(Caja(v, "txt01vida")->Text(), QStringLiteral("1.234,56"));
  EXPECT_EQ(Caja(v, "txt32otr")->Text(), QStringLiteral("-1.234,56"));
  EXPECT_EQ(Caja(v, "txt02vida")->Text(), QStringLiteral("0,05"));
  EXPECT_EQ(Caja(v, "txt04acc")->Text(), QString());
  EXPECT_EQ(gDatos480().Caja(Caja480::C71_TOT), -123451);
  EXPECT_EQ(gDatos480().ENTRADA, EntradaPantalla480::Alta);
}

TEST_F(FrmDatos480aTest, AFailedLoadShowsTheErrorAndTheReturnsWindowOnTheSameReturn) {
  const int32_t csde = Guardada(2003, {{"T04_01_VIDA", 123456}});
  // What another return left in the record.
  gDatos480().SetCaja(Caja480::C01_VIDA, 777);
  // An amount no record can hold: the screen cannot load it, while the
  // returns window, which shows only the result box, still can.
  Sql("UPDATE T04_480DECLA SET T04_01_VIDA = 1e300 WHERE T04_CSDE = ?1", {csde});
  gDecResumen().ENTRADA = EntradaResumen::Alta;
  Abrir(csde);
  EXPECT_EQ(Ventana("FrmDatos480a"), nullptr);
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_TRUE(responder_.boxes().front().flags & forms::vbCritical);
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);
  EXPECT_EQ(gDecResumen().CSDE, csde);
  EXPECT_EQ(gDatos480().Caja(Caja480::C01_VIDA), 777);
  EXPECT_TRUE(EnElResumen());
  EXPECT_FALSE(Bloqueado());
}

TEST_F(FrmDatos480aTest, CancelHandsTheReturnBackWithoutSaving) {
  for (const bool nueva : {true, false}) {
    SCOPED_TRACE(nueva ? "a new return" : "a stored return");
    const int32_t csde = nueva ? 0 : Guardada(2005);
    const int64_t antes = Guardadas480();
    if (nueva)
      Nueva();
    else
      Abrir(csde, 2005);
    QWidget* v = Ventana("FrmDatos480a");
    ASSERT_NE(v, nullptr);
    gDecResumen().CSDE = 12345;
    gDecResumen().ENTRADA = EntradaResumen::Alta;
    Teclear(Caja(v, "txt04acc"), QStringLiteral("9"));
    Enter();
    Pulsar(v, "cmdCancelar");
    EXPECT_TRUE(EnElResumen()) << Abiertas().join(u',').toStdString();
    EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);
    EXPECT_EQ(gDecResumen().CSDE, csde);
    EXPECT_EQ(Guardadas480(), antes);
    EXPECT_FALSE(Bloqueado());
  }
}

// The close box of each screen only unloads: the menus come back, no other
// window opens, nothing is handed back or saved.
TEST_F(FrmDatos480aTest, TheCloseBoxOnlyUnloads) {
  for (const char* nombre : {"FrmDatos480a", "FrmDatos480b", "FrmDatos480c"}) {
    SCOPED_TRACE(nombre);
    Nueva();
    QWidget* v = Avanzar(nombre);
    ASSERT_NE(v, nullptr);
    gDecResumen().ENTRADA = EntradaResumen::Alta;
    gDecResumen().CSDE = 12345;
    ASSERT_TRUE(Bloqueado());
    qobject_cast<QMdiSubWindow*>(v->parentWidget())->close();
    QApplication::processEvents();
    EXPECT_TRUE(Abiertas().isEmpty());
    EXPECT_FALSE(Bloqueado());
    EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Alta);
    EXPECT_EQ(gDecResumen().CSDE, 12345);
    EXPECT_EQ(Guardadas480(), 0);
  }
}

// Next by its button, its picture or its access key: the box being typed in
// hands over its value first.
TEST_F(FrmDatos480aTest, NextCommitsTheBoxBeingTypedIn) {
  const struct {
    const char* como;
    std::function<void(QWidget*)> siguiente;
  } formas[] = {
      {"button", [](QWidget* v) { Pulsar(v, "cmdSiguiente"); }},
      {"picture",
       [](QWidget* v) { QTest::mouseClick(Control(v, QStringLiteral("PicSig")), Qt::LeftButton); }},
      {"access key",
       [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); }},
  };
  for (const auto& f : formas) {
    SCOPED_TRACE(f.como);
    Nueva();
    QWidget* v = Ventana("FrmDatos480a");
    ASSERT_NE(v, nullptr);
    Teclear(Caja(v, "txt31otr"), QStringLiteral("12,34"));
    f.siguiente(v);
    QTRY_VERIFY(Ventana("FrmDatos480b") != nullptr);
    EXPECT_EQ(Ventana("FrmDatos480a"), nullptr);
    EXPECT_EQ(gDatos480().Caja(Caja480::C31_OTR), 1234);
    EXPECT_EQ(gDatos480().Caja(Caja480::C70_TOT), 1234);
    EXPECT_TRUE(Bloqueado());
    Pulsar(Ventana("FrmDatos480b"), "cmdCancelar");
  }
}

TEST_F(FrmDatos480aTest, CaptionsInBothLanguages) {
  const struct {
    int16_t idioma;
    const char *titulo, *siguiente, *cancelar, *periodo, *noExento;
  } idiomas[] = {
      {0, "Declaración Resumen Anual (1 de 3)", "     &Siguiente", "     &Cancelar", "ANUAL", "No exento"},
      {10000, "Urteko laburpen-aitorpena (1/3)", "     &Ondorengoa", "     &Utzi", "URTEKOA",
       "Ez salbuetsia"},
  };
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    Nueva();
    QWidget* v = Ventana("FrmDatos480a");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8(i.titulo));
    EXPECT_EQ(Control<QAbstractButton>(v, QStringLiteral("cmdSiguiente"))->text(),
              QString::fromUtf8(i.siguiente));
    EXPECT_EQ(Control<QAbstractButton>(v, QStringLiteral("cmdCancelar"))->text(),
              QString::fromUtf8(i.cancelar));
    EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblperiodo"))->text(), QString::fromUtf8(i.periodo));
    EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblNoExento"))->text(), QString::fromUtf8(i.noExento));
    Pulsar(v, "cmdCancelar");
  }
  // A language change reaches the open screen.
  UsarIdioma(0);
  Nueva();
  QWidget* v = Ventana("FrmDatos480a");
  ASSERT_NE(v, nullptr);
  UsarIdioma(10000);
  forms::AnnounceLanguageChange();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Urteko laburpen-aitorpena (1/3)"));
  EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblperiodo"))->text(), QStringLiteral("URTEKOA"));
  EXPECT_TRUE(
      Control<QLabel>(v, QStringLiteral("lblVida"))->text().startsWith(QStringLiteral("Bizi aseguruak.")));
}

}  // namespace
