// Model 480, screen 3: the totals and quotas, box 76 following the year's
// second rate, the check and the save on Accept, and the list of the year's
// monthly returns.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidgetItem>
#include <algorithm>
#include <functional>

#include "client/ground/globales_limpios.h"
#include "forms/listview.h"
#include "forms/mdichild.h"
#include "ground/idioma.h"
#include "pantallas480_fixture.h"
#include "returns/cdatos430.h"
#include "returns/pantallas480.h"

namespace {

// Screen-3 fixture: Pantalla3 walks the open screen 1 through both Next buttons, DosTasasEn2010
// gives 2010 a second rate row, and Texto reads a box's shown text.
class FrmDatos480cTest : public Pantallas480Test {
 protected:
  // Screen 3 of the return screen 1 shows, through the two Next buttons.
  QWidget* Pantalla3() const { return Avanzar("FrmDatos480c"); }
  // A rate that took effect in July 2010: the year has two rates.
  void DosTasasEn2010() const {
    // With this row, 2010's box 73 is charged 6,5 % and box 76 6 %, while 2003 keeps one rate of
    // 6,00 and shows 0,00 as its second.
    SqlLec("INSERT INTO T09_TIPOS (T09_EJERCICIO, T09_PERIODO, T09_TIPO) VALUES (2010, 7, 6.50)");
  }
  // The text of each box of the screen, by number.
  static QString Texto(const QWidget* v, const char* caja) { return Caja(v, caja)->Text(); }
};

// Where a screen is larger than the main window's area (a larger font than
// the screens are laid out for), the area scrolls, and every command of each
// screen, its close box and the monthly list can be brought into view, in
// either language.
TEST_F(FrmDatos480cTest, EveryCommandOfTheThreeScreensIsReachedAt1024x768) {
  // A March 2003 return whose base and quota the list shows as 1.000,00 and 60,00, so the amounts
  // are in hundredths.
  Mensual(2003, 3, 100000, 6000);  // so that the monthly list shows
  principal_->resize(1024, 768);
  QMdiArea* area = principal_->mdiArea();
  QScrollBar* horizontal = area->horizontalScrollBar();
  QScrollBar* vertical = area->verticalScrollBar();
  // Scrolled as far as needed towards a part of the window, the part shows whole.
  const auto alcanzable = [&](QWidget* ventana, const QRect& parte, const QString& nombre) {
    horizontal->setValue(0);
    vertical->setValue(0);
    QCoreApplication::processEvents();
    const QSize vista = area->viewport()->size();
    const QRect r(ventana->mapTo(area->viewport(), parte.topLeft()), parte.size());
    // For example, a part ending at x = 1100 in a viewport 1000 wide sets the horizontal bar to
    // 101, clamped to the bar's range; a part already in view gives a negative value and stays at
    // 0.
    horizontal->setValue(std::clamp(r.right() + 1 - vista.width(), 0, horizontal->maximum()));
    vertical->setValue(std::clamp(r.bottom() + 1 - vista.height(), 0, vertical->maximum()));
    QCoreApplication::processEvents();
    // Mapped again after scrolling, since the part's place in the viewport has moved.
    const QRect visto(ventana->mapTo(area->viewport(), parte.topLeft()), parte.size());
    EXPECT_TRUE(area->viewport()->rect().contains(visto)) << nombre.toStdString();
  };
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    SCOPED_TRACE(idioma);
    UsarIdioma(idioma);
    Nueva();
    for (const char* nombre : {"FrmDatos480a", "FrmDatos480b", "FrmDatos480c"}) {
      SCOPED_TRACE(nombre);
      QWidget* v = Ventana(nombre);
      ASSERT_NE(v, nullptr);
      QCoreApplication::processEvents();
      int comandos = 0;
      // Only buttons visible within the screen count, and each of the three screens must have at
      // least two.
      for (QAbstractButton* boton : v->findChildren<QAbstractButton*>()) {
        if (!boton->isVisibleTo(v)) continue;
        alcanzable(boton, boton->rect(), boton->objectName());
        ++comandos;
      }
      EXPECT_GE(comandos, 2);
      QMdiSubWindow* hija = forms::DataWindow::Of(v);
      // The close box is taken as the 24-pixel square at the top-right corner of the subwindow
      // frame.
      alcanzable(hija, QRect(hija->width() - 24, 0, 24, 24), QStringLiteral("close box"));
      // Screens 1 and 2 end with Next, which opens the screen the next loop step looks up; screen
      // 3 ends with Cancel, handing back to the returns window.
      if (std::string(nombre) == "FrmDatos480c") {
        QWidget* lista = Control(v, QStringLiteral("lst430"));
        alcanzable(lista, lista->rect(), QStringLiteral("lst430"));
        Pulsar(v, "cmdCancelar");
        // The returns window comes back at the top left of the area, whatever
        // was scrolled to reach screen 3.
        QCoreApplication::processEvents();
        QWidget* resumen = Ventana("FrmDecResumen");
        ASSERT_NE(resumen, nullptr);
        EXPECT_EQ(forms::DataWindow::Of(resumen)->pos(), QPoint(0, 0));
      } else {
        Pulsar(v, "cmdSiguiente");
      }
    }
    // Clears the area so the next language starts from a new return.
    principal_->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
  }
}

// On a 1024 x 768 screen each return window shows whole in the main window's
// area, in either language, screen 3 with its monthly list full (twelve
// months): the area needs no scrolling and the window's smallest size fits it.
TEST_F(FrmDatos480cTest, TheReturnWindowsFitTheAreaAt1024x768) {
  // Twelve months of large amounts fill every row of the list with its widest texts.
  for (uint8_t mes = 1; mes <= 12; ++mes) Mensual(2003, mes, 12345678.9, 740740.73);
  principal_->resize(1024, 768);
  QMdiArea* area = principal_->mdiArea();
  // Sets the returns-window state for a model-430 return in add mode and opens its data window, so
  // the 430 window is measured by the same rules.
  const auto modelo430 = [this] {
    Resumen(2003);
    cDecResumen& r = gDecResumen();
    r.PERIODICIDAD = 1;
    r.PERIODO = 6;
    r.MODELO = QStringLiteral("430");
    r.TIPOLOGIA = 1;
    gDatos430().SetMODO(ModoDeclaracion::Alta);
    MostrarFrmDatos430();
  };
  const struct {
    const char* ventana;
    std::function<void()> abrir;
  } casos[] = {
      {"FrmDatos430", modelo430},
      {"FrmDatos480a", [this] { Nueva(); }},
      {"FrmDatos480b",
       [this] {
         Nueva();
         Avanzar("FrmDatos480b");
       }},
      {"FrmDatos480c",
       [this] {
         Nueva();
         Pantalla3();
       }},
  };
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << c.ventana << " " << idioma);
      // Each case starts from an empty area, so scroll bars and sizes come from that window alone.
      area->closeAllSubWindows();
      QCoreApplication::processEvents();
      c.abrir();
      QWidget* v = Ventana(c.ventana);
      ASSERT_NE(v, nullptr);
      QCoreApplication::processEvents();
      QMdiSubWindow* hija = forms::DataWindow::Of(v);
      const QSize sitio = area->contentsRect().size();
      EXPECT_LE(hija->width(), sitio.width());
      EXPECT_LE(hija->height(), sitio.height());
      // The subwindow's frame adds hija's width minus v's width, and with the contents at their
      // smallest hinted width the whole window must still fit.
      EXPECT_LE(v->minimumSizeHint().width() + hija->width() - v->width(), sitio.width());
      EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
      EXPECT_FALSE(area->verticalScrollBar()->isVisible());
      if (std::string(c.ventana) != "FrmDatos480c") continue;
      // Every amount of the list shows whole in its column.
      auto* lista = Control<forms::ListView>(v, QStringLiteral("lst430"));
      ASSERT_TRUE(lista->isVisible());
      for (int fila = 0; fila < lista->topLevelItemCount(); ++fila) {
        const QTreeWidgetItem* item = lista->topLevelItem(fila);
        for (int columna = 0; columna < lista->columnCount(); ++columna) {
          // A cell is the row's rectangle cut to its column's band across the list.
          const QRect celda = lista->visualItemRect(item).intersected(
              QRect(lista->columnViewportPosition(columna), 0, lista->columnWidth(columna), lista->height()));
          const int ancho = QFontMetrics(item->font(columna)).horizontalAdvance(item->text(columna));
          EXPECT_LE(ancho, celda.width()) << item->text(columna).toStdString();
          // The cell must also end inside the viewport, so no column is clipped at the right.
          EXPECT_LE(celda.right(), lista->viewport()->width()) << item->text(columna).toStdString();
        }
      }
    }
  }
}

TEST_F(FrmDatos480cTest, TheTotalsComeFromTheLinesOfBothScreens) {
  Nueva();
  QWidget* v1 = Ventana("FrmDatos480a");
  ASSERT_NE(v1, nullptr);
  Teclear(Caja(v1, "txt01vida"), QStringLiteral("100"));
  Teclear(Caja(v1, "txt32otr"), QStringLiteral("10,5"));
  Pulsar(v1, "cmdSiguiente");
  QWidget* v2 = Ventana("FrmDatos480b");
  ASSERT_NE(v2, nullptr);
  Teclear(Caja(v2, "txt67dec"), QStringLiteral("200"));
  Teclear(Caja(v2, "txt35obl"), QStringLiteral("-0,5"));
  Pulsar(v2, "cmdSiguiente");
  QWidget* v = Ventana("FrmDatos480c");
  ASSERT_NE(v, nullptr);
  // Typed amounts in hundredths: 01 = 10000, 32 = 1050, 67 = 20000, 35 = −50. Box 70 sums 01 and
  // 67 to 300,00, and box 71 sums 32 and 35 to 10,00.
  EXPECT_EQ(Texto(v, "txt70tot"), QStringLiteral("300,00"));
  EXPECT_EQ(Texto(v, "txt71tot"), QStringLiteral("10,00"));
  EXPECT_EQ(Texto(v, "txt74ti1"), QStringLiteral("6,00"));
  EXPECT_EQ(Texto(v, "txt77ti2"), QStringLiteral("0,00"));
  // Box 75 stays empty while box 73 is untyped, and 2003's single rate shows 6,00 with 0,00 as its
  // second.
  EXPECT_EQ(Texto(v, "txt75cu1"), QString());
  EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblEjer"))->text(), QStringLiteral("2003"));
  EXPECT_EQ(Foco(), QStringLiteral("txt73ba1"));
}

TEST_F(FrmDatos480cTest, TheQuotasAndTheResult) {
  DosTasasEn2010();
  // Each case gives the texts typed into bases 73, 76 and 79 and quota 80, then the expected 75,
  // 78 and 81. For 2003: 1000 at 6 % gives 60,00; 80 = −2 gives 58,00; base 79 leaves the result
  // alone; 0,10 at 6 % is 0,006 and shows 0,01; and −0,10 shows −0,01.
  const struct {
    int16_t ejercicio;
    const char *b73, *b76, *b79, *c80;
    const char *c75, *c78, *r81;
  } casos[] = {
      {2003, "1000", "", "", "", "60,00", "", "60,00"},
      {2003, "1000", "", "", "-2", "60,00", "", "58,00"},
      {2003, "1000", "", "5", "", "60,00", "", "60,00"},
      {2003, "0,10", "", "", "", "0,01", "", "0,01"},
      {2003, "-0,10", "", "", "", "-0,01", "", "-0,01"},
      {2010, "1000", "500", "", "", "65,00", "30,00", "95,00"},
      {2010, "", "0,25", "", "1", "", "0,02", "1,02"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.ejercicio << " " << c.b73 << " " << c.b76 << " " << c.b79 << " "
                                    << c.c80);
    // In 2010, 1000 at 6,5 % = 65,00 plus 500 at 6 % = 30,00 gives 95,00, and 0,25 at 6 % = 0,015
    // shows 0,02, which with 1 in box 80 gives 1,02.
    Nueva(c.ejercicio);
    QWidget* v = Pantalla3();
    ASSERT_NE(v, nullptr);
    const std::pair<const char*, const char*> tecleo[] = {
        {"txt73ba1", c.b73}, {"txt76ba2", c.b76}, {"txt79ba3", c.b79}, {"txt80cu3", c.c80}};
    for (const auto& [caja, texto] : tecleo) {
      // Empty entries are neither typed nor followed by Enter, and each Teclear targets its box
      // directly, so the focus path does not matter.
      if (*texto == '\0') continue;
      Teclear(Caja(v, caja), QString::fromLatin1(texto));
      Enter();
    }
    EXPECT_EQ(Texto(v, "txt75cu1"), QString::fromLatin1(c.c75));
    EXPECT_EQ(Texto(v, "txt78cu2"), QString::fromLatin1(c.c78));
    EXPECT_EQ(Texto(v, "txt81res"), QString::fromLatin1(c.r81));
    Pulsar(v, "cmdCancelar");
  }
}

TEST_F(FrmDatos480cTest, Box76IsOpenExactlyWhileTheYearHasASecondRate) {
  DosTasasEn2010();
  for (const int16_t ejercicio : {int16_t{2003}, int16_t{2010}}) {
    SCOPED_TRACE(ejercicio);
    const bool abierta = ejercicio == 2010;
    Nueva(ejercicio);
    QWidget* v = Pantalla3();
    ASSERT_NE(v, nullptr);
    forms::CifraBox* b76 = Caja(v, "txt76ba2");
    // Box 76 is locked and out of the tab order unless the year has a second rate.
    EXPECT_EQ(b76->locked(), !abierta);
    EXPECT_EQ(b76->TabStop(), abierta);
    // Closed, it takes 0xCEFFFF, the colour of the computed box 70; open, it is white like the
    // typed boxes.
    EXPECT_EQ(b76->backcolor(), abierta ? 0xFFFFFFu : 0xCEFFFFu);
    EXPECT_EQ(Texto(v, "txt77ti2"), abierta ? QStringLiteral("6,00") : QStringLiteral("0,00"));
    // Enter in box 73 goes to 76 when it is open, to 79 otherwise.
    ASSERT_EQ(Foco(), QStringLiteral("txt73ba1"));
    Enter();
    EXPECT_EQ(Foco(), abierta ? QStringLiteral("txt76ba2") : QStringLiteral("txt79ba3"));
    // A click on the closed box sends the focus on, and it takes no typing.
    QTest::mouseClick(b76, Qt::LeftButton);
    QTest::keyClicks(b76, QStringLiteral("5"));
    Enter();
    // The keys go to box 76 itself, so in 2003 only its lock keeps them out: the member stays 0
    // and box 78 stays empty. In 2010, 5 at 6 % = 0,30.
    EXPECT_EQ(gDatos480().Caja(Caja480::C76_BA2), abierta ? 500 : 0);
    EXPECT_EQ(Texto(v, "txt78cu2"), abierta ? QStringLiteral("0,30") : QString());
    Pulsar(v, "cmdCancelar");
  }
}

TEST_F(FrmDatos480cTest, EnterWalksTheTypedBoxesThenPressesAccept) {
  DosTasasEn2010();
  Nueva(2010);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  // In 2010 box 76 is open, so the walk visits all four typed boxes and skips the computed ones
  // between them.
  const QStringList esperado{QStringLiteral("txt73ba1"),   QStringLiteral("txt76ba2"),
                             QStringLiteral("txt79ba3"),   QStringLiteral("txt80cu3"),
                             QStringLiteral("cmdAceptar")};
  QStringList recorrido{Foco()};
  for (int i = 1; i < esperado.size(); ++i) {
    Enter();
    recorrido << Foco();
  }
  EXPECT_EQ(recorrido, esperado);
  // On Accept, Enter presses it: the return is checked (and, empty, refused
  // with a message) instead of the focus moving on to Cancel.
  Enter();
  EXPECT_NE(Foco(), QStringLiteral("cmdCancelar"));
  // The computed boxes are shown only.
  for (const char* caja :
       {"txt70tot", "txt71tot", "txt74ti1", "txt75cu1", "txt77ti2", "txt78cu2", "txt81res"}) {
    // Locked and out of the tab order, which is why Enter skips 70, 71, 74, 75, 77, 78 and 81.
    EXPECT_TRUE(Caja(v, caja)->locked()) << caja;
    EXPECT_FALSE(Caja(v, caja)->TabStop()) << caja;
  }
  // The result box has a colour of its own, the other computed boxes 0xCEFFFF and the typed ones
  // white.
  EXPECT_EQ(Caja(v, "txt81res")->backcolor(), 0xC0E0FFu);
  EXPECT_EQ(Caja(v, "txt70tot")->backcolor(), 0xCEFFFFu);
  EXPECT_EQ(Caja(v, "txt80cu3")->backcolor(), 0xFFFFFFu);
}

// Every line box of screens 1 and 2 stores its own member; box 70 adds up
// the 23 boxes not exempt (01, 04, ..., 67) and box 71 the 23 exempt ones
// (02, 05, ..., 68).
TEST_F(FrmDatos480cTest, EveryLineBoxCountsInItsTotal) {
  // Each line box is typed with its own number, so box 35 gets 35 and stores 3500.
  Nueva();
  const std::pair<const char*, int> pantallas[] = {{"FrmDatos480a", 1}, {"FrmDatos480b", 2}};
  // Screen 1's Next opens screen 2, which the next loop step looks up by name.
  for (const auto& [nombre, pantalla] : pantallas) {
    QWidget* v = Ventana(nombre);
    ASSERT_NE(v, nullptr) << nombre;
    for (const CajaDeLinea480& c : kCajasDeLinea480) {
      if (c.pantalla == pantalla) Teclear(Caja(v, c.control), QString::number(static_cast<int>(c.caja)));
    }
    // Next takes the last box typed.
    Pulsar(v, "cmdSiguiente");
  }
  QWidget* v = Ventana("FrmDatos480c");
  ASSERT_NE(v, nullptr);
  for (const CajaDeLinea480& c : kCajasDeLinea480)
    EXPECT_EQ(gDatos480().Caja(c.caja), 100 * static_cast<int>(c.caja)) << c.control;
  // Box 70 has 23 terms averaging (1 + 67) / 2 = 34, so 782; box 71 has 23 terms averaging 35, so
  // 805.
  EXPECT_EQ(Texto(v, "txt70tot"), QStringLiteral("782,00"));
  EXPECT_EQ(Texto(v, "txt71tot"), QStringLiteral("805,00"));
  // No base is typed on screen 3, so the result stays empty.
  EXPECT_EQ(Texto(v, "txt81res"), QString());
}

// Entering a typed box of screen 3 selects its whole text.
TEST_F(FrmDatos480cTest, TheTypedBoxesSelectTheirWholeText) {
  // A stored return keeps its rates: with a second one, box 76 is open.
  const int32_t csde = Guardada(2010, {{"T04_73_BA1", 100000},
                                       {"T04_74_TI1", 6},
                                       {"T04_76_BA2", 5000},
                                       {"T04_77_TI2", 6.5},
                                       {"T04_79_BA3", -25},
                                       {"T04_80_CU3", 123456}});
  // Rates are stored as plain percentages (6 and 6.5) while amounts are in hundredths: 100000
  // shows 1.000,00 and −25 shows −0,25.
  Abrir(csde, 2010);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  const std::pair<const char*, const char*> cajas[] = {
      {"txt73ba1", "1.000,00"}, {"txt76ba2", "50,00"}, {"txt79ba3", "-0,25"}, {"txt80cu3", "1.234,56"}};
  // Each box is reached by Enter from the one before, starting from the screen's first focus.
  for (const auto& [caja, texto] : cajas) {
    EXPECT_EQ(Foco(), QString::fromLatin1(caja));
    EXPECT_EQ(Caja(v, caja)->selectedText(), QString::fromLatin1(texto)) << caja;
    Enter();
  }
  // A click near the left edge still selects the whole text rather than only placing the cursor.
  QTest::mouseClick(Caja(v, "txt79ba3"), Qt::LeftButton, {}, QPoint(3, 3));
  QApplication::processEvents();
  EXPECT_EQ(Foco(), QStringLiteral("txt79ba3"));
  EXPECT_EQ(Caja(v, "txt79ba3")->selectedText(), QStringLiteral("-0,25"));
}

TEST_F(FrmDatos480cTest, BasesThatDoNotAddUpToBox70AreRefused) {
  Nueva();
  QWidget* v1 = Ventana("FrmDatos480a");
  ASSERT_NE(v1, nullptr);
  // Box 70 becomes 1.000,00, from box 01 alone.
  Teclear(Caja(v1, "txt01vida"), QStringLiteral("1.000"));
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txt73ba1"), QStringLiteral("999,99"));
  // The bases come to 999,99 + 0,02 = 1.000,01, one hundredth over box 70; box 76 is closed in
  // 2003.
  Teclear(Caja(v, "txt79ba3"), QStringLiteral("0,02"));
  Pulsar(v, "cmdAceptar");
  ASSERT_EQ(responder_.boxes().size(), 1);
  const forms::MsgBoxCall& aviso = responder_.boxes().front();
  EXPECT_EQ(aviso.text,
            QStringLiteral("La casilla Total No Exento debe ser igual a la suma de las bases imponibles"));
  EXPECT_EQ(aviso.title, QStringLiteral("Declaración Resumen Anual (3 de 3)"));
  EXPECT_EQ(aviso.flags, forms::vbExclamation | forms::vbOKOnly);
  EXPECT_EQ(Ventana("FrmDatos480c"), v);
  // After the refusal the screen stays open with the focus on the first base.
  EXPECT_EQ(Foco(), QStringLiteral("txt73ba1"));
  EXPECT_EQ(Guardadas480(), 0);

  // Box 71 plays no part; the bases adding up to box 70 are accepted.
  gDatos480().SetCaja(Caja480::C71_TOT, 5);
  // The bases now come to 999,99 + 0,01 = 1.000,00, which matches, so this Accept saves without a
  // message.
  Teclear(Caja(v, "txt79ba3"), QStringLiteral("0,01"));
  Pulsar(v, "cmdAceptar");
  EXPECT_EQ(responder_.boxes().size(), 1);
  EXPECT_EQ(Guardadas480(), 1);
  EXPECT_TRUE(EnElResumen());
}

TEST_F(FrmDatos480cTest, ANewReturnIsSavedEvenWithNothingTyped) {
  Nueva(2004);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  gDecResumen().ENTRADA = EntradaResumen::Alta;
  Pulsar(v, "cmdAceptar");
  EXPECT_TRUE(responder_.boxes().isEmpty());
  EXPECT_TRUE(EnElResumen());
  // The new return is found by its year, the only 480 return saved in this test.
  const int32_t csde = Valor("SELECT T02_CSDE FROM T02_COMUNDECLA WHERE T02_EJERCICIO = 2004").toLong();
  EXPECT_GT(csde, 0);
  EXPECT_EQ(gDecResumen().CSDE, csde);
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);
  // The year's rate is stored even though no base was typed, and the result is stored as 0.
  EXPECT_EQ(Columna480(csde, "T04_74_TI1"), 6.0);
  EXPECT_EQ(Columna480(csde, "T04_81_RES"), 0.0);
  EXPECT_EQ(Cuenta("480"), 1.0);
  // The record is left as saved: its key stays 0 until the next load.
  EXPECT_EQ(gDatos480().CSDE, 0);
  EXPECT_FALSE(Bloqueado());
}

TEST_F(FrmDatos480cTest, AStoredReturnAcceptedUnchangedWritesNothing) {
  // Box 70 and box 73 both hold 1.000,00, so the bases check passes.
  const int32_t csde =
      Guardada(2003, {{"T04_01_VIDA", 100000}, {"T04_70_TOT", 100000}, {"T04_73_BA1", 100000}});
  Abrir(csde);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  // Changed behind the screen's back: a save would put the old value back.
  Sql("UPDATE T04_480DECLA SET T04_80_CU3 = 4321 WHERE T04_CSDE = ?1", {csde});
  // Left without a change.
  Teclear(Caja(v, "txt73ba1"), QStringLiteral("1000"));
  // Cleared so that the last check shows Accept wrote the key back even without a save.
  gDecResumen().CSDE = 0;
  Pulsar(v, "cmdAceptar");
  EXPECT_TRUE(responder_.boxes().isEmpty());
  EXPECT_TRUE(EnElResumen());
  // The value written behind the screen survives, so no save ran.
  EXPECT_EQ(Columna480(csde, "T04_80_CU3"), 4321.0);
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);
  // The returns window came back with the return chosen.
  EXPECT_EQ(gDecResumen().CSDE, csde);
}

// Box 59 is the box whose slot differs between the record loaded and the
// record saved.
TEST_F(FrmDatos480cTest, Box59TypedOnScreen2IsStoredAndComesBack) {
  const int32_t csde = Guardada(2003);
  Abrir(csde);
  QWidget* v2 = Avanzar("FrmDatos480b");
  ASSERT_NE(v2, nullptr);
  Teclear(Caja(v2, "txt59ppe"), QStringLiteral("1.234,56"));
  QWidget* v3 = Avanzar("FrmDatos480c");
  ASSERT_NE(v3, nullptr);
  Pulsar(v3, "cmdAceptar");
  ASSERT_TRUE(EnElResumen());
  EXPECT_EQ(Columna480(csde, "T04_59_PPE"), 123456.0);
  // The amount goes to the box-59 column alone; the columns of boxes 56 and 62 stay 0.
  EXPECT_EQ(Columna480(csde, "T04_56_CAU"), 0.0);
  EXPECT_EQ(Columna480(csde, "T04_62_DJU"), 0.0);
  EXPECT_EQ(Guardadas480(), 1);

  // Cleared in memory so that the following open must read box 59 from the stored row.
  gDatos480().SetCaja(Caja480::C59_PPE, 0);
  Abrir(csde);
  v2 = Avanzar("FrmDatos480b");
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(Caja(v2, "txt59ppe")->Text(), QStringLiteral("1.234,56"));
  // The neighbouring box 58 stays empty.
  EXPECT_EQ(Caja(v2, "txt58ppe")->Text(), QString());
}

TEST_F(FrmDatos480cTest, AFailedSaveIsShownAndStoresNothing) {
  // The trigger makes every insert into the 480 table fail with an error.
  Sql("CREATE TRIGGER sin480 BEFORE INSERT ON T04_480DECLA BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  Nueva();
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  gDecResumen().CSDE = 0;
  Teclear(Caja(v, "txt80cu3"), QStringLiteral("7"));
  Pulsar(v, "cmdAceptar");
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_TRUE(responder_.boxes().front().flags & forms::vbCritical);
  EXPECT_EQ(Ventana("FrmDatos480c"), v);
  EXPECT_EQ(Texto(v, "txt80cu3"), QStringLiteral("7,00"));
  // Neither the common row nor the 480 row is left, so both writes are undone together.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM T02_COMUNDECLA").toDouble(), 0.0);
  EXPECT_EQ(Cuenta("480"), 0.0);
  EXPECT_EQ(gDecResumen().CSDE, 0);
  // The record still counts as changed, so a later Accept tries the save again.
  EXPECT_TRUE(gDatos480().MODIFICADO);
  EXPECT_TRUE(Bloqueado());

  // Once the cause is gone, Accept again saves.
  Sql("DROP TRIGGER sin480");
  Pulsar(v, "cmdAceptar");
  EXPECT_TRUE(EnElResumen());
  EXPECT_EQ(Guardadas480(), 1);
}

// The data server answers a key below 1 for a return it did not store: the
// screen stays as it was, without a message, and a later Accept tries again.
TEST_F(FrmDatos480cTest, ASaveKeyBelowOneKeepsTheScreenSilently) {
  const int32_t csde = Guardada(2003);
  Abrir(csde);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  // With a key below 1 in the record, the stored return is not written and only the original one
  // exists.
  gDatos480().CSDE = -1;
  gDecResumen().CSDE = 0;
  gDecResumen().ENTRADA = EntradaResumen::Alta;
  Teclear(Caja(v, "txt80cu3"), QStringLiteral("7"));
  Pulsar(v, "cmdAceptar");
  EXPECT_TRUE(responder_.boxes().isEmpty());
  EXPECT_EQ(Ventana("FrmDatos480c"), v);
  EXPECT_EQ(Texto(v, "txt80cu3"), QStringLiteral("7,00"));
  EXPECT_TRUE(gDatos480().MODIFICADO);
  EXPECT_EQ(gDecResumen().CSDE, 0);
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Alta);
  // The stored row keeps 0 in box 80, and only the original return is counted.
  EXPECT_EQ(Columna480(csde, "T04_80_CU3"), 0.0);
  EXPECT_EQ(Guardadas480(), 1);
  EXPECT_TRUE(Bloqueado());

  // With the real key back, Accept on the same screen updates the stored row: the 7 typed is 700
  // hundredths.
  gDatos480().CSDE = csde;
  Pulsar(v, "cmdAceptar");
  EXPECT_TRUE(EnElResumen());
  EXPECT_EQ(Columna480(csde, "T04_80_CU3"), 700.0);
  EXPECT_EQ(gDecResumen().CSDE, csde);
}

// Accept by its picture or its access key (Basque: Spanish gives Previous
// the same letter): the box being typed in counts.
TEST_F(FrmDatos480cTest, AcceptCommitsTheBoxBeingTypedIn) {
  const struct {
    const char* como;
    int16_t idioma;
    std::function<void(QWidget*)> aceptar;
  } formas[] = {
      {"picture", 0,
       [](QWidget* v) { QTest::mouseClick(Control(v, QStringLiteral("PicAce")), Qt::LeftButton); }},
      {"access key", 10000,
       [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier); }},
  };
  for (const auto& f : formas) {
    SCOPED_TRACE(f.como);
    UsarIdioma(f.idioma);
    Nueva(f.idioma == 0 ? 2003 : 2004);
    QWidget* v = Pantalla3();
    ASSERT_NE(v, nullptr);
    gDecResumen().CSDE = 0;
    Teclear(Caja(v, "txt80cu3"), QStringLiteral("3"));
    f.aceptar(v);
    QTRY_VERIFY(Ventana("FrmDatos480c") == nullptr);
    EXPECT_TRUE(EnElResumen());
    const int32_t csde = gDecResumen().CSDE;
    ASSERT_GT(csde, 0);
    EXPECT_EQ(Columna480(csde, "T04_80_CU3"), 300.0);
    // Only box 80 is filled, so the result equals it: 3 typed, 300 hundredths in both columns.
    EXPECT_EQ(Columna480(csde, "T04_81_RES"), 300.0);
  }
}

TEST_F(FrmDatos480cTest, TheMonthlyListShowsTheYearsReturnsAndTheirTotal) {
  Mensual(2003, 3, 100000, 6000);
  Mensual(2003, 5, 50000, 3000);
  // Left out of the list, which holds only the return's own year.
  Mensual(2004, 4, 70000, 4200);  // another year
  Nueva(2003);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  auto* lista = Control<forms::ListView>(v, QStringLiteral("lst430"));
  EXPECT_TRUE(lista->isVisible());
  EXPECT_FALSE(Control<QLabel>(v, QStringLiteral("lblNo430"))->isVisible());
  // Twelve month rows, a blank row and the total row, whose amounts are 1.000 + 500 = 1.500,00 and
  // 60 + 30 = 90,00.
  ASSERT_EQ(lista->Count(), 14);
  EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("Período"));
  EXPECT_EQ(lista->headerItem()->text(1), QStringLiteral("Base imponible"));
  EXPECT_EQ(lista->headerItem()->text(2), QStringLiteral("Cuota"));
  const QString filas[][3] = {
      {"ENERO", " ", " "},   {"FEBRERO", " ", " "},          {"MARZO", "1.000,00", "60,00"},
      {"ABRIL", " ", " "},   {"MAYO", "500,00", "30,00"},    {"JUNIO", " ", " "},
      {"JULIO", " ", " "},   {"AGOSTO", " ", " "},           {"SEPTIEMBRE", " ", " "},
      {"OCTUBRE", " ", " "}, {"NOVIEMBRE", " ", " "},        {"DICIEMBRE", " ", " "},
      {" ", " ", " "},       {"Total", "1.500,00", "90,00"},
  };
  for (int r = 0; r < 14; ++r) {
    const QTreeWidgetItem* item = lista->topLevelItem(r);
    // Trimmed because empty cells hold a single space.
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(item->text(col).trimmed(), filas[r][col].trimmed()) << r << "," << col;
    // Only the total row is bold, checked in the period and quota columns.
    EXPECT_EQ(item->font(0).bold(), r == 13) << r;
    EXPECT_EQ(item->font(2).bold(), r == 13) << r;
  }
}

TEST_F(FrmDatos480cTest, AYearWithoutMonthlyReturnsShowsMessage297) {
  // A return of another year leaves 2003 with none.
  Mensual(2004, 4, 70000, 4200);
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    Nueva(2003);
    QWidget* v = Pantalla3();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(Control(v, QStringLiteral("lst430"))->isVisible());
    auto* aviso = Control<QLabel>(v, QStringLiteral("lblNo430"));
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), idioma == 0
                                 ? QStringLiteral("No existen declaraciones mensuales para este ejercicio")
                                 : QStringLiteral("Ez dago hileko aitorpenik ekitaldi honetan"));
    Pulsar(v, "cmdCancelar");
  }
}

TEST_F(FrmDatos480cTest, AListThatCannotBeReadIsReportedAndTheReturnCanStillBeSaved) {
  Mensual(2003, 3, 100000, 6000);
  // A base no amount can hold: the monthly list cannot be read, while the
  // returns window, which shows only the quota, still can.
  Sql("UPDATE T03_430DECLA SET T03_BASETOT = 1e300");
  Nueva(2003);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  // The read failure shows one critical message, and after it neither the list nor the no-returns
  // label shows.
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_TRUE(responder_.boxes().front().flags & forms::vbCritical);
  EXPECT_FALSE(Control(v, QStringLiteral("lst430"))->isVisible());
  EXPECT_FALSE(Control<QLabel>(v, QStringLiteral("lblNo430"))->isVisible());
  Pulsar(v, "cmdAceptar");
  EXPECT_TRUE(EnElResumen());
  EXPECT_EQ(Guardadas480(), 1);
}

TEST_F(FrmDatos480cTest, CancelAndPrevious) {
  const int32_t csde = Guardada(2003);
  Abrir(csde);
  QWidget* v = Pantalla3();
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txt79ba3"), QStringLiteral("4"));
  // The Previous picture commits box 79 (4 typed, 400 stored) on the way back to screen 2.
  QTest::mouseClick(Control(v, QStringLiteral("picant")), Qt::LeftButton);
  QWidget* v2 = Ventana("FrmDatos480b");
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(gDatos480().Caja(Caja480::C79_BA3), 400);
  // Going back to screen 2 leaves the record's ENTRADA at Alta.
  EXPECT_EQ(gDatos480().ENTRADA, EntradaPantalla480::Alta);
  Pulsar(v2, "cmdSiguiente");
  v = Ventana("FrmDatos480c");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Texto(v, "txt79ba3"), QStringLiteral("4,00"));
  gDecResumen().CSDE = 0;
  Pulsar(v, "cmdCancelar");
  EXPECT_TRUE(EnElResumen());
  EXPECT_EQ(gDecResumen().CSDE, csde);
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);
  // Cancel from screen 3 saves nothing, so the stored box 79 stays 0.
  EXPECT_EQ(Columna480(csde, "T04_79_BA3"), 0.0);
}

TEST_F(FrmDatos480cTest, CaptionsInBothLanguages) {
  // The expected button captions carry five leading spaces and an ampersand before the access-key
  // letter.
  const struct {
    int16_t idioma;
    const char *titulo, *aceptar, *anterior, *lista, *resultado;
  } idiomas[] = {
      {0, "Declaración Resumen Anual (3 de 3)", "     &Aceptar", "     &Anterior",
       "declaraciones mensuales 430", "Resultado liquidación anual"},
      {10000, "Urteko laburpen-aitorpena (3/3)", "     &Ados", "     &Lehengoa",
       "430 ereduko hileko aitorpenak", "Urteko likidazioaren emaitza"},
  };
  for (const auto& i : idiomas) {
    UsarIdioma(i.idioma);
    Nueva();
    QWidget* v = Pantalla3();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8(i.titulo));
    EXPECT_EQ(Control<QAbstractButton>(v, QStringLiteral("cmdAceptar"))->text(),
              QString::fromUtf8(i.aceptar));
    EXPECT_EQ(Control<QAbstractButton>(v, QStringLiteral("cmdanterior"))->text(),
              QString::fromUtf8(i.anterior));
    EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblLista"))->text(), QString::fromUtf8(i.lista));
    EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblResulLiquiAnu"))->text(), QString::fromUtf8(i.resultado));
    Pulsar(v, "cmdCancelar");
  }
}

}  // namespace
