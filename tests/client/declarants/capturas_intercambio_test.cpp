// Pictures of the export and import windows in both languages, for a person
// to look at: written only when ZELVAR_CAPTURAS names a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "declarants/cexportar.h"
#include "declarants/ficherocontri.h"
#include "forms/picturebutton.h"
#include "forms/windowkit.h"
#include "intercambio_util.h"

namespace {

// Uses the exchange-window fixture's database and windows; destino_ holds the folder for the
// pictures and the exported files.
class CapturasIntercambioTest : public VentanaDeIntercambioTest<QWidget> {
 protected:
  void SetUp() override {
    destino_ = qEnvironmentVariable("ZELVAR_CAPTURAS");
    // The test is skipped without the variable, so ordinary runs write no file and create no
    // folder.
    if (destino_.isEmpty()) GTEST_SKIP() << "ZELVAR_CAPTURAS not set";
    QDir().mkpath(destino_);
    const char* nombres[] = {"ALFA SEGUROS Y REASEGUROS SA", "IBAÑEZ ORTIZ, MIKEL",
                             "GAMMA CORREDURIA DE SEGUROS SL", "DELTA ASEGURADORA SA",
                             "BETA MUTUA DE PREVISION"};
    const char* dnis[] = {"A12345674", "11111111H", "22222222J", "33333333P", "44444444A"};
    for (int i = 0; i < 5; ++i) {
      // Five declarants share one address in province 20 and differ in name and tax number, so the
      // lists have rows to show.
      Sql("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE, T01_VIA, T01_DOMICILIO, T01_NUMERO, T01_LETRA, "
          "T01_PISO, T01_MANO, T01_CODPROV, T01_CODPOS, T01_CODMUN, T01_TELEFONO, T01_NUM430, T01_NUM480) "
          "VALUES (?1, ?2, 'CL', 'NUESTRA SEÑORA DE BEGOÑA', 12, 'B', '3', 'IZQ', 20, 20001, 5, 943123456, "
          "14, 1)",
          {automation::Variant(std::string(dnis[i])), automation::Variant(std::string(nombres[i]))});
    }
  }

  void Guardar(QWidget& ventana, const QString& nombre) const {
    EXPECT_TRUE(ventana.grab().save(destino_ + u'/' + nombre + QStringLiteral(".png")))
        << nombre.toStdString();
  }

  QString destino_;
};

TEST_F(CapturasIntercambioTest, Exportar) {
  // Runs once in Spanish (0) and once in Basque (10000).
  for (int16_t idioma : {0, 10000}) {
    UsarIdioma(idioma);
    QWidget* ventana = AbrirCon("mnuExport");
    ASSERT_NE(ventana, nullptr);
    // The captions are set again after the language change, so the picture shows the chosen
    // language.
    Principal().Anadir_captions();
    QTest::mouseClick(Control<QPushButton>(ventana, "CmdSelUno"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(ventana, "CmdSelUno"), Qt::LeftButton);
    const QString nombre = idioma == 0 ? QStringLiteral("exportar_es") : QStringLiteral("exportar_eu");
    Guardar(Principal(), nombre);
    // The file the two chosen declarants make, beside the pictures.
    gExportar().FICHEROAEXPORTAR = destino_ + u'/' + nombre + QStringLiteral(".txt");
    // The old file is removed first, so the check below passes only if this accept wrote the file.
    QFile::remove(gExportar().FICHEROAEXPORTAR);
    QTest::mouseClick(Control<QPushButton>(ventana, "cmdAceptar"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(gExportar().FICHEROAEXPORTAR));
  }
}

TEST_F(CapturasIntercambioTest, Importar) {
  Sql("UPDATE T01_DECLARANTES SET T01_DNI = '55555555K' WHERE T01_DNI = '44444444A'");
  QByteArray bytes;
  // Five well-formed lines, one of them for 11111111H, which stays stored, followed by a line far
  // shorter than the others.
  for (const char* dni : {"12345678Z", "44444444A", "66666666Q", "11111111H", "77777777B"}) {
    bytes +=
        LineaValida(QString::fromLatin1(dni), QStringLiteral("NUEVO %1").arg(QLatin1String(dni))) + "\r\n";
  }
  bytes += "LINEA CORTA\r\n";
  EscribirFichero(carpeta() + QStringLiteral("/Contri.txt"), bytes);
  for (int16_t idioma : {0, 10000}) {
    UsarIdioma(idioma);
    const QString sufijo = idioma == 0 ? QStringLiteral("_es") : QStringLiteral("_eu");
    // Before each language only 11111111H is left, so both runs start from the same table.
    Sql("DELETE FROM T01_DECLARANTES WHERE T01_DNI <> '11111111H'");
    QWidget* ventana = AbrirCon("mnuImport");
    ASSERT_NE(ventana, nullptr);
    Principal().Anadir_captions();
    Guardar(Principal(), QStringLiteral("importar_lista") + sufijo);
    // Every yes/no box is pictured while the import waits and is answered No; any other box gets
    // OK.
    responder_.answerWith([&](const forms::MsgBoxCall& caja) {
      if (caja.flags & forms::vbYesNo) {
        Guardar(Principal(), QStringLiteral("importar_en_marcha") + sufijo);
        return int(forms::vbNo);
      }
      return int(forms::vbOK);
    });
    QTest::mouseClick(Control<QPushButton>(ventana, "cmdAceptar"), Qt::LeftButton);
    Guardar(Principal(), QStringLiteral("importar_terminada") + sufijo);
    // Cancel closes the window, so the next language opens it afresh.
    QTest::mouseClick(Control<QPushButton>(ventana, "cmdCancelar"), Qt::LeftButton);
  }
}

}  // namespace
