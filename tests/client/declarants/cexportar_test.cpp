// The export state's two lists: positions from 1, copies between the lists,
// removal that closes the gap, and lists longer than 32,767 declarants.
#include "declarants/cexportar.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "client/ground/globales_limpios.h"

namespace {

// Builds a declarant whose tax number is its code padded to 8 digits plus 'Z', e.g. 20 gives
// "00000020Z".
RegContri Declarante(int32_t csco, const QString& nombre = QString()) {
  RegContri r;
  r.CSCO = csco;
  r.DNI = QStringLiteral("%1").arg(csco, 8, 10, QLatin1Char('0')) + u'Z';
  r.NOMBRE = nombre;
  return r;
}

QList<int32_t> Codigos(const cExportar& e) {
  QList<int32_t> codigos;
  // Positions run from 1 to the count inclusive, as the list accessors are 1-based.
  for (int32_t i = 1; i <= e.TablaContriExpCOUNT(); ++i) codigos << e.TablaContriExpELEMENTO(i).CSCO;
  return codigos;
}

TEST(cExportar, ListasYPosiciones) {
  const GlobalesLimpios globales;
  cExportar& e = gExportar();
  // Added in the order 30, 10, 20, so code 10 sits at offered position 2; a code not in the list
  // gives 0.
  for (int32_t csco : {30, 10, 20}) e.TablaContriAÑADIR(Declarante(csco));
  EXPECT_EQ(e.TablaContriCOUNT(), 3);
  EXPECT_EQ(e.NUMCONTRISEL, 3);
  EXPECT_EQ(e.TablaContriPERTENECE(10), 2);
  EXPECT_EQ(e.TablaContriPERTENECE(99), 0);
  EXPECT_EQ(e.TablaContriExpPERTENECE(10), 0);

  // Each copy appends the entry at that offered position, so positions 3, 1, 2 give exported 20,
  // 30, 10.
  e.COPIARELEMENTOENTRETABLAS(3);
  e.COPIARELEMENTOENTRETABLAS(1);
  e.COPIARELEMENTOENTRETABLAS(2);
  EXPECT_EQ(Codigos(e), (QList<int32_t>{20, 30, 10}));
  EXPECT_EQ(e.NUMCONTRIEXP, 3);
  EXPECT_EQ(e.TablaContriExpPERTENECE(30), 2);

  // A chosen entry is a copy: rebuilding the offered list leaves it as it was.
  e.TablaContriCLEAR();
  e.TablaContriAÑADIR(Declarante(20, QStringLiteral("OTRO NOMBRE")));
  // The exported entry still has its original empty name, read back as 40 blanks, not the new
  // name.
  EXPECT_EQ(e.TablaContriExpELEMENTO(1).NOMBRE.texto(), QString(40, u' '));
  EXPECT_EQ(e.TablaContriExpELEMENTO(1).DNI.texto(), QStringLiteral("00000020Z"));

  // Removing position 2 (code 30) moves code 10 up to position 2, so position 3 is now past the
  // end.
  e.TablaContriExpBORRAR(2);
  EXPECT_EQ(Codigos(e), (QList<int32_t>{20, 10}));
  EXPECT_EQ(e.NUMCONTRIEXP, 2);
  EXPECT_THROW(e.TablaContriExpBORRAR(3), std::out_of_range);
  EXPECT_THROW(e.TablaContriExpELEMENTO(0), std::out_of_range);
  // The offered list now holds only one entry, so position 2 is out of range.
  EXPECT_THROW(e.COPIARELEMENTOENTRETABLAS(2), std::out_of_range);

  e.TablaContriExpCLEAR();
  EXPECT_EQ(e.TablaContriExpCOUNT(), 0);
  EXPECT_EQ(e.NUMCONTRIEXP, 0);
}

TEST(cExportar, MasDe32767Declarantes) {
  const GlobalesLimpios globales;
  cExportar& e = gExportar();
  // 40,000 is more than a 16-bit count can hold, so counts and positions must go on past 32,767.
  constexpr int32_t kMuchos = 40'000;
  for (int32_t csco = 1; csco <= kMuchos; ++csco) e.TablaContriAÑADIR(Declarante(csco));
  EXPECT_EQ(e.NUMCONTRISEL, kMuchos);
  EXPECT_EQ(e.TablaContriPERTENECE(kMuchos), kMuchos);
  e.COPIARELEMENTOENTRETABLAS(kMuchos);
  e.COPIARELEMENTOENTRETABLAS(32'768);
  // Code 32,768 was the second one copied, so it is at exported position 2.
  EXPECT_EQ(e.TablaContriExpPERTENECE(32'768), 2);
  EXPECT_EQ(e.TablaContriExpELEMENTO(1).CSCO, kMuchos);
}

TEST(cExportar, ReiniciarGlobalesLoVacia) {
  gExportar().TablaContriAÑADIR(Declarante(1));
  gExportar().COPIARELEMENTOENTRETABLAS(1);
  gExportar().FICHEROAEXPORTAR = QStringLiteral("/tmp/x.txt");
  // No GlobalesLimpios here: the reset alone must empty both lists and the file name.
  ReiniciarGlobales();
  EXPECT_EQ(gExportar().TablaContriCOUNT(), 0);
  EXPECT_EQ(gExportar().TablaContriExpCOUNT(), 0);
  EXPECT_TRUE(gExportar().FICHEROAEXPORTAR.isEmpty());
}

}  // namespace
