#include "declarants/cdeclista.h"

#include "ground/general.h"

namespace {

const bool kReinicio = RegistrarReinicio([] { gDecLista() = cDecLista{}; });

}  // namespace

cDecLista& gDecLista() {
  static cDecLista instancia;
  return instancia;
}
