// The declarant list window and the main window's declarant commands, over
// fresh databases: the grid as loaded and sorted, the highlight, the
// hand-over of the chosen declarant and the delete with its questions.
#include "declarants/frmdeclista.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "declarants/cdecdatos.h"
#include "declarants/cdeclista.h"
#include "declarants/frmdecdatos.h"
#include "forms/colors.h"
#include "forms/dialogs.h"
#include "forms/grid.h"
#include "ground/ventanas.h"
#include "returns/cdecresumen.h"
#include "ventanas_fixture.h"

namespace {

class FrmDecListaTest : public VentanasTest {
 protected:
  // Opens the list the way the main window does: the global mode is set before MostrarFrmDecLista
  // reads it, and the pending events are run so the window exists before it is looked up; on
  // failure it still returns null after the expectation fails.
  FrmDecLista* Abrir(const QString& modo) {
    Principal();
    gDecLista().MODO = modo;
    MostrarFrmDecLista();
    QApplication::processEvents();
    ventana_ = Abierta<FrmDecLista>();
    EXPECT_NE(ventana_, nullptr);
    return ventana_;
  }
  forms::Grid* Grid() const { return Control<forms::Grid>(ventana_, "flxDeclarantes"); }
  QWidget* C(const char* nombre) const { return Control(ventana_, nombre); }
  bool ListaAbierta() const { return Abierta<FrmDecLista>() != nullptr; }

  // The grid's data rows, one text per row: its columns joined by "|".
  QStringList Filas() const {
    QStringList filas;
    for (int r = 1; r < Grid()->Rows(); ++r) {
      QStringList celdas;
      for (int c = 0; c < Grid()->Cols(); ++c) celdas << Grid()->TextMatrix(r, c);
      filas << celdas.join(u'|');
    }
    return filas;
  }
  // The rows painted with the highlight.
  QList<int> Resaltadas() const {
    QList<int> filas;
    for (int r = 1; r < Grid()->Rows(); ++r) {
      if (Grid()->CellBackColor(r, 1) == forms::ColorFromBgr(0x80C0FF)) filas << r;
    }
    return filas;
  }
  // Clicks 5 pixels inside the heading section, halfway down the band, then runs events so the
  // sort has happened before the caller looks.
  void ClickCabecera(int columna) {
    QHeaderView* cabecera = Grid()->horizontalHeader();
    const QPoint punto(cabecera->sectionViewportPosition(columna) + 5, cabecera->height() / 2);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
    QApplication::processEvents();
  }
  // Keys go to the grid itself; the events are run so the highlight and the global selection are
  // updated before the next check.
  void Tecla(Qt::Key tecla) {
    QTest::keyClick(Grid(), tecla);
    QApplication::processEvents();
  }

  // Set by Abrir; Grid, C and the helpers above dereference it, so each test must call Abrir
  // first.
  FrmDecLista* ventana_ = nullptr;
};

TEST_F(FrmDecListaTest, WithoutDeclarantsNothingCanBeChosen) {
  Abrir(ModoListaDeclarantes::Abrir);
  EXPECT_EQ(Grid()->Rows(), 2);  // the heading and one empty row
  EXPECT_EQ(Filas(), QStringList{QStringLiteral("||||||")});
  EXPECT_FALSE(C("lblResultado")->isVisible());
  EXPECT_FALSE(C("cmdAceptar")->isEnabled());
  // A sentinel: if any of the three gestures below handed a declarant over, ENTRADA would no
  // longer be "X".
  gDecResumen().ENTRADA = QStringLiteral("X");
  Grid()->setFocus();
  Tecla(Qt::Key_Return);
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                     Grid()->visualRect(Grid()->model()->index(0, 1)).center());
  QTest::mouseClick(C("PicAce"), Qt::LeftButton);
  EXPECT_TRUE(ListaAbierta());
  EXPECT_EQ(gDecResumen().ENTRADA, "X");
  Raton(C("cmdCancelar"), Qt::LeftButton);
  EXPECT_FALSE(ListaAbierta());
  // Closing the list gives the declarant menu back to the main window.
  EXPECT_TRUE(Principal().Accion(QStringLiteral("mnuDeclarante"))->isEnabled());
}

TEST_F(FrmDecListaTest, OpensInTaxNumberOrderAndSortsByTheTwoHeadings) {
  // Saved in the order c, a, b, so the ids differ from the order the list shows.
  const int32_t c = Guardar({.dni = "B12345674", .nombre = "ALFA", .codmun = 18});
  const int32_t a = Guardar({.dni = "87654321X",
                             .nombre = "CHARLIE",
                             .codprov = 38,
                             .codpos = 38001,
                             .codmun = 0,
                             .nommun = "SANTA CRUZ DE TENERIFE",
                             .num480 = 1});
  const int32_t b = Guardar({.dni = "12345678Z", .nombre = "BETA", .num430 = 1234});
  const QString filaA =
      QStringLiteral("%1|87654321X|CHARLIE|SANTA CRUZ DE TENERIFE|Santa Cruz de Tenerife|0|1").arg(a);
  const QString filaB = QStringLiteral("%1|12345678Z|BETA|Altzorriaga|Arbelia|1234|0").arg(b);
  const QString filaC = QStringLiteral("%1|B12345674|ALFA|Campoalto de Arbelia|Arbelia|0|0").arg(c);

  Abrir(ModoListaDeclarantes::Abrir);
  EXPECT_EQ(ventana_->windowTitle(), "Abrir declarante");
  // Tax-number order compares text, so digits sort before letters: 12345678Z, 87654321X, B12345674
  // gives B, A, C.
  EXPECT_EQ(Filas(), (QStringList{filaB, filaA, filaC}));
  // On opening, the first row is highlighted and its id becomes the global selection.
  EXPECT_EQ(Resaltadas(), QList<int>{1});
  EXPECT_EQ(gDecLista().CSCO, b);
  EXPECT_EQ(gDecLista().NUMDECLASEL, 3);
  EXPECT_EQ(qobject_cast<QLabel*>(C("lblResultado"))->text(), "3 declarantes seleccionados");
  EXPECT_TRUE(C("lblResultado")->isVisible());
  EXPECT_TRUE(C("cmdAceptar")->isEnabled());
  // Column 0 holds the id; its zero width hides it while Filas still reads it.
  EXPECT_EQ(Grid()->ColWidth(0), 0);
  EXPECT_EQ(Grid()->TextMatrix(0, 2), QString::fromUtf8("Razón social"));
  // The sort arrow at the right end of the tax number's heading.
  const auto finDeColumna = [this](int columna) {
    return Grid()->mapTo(ventana_, QPoint(Grid()->viewport()->x(), 0)).x() +
           Grid()->columnViewportPosition(columna) + Grid()->columnWidth(columna);
  };
  EXPECT_TRUE(C("picasc")->isVisible());
  // The ascending arrow sits 250 twips left of the sorted column's right edge, so it moves with
  // the heading clicked.
  EXPECT_EQ(C("picasc")->x(), finDeColumna(1) - forms::Twips(250));

  // A move of the highlight, then a sort: the first row again.
  Grid()->setFocus();
  Tecla(Qt::Key_Down);
  EXPECT_EQ(Resaltadas(), QList<int>{2});
  EXPECT_EQ(gDecLista().CSCO, a);
  // Sorting by name gives ALFA, BETA, CHARLIE, that is c, b, a; the highlight goes back to row 1
  // and the selection follows it, whatever row was highlighted before.
  ClickCabecera(2);
  EXPECT_EQ(Filas(), (QStringList{filaC, filaB, filaA}));
  EXPECT_EQ(Resaltadas(), QList<int>{1});
  EXPECT_EQ(gDecLista().CSCO, c);
  EXPECT_EQ(gDecLista().ORDEN, OrdenLista::PorNombre);
  EXPECT_EQ(C("picasc")->x(), finDeColumna(2) - forms::Twips(250));

  // Another heading changes nothing.
  Tecla(Qt::Key_Down);
  // Only the tax-number and name headings sort; column 4 leaves rows and order as they were.
  ClickCabecera(4);
  EXPECT_EQ(Filas(), (QStringList{filaC, filaB, filaA}));
  EXPECT_EQ(gDecLista().ORDEN, OrdenLista::PorNombre);

  ClickCabecera(1);
  EXPECT_EQ(Filas(), (QStringList{filaB, filaA, filaC}));

  // A double click on the heading band opens nothing.
  QHeaderView* cabecera = Grid()->horizontalHeader();
  // A double click on a heading must not count as choosing the highlighted row.
  QTest::mouseDClick(cabecera->viewport(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(cabecera->sectionViewportPosition(2) + 5, cabecera->height() / 2));
  QApplication::processEvents();
  EXPECT_TRUE(ListaAbierta());
  // Still empty: nothing was handed over to the returns window.
  EXPECT_EQ(gDecResumen().ENTRADA, "");
}

TEST_F(FrmDecListaTest, EnterOpensTheHighlightedDeclarantsReturns) {
  Guardar({.dni = "12345678Z", .nombre = "  ALFA  "});
  // Spaces around the tax number and the name test that the hand-over trims them.
  const int32_t b = Guardar({.dni = "87654321X  ", .nombre = "  BETA S.L. "});
  Abrir(ModoListaDeclarantes::Abrir);
  Grid()->setFocus();
  // In tax-number order 12345678Z is row 1, so one Down highlights the second declarant, b.
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_Return);
  EXPECT_FALSE(ListaAbierta());
  const cDecResumen& r = gDecResumen();
  EXPECT_EQ(r.ENTRADA, "A");
  EXPECT_EQ(r.CSCO, b);
  EXPECT_EQ(r.DNI, "87654321X");
  EXPECT_EQ(r.NOMBRE, "BETA S.L.");
  // Opening by Enter shows no message box.
  EXPECT_TRUE(responder_.boxes().isEmpty());
}

TEST_F(FrmDecListaTest, DeleteAsksFirstAndRefusesADeclarantWithReturns) {
  // One case per answer: whether the declarant goes, and the exact text and button flags of the
  // single box shown.
  const struct {
    const char* caso;
    double num430;
    int respuesta;  // the answer to the question
    bool borrado;
    const char* mensaje;
    int botones;
  } casos[] = {
      {"no returns, No", 0, forms::vbNo, false,
       "¿Está seguro que desea eliminar el declarante: 12345678Z - ALFA S.A.?",
       forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2},
      {"no returns, Yes", 0, forms::vbYes, true,
       "¿Está seguro que desea eliminar el declarante: 12345678Z - ALFA S.A.?",
       forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2},
      {"with a return", 1, forms::vbYes, false,
       "Es necesario borrar todas las declaraciones en las que aparece el contribuyente que se desea "
       "eliminar",
       forms::vbExclamation},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Emptied before each case so the counts below see only this case's rows.
    for (const char* tabla : {"T01_DECLARANTES", "T02_COMUNDECLA", "T03_430DECLA"})
      Sql(std::string("DELETE FROM ") + tabla);
    // The default fields give the tax number and name quoted in the questions; only num430 decides
    // whether deletion is refused.
    const int32_t csco = Guardar({.num430 = c.num430});
    const int32_t otro = Guardar({.dni = "87654321X"});
    // A 430 return is stored in every case, so with num430 at 0 the Yes case also shows that the
    // delete removes the return row.
    GuardarDeclaracion(csco, "430");
    Abrir(ModoListaDeclarantes::Eliminar);
    EXPECT_EQ(ventana_->windowTitle(), "Eliminar Declarante");
    EXPECT_TRUE(C("PicEli")->isVisible());
    EXPECT_FALSE(C("PicAce")->isVisible());
    // The responder keeps every box across cases, so growth is measured from here.
    const qsizetype antes = responder_.boxes().size();
    responder_.queueAnswer(c.respuesta);
    Raton(C("cmdAceptar"), Qt::LeftButton);
    ASSERT_EQ(responder_.boxes().size(), antes + 1);
    EXPECT_EQ(responder_.boxes().last().text, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(responder_.boxes().last().title, "Borrado del declarante");
    EXPECT_EQ(responder_.boxes().last().flags, c.botones);
    // The list closes whatever the answer or refusal.
    EXPECT_FALSE(ListaAbierta());
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {csco}), c.borrado ? 0 : 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM T02_COMUNDECLA WHERE T02_CSCO = ?1", {csco}), c.borrado ? 0 : 1);
    // No filter: this counts the whole return table, which holds only this case's row.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM T03_430DECLA"), c.borrado ? 0 : 1);
    // The second declarant is never touched.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {otro}), 1);
    // The main window counts again and shows the declarants left.
    EXPECT_EQ(gEntrada().NUMDECLA, c.borrado ? 1 : 2);
    // After the delete or refusal, recent item 1 is the other declarant.
    EXPECT_EQ(DeclaranteDeMenu(Principal().Reciente(1)).CSCO, otro);
  }
}

TEST_F(FrmDecListaTest, BasqueQuestionNamesTheDeclarant) {
  Guardar({});
  // Switches the texts to the language with this code; the question, title and result label come
  // out in Basque.
  UsarIdioma(10000);
  Abrir(ModoListaDeclarantes::Eliminar);
  EXPECT_EQ(ventana_->windowTitle(), "Deuseztatu aitortzailea");
  EXPECT_EQ(qobject_cast<QLabel*>(C("lblResultado"))->text(), "1 aitortzaile hautatu d(ir)a");
  // No answer is queued, so the box takes its default button.
  Raton(C("cmdAceptar"), Qt::LeftButton);
  ASSERT_EQ(responder_.boxes().size(), 1);
  EXPECT_EQ(responder_.boxes().last().text,
            "Ziur al zaude 12345678Z - ALFA S.A. aitortzailea deuseztatu nahi duzula?");
  EXPECT_EQ(responder_.boxes().last().title, "Aitortzailearen ezabaketa");
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES"), 1);  // No is the default
}

// ------------------------------------------------ the main window's commands

TEST_F(FrmDecListaTest, MainWindowCommandsOpenTheDeclarantWindows) {
  const int32_t a = Guardar({.dni = "12345678Z", .nombre = "ALFA"});
  MDIZelvar& principal = Principal();

  // One declarant: Open goes straight to its returns.
  gDecResumen().ENTRADA = QStringLiteral("X");
  // With one declarant Open skips the list and opens that declarant's returns window directly.
  principal.Toolbar1_ButtonClick(QStringLiteral("abrdec"));
  EXPECT_EQ(NombresAbiertas(), QStringList{QStringLiteral("FrmDecResumen")});
  EXPECT_EQ(gDecResumen().ENTRADA, "A");
  EXPECT_EQ(gDecResumen().CSCO, a);
  EXPECT_EQ(gDecResumen().DNI, "12345678Z");
  EXPECT_EQ(gDecResumen().NOMBRE, "ALFA");
  principal_->mdiArea()->closeAllSubWindows();

  // Delete still lists.
  principal.Accion(QStringLiteral("mnuEliminarDeclarante"))->trigger();
  EXPECT_EQ(NombresAbiertas(), QStringList{QStringLiteral("FrmDecLista")});
  EXPECT_EQ(gDecLista().MODO, "E");
  principal_->mdiArea()->closeAllSubWindows();

  // Two declarants: Open lists them; a recent item hands its own over.
  const int32_t b = Guardar({.dni = "87654321X", .nombre = "BETA - DOS"});
  // Refreshes the main window's menus after the second declarant is saved outside it.
  HabilitarMenu();
  principal.Accion(QStringLiteral("mnuAbrirDeclarante"))->trigger();
  EXPECT_EQ(NombresAbiertas(), QStringList{QStringLiteral("FrmDecLista")});
  EXPECT_EQ(gDecLista().MODO, "C");
  // Toolbar button 1 is off while the list is open and back on once it closes.
  EXPECT_FALSE(principal.Boton(1)->isEnabled());
  principal_->mdiArea()->closeAllSubWindows();
  EXPECT_TRUE(principal.Boton(1)->isEnabled());
  // The first recent item is b, and it opens b's returns without the list.
  principal.Reciente(1)->trigger();
  EXPECT_EQ(NombresAbiertas(), QStringList{QStringLiteral("FrmDecResumen")});
  EXPECT_EQ(gDecResumen().CSCO, b);
  EXPECT_EQ(gDecResumen().NOMBRE, "BETA - DOS");
  principal_->mdiArea()->closeAllSubWindows();

  // New: the data window for a new declarant.
  gDecDatos().CSCO = b;
  principal.Toolbar1_ButtonClick(QStringLiteral("nuedec"));
  EXPECT_EQ(NombresAbiertas(), QStringList{QStringLiteral("frmDecDatos")});
  EXPECT_EQ(gDecDatos().MODO(), "A");
  EXPECT_EQ(gDecDatos().CSCO, 0);
}

}  // namespace
