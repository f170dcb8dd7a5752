#include "printing/cimof.h"

#include "ground/general.h"

namespace {
const bool kReinicio = RegistrarReinicio([] { gImOf() = cImOf{}; });
}  // namespace

cImOf& gImOf() {
  static cImOf instancia;
  return instancia;
}
