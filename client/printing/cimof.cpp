/*
 * Keeps the shared print options and registers their reset to a fresh cImOf.
 */
#include "printing/cimof.h"

#include "ground/globales.h"

namespace {
const bool kReinicio = RegistrarReinicio([] { gImOf() = cImOf{}; });
}  // namespace

cImOf& gImOf() {
  static cImOf instancia;
  return instancia;
}
