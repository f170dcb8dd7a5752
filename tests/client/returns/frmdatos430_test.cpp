// The model 430 window through its controls: typing the base and the
// rectification, the computed boxes, Accept with the data server's check and
// the save, Cancel, and the ways back to the returns window.
#include "returns/frmdatos430.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "automation/object.h"
#include "forms/cifrabox.h"
#include "forms/dialogs.h"
#include "forms/grid.h"
#include "ground/ventanas.h"
#include "returns/cdatos430.h"
#include "returns/frmdecresumen.h"
#include "ventanas_fixture.h"

namespace {

// Opens FrmDatos430 the way the returns window does, after setting gDecResumen on a 2003 model 430
// return, and drives its controls by object name.
class Datos430VentanaTest : public VentanasTest {
 protected:
  // The window on a new return of month `mes` of 2003 (rate 6,00), as the
  // returns window opens it.
  FrmDatos430* Nueva(uint8_t mes = 6) {
    Mes(mes);
    // Alta mode makes the window a new return with empty amounts.
    gDatos430().SetMODO(ModoDeclaracion::Alta);
    return Mostrar();
  }
  // The window on a stored return.
  FrmDatos430* Guardada(int32_t clave, uint8_t mes) {
    Mes(mes);
    // The stored key goes into both records before the window opens in Consulta mode, so the
    // window loads that return's row.
    gDecResumen().CSDE = clave;
    gDatos430().SetMODO(ModoDeclaracion::Consulta);
    gDatos430().CSDE = clave;
    return Mostrar();
  }
  // gDecResumen on the declarant's model 430 return of month `mes` of 2003.
  void Mes(uint8_t mes) const {
    Entrar(EntradaResumen::Vuelta);
    cDecResumen& r = gDecResumen();
    r.EJERCICIO = 2003;
    r.PERIODICIDAD = 1;
    r.PERIODO = mes;
    r.MODELO = QStringLiteral("430");
    r.TIPOLOGIA = 1;
  }
  FrmDatos430* Mostrar() {
    // The window is found by object name. A null fails the test but is still returned, so callers
    // stop at their own ASSERT_NE. Form_Activate is run here on the window that was found.
    MostrarFrmDatos430();
    auto* v = Ventana<FrmDatos430>("FrmDatos430");
    EXPECT_NE(v, nullptr);
    if (v != nullptr) v->Form_Activate();
    return v;
  }

  static forms::CifraBox* Caja(const QWidget* v, const char* nombre) {
    return Control<forms::CifraBox>(v, QLatin1String(nombre));
  }
  static QString Texto(const QWidget* v, const char* nombre) { return Caja(v, nombre)->Text(); }
  // Types into a box as the user does, over its whole text.
  static void Teclear(forms::CifraBox* caja, const QString& texto) {
    caja->setFocus(Qt::TabFocusReason);
    // Selecting everything first makes the typed text replace what the box held.
    caja->selectAll();
    QTest::keyClicks(caja, texto);
  }
  static void Clic(const QWidget* v, const char* nombre) {
    QTest::mouseClick(Control(v, QLatin1String(nombre)), Qt::LeftButton);
  }
  static void Marcar(const QWidget* v) {
    auto* chk = Control<QCheckBox>(v, QStringLiteral("chkrect"));
    // The click lands near the left edge at mid-height, on the tick itself.
    QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(6, chk->height() / 2));
  }

  // What the stored model 430 row of a return holds in a column.
  double Guardado(int32_t clave, const char* columna) const {
    // The column is read as a double, and amounts are stored in hundredths, so 1.234,56 reads back
    // as 123456.
    return Valor(std::string("SELECT ") + columna + " FROM T03_430DECLA WHERE T03_CSDE = ?1", {clave})
        .toDouble();
  }
};

TEST_F(Datos430VentanaTest, TypingABaseComputesTheQuotaAndAcceptStoresTheReturn) {
  Guardar430(2003, 1);
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  // The menus stay locked while the window is open, and the focus starts in the base box.
  EXPECT_TRUE(MenusBloqueados());
  EXPECT_EQ(QApplication::focusWidget(), Caja(v, "txtbliq"));
  EXPECT_EQ(Texto(v, "txttliq"), QStringLiteral("6,00"));
  EXPECT_EQ(Texto(v, "txtttot"), QStringLiteral("6,00"));
  for (const char* caja : {"txtbliq", "txtcliq", "txtbrect", "txtcrect", "txtbtot", "txtctot"})
    EXPECT_EQ(Texto(v, caja), QString()) << caja;
  // The year and period digit boxes show 2003 and June as "0","3" and "0","6", both as text and as
  // initial text.
  const char* const cifras[][2] = {
      {"txtejer(0)", "0"}, {"txtejer(1)", "3"}, {"txtper(0)", "0"}, {"txtper(1)", "6"}};
  for (const auto& c : cifras) {
    EXPECT_EQ(Texto(v, c[0]), QLatin1String(c[1])) << c[0];
    EXPECT_EQ(Caja(v, c[0])->TextoInicial(), QLatin1String(c[1])) << c[0];
  }
  EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblperiodo"))->text(), QStringLiteral("JUNIO"));
  EXPECT_EQ(Control<QLabel>(v, QStringLiteral("lblnombre"))->text(), QStringLiteral("ALFA"));

  Teclear(Caja(v, "txtbliq"), QStringLiteral("1.234,56"));
  QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Tab);
  // Tab from the base skips the computed quota and total boxes and lands on the rectification
  // tick.
  EXPECT_EQ(QApplication::focusWidget(), Control(v, QStringLiteral("chkrect")))
      << "computed boxes take no tab";
  // 1.234,56 at 6,00 % is 74,0736, shown as 74,07; with no rectification the totals repeat the
  // settlement.
  EXPECT_EQ(Texto(v, "txtcliq"), QStringLiteral("74,07"));
  EXPECT_EQ(Texto(v, "txtbtot"), QStringLiteral("1.234,56"));
  EXPECT_EQ(Texto(v, "txtctot"), QStringLiteral("74,07"));
  EXPECT_EQ(Caja(v, "txtctot")->TextoInicial(), QStringLiteral("74,07"));

  // Accept adds one to the declarant's count of model 430 returns.
  const double antes = Cuenta("430");
  Clic(v, "cmdAceptar");
  EXPECT_TRUE(Mensajes().isEmpty());
  const int32_t clave = gDecResumen().CSDE;
  ASSERT_GT(clave, 0);
  EXPECT_EQ(Guardado(clave, "T03_BASELIQ"), 123456.0);
  EXPECT_EQ(Guardado(clave, "T03_CUOTALIQ"), 7407.0);
  EXPECT_EQ(Guardado(clave, "T03_BASETOT"), 123456.0);
  EXPECT_EQ(Guardado(clave, "T03_CUOTATOT"), 7407.0);
  EXPECT_EQ(Cuenta("430"), antes + 1);
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);

  // Back on the returns window, with the new return selected.
  EXPECT_EQ(Ventana("FrmDatos430"), nullptr);
  auto* resumen = Ventana<FrmDecResumen>("FrmDecResumen");
  ASSERT_NE(resumen, nullptr);
  auto* grid = Control<forms::Grid>(resumen, QStringLiteral("flxDeclaraciones"));
  // In the returns grid, column 0 holds the key and column 6 the total quota of the selected row.
  EXPECT_EQ(grid->TextMatrix(grid->Row(), 0).toInt(), clave);
  EXPECT_EQ(grid->TextMatrix(grid->Row(), 6), QStringLiteral("74,07"));
  EXPECT_EQ(gDecResumen().CSDE, clave);
}

// Whether or not the box loses focus before Accept, the typed 8,20 is taken: 820 hundredths at
// 6,00 % gives 49,2, stored as 49.
TEST_F(Datos430VentanaTest, AcceptTakesTheTypedBaseWhateverLeavesTheBox) {
  const struct {
    const char* caso;
    std::function<void(FrmDatos430*)> aceptar;
  } formas[] = {
      {"the button", [](FrmDatos430* v) { Clic(v, "cmdAceptar"); }},
      {"its picture", [](FrmDatos430* v) { Clic(v, "PicAce"); }},
      // An access key clicks its button and moves no focus.
      {"its access key",
       [](FrmDatos430* v) { Control<QPushButton>(v, QStringLiteral("cmdAceptar"))->click(); }},
  };
  for (const auto& f : formas) {
    FrmDatos430* v = Nueva();
    ASSERT_NE(v, nullptr) << f.caso;
    Teclear(Caja(v, "txtbliq"), QStringLiteral("8,20"));
    f.aceptar(v);
    EXPECT_EQ(Ventana("FrmDatos430"), nullptr) << f.caso;
    const int32_t clave = gDecResumen().CSDE;
    EXPECT_EQ(Guardado(clave, "T03_BASELIQ"), 820.0) << f.caso;
    EXPECT_EQ(Guardado(clave, "T03_CUOTATOT"), 49.0) << f.caso;
    // The returns window is closed and the common rows removed, so each way starts as the first
    // did.
    if (auto* resumen = Ventana("FrmDecResumen")) Cerrar(resumen);
    Sql("DELETE FROM T02_COMUNDECLA");
  }
}

TEST_F(Datos430VentanaTest, TheCheckRefusesAReturnWithoutAmounts) {
  // Without a rectification the focus goes on from the locked rectification
  // base to the next control that takes it.
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  // With no amounts at all the check refuses with one exclamation message, the window stays open
  // and no row is stored.
  Clic(v, "cmdAceptar");
  ASSERT_EQ(Mensajes().size(), 1);
  EXPECT_EQ(Mensajes()[0].text,
            QStringLiteral("La casillas Base imponible y Cuota de Rectificación no pueden ser 0"));
  EXPECT_EQ(Mensajes()[0].title, QStringLiteral("Declaración - Liquidación 430"));
  EXPECT_EQ(Mensajes()[0].flags, forms::vbExclamation | forms::vbOKOnly);
  EXPECT_EQ(QApplication::focusWidget(), Control(v, QStringLiteral("cmdCancelar")));
  EXPECT_EQ(Ventana("FrmDatos430"), v);
  EXPECT_EQ(Filas430(), 0);

  // A rectification with a base but no rectification amounts: the focus
  // lands in the rectification base, ready for typing.
  Teclear(Caja(v, "txtbliq"), QStringLiteral("100"));
  // Ticking the rectification with only a base typed brings a second refusal and puts the focus in
  // the rectification base.
  Marcar(v);
  Clic(v, "cmdAceptar");
  ASSERT_EQ(Mensajes().size(), 2);
  EXPECT_EQ(QApplication::focusWidget(), Caja(v, "txtbrect"));
  EXPECT_EQ(Texto(v, "txtbliq"), QStringLiteral("100,00"));
  EXPECT_EQ(Filas430(), 0);

  // With a rectification quota it is stored.
  Teclear(Caja(v, "txtcrect"), QStringLiteral("-5"));
  Clic(v, "cmdAceptar");
  EXPECT_EQ(Mensajes().size(), 2);
  EXPECT_EQ(Filas430(), 1);
}

TEST_F(Datos430VentanaTest, TheRectificationTick) {
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txtbliq"), QStringLiteral("1000"));
  QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Tab);
  // Before the tick, both rectification boxes are locked and show the locked back colour.
  for (const char* caja : {"txtbrect", "txtcrect"}) {
    EXPECT_TRUE(Caja(v, caja)->locked()) << caja;
    EXPECT_EQ(Caja(v, caja)->backcolor(), 0xCEFFFFu) << caja;
  }

  // Ticking sets RECTIFICA to "X" and unlocks both boxes, which then take tab and a different back
  // colour.
  Marcar(v);
  EXPECT_EQ(gDatos430().RECTIFICA, QStringLiteral("X"));
  for (const char* caja : {"txtbrect", "txtcrect"}) {
    EXPECT_FALSE(Caja(v, caja)->locked()) << caja;
    EXPECT_TRUE(Caja(v, caja)->TabStop()) << caja;
    EXPECT_EQ(Caja(v, caja)->backcolor(), 0xFFFFFFu) << caja;
  }
  EXPECT_EQ(Texto(v, "txtctot"), QStringLiteral("60,00")) << "ticking changes no amount";

  // Tab from the tick goes into the rectification; a minus sign may be typed there.
  QTest::keyClick(Control(v, QStringLiteral("chkrect")), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Caja(v, "txtbrect"));
  QTest::keyClicks(Caja(v, "txtbrect"), QStringLiteral("-200"));
  QTest::keyClick(Caja(v, "txtbrect"), Qt::Key_Tab);
  // The total quota adds the quotas rather than applying the rate to the total base: 60,00 +
  // (-12,50) = 47,50, where 6 % of 800,00 would give 48,00.
  QTest::keyClicks(Caja(v, "txtcrect"), QStringLiteral("-12,5"));
  QTest::keyClick(Caja(v, "txtcrect"), Qt::Key_Tab);
  EXPECT_EQ(Texto(v, "txtbrect"), QStringLiteral("-200,00"));
  EXPECT_EQ(Texto(v, "txtcrect"), QStringLiteral("-12,50"));
  EXPECT_EQ(Texto(v, "txtbtot"), QStringLiteral("800,00"));
  EXPECT_EQ(Texto(v, "txtctot"), QStringLiteral("47,50"));

  // A lone minus sign is no amount: the amount stays, and the box shows it again.
  Teclear(Caja(v, "txtbrect"), QStringLiteral("-"));
  QTest::keyClick(Caja(v, "txtbrect"), Qt::Key_Tab);
  // -200,00 is kept as -20000 hundredths.
  EXPECT_EQ(gDatos430().BASEREC, -20000);
  EXPECT_EQ(Texto(v, "txtbrect"), QStringLiteral("-200,00"));
  EXPECT_EQ(Texto(v, "txtbtot"), QStringLiteral("800,00"));

  // Clearing it takes the rectification out again.
  Marcar(v);
  // Clearing the tick zeroes both rectification amounts, empties the box and brings the totals
  // back to the settlement.
  EXPECT_EQ(gDatos430().RECTIFICA, QString());
  EXPECT_EQ(gDatos430().BASEREC, 0);
  EXPECT_EQ(gDatos430().CUOTAREC, 0);
  EXPECT_EQ(Texto(v, "txtbrect"), QString());
  EXPECT_EQ(Texto(v, "txtbtot"), QStringLiteral("1.000,00"));
  EXPECT_EQ(Texto(v, "txtctot"), QStringLiteral("60,00"));
  for (const char* caja : {"txtbrect", "txtcrect"}) {
    EXPECT_TRUE(Caja(v, caja)->locked()) << caja;
    EXPECT_FALSE(Caja(v, caja)->TabStop()) << caja;
    EXPECT_EQ(Caja(v, caja)->backcolor(), 0xCEFFFFu) << caja;
  }
}

TEST_F(Datos430VentanaTest, CancelStoresNothingAndGoesBack) {
  const int32_t enero = Guardar430(2003, 1);
  const int32_t febrero = Guardar430(2003, 2);
  // January is selected first to show that Cancel does not go back to it: a new return's key is 0,
  // so the last row, February, is selected.
  gDecResumen().CSDE = enero;
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txtbliq"), QStringLiteral("500"));
  // Cancelling through the picture stores nothing, so only the two earlier rows remain.
  Clic(v, "Piccan");
  EXPECT_EQ(Filas430(), 2);
  EXPECT_EQ(Ventana("FrmDatos430"), nullptr);
  ASSERT_NE(Ventana("FrmDecResumen"), nullptr);
  EXPECT_EQ(gDecResumen().ENTRADA, EntradaResumen::Vuelta);
  EXPECT_EQ(gDecResumen().CSDE, febrero) << "a new return's key is 0: the last is selected";
}

TEST_F(Datos430VentanaTest, AStoredReturnKeepsItsRateUntilAnAmountChanges) {
  // A stored quota that today's rate would not give, and a rate that is no
  // longer the month's.
  const int32_t clave = Comun(2003, 1, 4, "430");
  // A base of 100,00 stored at rate 4 with a quota of 4,01 lets the test tell a stored value from
  // a recomputed one.
  Sql("INSERT INTO T03_430DECLA (T03_CSDE, T03_BASELIQ, T03_TIPOLIQ, T03_CUOTALIQ, T03_BASETOT, T03_TIPOTOT, "
      "T03_CUOTATOT) VALUES (?1, 10000, 4, 401, 10000, 4, 401)",
      {clave});
  FrmDatos430* v = Guardada(clave, 4);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Texto(v, "txttliq"), QStringLiteral("4,00"));
  // The window shows the stored rate and quota as they are, without recomputing them.
  EXPECT_EQ(Texto(v, "txtcliq"), QStringLiteral("4,01"));

  // Leaving the base unchanged recomputes nothing.
  QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Tab);
  EXPECT_EQ(Texto(v, "txtcliq"), QStringLiteral("4,01"));
  EXPECT_EQ(Texto(v, "txtctot"), QStringLiteral("4,01"));

  // Accepted unchanged, it is saved as it is and stays selected.
  Clic(v, "cmdAceptar");
  EXPECT_EQ(Guardado(clave, "T03_CUOTALIQ"), 401.0);
  auto* resumen = Ventana<FrmDecResumen>("FrmDecResumen");
  ASSERT_NE(resumen, nullptr);
  EXPECT_EQ(gDecResumen().CSDE, clave);

  // A changed base is computed at the stored rate.
  QTest::mouseClick(Control(resumen, QStringLiteral("cmdDatos")), Qt::LeftButton);
  v = Ventana<FrmDatos430>("FrmDatos430");
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txtbliq"), QStringLiteral("200"));
  QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Tab);
  EXPECT_EQ(Texto(v, "txtcliq"), QStringLiteral("8,00"));
}

TEST_F(Datos430VentanaTest, AReturnThatCannotBeLoadedIsNotShown) {
  // A stored amount no window can show.
  const int32_t clave = Comun(2003, 1, 4, "430");
  // The stored base is far beyond any amount the window can hold, so the load must fail.
  Sql("INSERT INTO T03_430DECLA (T03_CSDE, T03_BASELIQ) VALUES (?1, 1e300)", {clave});
  gDatos430().BASELIQ = 555;  // the return shown before
  FrmDecResumen* resumen = nullptr;
  {
    Entrar();
    MostrarFrmDecResumen();
    resumen = Ventana<FrmDecResumen>("FrmDecResumen");
    ASSERT_NE(resumen, nullptr);
  }
  // The failed load gives one critical message and opens no window. BASELIQ keeps 555, so the
  // failed read did not overwrite the record, and the returns window stays with the key selected.
  QTest::mouseClick(Control(resumen, QStringLiteral("cmdDatos")), Qt::LeftButton);
  ASSERT_EQ(Mensajes().size(), 1);
  EXPECT_TRUE(Mensajes()[0].flags & forms::vbCritical);
  EXPECT_EQ(Ventana("FrmDatos430"), nullptr);
  EXPECT_EQ(gDatos430().BASELIQ, 555);
  ASSERT_NE(Ventana("FrmDecResumen"), nullptr);
  EXPECT_EQ(gDecResumen().CSDE, clave);
  EXPECT_TRUE(MenusBloqueados());
}

TEST_F(Datos430VentanaTest, AFailedSaveIsToldAndTheWindowKeepsItsValues) {
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txtbliq"), QStringLiteral("100"));
  const QString base = gMdbMod;
  // With the data server on a missing database, Accept fails with one critical message. The window
  // keeps the typed base, held in BASELIQ as 10000 hundredths, and the returns window is not
  // opened.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  Clic(v, "cmdAceptar");
  ASSERT_EQ(Mensajes().size(), 1);
  EXPECT_TRUE(Mensajes()[0].flags & forms::vbCritical);
  EXPECT_EQ(Ventana("FrmDatos430"), v);
  EXPECT_EQ(Ventana("FrmDecResumen"), nullptr);
  EXPECT_EQ(Texto(v, "txtbliq"), QStringLiteral("100,00"));
  EXPECT_EQ(Texto(v, "txtctot"), QStringLiteral("6,00"));
  EXPECT_EQ(gDatos430().BASELIQ, 10000);
  EXPECT_TRUE(MenusBloqueados());

  // Once the database is back, the same values are stored.
  gMdbMod = base;
  // The second Accept stores the same 100,00 at 6,00 %, a total quota of 600 hundredths, with no
  // new message.
  Clic(v, "cmdAceptar");
  EXPECT_EQ(Mensajes().size(), 1);
  EXPECT_EQ(Ventana("FrmDatos430"), nullptr);
  EXPECT_EQ(Guardado(gDecResumen().CSDE, "T03_CUOTATOT"), 600.0);
}

TEST_F(Datos430VentanaTest, TheCloseBoxOnlyUnloads) {
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txtbliq"), QStringLiteral("500"));
  // The window's frame is closed instead of Cancel being used, and qWait(0) lets the pending close
  // events run before the checks. Neither window remains, the menus are open again and nothing is
  // stored.
  v->parentWidget()->close();
  QTest::qWait(0);
  EXPECT_EQ(Ventana("FrmDatos430"), nullptr);
  EXPECT_EQ(Ventana("FrmDecResumen"), nullptr);
  EXPECT_TRUE(MenusAbiertos());
  EXPECT_EQ(Filas430(), 0);
}

TEST_F(Datos430VentanaTest, TypedAmountsReadBackExactly) {
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  const struct {
    const char* tecleado;
    int64_t base;
    const char* mostrado;
  } casos[] = {
      {"8,20", 820, "8,20"},
      {"12", 1200, "12,00"},
      {"12,5", 1250, "12,50"},
      {"1.234,56", 123456, "1.234,56"},
      {"", 0, ""},
      {"9999999999999,99", 999999999999999, "9.999.999.999.999,99"},
  };
  for (const auto& c : casos) {
    Teclear(Caja(v, "txtbliq"), QLatin1String(c.tecleado));
    // In the empty case the select-all leaves the old text selected with nothing typed over it, so
    // Backspace clears it.
    if (*c.tecleado == '\0') QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Backspace);
    QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Tab);
    EXPECT_EQ(gDatos430().BASELIQ, c.base) << c.tecleado;
    EXPECT_EQ(Texto(v, "txtbliq"), QLatin1String(c.mostrado)) << c.tecleado;
    // Through the box again without a change: the same value.
    Caja(v, "txtbliq")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Tab);
    EXPECT_EQ(gDatos430().BASELIQ, c.base) << c.tecleado;
  }
}

TEST_F(Datos430VentanaTest, EnterMovesOnAsTab) {
  FrmDatos430* v = Nueva();
  ASSERT_NE(v, nullptr);
  Teclear(Caja(v, "txtbliq"), QStringLiteral("10"));
  // Return moves the focus to the tick as Tab does and also computes the quota: 10 at 6 % gives
  // 0,60.
  QTest::keyClick(Caja(v, "txtbliq"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Control(v, QStringLiteral("chkrect")));
  EXPECT_EQ(Texto(v, "txtcliq"), QStringLiteral("0,60"));
}

TEST_F(Datos430VentanaTest, CaptionsKeepTheirLeadingBlanksInBothLanguages) {
  const struct {
    int16_t idioma;
    const char* titulo;
    const char* aceptar;
    const char* cancelar;
    const char* tip;
  } casos[] = {
      {0, "Declaración - Liquidación 430", "   &Aceptar", "     &Cancelar",
       "Guardar datos de la declaración"},
      {10000, "Aitorpen - Likidazioa 430", "   &Ados", "     &Utzi", "Gorde aitorpenaren datuak"},
  };
  for (const auto& c : casos) {
    // Each language number selects its own captions, and the leading blanks of the button captions
    // must come through unchanged.
    UsarIdioma(c.idioma);
    FrmDatos430* v = Nueva();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(Control<QPushButton>(v, QStringLiteral("cmdAceptar"))->text(), QString::fromUtf8(c.aceptar));
    EXPECT_EQ(Control<QPushButton>(v, QStringLiteral("cmdCancelar"))->text(), QString::fromUtf8(c.cancelar));
    EXPECT_EQ(Control<QPushButton>(v, QStringLiteral("cmdAceptar"))->toolTip(), QString::fromUtf8(c.tip));
    // Each window is closed so the next language opens a fresh one.
    Cerrar(v);
  }
}

}  // namespace
