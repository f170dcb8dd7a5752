// The state of the export window: the highlighted declarant of each grid,
// the sort order, the two counts, the target file, and the two lists of
// export records, the offered declarants (TablaContri) and the chosen ones
// (TablaContriExp). Positions in the lists run from 1 to the count; 0 stands
// for a code that is not in the list.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "declarants/ficherocontri.h"
#include "declarants/ordenlista.h"

class cExportar {
 public:
  int32_t CSCO = 0;          // highlighted offered declarant; 0 none (the first row)
  uint8_t ORDEN = 0;         // OrdenLista of the offered list
  int32_t NUMCONTRISEL = 0;  // number of offered declarants
  int32_t CSCOEXP = 0;       // highlighted chosen declarant; 0 none (the first row)
  int32_t NUMCONTRIEXP = 0;  // number of chosen declarants
  QString FICHEROAEXPORTAR;  // full path of the target file

  // Appends a copy of offered entry `i` to the chosen list.
  void COPIARELEMENTOENTRETABLAS(int32_t i);
  void TablaContriCLEAR();
  void TablaContriExpCLEAR();
  // Appends an offered declarant.
  void TablaContriAÑADIR(const RegContri& reg);
  // Removes chosen entry `i`; the entries after it move up one place.
  void TablaContriExpBORRAR(int32_t i);
  int32_t TablaContriCOUNT() const;
  int32_t TablaContriExpCOUNT() const;
  // The first position whose code is `csco`; 0 when none.
  int32_t TablaContriPERTENECE(int32_t csco) const;
  int32_t TablaContriExpPERTENECE(int32_t csco) const;
  // Chosen entry `i`, texts at their full widths.
  const RegContri& TablaContriExpELEMENTO(int32_t i) const;

  // Every chosen entry in order: the lines of the file.
  const QList<RegContri>& Elegidos() const { return tablaContriExp_; }

 private:
  QList<RegContri> tablaContri_;
  QList<RegContri> tablaContriExp_;
};

// The shared instance (see ground/globales.h for how shared objects are reached).
cExportar& gExportar();
