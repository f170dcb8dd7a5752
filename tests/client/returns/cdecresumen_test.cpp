// The returns hand-over record: the next-return rule on the write of MODO
// and the common check of a new return, through the real data server.
#include "returns/cdecresumen.h"

#include <gtest/gtest.h>

#include <vector>

#include "automation/object.h"
#include "client/shell/arranque_util.h"
#include "common/registros.h"

namespace {

// A stored return's common row as Guardar inserts it, with the period counted inside its
// periodicity; the typology is not given here because Guardar derives it from the model.
struct Declaracion {
  int16_t ejercicio;
  uint8_t periodicidad;
  uint8_t periodo;
  const char* modelo;
};

// The accepted range from EJERMIN/PERMIN to EJERMAX/PERMAX; as the cases show, a top period of 13
// admits the annual 480 of the last year and 12 does not.
struct Ventana {
  int16_t ejermin, permin, ejermax, permax;
};

// The five identity fields a case expects to find in gDecResumen after a mode change.
struct Identidad {
  int16_t ejercicio;
  uint8_t periodicidad;
  uint8_t periodo;
  const char* modelo;
  uint8_t tipologia;
};

class DecResumenTest : public ArranqueTest {
 protected:
  DecResumenTest() { csco_ = Declarante(QStringLiteral("12345678Z"), QStringLiteral("ALFA")); }

  // Inserts each return for the test's declarant with typology 1 for model "430" and 2 for any
  // other model, so "480" rows get 2.
  void Guardar(const std::vector<Declaracion>& declaraciones) const {
    for (const Declaracion& d : declaraciones) {
      Sql("INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, "
          "T02_TIPOLOGIA) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
          {csco_, d.ejercicio, d.periodicidad, d.periodo, std::string(d.modelo),
           static_cast<uint8_t>(std::string(d.modelo) == "430" ? 1 : 2)});
    }
  }

  // Writes the window straight into gEntrada, where the proposal reads it; it holds until the next
  // call.
  static void PonerVentana(const Ventana& v) {
    gEntrada().EJERMIN = v.ejermin;
    gEntrada().PERMIN = v.permin;
    gEntrada().EJERMAX = v.ejermax;
    gEntrada().PERMAX = v.permax;
  }

  int32_t csco_ = 0;
};

void EsperarIdentidad(const Identidad& esperada, const char* caso) {
  const cDecResumen& r = gDecResumen();
  EXPECT_EQ(r.EJERCICIO, esperada.ejercicio) << caso;
  EXPECT_EQ(r.PERIODICIDAD, esperada.periodicidad) << caso;
  EXPECT_EQ(r.PERIODO, esperada.periodo) << caso;
  EXPECT_EQ(r.MODELO.toStdString(), esperada.modelo) << caso;
  EXPECT_EQ(r.TIPOLOGIA, esperada.tipologia) << caso;
}

// The identity left when nothing can be proposed: every number zero and an empty model.
constexpr Identidad kVacia{0, 0, 0, "", 0};
constexpr Ventana kAmplia{2002, 1, 2027, 13};

// The proposal follows the latest stored return and never fills a gap, so after months 3 and 5 it
// gives month 6. December leads to the annual 480 of the same year (periodicity 2, period 12), and
// the 480 leads to January of the next year. Past EJERMAX/PERMAX nothing is proposed: with PERMAX
// 6 in 2004, May gives June, but June gives the empty identity.
TEST_F(DecResumenTest, NewModeProposesTheReturnAfterTheLatestInsideTheWindow) {
  const struct {
    const char* caso;
    std::vector<Declaracion> guardadas;
    Ventana ventana;
    Identidad propuesta;
  } casos[] = {
      {"430 of May", {{2003, 1, 5, "430"}}, kAmplia, {2003, 1, 6, "430", 1}},
      {"430 of December", {{2003, 1, 12, "430"}}, kAmplia, {2003, 2, 12, "480", 2}},
      {"480", {{2003, 2, 12, "480"}}, kAmplia, {2004, 1, 1, "430", 1}},
      {"480 beside earlier months",
       {{2003, 1, 1, "430"}, {2003, 1, 6, "430"}, {2003, 2, 12, "480"}, {2003, 1, 2, "430"}},
       kAmplia,
       {2004, 1, 1, "430", 1}},
      {"a gap is not proposed", {{2003, 1, 3, "430"}, {2003, 1, 5, "430"}}, kAmplia, {2003, 1, 6, "430", 1}},
      {"no stored return", {}, kAmplia, kVacia},
      {"480 of the last year inside", {{2004, 1, 12, "430"}}, {2002, 1, 2004, 13}, {2004, 2, 12, "480", 2}},
      {"the year after the last", {{2004, 2, 12, "480"}}, {2002, 1, 2004, 13}, kVacia},
      {"last accepted month", {{2004, 1, 5, "430"}}, {2002, 3, 2004, 6}, {2004, 1, 6, "430", 1}},
      {"past the last accepted month", {{2004, 1, 6, "430"}}, {2002, 3, 2004, 6}, kVacia},
      {"480 of the last year without 13", {{2004, 1, 12, "430"}}, {2002, 3, 2004, 12}, kVacia},
      {"480 of the first year", {{2002, 1, 12, "430"}}, {2002, 3, 2004, 6}, {2002, 2, 12, "480", 2}},
  };
  for (const auto& c : casos) {
    // Each case starts from an empty table, so rows from earlier cases cannot become the latest.
    Sql("DELETE FROM T02_COMUNDECLA");
    Guardar(c.guardadas);
    PonerVentana(c.ventana);
    gDecResumen().CSCO = csco_;
    gDecResumen().EJERCICIO = 1999;  // a leftover of an earlier choice
    gDecResumen().MODELO = QStringLiteral("480");
    // The leftover year and model must be overwritten, with zeros and an empty model too when
    // nothing is proposed.
    gDecResumen().SetMODO(ModoResumen::Nueva);
    EXPECT_EQ(gDecResumen().MODO(), ModoResumen::Nueva) << c.caso;
    EsperarIdentidad(c.propuesta, c.caso);
  }
}

TEST_F(DecResumenTest, ListModeClearsOnlyTheReturnIdentity) {
  Guardar({{2003, 1, 5, "430"}});
  PonerVentana(kAmplia);
  cDecResumen& r = gDecResumen();
  r.CSCO = csco_;
  r.SetMODO(QStringLiteral("x"));  // anything but "L" is new-return mode
  EsperarIdentidad({2003, 1, 6, "430", 1}, "proposal");
  // These fields are set after the proposal so the list mode can be shown to leave them untouched.
  r.CSDE = 7;
  r.NUMDECLASEL = 3;
  r.ENTRADA = EntradaResumen::Vuelta;
  r.SetMODO(QStringLiteral("l"));  // compared exactly: lower case proposes again
  EsperarIdentidad({2003, 1, 6, "430", 1}, "lower-case l");
  // Only the exact "L" selects list mode, which zeroes the five identity fields and keeps the key,
  // the selection count, the entry and the declarant.
  r.SetMODO(ModoResumen::Lista);
  EsperarIdentidad(kVacia, "L");
  EXPECT_EQ(r.CSDE, 7);
  EXPECT_EQ(r.NUMDECLASEL, 3);
  EXPECT_EQ(r.ENTRADA, EntradaResumen::Vuelta);
  EXPECT_EQ(r.CSCO, csco_);
}

TEST_F(DecResumenTest, AFailingServerLeavesTheIdentityAsItWas) {
  Guardar({{2003, 1, 5, "430"}});
  PonerVentana(kAmplia);
  cDecResumen& r = gDecResumen();
  r.CSCO = csco_;
  r.SetMODO(ModoResumen::Nueva);
  // With the data server on a missing database the second proposal throws, and the identity must
  // still be the one the first proposal gave.
  gMdbMod = carpeta() + QStringLiteral("/Tablas/NoExiste.mdb");
  EXPECT_THROW(r.SetMODO(ModoResumen::Nueva), automation::Error);
  EsperarIdentidad({2003, 1, 6, "430", 1}, "after the failure");
}

// The check gives 0 for an acceptable return and a code for each fault: 1 when nothing is chosen,
// 3 for a year alone, 2 without a period, 4 before the window and 5 for a month already stored for
// the declarant.
TEST_F(DecResumenTest, CommonCheckOfANewReturn) {
  Guardar({{2003, 1, 12, "430"}, {2003, 1, 5, "430"}});
  PonerVentana(kAmplia);
  const struct {
    const char* caso;
    int16_t ejercicio;
    uint8_t periodicidad;
    uint8_t periodo;
    const char* modelo;
    int16_t codigo;
  } casos[] = {
      {"nothing chosen", 0, 0, 0, "", 1},
      {"a year alone", 2003, 0, 0, "", 3},
      {"no period", 2003, 1, 0, "430", 2},
      {"before the window", 2001, 1, 12, "430", 4},
      {"the annual beside December", 2003, 2, 12, "480", 0},
      {"a stored month", 2003, 1, 5, "430", 5},
      {"a free month", 2003, 1, 6, "430", 0},
  };
  for (const auto& c : casos) {
    automation::Variant reg =
        RegDatosComunesCompleto(c.ejercicio, c.periodicidad, c.periodo, QString::fromLatin1(c.modelo), csco_);
    EXPECT_EQ(gDecResumen().ValidarDatosComunes(reg), c.codigo) << c.caso;
  }
}

TEST_F(DecResumenTest, LatestReturnAndItsAbsence) {
  gDecResumen().CSCO = csco_;
  automation::Variant buffer;
  // With no row for the declarant the latest return is not found.
  EXPECT_FALSE(gDecResumen().ObtenerUltimaDeclaracion(buffer));
  // Of months 12 and 7 and the annual 480 of 2003, the 480 is the latest whatever the order of
  // insertion.
  Guardar({{2003, 1, 12, "430"}, {2003, 2, 12, "480"}, {2003, 1, 7, "430"}});
  EXPECT_TRUE(gDecResumen().ObtenerUltimaDeclaracion(buffer));
  EXPECT_EQ(buffer.array().at(RegUltimaDeclaracion::MODELO).toString(), "480");
}

TEST_F(DecResumenTest, ResetPutsTheRecordBack) {
  gDecResumen().CSCO = 5;
  gDecResumen().DNI = QStringLiteral("X");
  // ReiniciarGlobales puts the record back to its empty state: zero key, empty text and an empty
  // mode.
  ReiniciarGlobales();
  EXPECT_EQ(gDecResumen().CSCO, 0);
  EXPECT_TRUE(gDecResumen().DNI.isEmpty());
  EXPECT_TRUE(gDecResumen().MODO().isEmpty());
}

}  // namespace
