/*
 * Keeps the offered and chosen export lists behind 1-based positions. Indice turns a position into
 * a list index or throws, and Posicion finds a position by code. Adding, copying and removing
 * refresh the matching count field.
 */
#include "declarants/cexportar.h"

#include <stdexcept>
#include <string>

#include "ground/globales.h"

namespace {

int32_t Contar(const QList<RegContri>& lista) { return static_cast<int32_t>(lista.size()); }

int32_t Posicion(const QList<RegContri>& lista, int32_t csco) {
  for (qsizetype i = 0; i < lista.size(); ++i)
    if (lista[i].CSCO == csco) return static_cast<int32_t>(i + 1);
  return 0;
}

qsizetype Indice(const QList<RegContri>& lista, int32_t i) {
  // Positions run from 1 to the size. In a list of 3, position 3 gives index 2, while positions 0
  // or 4 throw.
  if (i < 1 || i > lista.size())
    throw std::out_of_range("position " + std::to_string(i) + " outside a list of " +
                            std::to_string(lista.size()) + " declarants");
  return i - 1;
}

const bool kReinicio = RegistrarReinicio([] { gExportar() = cExportar{}; });

}  // namespace

void cExportar::COPIARELEMENTOENTRETABLAS(int32_t i) {
  // The offered entry is copied; the offered list stays unchanged.
  tablaContriExp_.append(tablaContri_[Indice(tablaContri_, i)]);
  NUMCONTRIEXP = Contar(tablaContriExp_);
}

void cExportar::TablaContriCLEAR() { tablaContri_.clear(); }

void cExportar::TablaContriExpCLEAR() {
  tablaContriExp_.clear();
  NUMCONTRIEXP = 0;
}

void cExportar::TablaContriAÑADIR(const RegContri& reg) {
  tablaContri_.append(reg);
  NUMCONTRISEL = Contar(tablaContri_);
}

void cExportar::TablaContriExpBORRAR(int32_t i) {
  // Later entries move up one place, so their positions drop by one.
  tablaContriExp_.removeAt(Indice(tablaContriExp_, i));
  NUMCONTRIEXP = Contar(tablaContriExp_);
}

int32_t cExportar::TablaContriCOUNT() const { return Contar(tablaContri_); }

int32_t cExportar::TablaContriExpCOUNT() const { return Contar(tablaContriExp_); }

int32_t cExportar::TablaContriPERTENECE(int32_t csco) const { return Posicion(tablaContri_, csco); }

int32_t cExportar::TablaContriExpPERTENECE(int32_t csco) const { return Posicion(tablaContriExp_, csco); }

const RegContri& cExportar::TablaContriExpELEMENTO(int32_t i) const {
  return tablaContriExp_[Indice(tablaContriExp_, i)];
}

cExportar& gExportar() {
  static cExportar instancia;
  return instancia;
}
