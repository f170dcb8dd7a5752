// The returns window through its controls: the list of a declarant's
// returns and the selection rules on entry, the commands on the selected
// return, and the new-return panel with the data server's checks.
#include "returns/frmdecresumen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <vector>

#include "automation/object.h"
#include "declarants/cdecdatos.h"
#include "forms/cifrabox.h"
#include "forms/dialogs.h"
#include "forms/grid.h"
#include "forms/textbox.h"
#include "ground/ventanas.h"
#include "printing/cimof.h"
#include "returns/cdatos430.h"
#include "returns/cdatos480.h"
#include "returns/frmdatos430.h"
#include "support/displayqueue.h"
#include "ventanas_fixture.h"

namespace {

// Drives the returns window only through its widgets and the shared records it fills, checking the
// list, the commands on the selected return and the new-return panel. Each test stores returns
// through fixture helpers, opens the window with Abrir, then clicks, types or queues keys as a
// user would. It then reads back grid cells, labels, enabled states, focus, the messages shown and
// the rows left in the tables. gDecResumen() is the state the window and these tests share: CSDE
// is the selected return and MODO() the mode; gDatos430(), gDatos480(), gImOf() and gDecDatos()
// show what a command handed on. Dialog answers are queued on responder_ before the click that
// asks.
const QColor kResaltadoLista(255, 192, 128);
// Background of the list's unselected rows; a row painted with kResaltadoLista goes back to this
// colour once another row is selected.
const QColor kFondoLista(255, 224, 192);
// Colour the selected row takes while the panel is in new-return mode, replacing kResaltadoLista
// until Cancel.
const QColor kResaltadoNueva(224, 224, 224);

// Fixture helpers for opening the window, finding controls by object name and giving user-like
// input to the grid and the panel's combos; tables, languages and windows come from VentanasTest.
class ResumenTest : public VentanasTest {
 protected:
  // Enters with the given entry (A by default), shows the window and fetches it by object name;
  // callers ASSERT on the result, since a null here has only been EXPECTed.
  FrmDecResumen* Abrir(const QString& entrada = EntradaResumen::Alta) {
    Entrar(entrada);
    MostrarFrmDecResumen();
    auto* v = Ventana<FrmDecResumen>("FrmDecResumen");
    EXPECT_NE(v, nullptr);
    return v;
  }

  // Lookups by object name. Imagen builds names like ImgNueva(0): per the tooltips checked below,
  // 0 is the new picture, 1 Cancel and 2 the accept picture.
  static forms::Grid* Rejilla(const QWidget* v) {
    return Control<forms::Grid>(v, QStringLiteral("flxDeclaraciones"));
  }
  static QComboBox* Combo(const QWidget* v, const char* nombre) {
    return Control<QComboBox>(v, QLatin1String(nombre));
  }
  static QWidget* Imagen(const QWidget* v, int indice) {
    return Control(v, QStringLiteral("ImgNueva(%1)").arg(indice));
  }
  static QPushButton* Boton(const QWidget* v, const char* nombre) {
    return Control<QPushButton>(v, QLatin1String(nombre));
  }
  static QString Etiqueta(const QWidget* v, const char* nombre) {
    return Control<QLabel>(v, QLatin1String(nombre))->text();
  }

  // A click on a cell of data row `fila` (from 1), as the user makes it.
  static void ClicFila(forms::Grid* grid, int fila, bool doble = false) {
    // The grid numbers its header as row 0 while the view's items start at the first data row,
    // hence fila - 1; column 1 is aimed at because column 0 has width 0 in the list.
    const QPoint centro = grid->visualItemRect(grid->item(fila - 1, 1)).center();
    if (doble)
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centro);
    else
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro);
  }
  static void ClicCabecera(forms::Grid* grid, bool doble = false) {
    QHeaderView* cabecera = grid->horizontalHeader();
    // Aims 5 pixels into section 1, halfway down the header; with doble the double-click event
    // follows a full press and release, so the window sees a single click first.
    const QPoint punto(cabecera->sectionViewportPosition(1) + 5, cabecera->height() / 2);
    QTest::mousePress(cabecera->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseRelease(cabecera->viewport(), Qt::LeftButton, {}, punto);
    if (doble) QTest::mouseDClick(cabecera->viewport(), Qt::LeftButton, {}, punto);
  }

  // The panel in new-return mode, and a return chosen in it as the user
  // does: the year typed, the model and the month taken from their lists
  // with the keyboard (0 leaves one unchosen).
  void Nueva(QWidget* v) const { QTest::mouseClick(Imagen(v, 0), Qt::LeftButton); }
  static void Elegir(QWidget* v, const char* ejercicio, int modelo, int mes) {
    auto* anio = Control<forms::CifraBox>(v, QStringLiteral("txtejer"));
    // Focus and select-all come first so the typed year replaces whatever is proposed; an empty
    // year is one Backspace over the selection, which clears the box.
    anio->setFocus();
    anio->selectAll();
    if (*ejercicio == '\0')
      QTest::keyClick(anio, Qt::Key_Backspace);
    else
      QTest::keyClicks(anio, QLatin1String(ejercicio));
    // Escoger presses Down from wherever the combo stands, so item n is reached only when no item
    // was chosen beforehand.
    Escoger(Combo(v, "cmbmodelo"), modelo);
    Escoger(Combo(v, "cmbperiodo"), mes);
  }
  // Item n (from 1) of a combo by the arrow keys, from no item chosen.
  static void Escoger(QComboBox* combo, int n) {
    // 0 leaves the combo untouched, which the accept checks use for "no model" and "no month".
    if (n == 0) return;
    combo->setFocus();
    // Each Down moves one item: from none chosen, n presses land on item n, e.g. 2 presses on the
    // second model.
    for (int i = 0; i < n; ++i) QTest::keyClick(combo, Qt::Key_Down);
  }
};

// --- The list ----------------------------------------------------------------------------------

TEST_F(ResumenTest, EntryAListsTheReturnsAndSelectsTheLast) {
  QList<int32_t> claves;
  // Twelve monthly model 430 returns of 2003; only February carries an amount, 123456, which the
  // list shows as 1.234,56, the others as 0,00.
  for (uint8_t mes = 1; mes <= 12; ++mes) claves << Guardar430(2003, mes, mes == 2 ? 123456 : 0);
  // The annual model 480 return, amount -5 shown as -0,05; it is listed last, after the twelve
  // months of its year, so entry A selects it.
  const int32_t anual = Guardar480(2003, -5);
  gDecResumen().CSDE = claves[4];  // left by an earlier window: entry A ignores it

  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  forms::Grid* grid = Rejilla(v);
  // Entry A selects the last row, so CSDE becomes the annual return's key whatever it held before,
  // and 13 returns are counted.
  EXPECT_EQ(gDecResumen().CSDE, anual);
  EXPECT_EQ(gDecResumen().NUMDECLASEL, 13);
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Lista);
  // 14 rows: the header row 0 plus the 13 returns, with the last one selected.
  ASSERT_EQ(grid->Rows(), 14);
  EXPECT_EQ(grid->Row(), 13);
  EXPECT_EQ(grid->CellBackColor(13, 1), kResaltadoLista);
  EXPECT_EQ(grid->CellBackColor(12, 1), kFondoLista);

  const QStringList cabeceras = {"Codigo", "Ejercicio", "Peridiocidad", "Período",
                                 "Modelo", "Tipologia", "Importe",      "Período"};
  // Hidden columns have width 0: the key, the periodicity, the typology and the trailing period
  // number are held but not shown.
  const int anchos[] = {0, 1500, 0, 1800, 1000, 0, 2100, 0};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(grid->TextMatrix(0, c), cabeceras[c]) << c;
    EXPECT_NEAR(grid->ColWidth(c), anchos[c], 15) << c;  // whole pixels
  }
  // Row 2 is February: key, year, periodicity 1, month name, model, typology 1, formatted amount
  // and period 2; the annual row has periodicity 2, typology 2 and period 12.
  const QStringList febrero = {
      QString::number(claves[1]), "2003", "1", "FEBRERO", "430", "1", "1.234,56", "2"};
  const QStringList ultima = {QString::number(anual), "2003", "2", "ANUAL", "480", "2", "-0,05", "12"};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(grid->TextMatrix(2, c), febrero[c]) << c;
    EXPECT_EQ(grid->TextMatrix(13, c), ultima[c]) << c;
  }
  EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("0,00"));
  EXPECT_EQ(Etiqueta(v, "lblResultado"), QStringLiteral("13 declaraciones seleccionadas"));
  EXPECT_EQ(Etiqueta(v, "lblnombre"), QStringLiteral("ALFA"));
  EXPECT_EQ(Etiqueta(v, "lbldni"), QStringLiteral("12345678Z"));
  // Both picasc pictures show once there is a return; the empty-list test checks they hide.
  EXPECT_TRUE(Control(v, QStringLiteral("picasc(0)"))->isVisible());
  EXPECT_TRUE(Control(v, QStringLiteral("picasc(1)"))->isVisible());
  for (const char* b : {"cmdDatos", "cmdEliminar", "cmdImprimir", "cmdDeclarante", "cmdCerrar"})
    EXPECT_TRUE(Boton(v, b)->isEnabled()) << b;
  // While the window is open the main window's menus are locked, and in list mode the new-return
  // frame is disabled.
  EXPECT_TRUE(MenusBloqueados());
  EXPECT_FALSE(Control(v, QStringLiteral("FraNueva"))->isEnabled());
}

TEST_F(ResumenTest, EntryPSelectsTheReturnItWasGiven) {
  QList<int32_t> claves;
  for (uint8_t mes = 1; mes <= 6; ++mes) claves << Guardar430(2004, mes);
  // Six monthly returns of 2004 fill rows 1 to 6; each case gives the entry, the CSDE left before
  // opening and the row expected selected.
  const struct {
    const char* caso;
    QString entrada;
    int32_t csde;
    int fila;
  } casos[] = {
      {"P on May", EntradaResumen::Vuelta, claves[4], 5},
      {"P on none", EntradaResumen::Vuelta, 0, 6},
      {"P on a return not listed", EntradaResumen::Vuelta, 99999, 6},
      {"any other entry is P", QStringLiteral("x"), claves[1], 2},
      {"A on May", EntradaResumen::Alta, claves[4], 6},
  };
  for (const auto& c : casos) {
    // CSDE is set before Abrir, as an earlier window would leave it.
    gDecResumen().CSDE = c.csde;
    FrmDecResumen* v = Abrir(c.entrada);
    ASSERT_NE(v, nullptr) << c.caso;
    forms::Grid* grid = Rejilla(v);
    EXPECT_EQ(grid->Row(), c.fila) << c.caso;
    // Column 4 is checked here, so the highlight covers more than column 1.
    EXPECT_EQ(grid->CellBackColor(c.fila, 4), kResaltadoLista) << c.caso;
    // After opening, CSDE holds the selected row's key: 99999, not listed, becomes claves[5] of
    // row 6.
    EXPECT_EQ(gDecResumen().CSDE, claves[c.fila - 1]) << c.caso;
    // Each case closes its window, which must unlock the menus before the next Abrir.
    Cerrar(v);
    EXPECT_TRUE(MenusAbiertos()) << c.caso;
  }
}

TEST_F(ResumenTest, TheCountLineInBothLanguages) {
  const struct {
    int16_t idioma;
    int declaraciones;
    const char* linea;
  } casos[] = {
      {0, 0, "No existen declaraciones"},
      {10000, 0, "Ez dago aitorpenik"},
      {0, 3, "3 declaraciones seleccionadas"},
      {10000, 3, "3 aitorpen hautatu d(ir)a"},
  };
  for (const auto& c : casos) {
    UsarIdioma(c.idioma);
    // The table is emptied each pass so that only this case's c.declaraciones rows, stored by
    // Comun, are counted.
    Sql("DELETE FROM T02_COMUNDECLA");
    for (int i = 0; i < c.declaraciones; ++i) Comun(2005, 1, static_cast<uint8_t>(i + 1), "430");
    FrmDecResumen* v = Abrir();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Etiqueta(v, "lblResultado"), QString::fromUtf8(c.linea));
    Cerrar(v);
  }
}

TEST_F(ResumenTest, WithoutReturnsOnlyTheDeclarantAndCloseAreOpen) {
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  forms::Grid* grid = Rejilla(v);
  // An empty list still has two rows, the header and one blank row, and no return is selected
  // (CSDE 0).
  EXPECT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 1), QString());
  EXPECT_EQ(gDecResumen().CSDE, 0);
  EXPECT_FALSE(Control(v, QStringLiteral("picasc(0)"))->isVisible());
  EXPECT_FALSE(Control(v, QStringLiteral("picasc(1)"))->isVisible());
  for (const char* b : {"cmdDatos", "cmdEliminar", "cmdImprimir"})
    EXPECT_FALSE(Boton(v, b)->isEnabled()) << b;
  // The pictures beside the three buttons are disabled with them.
  for (const char* p : {"PicDatos", "PicEli", "PicImprimir"})
    EXPECT_FALSE(Control(v, QLatin1String(p))->isEnabled()) << p;
  EXPECT_TRUE(Boton(v, "cmdDeclarante")->isEnabled());
  EXPECT_TRUE(Boton(v, "cmdCerrar")->isEnabled());
  // Form_Activate is called directly to run its focus rule: with no returns the focus goes to
  // cmdDeclarante, while the selection test sees it go to the grid.
  v->Form_Activate();
  EXPECT_EQ(QApplication::focusWidget(), Boton(v, "cmdDeclarante"));
}

TEST_F(ResumenTest, RowsAreSelectedByMouseAndKeys) {
  QList<int32_t> claves;
  for (uint8_t mes = 1; mes <= 4; ++mes) claves << Guardar430(2004, mes);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  forms::Grid* grid = Rejilla(v);
  v->Form_Activate();
  EXPECT_EQ(QApplication::focusWidget(), grid);

  // A click on row 2 selects the second return and repaints only the rows involved; row 4,
  // selected on entry, goes back to the list colour.
  ClicFila(grid, 2);
  EXPECT_EQ(gDecResumen().CSDE, claves[1]);
  EXPECT_EQ(grid->CellBackColor(2, 1), kResaltadoLista);
  EXPECT_EQ(grid->CellBackColor(4, 1), kFondoLista) << "the row painted before goes back";

  // Down moves the selection with the same effects as a click: CSDE and the highlight follow.
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(gDecResumen().CSDE, claves[2]);
  EXPECT_EQ(grid->CellBackColor(3, 1), kResaltadoLista);
  EXPECT_EQ(grid->CellBackColor(2, 1), kFondoLista);

  // A click on the header row makes the first return the selected one, and
  // a double click there opens nothing.
  ClicCabecera(grid, true);
  EXPECT_EQ(gDecResumen().CSDE, claves[0]);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->CellBackColor(1, 1), kResaltadoLista);
  EXPECT_EQ(grid->CellBackColor(3, 1), kFondoLista);
  // The window stays open and no return window appears.
  EXPECT_EQ(Ventana("FrmDecResumen"), v);
  EXPECT_EQ(Ventana("FrmDatos430"), nullptr);
}

// --- The commands ------------------------------------------------------------------------------

TEST_F(ResumenTest, DeletingAsksThenRemovesTheReturnAndItsCount) {
  QList<int32_t> claves;
  // Three monthly returns with amount 100 plus the annual one: four rows in T02_COMUNDECLA.
  for (uint8_t mes = 1; mes <= 3; ++mes) claves << Guardar430(2004, mes, 100);
  const int32_t anual = Guardar480(2004);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  forms::Grid* grid = Rejilla(v);
  ClicFila(grid, 2);

  // No leaves the tables, the selection and the focus as they were.
  responder_.queueAnswer(forms::vbNo);
  QTest::mouseClick(Boton(v, "cmdEliminar"), Qt::LeftButton);
  ASSERT_EQ(Mensajes().size(), 1);
  EXPECT_EQ(Mensajes()[0].text,
            QStringLiteral("¿Esta seguro que desea eliminar la declaración: 2004 - FEBRERO ?"));
  EXPECT_EQ(Mensajes()[0].title, QStringLiteral("Borrado de la declaración"));
  // A Yes/No question with No as the default button.
  EXPECT_EQ(Mensajes()[0].flags, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM T02_COMUNDECLA").toLong(), 4);
  EXPECT_EQ(gDecResumen().CSDE, claves[1]);
  EXPECT_EQ(QApplication::focusWidget(), grid);

  responder_.queueAnswer(forms::vbYes);
  // The PicEli picture asks the same question; Yes removes the return from both the common table
  // and its model's table.
  QTest::mouseClick(Control(v, QStringLiteral("PicEli")), Qt::LeftButton);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", {claves[1]}).toLong(), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM T03_430DECLA WHERE T03_CSDE = ?1", {claves[1]}).toLong(), 0);
  EXPECT_EQ(Cuenta("430"), 2.0);
  // Header plus the three remaining returns; the last, the annual one, is selected on row 3 and
  // counted in the label.
  EXPECT_EQ(grid->Rows(), 4);
  EXPECT_EQ(gDecResumen().CSDE, anual) << "the last return is selected";
  EXPECT_EQ(grid->CellBackColor(3, 1), kResaltadoLista);
  EXPECT_EQ(Etiqueta(v, "lblResultado"), QStringLiteral("3 declaraciones seleccionadas"));

  // The annual return, in Basque.
  UsarIdioma(10000);
  // AnnounceLanguageChange makes the open window retranslate after UsarIdioma, so the next
  // question is in Basque and names the annual period URTEKOA.
  forms::AnnounceLanguageChange();
  responder_.queueAnswer(forms::vbYes);
  QTest::mouseClick(Boton(v, "cmdEliminar"), Qt::LeftButton);
  EXPECT_EQ(Mensajes().last().text,
            QStringLiteral("Ziur al zaude 2004 - URTEKOA aitorpena deuseztatu nahi duzula?"));
  EXPECT_EQ(Mensajes().last().title, QStringLiteral("Aitorpenaren ezabaketa"));
  // Deleting the only model 480 return brings its count to 0 and empties T04_480DECLA.
  EXPECT_EQ(Cuenta("480"), 0.0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM T04_480DECLA").toLong(), 0);
}

TEST_F(ResumenTest, DeletingTheOnlyReturnLeavesAnEmptyList) {
  Guardar430(2004, 1);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  responder_.queueAnswer(forms::vbYes);
  QTest::mouseClick(Boton(v, "cmdEliminar"), Qt::LeftButton);
  // Deleting the last return leaves the same empty state as opening with none.
  EXPECT_EQ(Etiqueta(v, "lblResultado"), QStringLiteral("No existen declaraciones"));
  EXPECT_EQ(Rejilla(v)->Rows(), 2);
  for (const char* b : {"cmdDatos", "cmdEliminar", "cmdImprimir"})
    EXPECT_FALSE(Boton(v, b)->isEnabled()) << b;
  EXPECT_TRUE(Boton(v, "cmdDeclarante")->isEnabled());
}

TEST_F(ResumenTest, AFailedDeletionIsToldAndTheListStaysAsItWas) {
  const int32_t enero = Guardar430(2004, 1);
  const int32_t febrero = Guardar430(2004, 2);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  ClicFila(Rejilla(v), 1);
  // gMdbMod is pointed at NoExiste.mdb only after opening, so the question is still asked (message
  // 1) and the failed deletion is a second, critical message.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  responder_.queueAnswer(forms::vbYes);
  QTest::mouseClick(Boton(v, "cmdEliminar"), Qt::LeftButton);
  ASSERT_EQ(Mensajes().size(), 2);
  EXPECT_TRUE(Mensajes()[1].flags & forms::vbCritical);
  EXPECT_EQ(Ventana("FrmDecResumen"), v);
  // Both returns stay stored, and the grid keeps the header, two rows and January selected.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM T03_430DECLA").toLong(), 2);
  EXPECT_EQ(Rejilla(v)->Rows(), 3);
  EXPECT_EQ(Rejilla(v)->Row(), 1);
  EXPECT_EQ(gDecResumen().CSDE, enero);
  EXPECT_NE(gDecResumen().CSDE, febrero);
  EXPECT_TRUE(Boton(v, "cmdEliminar")->isEnabled());
}

TEST_F(ResumenTest, DatosOpensTheSelectedReturnInItsWindow) {
  // March 2004 with base 123456, the 2004 annual and January 2005 are listed in that order, as
  // rows 1, 2 and 3.
  const int32_t marzo = Guardar430(2004, 3, 7407, 123456);
  const int32_t anual = Guardar480(2004);
  Guardar430(2005, 1);

  // Each way of opening: the button, its picture, a double click, Enter.
  const struct {
    const char* caso;
    // Each way gets a fresh window, since opening a return closes the returns window.
    std::function<void(FrmDecResumen*)> abrir;
  } formas[] = {
      {"button", [](FrmDecResumen* v) { QTest::mouseClick(Boton(v, "cmdDatos"), Qt::LeftButton); }},
      {"picture",
       [](FrmDecResumen* v) { QTest::mouseClick(Control(v, QStringLiteral("PicDatos")), Qt::LeftButton); }},
      {"double click", [](FrmDecResumen* v) { ClicFila(Rejilla(v), 1, true); }},
      {"Enter", [](FrmDecResumen* v) { QTest::keyClick(Rejilla(v), Qt::Key_Return); }},
  };
  for (const auto& f : formas) {
    FrmDecResumen* v = Abrir();
    ASSERT_NE(v, nullptr);
    ClicFila(Rejilla(v), 1);
    // The grid takes the focus so that the Enter case reaches it.
    Rejilla(v)->setFocus();
    f.abrir(v);
    EXPECT_EQ(Ventana("FrmDecResumen"), nullptr) << f.caso;
    auto* d430 = Ventana<FrmDatos430>("FrmDatos430");
    ASSERT_NE(d430, nullptr) << f.caso;
    // The return opens for consultation with CSDE and BASELIQ from the stored March return, while
    // the summary keeps the row's year, periodicity, period, model and typology.
    EXPECT_EQ(gDatos430().MODO(), ModoDeclaracion::Consulta);
    EXPECT_EQ(gDatos430().CSDE, marzo);
    EXPECT_EQ(gDatos430().BASELIQ, 123456);
    const cDecResumen& r = gDecResumen();
    EXPECT_EQ(r.EJERCICIO, 2004);
    EXPECT_EQ(r.PERIODICIDAD, 1);
    EXPECT_EQ(r.PERIODO, 3);
    EXPECT_EQ(r.MODELO, QStringLiteral("430"));
    EXPECT_EQ(r.TIPOLOGIA, 1);
    // The base 123456 shows as 1.234,56, the same format as the list's amount column.
    EXPECT_EQ(Control<forms::CifraBox>(d430, QStringLiteral("txtbliq"))->Text(), QStringLiteral("1.234,56"));
    Cerrar(d430);
  }

  // A model 480 return: its first screen, on the return chosen.
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  // Row 2 is the annual 480 return: Datos opens its first screen, FrmDatos480a, in consultation
  // with entry EntradaPantalla480::Alta.
  ClicFila(Rejilla(v), 2);
  QTest::mouseClick(Boton(v, "cmdDatos"), Qt::LeftButton);
  EXPECT_EQ(gDatos480().MODO(), ModoDeclaracion::Consulta);
  EXPECT_EQ(gDatos480().ENTRADA, EntradaPantalla480::Alta);
  EXPECT_EQ(gDatos480().CSDE, anual);
  EXPECT_EQ(Ventana<FrmDecResumen>("FrmDecResumen"), nullptr);
  EXPECT_NE(Ventana<QWidget>("FrmDatos480a"), nullptr);
}

TEST_F(ResumenTest, PrintingHandsTheReturnToThePrintOptions) {
  // November 2004, the 2004 annual and January 2005: row 2 is the annual return.
  Guardar430(2004, 11);
  const int32_t anual = Guardar480(2004);
  Guardar430(2005, 1);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  ClicFila(Rejilla(v), 2);
  // The print picture fills gImOf with the declarant, the return and its model, then runs FrmImOf
  // as a modal dialog, which the responder answers.
  QTest::mouseClick(Control(v, QStringLiteral("PicImprimir")), Qt::LeftButton);
  const cDecResumen& r = gDecResumen();
  EXPECT_EQ(gImOf().CSCO, csco_);
  EXPECT_EQ(gImOf().CSDE, anual);
  EXPECT_EQ(gImOf().MODELO, QStringLiteral("480"));
  // The print options dialog, cancelled, hands back: the same return is
  // selected again.
  EXPECT_EQ(responder_.modals(), QStringList{QStringLiteral("FrmImOf")});
  // The returns window is looked up again after the dialog; it must be on row 2 with CSDE
  // unchanged.
  v = Ventana<FrmDecResumen>("FrmDecResumen");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Rejilla(v)->Row(), 2);
  EXPECT_EQ(r.CSDE, anual);
}

TEST_F(ResumenTest, DeclaranteOpensTheDeclarantsDataWindow) {
  Guardar430(2004, 3);
  for (const char* control : {"cmdDeclarante", "PicDeclarante"}) {
    // CSCO is zeroed each pass, so the check below shows the click set it to csco_.
    gDecDatos().CSCO = 0;
    FrmDecResumen* v = Abrir();
    ASSERT_NE(v, nullptr);
    QTest::mouseClick(Control(v, QLatin1String(control)), Qt::LeftButton);
    EXPECT_EQ(Ventana("FrmDecResumen"), nullptr) << control;
    QWidget* datos = Ventana("frmDecDatos");
    ASSERT_NE(datos, nullptr) << control;
    // The declarant's window opens for consultation showing the same DNI and name as the list's
    // labels, and the menus stay locked.
    EXPECT_EQ(gDecDatos().MODO(), ModoDeclarante::Consulta) << control;
    EXPECT_EQ(gDecDatos().CSCO, csco_) << control;
    EXPECT_EQ(Control<forms::TextBox>(datos, QStringLiteral("txtdni"))->Text(), QStringLiteral("12345678Z"))
        << control;
    EXPECT_EQ(Control<forms::TextBox>(datos, QStringLiteral("txtnombre"))->Text(), QStringLiteral("ALFA"))
        << control;
    EXPECT_TRUE(MenusBloqueados()) << control;
    Cerrar(datos);
  }
}

TEST_F(ResumenTest, CloseLeavesTheMainWindowUnlocked) {
  for (const char* control : {"cmdCerrar", "PicCerrar"}) {
    FrmDecResumen* v = Abrir();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(MenusBloqueados());
    QTest::mouseClick(Control(v, QLatin1String(control)), Qt::LeftButton);
    // qWait(0) lets pending events run, so a close that is posted has happened before the lookup.
    QTest::qWait(0);
    EXPECT_EQ(Ventana("FrmDecResumen"), nullptr) << control;
    EXPECT_TRUE(MenusAbiertos()) << control;
  }
}

// --- The new-return panel ------------------------------------------------------------------------

TEST_F(ResumenTest, TheNewPictureProposesTheNextReturn) {
  // With May 2003 the last return, the proposal is the next month: 2003, model 430, and JUNIO at
  // index 5 of twelve months.
  Guardar430(2003, 5);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  // An active picture carries its own pointer; an inactive one the arrow.
  // The new picture's tooltip is there only while it is active.
  auto miradas = [v](bool nueva, const char* caso) {
    for (int i = 0; i < 3; ++i) {
      // Active means the new picture in list mode or the other two in new-return mode: nueva false
      // makes only 0 active, nueva true makes 1 and 2 active.
      const bool activa = (i == 0) != nueva;
      // WA_SetCursor is set only when a cursor was set on the widget itself, which tells an own
      // pointer from the inherited arrow.
      EXPECT_EQ(Imagen(v, i)->testAttribute(Qt::WA_SetCursor), activa) << caso << i;
      if (activa) {
        EXPECT_EQ(Imagen(v, i)->cursor().shape(), Qt::PointingHandCursor) << caso << i;
      }
    }
    EXPECT_EQ(Imagen(v, 0)->toolTip(), nueva ? QString() : QStringLiteral("Nueva Declaración")) << caso;
    EXPECT_EQ(Imagen(v, 1)->toolTip(), QStringLiteral("Cancelar")) << caso;
    EXPECT_EQ(Imagen(v, 2)->toolTip(), QStringLiteral("Datos de la declaración")) << caso;
  };
  miradas(false, "list mode");
  QTest::mouseClick(Imagen(v, 2), Qt::LeftButton);  // not active in list mode
  // Nothing is accepted and no check message appears.
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Lista);
  EXPECT_TRUE(Mensajes().isEmpty());

  Nueva(v);
  miradas(true, "new-return mode");
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Nueva);
  EXPECT_EQ(Control<forms::CifraBox>(v, QStringLiteral("txtejer"))->Text(), QStringLiteral("2003"));
  EXPECT_EQ(Combo(v, "cmbmodelo")->currentText(), QStringLiteral("430"));
  QComboBox* periodo = Combo(v, "cmbperiodo");
  EXPECT_TRUE(periodo->isEnabled());
  ASSERT_EQ(periodo->count(), 12);
  EXPECT_EQ(periodo->currentIndex(), 5);
  EXPECT_EQ(periodo->currentText(), QStringLiteral("JUNIO"));
  EXPECT_EQ(QApplication::focusWidget(), Control(v, QStringLiteral("txtejer")));
  // In new-return mode the grid and all five buttons are disabled, the frame is enabled and the
  // selected row takes the new-mode colour.
  EXPECT_FALSE(Rejilla(v)->isEnabled());
  EXPECT_TRUE(Control(v, QStringLiteral("FraNueva"))->isEnabled());
  EXPECT_EQ(Rejilla(v)->CellBackColor(1, 1), kResaltadoNueva);
  for (const char* b : {"cmdDatos", "cmdEliminar", "cmdImprimir", "cmdDeclarante", "cmdCerrar"})
    EXPECT_FALSE(Boton(v, b)->isEnabled()) << b;
  QTest::mouseClick(Imagen(v, 0), Qt::LeftButton);  // not active in new-return mode
  // The proposed period stays 6.
  EXPECT_EQ(gDecResumen().PERIODO, 6);

  // Cancel: list mode again, on the return selected before.
  QTest::mouseClick(Imagen(v, 1), Qt::LeftButton);
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Lista);
  // Cancel clears the choice: EJERCICIO 0, an empty year and no model chosen, and the buttons, the
  // grid focus and the list colour come back.
  EXPECT_EQ(gDecResumen().EJERCICIO, 0);
  EXPECT_EQ(Control<forms::CifraBox>(v, QStringLiteral("txtejer"))->Text(), QString());
  EXPECT_EQ(Combo(v, "cmbmodelo")->currentIndex(), -1);
  EXPECT_TRUE(Boton(v, "cmdDatos")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), Rejilla(v));
  EXPECT_EQ(Rejilla(v)->CellBackColor(1, 1), kResaltadoLista);
  miradas(false, "list mode again");
}

TEST_F(ResumenTest, NoProposalPastTheWindow) {
  // EJERMAX 2004 with the 2004 annual stored: the next return would fall in 2005, past the window,
  // so the panel opens empty with the period list disabled.
  gEntrada().EJERMAX = 2004;
  Guardar480(2004);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  EXPECT_EQ(Control<forms::CifraBox>(v, QStringLiteral("txtejer"))->Text(), QString());
  EXPECT_EQ(Combo(v, "cmbmodelo")->currentIndex(), -1);
  EXPECT_FALSE(Combo(v, "cmbperiodo")->isEnabled());
}

TEST_F(ResumenTest, ChangingTheYearOrTheModelClearsWhatFollows) {
  Guardar430(2003, 5);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  auto* anio = Control<forms::CifraBox>(v, QStringLiteral("txtejer"));
  anio->setFocus();
  anio->selectAll();
  // Typing replaces the selected 2003; three digits are not taken as a year, so the summary still
  // holds 2003 and 430.
  QTest::keyClicks(anio, QStringLiteral("200"));
  EXPECT_EQ(gDecResumen().EJERCICIO, 2003) << "three digits change nothing";
  EXPECT_EQ(gDecResumen().MODELO, QStringLiteral("430"));
  // The fourth digit makes 2004, and the change clears the model and period and disables the
  // period list.
  QTest::keyClicks(anio, QStringLiteral("4"));
  EXPECT_EQ(gDecResumen().EJERCICIO, 2004);
  EXPECT_EQ(gDecResumen().MODELO, QString());
  EXPECT_EQ(gDecResumen().PERIODO, 0);
  EXPECT_EQ(Combo(v, "cmbmodelo")->currentIndex(), -1);
  EXPECT_FALSE(Combo(v, "cmbperiodo")->isEnabled());
  QTest::keyClicks(anio, QStringLiteral("x"));  // only digits are typed
  EXPECT_EQ(anio->Text(), QStringLiteral("2004"));

  // The annual return's one period is chosen with its model; model 430 then
  // lists the twelve months with none chosen.
  Escoger(Combo(v, "cmbmodelo"), 2);
  // Two Down presses from none chosen land on 480, whose only period, ANUAL, is filled at once:
  // periodicity 2, period 12, typology 2.
  EXPECT_EQ(gDecResumen().MODELO, QStringLiteral("480"));
  EXPECT_EQ(gDecResumen().PERIODICIDAD, 2);
  EXPECT_EQ(gDecResumen().PERIODO, 12);
  EXPECT_EQ(gDecResumen().TIPOLOGIA, 2);
  QComboBox* periodo = Combo(v, "cmbperiodo");
  ASSERT_EQ(periodo->count(), 1);
  EXPECT_EQ(periodo->currentText(), QStringLiteral("ANUAL"));
  // Up goes back to 430, the first item, resetting the period to 0 and listing the twelve months
  // with none chosen; three Down presses then pick month 3.
  QTest::keyClick(Combo(v, "cmbmodelo"), Qt::Key_Up);
  EXPECT_EQ(gDecResumen().MODELO, QStringLiteral("430"));
  EXPECT_EQ(gDecResumen().PERIODO, 0);
  EXPECT_EQ(periodo->count(), 12);
  EXPECT_EQ(periodo->currentIndex(), -1);
  Escoger(periodo, 3);
  EXPECT_EQ(gDecResumen().PERIODO, 3);
  EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(ResumenTest, TypingInTheModelListKeepsTheTextAndLeavingChoosesFromIt) {
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  QComboBox* modelo = Combo(v, "cmbmodelo");
  // The cases run in order on one panel, so each starts from the model the one before left.
  const struct {
    const char* tecleado;
    const char* modelo;
    bool mensaje;
  } casos[] = {
      {"4", "430", false}, {"48", "480", false}, {"9", "480", true}};  // 9 leaves the model chosen before
  for (const auto& c : casos) {
    modelo->setFocus();
    // The text is cleared so only the typed characters remain; typing opens the popup and keeps
    // the text as typed.
    modelo->lineEdit()->clear();
    QTest::keyClicks(modelo, QLatin1String(c.tecleado));
    EXPECT_TRUE(modelo->view()->isVisible()) << "typing opens the list";
    EXPECT_EQ(modelo->lineEdit()->text(), QLatin1String(c.tecleado));
    // Escape closes the popup without choosing; the check runs only when the focus leaves for
    // txtejer.
    QTest::keyClick(modelo->view(), Qt::Key_Escape);
    const qsizetype antes = Mensajes().size();
    Control(v, QStringLiteral("txtejer"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(gDecResumen().MODELO, QLatin1String(c.modelo)) << c.tecleado;
    // "4" and "48" pick the first model starting with them; "9" matches none, so one exclamation
    // message appears, 480 stays and the focus returns to the combo.
    EXPECT_EQ(Mensajes().size() - antes, c.mensaje ? 1 : 0) << c.tecleado;
    if (c.mensaje) {
      EXPECT_EQ(Mensajes().last().text, QStringLiteral("Debe seleccionar uno de los modelos de la lista"));
      EXPECT_EQ(Mensajes().last().title, QStringLiteral("Error en la Introducción de Datos"));
      EXPECT_EQ(Mensajes().last().flags, forms::vbExclamation);
      EXPECT_EQ(QApplication::focusWidget(), modelo);
    }
  }

  // Cancelling while the text matches no item says nothing.
  modelo->setFocus();
  // setText bypasses the keyboard and leaves the unmatched text 7 in the combo.
  modelo->lineEdit()->setText(QStringLiteral("7"));
  const qsizetype antes = Mensajes().size();
  QTest::mouseClick(Imagen(v, 1), Qt::LeftButton);
  EXPECT_EQ(Mensajes().size(), antes);
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Lista);
  // No returns are stored here, so list mode puts the focus on cmdDeclarante.
  EXPECT_EQ(QApplication::focusWidget(), Boton(v, "cmdDeclarante"));
}

// The accept picture takes what is typed in the combo being left, as leaving
// it for another control would: the item the text chooses, or the combo's
// message, which stops the accept.
TEST_F(ResumenTest, TheAcceptPictureTakesWhatIsTypedInTheCombos) {
  Guardar430(2003, 5);  // the proposal: model 430 of 2003, JUNIO
  const struct {
    const char* caso;
    const char* combo;
    const char* tecleado;
    const char* abierta;  // the window that opens, or none
    const char* modelo;
    int periodo;
    const char* mensaje;
  } casos[] = {
      {"another month", "cmbperiodo", "JUL", "FrmDatos430", "430", 7, nullptr},
      {"a month in small letters", "cmbperiodo", "ago", "FrmDatos430", "430", 8, nullptr},
      {"the other model", "cmbmodelo", "48", "FrmDatos480a", "480", 12, nullptr},
      {"no such model", "cmbmodelo", "9", nullptr, "430", 6,
       "Debe seleccionar uno de los modelos de la lista"},
      {"no such month", "cmbperiodo", "JUNX", nullptr, "430", 6,
       "Debe seleccionar uno de los periodos de la lista"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The offscreen platform gives the main window back from a closed list
    // some events later.
    principal_->activateWindow();
    // qWaitFor polls until the main window is active again and fails the case if it never is.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == principal_.get(); }));
    FrmDecResumen* v = Abrir();
    ASSERT_NE(v, nullptr);
    Nueva(v);
    QComboBox* combo = Combo(v, c.combo);
    // Clicked into, its text is selected: the typing replaces it.
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    // processEvents lets the click's text selection settle before the typing.
    QCoreApplication::processEvents();
    QTest::keyClicks(combo, QLatin1String(c.tecleado));
    EXPECT_EQ(combo->lineEdit()->text(), QLatin1String(c.tecleado));
    QTest::keyClick(combo->view(), Qt::Key_Escape);  // the list closes, the text stays
    const qsizetype antes = Mensajes().size();
    // The accept picture is clicked while the combo still has the focus and its text is unchecked;
    // "ago" in small letters still chooses AGOSTO, period 8.
    QTest::mouseClick(Imagen(v, 2), Qt::LeftButton);
    EXPECT_EQ(gDecResumen().MODELO, QLatin1String(c.modelo));
    EXPECT_EQ(gDecResumen().PERIODO, c.periodo);
    // Accepted: no message, and the model's window replaces the returns window. Refused: the
    // message given, new-return mode kept, focus on the combo and no other window open.
    if (c.abierta != nullptr) {
      EXPECT_EQ(Mensajes().size(), antes);
      EXPECT_NE(Ventana(c.abierta), nullptr);
      EXPECT_EQ(Ventana("FrmDecResumen"), nullptr);
    } else {
      ASSERT_EQ(Mensajes().size(), antes + 1);
      EXPECT_EQ(Mensajes().last().text, QLatin1String(c.mensaje));
      EXPECT_EQ(Ventana("FrmDecResumen"), v);
      EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Nueva);
      EXPECT_EQ(QApplication::focusWidget(), combo);
      EXPECT_EQ(VentanasAbiertas(*principal_), QStringList{QStringLiteral("FrmDecResumen")});
    }
    // All windows are closed and their events processed, so the next case opens a fresh window.
    principal_->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
  }
}

// On the keyboard: Tab into a combo selects its text, what is typed replaces
// it, and with the list open Enter takes the item the text chooses.
TEST_F(ResumenTest, TheKeyboardChoosesWhatIsTyped) {
  Guardar430(2003, 5);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  auto* anio = Control<forms::CifraBox>(v, QStringLiteral("txtejer"));
  ASSERT_EQ(QApplication::focusWidget(), anio);
  QComboBox* modelo = Combo(v, "cmbmodelo");
  // Tab from the year moves the focus to the model combo, which selects its text 430 on entry.
  QTest::keyClick(anio, Qt::Key_Tab);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), modelo);
  EXPECT_EQ(modelo->lineEdit()->selectedText(), QStringLiteral("430"));
  // The typed 480 replaces the selection, and the open list's current row follows it to index 1.
  QTest::keyClicks(modelo, QStringLiteral("480"));
  EXPECT_EQ(modelo->lineEdit()->text(), QStringLiteral("480"));
  ASSERT_TRUE(modelo->view()->isVisible());
  EXPECT_EQ(modelo->view()->currentIndex().row(), 1) << "the list follows the text";
  // Return in the popup takes row 1, which fills ANUAL with period 12 and raises no message.
  QTest::keyClick(modelo->view(), Qt::Key_Return);
  EXPECT_EQ(gDecResumen().MODELO, QStringLiteral("480"));
  EXPECT_EQ(gDecResumen().PERIODO, 12);
  EXPECT_EQ(Combo(v, "cmbperiodo")->currentText(), QStringLiteral("ANUAL"));
  EXPECT_TRUE(Mensajes().isEmpty());
}

// While a return window is open its buttons' access keys press its buttons:
// the main window's locked menus take none (Alt+D is also "&Declarante",
// Alt+A and Alt+U "&Aitortzailea" and "A&ukerak"), nor does its open help
// menu (Alt+L is "&Laguntza"); and the keyboard stays with the window. A key
// that only a locked title has (Alt+U on the returns window, "&Utilidades"
// and "A&ukerak") does nothing: the keyboard does not go to the menu bar.
//
// The user types on straight after a command's access key, faster than the
// windows open: the keys, read from the display's queue in the same go as
// the access key, reach the box of the window the command opened, each way
// a return goes (Datos to model 480's first screen, on to the second and
// back, on to the third and its base, back to the returns window; Datos to
// model 430), and the keys after an Accept are not typed into the return it
// checks and saves.
TEST_F(ResumenTest, AccessKeysPressTheButtonsOfTheOpenWindowAndTheKeysAfterThemReachWhatTheyOpen) {
  Guardar430(2003, 5, 6000, 100000);  // a return its window accepts as it is
  Guardar480(2003);                   // the last return: the one selected on entry
  // One step: an Alt access key, the characters typed straight after it, the only window expected
  // open afterwards, and optionally the box that must then hold those characters and a row clicked
  // first.
  struct Paso {
    Qt::Key tecla;
    const char* tecleado;
    const char* abierta;
    const char* caja = nullptr;  // the box the keys reach
    int fila = 0;                // a row of the returns window clicked first
  };
  // Per language: the steps in order, and whether the 480 return is saved at its third screen.
  const struct {
    int16_t idioma;
    std::vector<Paso> pasos;
    bool guarda480;  // whether the model 480 return is accepted at its third screen
  } casos[] = {
      {0,
       {{Qt::Key_D, "2000", "FrmDatos480a", "txt01vida"},
        {Qt::Key_S, "300", "FrmDatos480b", "txt34obl"},
        {Qt::Key_A, "5", "FrmDatos480a", "txt01vida"},
        {Qt::Key_S, "7", "FrmDatos480b", "txt34obl"},
        {Qt::Key_S, "12", "FrmDatos480c", "txt73ba1"},
        {Qt::Key_A, "", "FrmDatos480c"},  // Anterior and Aceptar share it: the focus moves only
        {Qt::Key_C, "", "FrmDecResumen"},
        {Qt::Key_U, "", "FrmDecResumen"},
        {Qt::Key_D, "5", "FrmDatos430", "txtbliq", 1},
        {Qt::Key_A, "9", "FrmDecResumen"}},
       false},
      {10000,
       {{Qt::Key_D, "2000", "FrmDatos480a", "txt01vida"},
        {Qt::Key_O, "300", "FrmDatos480b", "txt34obl"},
        {Qt::Key_L, "5", "FrmDatos480a", "txt01vida"},
        {Qt::Key_O, "7", "FrmDatos480b", "txt34obl"},
        {Qt::Key_O, "12", "FrmDatos480c", "txt73ba1"},
        {Qt::Key_A, "9", "FrmDecResumen"},
        {Qt::Key_D, "6", "FrmDatos430", "txtbliq", 1},
        {Qt::Key_U, "", "FrmDecResumen"},
        {Qt::Key_D, "6", "FrmDatos430", "txtbliq"},
        {Qt::Key_A, "9", "FrmDecResumen"},
        {Qt::Key_U, "", "FrmDecResumen"},
        {Qt::Key_A, "", "frmDecDatos"}},
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    UsarIdioma(c.idioma);
    // The main window's captions are rebuilt in the case's language, so its menu titles carry that
    // language's access keys.
    principal_->Anadir_captions();
    ASSERT_NE(Abrir(), nullptr);
    for (const Paso& p : c.pasos) {
      SCOPED_TRACE(p.abierta);
      // The row is clicked in whichever window is named FrmDecResumen at this step.
      if (p.fila != 0) ClicFila(Rejilla(Ventana("FrmDecResumen")), p.fila);
      // The Alt key and the characters go into one queue delivered through the main window's
      // handle, so they all arrive before the window the key opens is shown.
      QList<testsupport::Keystroke> teclas{{p.tecla, Qt::AltModifier}};
      teclas << testsupport::Keystrokes(QLatin1String(p.tecleado));
      testsupport::TypeQueued(principal_->windowHandle(), teclas);
      // After each step exactly one window is open, and the menu bar holds neither an active
      // action nor the focus.
      ASSERT_EQ(VentanasAbiertas(*principal_), QStringList{QLatin1String(p.abierta)});
      EXPECT_EQ(principal_->menuBar()->activeAction(), nullptr) << "the keyboard stays with the windows";
      EXPECT_FALSE(principal_->menuBar()->hasFocus());
      // Steps that name no box stop here.
      if (p.caja == nullptr) continue;
      QWidget* foco = QApplication::focusWidget();
      ASSERT_NE(foco, nullptr);
      EXPECT_EQ(foco->objectName(), QLatin1String(p.caja));
      auto* caja = qobject_cast<forms::CifraBox*>(foco);
      ASSERT_NE(caja, nullptr);
      // The box holds exactly the typed characters, so none were lost or went elsewhere.
      EXPECT_EQ(caja->Text(), QLatin1String(p.tecleado));
    }
    // Each screen handed its boxes over as the keys left them.
    EXPECT_EQ(gDatos480().Caja(Caja480::C01_VIDA), 500);
    EXPECT_EQ(gDatos480().Caja(Caja480::C34_OBL), 700);
    // The 430 base is the 5 typed in Spanish or the 6 typed in Basque, stored as 500 or 600; the 9
    // typed after each Accept is not in it.
    EXPECT_EQ(Valor("SELECT T03_BASELIQ FROM T03_430DECLA").toDouble(), c.idioma == 0 ? 500 : 600);
    // Only the Basque run accepts at the third screen, storing 500, 700 and the 12 typed in
    // txt73ba1 as 1200.
    if (c.guarda480) {
      EXPECT_EQ(Valor("SELECT T04_01_VIDA FROM T04_480DECLA").toDouble(), 500);
      EXPECT_EQ(Valor("SELECT T04_34_OBL FROM T04_480DECLA").toDouble(), 700);
      EXPECT_EQ(Valor("SELECT T04_73_BA1 FROM T04_480DECLA").toDouble(), 1200);
    }
    // No step raised any message.
    EXPECT_TRUE(Mensajes().isEmpty());
    principal_->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
  }
}

TEST_F(ResumenTest, AcceptChecksTheChoiceAgainstTheWindowAndTheStoredReturns) {
  // The latest return lies past every window below, so the panel starts empty.
  Guardar430(2003, 5);
  Guardar480(2027);
  // An accepted window, given as first year and period and last year and period, copied into
  // gEntrada before each case.
  struct Aceptada {
    int16_t ejermin, permin, ejermax, permax;
  };
  // amplia has PERMAX 13, which the message shows as 2027-12; corta runs from 2002-03 to 2004-06.
  const Aceptada amplia{2002, 1, 2027, 13};
  const Aceptada corta{2002, 3, 2004, 6};
  // The message for a choice outside the window, filled with its first and last year-period.
  const QString fuera =
      QStringLiteral("El ejercicio-periodo no puede ser anterior al %1\r\n ni posterior al %2");
  // The checks run in order: year, model, period, window, then the stored returns, and each
  // message moves the focus to the control named. 2028 with model 480 needs no month, since
  // choosing the model fills the annual period.
  const struct {
    const char* caso;
    Aceptada ventana;
    const char* ejercicio;
    int modelo;  // 1 "430", 2 "480"
    int mes;
    QString mensaje;
    const char* foco;
  } casos[] = {
      {"nothing chosen", amplia, "", 0, 0, QStringLiteral("La casilla Ejercicio debe tener algún valor"),
       "txtejer"},
      {"no model", amplia, "2003", 0, 0, QStringLiteral("La casilla Modelo debe tener algún valor"),
       "cmbmodelo"},
      {"no month", amplia, "2003", 1, 0, QStringLiteral("La casilla Periodo debe tener algún valor"),
       "cmbperiodo"},
      {"before the first year", amplia, "2001", 1, 12, fuera.arg("2002-01", "2027-12"), "txtejer"},
      {"after the last year", amplia, "2028", 2, 0, fuera.arg("2002-01", "2027-12"), "txtejer"},
      {"before the first month", corta, "2002", 1, 2, fuera.arg("2002-03", "2004-06"), "txtejer"},
      {"after the last month", corta, "2004", 1, 7, fuera.arg("2002-03", "2004-06"), "txtejer"},
      {"the last year's annual return", corta, "2004", 2, 0, fuera.arg("2002-03", "2004-06"), "txtejer"},
      {"a stored month", amplia, "2003", 1, 5,
       QStringLiteral("No se puede dar de alta la nueva declaración. Ya existe una declaración con ese "
                      "ejercicio-periodo"),
       "txtejer"},
  };
  for (const auto& c : casos) {
    gEntrada().EJERMIN = c.ventana.ejermin;
    gEntrada().PERMIN = c.ventana.permin;
    gEntrada().EJERMAX = c.ventana.ejermax;
    gEntrada().PERMAX = c.ventana.permax;
    FrmDecResumen* v = Abrir();
    ASSERT_NE(v, nullptr) << c.caso;
    Nueva(v);
    // Elegir types the year and picks the items by arrow keys; 0 leaves a combo empty.
    Elegir(v, c.ejercicio, c.modelo, c.mes);
    const qsizetype antes = Mensajes().size();
    QTest::mouseClick(Imagen(v, 2), Qt::LeftButton);
    ASSERT_EQ(Mensajes().size(), antes + 1) << c.caso;
    EXPECT_EQ(Mensajes().last().text, c.mensaje) << c.caso;
    EXPECT_EQ(Mensajes().last().title, QStringLiteral("Declarante - Declaraciones")) << c.caso;
    EXPECT_EQ(Mensajes().last().flags, forms::vbExclamation) << c.caso;
    EXPECT_EQ(QApplication::focusWidget(), Control(v, QLatin1String(c.foco))) << c.caso;
    EXPECT_EQ(Ventana("FrmDecResumen"), v) << c.caso;
    EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Nueva) << c.caso;
    // The typed year stays in the summary; an empty year reads as 0.
    EXPECT_EQ(gDecResumen().EJERCICIO, QString::fromLatin1(c.ejercicio).toShort()) << c.caso;
    Cerrar(v);
  }
}

TEST_F(ResumenTest, TheWindowMessageInBasque) {
  UsarIdioma(10000);
  gEntrada().EJERMIN = 2002;
  gEntrada().PERMIN = 3;
  gEntrada().EJERMAX = 2004;
  // PERMAX 13 again shows as 2004-12, here in the Basque message for a choice in 2005.
  gEntrada().PERMAX = 13;
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  Elegir(v, "2005", 1, 1);
  QTest::mouseClick(Imagen(v, 2), Qt::LeftButton);
  ASSERT_FALSE(Mensajes().isEmpty());
  EXPECT_EQ(Mensajes().last().text,
            QStringLiteral("Ekitaldi-zergaldiak ezin dira 2002-03 lehenagokoak izan, ez eta 2004-12 baino "
                           "beranduagokoak ere"));
  EXPECT_EQ(Mensajes().last().title, QStringLiteral("Aitortzaile - Aitorpenak"));
}

TEST_F(ResumenTest, AcceptingANewModel430OpensItsWindowOnAFreshRecord) {
  const int32_t mayo = Guardar430(2003, 5);
  // gDatos430 starts out holding the May return and base 999, as if it had been opened last;
  // accepting must clear both.
  gDatos430().CSDE = mayo;  // the return opened last
  gDatos430().BASELIQ = 999;
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  // Accept with the proposal untouched: 2003, model 430, JUNIO.
  QTest::mouseClick(Imagen(v, 2), Qt::LeftButton);
  EXPECT_TRUE(Mensajes().isEmpty());
  EXPECT_EQ(Ventana("FrmDecResumen"), nullptr);
  auto* d430 = Ventana<FrmDatos430>("FrmDatos430");
  ASSERT_NE(d430, nullptr);
  // The 430 window opens in Alta mode on a fresh record: CSDE 0, base 0 and TIPOLIQ 600.
  EXPECT_EQ(gDatos430().MODO(), ModoDeclaracion::Alta);
  EXPECT_EQ(gDatos430().CSDE, 0);
  EXPECT_EQ(gDatos430().BASELIQ, 0);
  EXPECT_EQ(gDatos430().TIPOLIQ, 600);
  const cDecResumen& r = gDecResumen();
  // The summary stays in new-return mode with the chosen year, periodicity, period, model and
  // typology, and its CSDE still points at May.
  EXPECT_EQ(r.MODO(), ModoResumen::Nueva);
  EXPECT_EQ(r.EJERCICIO, 2003);
  EXPECT_EQ(r.PERIODICIDAD, 1);
  EXPECT_EQ(r.PERIODO, 6);
  EXPECT_EQ(r.MODELO, QStringLiteral("430"));
  EXPECT_EQ(r.TIPOLOGIA, 1);
  EXPECT_EQ(r.CSDE, mayo);
  EXPECT_EQ(Control<QLabel>(d430, QStringLiteral("lblperiodo"))->text(), QStringLiteral("JUNIO"));
}

TEST_F(ResumenTest, AcceptingANewModel480ResetsItsRecordWithTheYearsRates) {
  // After December 2003 the proposal is the annual 480 return of 2003.
  Guardar430(2003, 12);
  // The 480 record starts with key 77 and MODIFICADO false; accepting resets the key to 0, marks
  // the record modified and fills C74_TI1 with 600.
  gDatos480().CSDE = 77;
  gDatos480().MODIFICADO = false;
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  EXPECT_EQ(gDecResumen().MODELO, QStringLiteral("480"));
  QTest::mouseClick(Imagen(v, 2), Qt::LeftButton);
  EXPECT_EQ(gDatos480().MODO(), ModoDeclaracion::Alta);
  EXPECT_EQ(gDatos480().ENTRADA, EntradaPantalla480::Alta);
  EXPECT_EQ(gDatos480().CSDE, 0);
  EXPECT_TRUE(gDatos480().MODIFICADO);
  EXPECT_EQ(gDatos480().Caja(Caja480::C74_TI1), 600);
}

TEST_F(ResumenTest, AFailedResetStaysInNewReturnModeWithTheChoice) {
  const int32_t mayo = Guardar430(2003, 5);
  gDatos430().CSDE = mayo;
  gDatos430().BASELIQ = 999;
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  Nueva(v);
  // gMdbLec is pointed at NoExiste.mdb only after the proposal is made, so the failure comes at
  // accept.
  gMdbLec = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  QTest::mouseClick(Imagen(v, 2), Qt::LeftButton);
  // A single critical message, naming NoExiste.mdb.
  ASSERT_EQ(Mensajes().size(), 1);
  EXPECT_TRUE(Mensajes()[0].flags & forms::vbCritical);
  EXPECT_TRUE(Mensajes()[0].text.contains(QStringLiteral("NoExiste.mdb")))
      << Mensajes()[0].text.toStdString();
  // Nothing opens: the panel keeps its mode, period 6 and JUNIO, and the menus stay locked.
  EXPECT_EQ(Ventana("FrmDecResumen"), v);
  EXPECT_EQ(Ventana("FrmDatos430"), nullptr);
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Nueva);
  EXPECT_EQ(gDecResumen().PERIODO, 6);
  EXPECT_EQ(Combo(v, "cmbperiodo")->currentText(), QStringLiteral("JUNIO"));
  EXPECT_EQ(gDatos430().CSDE, 0) << "no window can save over the return opened last";
  EXPECT_EQ(gDatos430().BASELIQ, 0);
  EXPECT_TRUE(MenusBloqueados());
}

TEST_F(ResumenTest, AFailedProposalLeavesTheWindowInListMode) {
  Guardar430(2003, 5);
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  // gMdbMod is changed before the new picture is clicked, so the proposal fails: one critical
  // message, list mode, a disabled frame, enabled commands and an empty year.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  Nueva(v);
  ASSERT_EQ(Mensajes().size(), 1);
  EXPECT_TRUE(Mensajes()[0].flags & forms::vbCritical);
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Lista);
  EXPECT_FALSE(Control(v, QStringLiteral("FraNueva"))->isEnabled());
  EXPECT_TRUE(Boton(v, "cmdDatos")->isEnabled());
  EXPECT_EQ(Control<forms::CifraBox>(v, QStringLiteral("txtejer"))->Text(), QString());
  // The new picture still works once the database is back.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/ZelvMod.mdb");
  // With the path restored, the same click proposes June 2003.
  Nueva(v);
  EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Nueva);
  EXPECT_EQ(gDecResumen().PERIODO, 6);
}

TEST_F(ResumenTest, CaptionsInBothLanguages) {
  const struct {
    int16_t idioma;
    const char* titulo;
    const char* datos;
    const char* declarante;
    const char* eliminar;
    const char* cerrar;
    const char* imprimir;
  } casos[] = {
      {0, "Declarante - Declaraciones", "    &Datos", "    De&clarante", "    &Eliminar", "     &Cerrar",
       "     &Imprimir"},
      {10000, "Aitortzaile - Aitorpenak", "    &Datuak", "    &Aitortzailea", "    D&euseztatu", "     &Itxi",
       "     &Inprimatu"},
  };
  // One window is reused, and AnnounceLanguageChange retranslates it in place for each language.
  FrmDecResumen* v = Abrir();
  ASSERT_NE(v, nullptr);
  for (const auto& c : casos) {
    UsarIdioma(c.idioma);
    forms::AnnounceLanguageChange();
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(Boton(v, "cmdDatos")->text(), QString::fromUtf8(c.datos));
    EXPECT_EQ(Boton(v, "cmdDeclarante")->text(), QString::fromUtf8(c.declarante));
    EXPECT_EQ(Boton(v, "cmdEliminar")->text(), QString::fromUtf8(c.eliminar));
    EXPECT_EQ(Boton(v, "cmdCerrar")->text(), QString::fromUtf8(c.cerrar));
    EXPECT_EQ(Boton(v, "cmdImprimir")->text(), QString::fromUtf8(c.imprimir));
  }
  // The loop ends in Basque, so the amount header and the tooltips are checked in Basque.
  EXPECT_EQ(Rejilla(v)->TextMatrix(0, 6), QStringLiteral("Zenbatekoa"));
  EXPECT_EQ(Imagen(v, 0)->toolTip(), QStringLiteral("Aitorpen berria"));
  EXPECT_EQ(Imagen(v, 1)->toolTip(), QStringLiteral("Utzi"));
  EXPECT_EQ(Boton(v, "cmdCerrar")->toolTip(), QStringLiteral("Itzuli menu nagusira"));
}

}  // namespace
