// Pictures of the return windows in both languages, written only when
// ZELVAR_CAPTURAS names a folder to put them in.
#include <QComboBox>
#include <QDir>

#include "client/ground/globales_limpios.h"
#include "ground/ventanas.h"
#include "returns/cdatos430.h"
#include "returns/frmdatos430.h"
#include "returns/frmdecresumen.h"
#include "ventanas_fixture.h"

namespace {

// Saves screenshots of the returns summary list, its new-return view and the March model 430
// return, once for es (0) and once for eu (10000), into the folder ZELVAR_CAPTURAS names; without
// that folder the test is skipped. Beforehand it stores twelve monthly 430 returns, month m having
// a base of 100000·m + 12345 at rate 6 and its quota, and one annual 480 with a result, so the
// lists have rows to show. The main window is grabbed after a 50 ms wait so that each window is
// painted, and each window is closed before the next opens. The 430 form opens in consultation
// mode on key 3 with period 3.
class CapturasTest : public VentanasTest {};

TEST_F(CapturasTest, ReturnWindows) {
  const QString carpeta = qEnvironmentVariable("ZELVAR_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS names no folder";
  QDir().mkpath(carpeta);
  for (int m = 1; m <= 12; ++m) {
    const int32_t k = Comun(2003, 1, static_cast<uint8_t>(m), "430");
    Sql("INSERT INTO T03_430DECLA (T03_CSDE, T03_BASELIQ, T03_TIPOLIQ, T03_CUOTALIQ, T03_BASETOT, "
        "T03_TIPOTOT, "
        "T03_CUOTATOT) VALUES (?1, ?2, 6, ?3, ?2, 6, ?3)",
        {k, 100000.0 * m + 12345, (100000.0 * m + 12345) * 0.06});
  }
  const int32_t anual = Comun(2003, 2, 12, "480");
  Sql("INSERT INTO T04_480DECLA (T04_CSDE, T04_81_RES) VALUES (?1, 123456789)", {anual});
  for (int16_t idioma : {int16_t{0}, int16_t{10000}}) {
    UsarIdioma(idioma);
    const QString sufijo = idioma == 0 ? QStringLiteral("es") : QStringLiteral("eu");
    Entrar();
    MostrarFrmDecResumen();
    auto* resumen = Ventana<FrmDecResumen>("FrmDecResumen");
    ASSERT_NE(resumen, nullptr);
    QTest::qWait(50);
    principal_->grab().save(carpeta + "/resumen_lista_" + sufijo + ".png");
    QTest::mouseClick(forms::Child<QWidget>(resumen, QStringLiteral("ImgNueva(0)")), Qt::LeftButton);
    QTest::qWait(50);
    principal_->grab().save(carpeta + "/resumen_nueva_" + sufijo + ".png");
    Cerrar(resumen);

    // The return of March, as the Datos command opens it.
    cDecResumen& r = gDecResumen();
    r.CSDE = 3;
    r.EJERCICIO = 2003;
    r.PERIODICIDAD = 1;
    r.PERIODO = 3;
    r.MODELO = QStringLiteral("430");
    r.TIPOLOGIA = 1;
    gDatos430().SetMODO(ModoDeclaracion::Consulta);
    gDatos430().CSDE = 3;
    MostrarFrmDatos430();
    auto* d430 = Ventana<FrmDatos430>("FrmDatos430");
    ASSERT_NE(d430, nullptr);
    QTest::qWait(50);
    principal_->grab().save(carpeta + "/datos430_" + sufijo + ".png");
    Cerrar(d430);
  }
}

}  // namespace
