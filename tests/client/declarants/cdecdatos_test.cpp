// The declarant record: the new-declarant reset, loading by code, and the
// calls that check, store, find and delete a declarant, through the real
// data server.
#include "declarants/cdecdatos.h"

#include <gtest/gtest.h>

#include "automation/object.h"
#include "common/registros.h"
#include "declarantes_fixture.h"

using automation::Array;
using automation::Variant;

namespace {

// Adds nothing to DeclarantesTest, whose helpers the tests call.
class DecDatosTest : public DeclarantesTest {};

// Every field but MODO and CSCO, as loaded or reset.
void EsperarCampos(const cDecDatos& d, const cDecDatos& esperado, const char* caso) {
  // caso labels each failed comparison with the case being checked.
  EXPECT_EQ(d.DNI, esperado.DNI) << caso;
  EXPECT_EQ(d.NOMBRE, esperado.NOMBRE) << caso;
  EXPECT_EQ(d.VIA, esperado.VIA) << caso;
  EXPECT_EQ(d.DOMICILIO, esperado.DOMICILIO) << caso;
  EXPECT_EQ(d.NUMERO, esperado.NUMERO) << caso;
  EXPECT_EQ(d.LETRA, esperado.LETRA) << caso;
  EXPECT_EQ(d.ESCALERA, esperado.ESCALERA) << caso;
  EXPECT_EQ(d.PISO, esperado.PISO) << caso;
  EXPECT_EQ(d.MANO, esperado.MANO) << caso;
  EXPECT_EQ(d.CODPROV, esperado.CODPROV) << caso;
  EXPECT_EQ(d.NOMPROV, esperado.NOMPROV) << caso;
  EXPECT_EQ(d.CODPOS, esperado.CODPOS) << caso;
  EXPECT_EQ(d.CODMUN, esperado.CODMUN) << caso;
  EXPECT_EQ(d.NOMMUN, esperado.NOMMUN) << caso;
  EXPECT_EQ(d.TELEFONO, esperado.TELEFONO) << caso;
  EXPECT_EQ(d.NUM430, esperado.NUM430) << caso;
  EXPECT_EQ(d.NUM480, esperado.NUM480) << caso;
}

// Only the exact text "A" clears the code and puts back the defaults; "a", "C", "" and "A " leave
// the code and every field as loaded.
TEST_F(DecDatosTest, OnlyModeAExactlyResetsToTheNewDeclarantDefaults) {
  cDecDatos nuevo;
  // A freshly built record has no street type or province, so the defaults checked below come from
  // mode "A" alone.
  EXPECT_EQ(nuevo.VIA, "");
  EXPECT_EQ(nuevo.CODPROV, "");
  EXPECT_EQ(nuevo.NOMPROV, "");

  const int32_t csco = Guardar({.nombre = "BETA",
                                .codprov = 1,
                                .codpos = 1001,
                                .codmun = 0,
                                .nommun = "VITORIA",
                                .num430 = 2,
                                .num480 = 1});
  cDecDatos cargado;
  cargado.CSCO = csco;
  cargado.CargarDeclarante(csco);

  for (const char* modo : {"a", "C", "", "A "}) {
    cDecDatos d = cargado;
    d.SetMODO(QString::fromLatin1(modo));
    // The mode is kept exactly as given, whatever its text.
    EXPECT_EQ(d.MODO(), QString::fromLatin1(modo));
    EXPECT_EQ(d.CSCO, csco) << modo;
    EsperarCampos(d, cargado, modo);
  }

  cDecDatos d = cargado;
  d.SetMODO(QStringLiteral("A"));
  cDecDatos defectos;
  defectos.VIA = QStringLiteral("CL");
  defectos.CODPROV = QStringLiteral("20");
  defectos.NOMPROV = QStringLiteral("ARBELIA");
  EXPECT_EQ(d.MODO(), "A");
  // Mode "A" sets CSCO to 0 and every field to its default: street type "CL", province "20" with
  // its name, and the rest empty or zero.
  EXPECT_EQ(d.CSCO, 0);
  EsperarCampos(d, defectos, "A");
}

TEST_F(DecDatosTest, LoadingPadsTheCodesAndNamesTheProvinceInTheLanguage) {
  const struct {
    const char* caso;
    int32_t codprov;
    int32_t codpos;
    int16_t idioma;
    const char* CODPROV;
    const char* CODPOS;
    const char* NOMPROV;
  } casos[] = {
      {"province 1, Spanish", 1, 1001, 0, "01", "01001", "ÁLAVA"},
      {"province 1, Basque", 1, 1001, 10000, "01", "01001", "ARABA"},
      {"home province", 20, 20001, 0, "20", "20001", "ARBELIA"},
      {"postal code 0 kept", 28, 0, 0, "28", "0", "MADRID"},
      {"province unknown", 0, 8001, 0, "00", "08001", ""},
  };
  for (const auto& c : casos) {
    UsarIdioma(c.idioma);
    // Each case's tax number joins the province and the case text, so all five rows can be stored
    // side by side.
    const int32_t csco = Guardar({.dni = "X" + std::to_string(c.codprov) + c.caso,
                                  .codprov = c.codprov,
                                  .codpos = c.codpos,
                                  .codmun = 0,
                                  .nommun = "PUEBLO",
                                  .num430 = 3,
                                  .num480 = 1234567});
    cDecDatos d;
    d.CSCO = 99999;  // loading by another code leaves it alone
    d.CargarDeclarante(csco);

    // The fields not given to Guardar come back as the fixture row's values, which are the same in
    // every case.
    cDecDatos esperado;
    esperado.DNI = QString::fromStdString("X" + std::to_string(c.codprov) + c.caso);
    esperado.NOMBRE = QStringLiteral("ALFA S.A.");
    esperado.VIA = QStringLiteral("CL");
    esperado.DOMICILIO = QStringLiteral("MAYOR");
    esperado.NUMERO = 5;
    esperado.LETRA = QStringLiteral("B");
    esperado.ESCALERA = QStringLiteral("2");
    esperado.PISO = QStringLiteral("3");
    esperado.MANO = QStringLiteral("IZQ");
    // Loading pads the province to two digits and the postal code to five, but a postal code of 0
    // stays "0", and municipality code 0 loads as "0".
    esperado.CODPROV = QString::fromUtf8(c.CODPROV);
    esperado.NOMPROV = QString::fromUtf8(c.NOMPROV);
    esperado.CODPOS = QString::fromUtf8(c.CODPOS);
    esperado.CODMUN = QStringLiteral("0");
    esperado.NOMMUN = QStringLiteral("PUEBLO");
    esperado.TELEFONO = QStringLiteral("943000000");
    esperado.NUM430 = 3;
    esperado.NUM480 = 1234567;
    EsperarCampos(d, esperado, c.caso);
    EXPECT_EQ(d.CSCO, 99999) << c.caso;
    // Loading leaves MODO as it was, empty here.
    EXPECT_EQ(d.MODO(), "") << c.caso;
  }
}

// An unknown code empties the texts, zeroes the numbers and sets CSCO to 0, whatever the mode and
// the earlier values.
TEST_F(DecDatosTest, LoadingAnUnknownCodeGivesEmptyTextsAndZeros) {
  cDecDatos d;
  d.SetMODO(QStringLiteral("A"));
  d.DNI = QStringLiteral("OLD");
  d.NUMERO = 7;
  d.CargarDeclarante(4242);
  EXPECT_EQ(d.DNI, "");
  EXPECT_EQ(d.VIA, "");
  EXPECT_EQ(d.NUMERO, 0);
  EXPECT_EQ(d.TELEFONO, "");
  EXPECT_EQ(d.NOMPROV, "");
  EXPECT_EQ(d.NUM430, 0);
  EXPECT_EQ(d.CSCO, 0);
}

TEST_F(DecDatosTest, StoredDeclarantLoadsBackWithItsPostalCodeWhole) {
  cDecDatos d;
  d.SetMODO(QStringLiteral("A"));
  d.DNI = QStringLiteral("12345678Z");
  d.NOMBRE = QStringLiteral("ALFA");
  d.DOMICILIO = QStringLiteral("CALLE DE LA ESTACION DEL NORTE 12");  // longer than the box's 20
  d.NUMERO = 12;
  d.CODPROV = QStringLiteral("01");
  d.CODPOS = QStringLiteral("01001");
  d.NOMMUN = QStringLiteral("VITORIA");
  d.TELEFONO = QStringLiteral("945000000");
  Variant reg = RegDeclaranteDe(d);
  // A result of 0 from GuardarDeclarante means the declarant was stored.
  ASSERT_EQ(d.GuardarDeclarante(reg), 0);

  const int32_t csco = d.ObtenerCodigoDeclarante(d.DNI);
  ASSERT_GT(csco, 0);
  // Contar reads the first value of the result, here the stored postal code: the number 1001,
  // without its leading zero.
  EXPECT_EQ(Contar("SELECT T01_CODPOS FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {csco}), 1001);

  cDecDatos leido;
  leido.CargarDeclarante(csco);
  // The loaded record differs from the typed one only in the province name found from "01" and the
  // municipality code "0".
  d.NOMPROV = QStringLiteral("ÁLAVA");
  d.CODMUN = QStringLiteral("0");
  EsperarCampos(leido, d, "round trip");

  // Unchanged, it passes the check that the server's own form of the postal
  // code would fail.
  Variant valido = RegValidacionDeclaranteDe(leido);
  EXPECT_EQ(leido.ValidarDatosDeclarante(valido), 0);
  leido.CODPOS = QStringLiteral("1001");
  Variant sinCero = RegValidacionDeclaranteDe(leido);
  // Without the leading zero the postal code has four characters, and the check returns 5.
  EXPECT_EQ(leido.ValidarDatosDeclarante(sinCero), 5);
}

TEST_F(DecDatosTest, SavingReportsTaxNumbersThatAreTaken) {
  const int32_t a = Guardar({.dni = "12345678Z", .nombre = "A"});
  const int32_t b = Guardar({.dni = "87654321X", .nombre = "B"});

  const struct {
    const char* caso;
    int32_t csco;
    const char* dni;
    int16_t resultado;
    const char* nombreDeA;
  } casos[] = {
      {"new with a stored tax number", 0, "87654321X", 1, "A"},
      {"changed to another's tax number", a, "87654321X", 2, "A"},
      {"unchanged tax number", a, "12345678Z", 0, "NUEVO"},
  };
  // A new declarant with a stored number gives 1, changing a's number to b's gives 2, and keeping
  // a's number gives 0 and renames a.
  for (const auto& c : casos) {
    cDecDatos d;
    d.CargarDeclarante(a);
    d.CSCO = c.csco;
    d.DNI = QString::fromLatin1(c.dni);
    d.NOMBRE = QStringLiteral("NUEVO");
    Variant reg = RegDeclaranteDe(d);
    EXPECT_EQ(d.GuardarDeclarante(reg), c.resultado) << c.caso;
    // Every case leaves two rows: a refused save writes nothing, and an accepted one updates a in
    // place.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES"), 2) << c.caso;
    EXPECT_EQ(LeerTexto("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {a}), c.nombreDeA)
        << c.caso;
    EXPECT_EQ(LeerTexto("SELECT T01_NOMBRE FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {b}), "B") << c.caso;
  }
  EXPECT_EQ(gDecDatos().ObtenerCodigoDeclarante(QStringLiteral("87654321X")), b);
  // A tax number that no declarant has gives code 0.
  EXPECT_EQ(gDecDatos().ObtenerCodigoDeclarante(QStringLiteral("00000000T")), 0);
}

TEST_F(DecDatosTest, DeletingTakesTheReturnsAlongAndCodeZeroDeletesNothing) {
  const int32_t a = Guardar({.dni = "12345678Z"});
  const int32_t b = Guardar({.dni = "87654321X"});
  GuardarDeclaracion(a, "430");
  GuardarDeclaracion(a, "480");
  const int32_t deB = GuardarDeclaracion(b, "430");

  // Code 0 deletes nothing.
  gDecDatos().CSCO = 0;
  gDecDatos().BorrarDeclarante();
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES"), 2);

  gDecDatos().CSCO = a;
  gDecDatos().BorrarDeclarante();
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM T01_DECLARANTES WHERE T01_CSCO = ?1", {a}), 0);
  // Deleting a also deletes its two returns with their 430 and 480 rows; b's return and its 430
  // row stay.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM T02_COMUNDECLA"), 1);
  EXPECT_EQ(Contar("SELECT T02_CSDE FROM T02_COMUNDECLA"), deB);
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM T03_430DECLA"), 1);
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM T04_480DECLA"), 0);
}

TEST_F(DecDatosTest, ChecksPassTheServersCodesThrough) {
  cDecDatos d;
  d.SetMODO(QStringLiteral("A"));
  d.DNI = QStringLiteral("12345678Z");
  d.NOMBRE = QStringLiteral("ALFA");
  d.DOMICILIO = QStringLiteral("MAYOR");
  d.CODPOS = QStringLiteral("20001");
  d.CODMUN = QStringLiteral("5");
  Variant valido = RegValidacionDeclaranteDe(d);
  EXPECT_EQ(d.ValidarDatosDeclarante(valido), 0);
  // An eight-digit telephone fails the window check with 11, a code of its own beside the exchange
  // check's 21.
  d.TELEFONO = QStringLiteral("12345678");
  Variant telefono = RegValidacionDeclaranteDe(d);
  EXPECT_EQ(d.ValidarDatosDeclarante(telefono), 11);

  // A line of the exchange file with an unknown street type and a blank name.
  Array linea(RegImportacion::kCampos - 1);
  linea.at(RegImportacion::DNI) = "12345678Z";
  linea.at(RegImportacion::NOMBRE) = "   ";
  linea.at(RegImportacion::DOMICILIO) = "MAYOR";
  linea.at(RegImportacion::CODPROV) = "20";
  linea.at(RegImportacion::CODPOS) = "20001";
  linea.at(RegImportacion::NOMMUN) = "";
  linea.at(RegImportacion::CODMUN) = "005";
  linea.at(RegImportacion::NUMERO) = "00005";
  linea.at(RegImportacion::NUM430) = "0";
  linea.at(RegImportacion::NUM480) = "0";
  // "ZZ" is no known street type and the name is blank, so the check reports 18, then 2; the other
  // fields pass.
  linea.at(RegImportacion::VIA) = "ZZ";
  linea.at(RegImportacion::TELEFONO) = "943000000";
  Variant reg(std::move(linea));
  const Variant errores = d.ValidarDatosImportar(reg);
  ASSERT_TRUE(errores.isArray());
  // Bound 2 holds the two codes and the empty last slot.
  ASSERT_EQ(errores.array().ubound(2), 2);
  EXPECT_EQ(errores.array().at(0, 0).toInteger(), 18);
  EXPECT_EQ(errores.array().at(0, 1).toInteger(), 2);
}

TEST_F(DecDatosTest, AServerFailureReachesTheCaller) {
  const int32_t a = Guardar({});
  // A path to a missing database makes the server fail, and the error must reach the caller as
  // automation::Error for both the load and the save.
  gMdbMod = carpeta() + "/Tablas/missing.mdb";
  cDecDatos d;
  EXPECT_THROW(d.CargarDeclarante(a), automation::Error);
  Variant reg = RegDeclaranteDe(d);
  EXPECT_THROW(d.GuardarDeclarante(reg), automation::Error);
}

}  // namespace
