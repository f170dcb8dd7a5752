/*
 * Provides the one shared cDecLista and registers its reset to defaults.
 */
#include "declarants/cdeclista.h"

#include "ground/globales.h"

namespace {

const bool kReinicio = RegistrarReinicio([] { gDecLista() = cDecLista{}; });

}  // namespace

cDecLista& gDecLista() {
  static cDecLista instancia;
  return instancia;
}
