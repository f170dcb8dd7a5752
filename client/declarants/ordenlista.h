// The sort orders of a list of declarants (the declarant list's and the
// export's offered list).
#pragma once

#include <cstdint>

namespace OrdenLista {
inline constexpr uint8_t PorDni = 1;
inline constexpr uint8_t PorNombre = 2;
}  // namespace OrdenLista
