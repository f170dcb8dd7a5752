// A user database of realistic size for the benchmarks: declarants with tax
// numbers the treasury's check accepts, addresses in the home province (and a
// share elsewhere), and their returns of both models with the model rows and
// the counts of stored returns that go with them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// A temporary folder on the disk under test, removed with what it holds at
// the end of its scope.
class Carpeta {
 public:
  Carpeta();
  ~Carpeta();
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

// Tax numbers the outside library accepts.
std::string Nif(uint32_t numero);                // 8 digits and the control letter
std::string Cif(char entidad, uint32_t numero);  // entity letter A or B, 7 digits, control digit

// One declarant as the client holds it, every text as typed (not padded).
struct Declarante {
  int32_t csco = 0;
  std::string dni, nombre, via, domicilio;
  int32_t numero = 0;
  std::string letra, escalera, piso, mano;
  int32_t codprov = 0, codpos = 0, codmun = 0;
  std::string nommun;
  int64_t telefono = 0;  // 0: none
  int32_t num430 = 0, num480 = 0;
};

// The codes of the shipped reference database that the values are drawn from.
struct Referencia {
  std::vector<std::string> vias;    // street-type codes
  std::vector<int32_t> provincias;  // province codes
  std::vector<int32_t> municipios;  // municipality codes of the home province
  static Referencia Leer(const std::string& rutaLec);
};

// Makes the declarant with number `indice` (from 1) from the reference codes:
// the same index gives the same declarant. Counts are 0; the key is indice.
Declarante GenerarDeclarante(int32_t indice, const Referencia& ref);

struct Poblacion {
  std::vector<Declarante> declarantes;  // as stored, counts included
  int64_t declaraciones = 0;
  int32_t cscoMasDeclaraciones = 0;  // the declarant with the most returns
  int32_t cscoMediano = 0;           // a declarant with the median number of returns (> 0)
  int32_t declaracionesDe(int32_t csco) const {
    const Declarante& d = declarantes[static_cast<size_t>(csco - 1)];
    return d.num430 + d.num480;
  }
};

// Fills the user database at rutaMod (a fresh copy of the shipped template)
// in one transaction: `declarantes` declarants with keys 1..n and
// `declaraciones` returns spread over them, each year's monthly model 430
// returns followed by its annual model 480, with their model rows; the
// declarants' counts match the rows stored.
Poblacion LlenarBaseUsuario(const std::string& rutaMod, const Referencia& ref, int32_t declarantes,
                            int64_t declaraciones);

// The 16 fields of an exchange-file line for a declarant, each exactly its
// width, as the import cuts them: the RegImportacion and RegDeclarante texts.
struct LineaImportacion {
  std::string dni, nombre, siglas, domicilio, numero, letra, escalera, piso, mano, codprov, codpos, codmun,
      nommun, telefono, num430, num480;
};
LineaImportacion Linea(const Declarante& d);

}  // namespace bench
