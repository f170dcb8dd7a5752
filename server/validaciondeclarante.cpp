/*
 * Checks a declarant's tax number, address and telephone. ValidarDatosImportar copies the record's
 * fields into texts and runs the numeric checks, the reference lookups in the database at rutaLec,
 * the tax-number check through the outside library, then the postal-code, municipality and
 * telephone rules, appending every failed code in that order. The character helpers walk UTF-8, so
 * lengths and prefixes of accented text count characters, not bytes.
 */
#include "validaciondeclarante.h"

#include <cmath>
#include <cstdio>

#include "cdatosgeneral.h"
#include "common/registros.h"
#include "general.h"

using automation::Array;
using automation::Variant;

namespace validaciondeclarante {

namespace {

// The fields that must be numbers, with the code of each, in check order.
constexpr struct {
  RegImportacion::Campo campo;
  int16_t codigo;
} kCamposNumericos[] = {
    {RegImportacion::NUMERO, 11}, {RegImportacion::CODPROV, 12}, {RegImportacion::CODPOS, 13},
    {RegImportacion::CODMUN, 14}, {RegImportacion::NUM430, 15},  {RegImportacion::NUM480, 16},
};

constexpr int32_t kProvinciaPropia = 20;

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }
// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool EsContinuacion(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Empty after the blanks at both ends are removed.
bool EnBlanco(std::string_view texto) { return Recortar(texto).empty(); }

// The telephone as a whole number: a numeric text rounded and written in
// digits (nothing for 0, no leading zeros); any other text as it is.
std::string FormaEntera(const std::string& texto) {
  if (!EsNumerico(texto)) return texto;
  double valor = std::nearbyint(ValorNumerico(texto));
  if (valor == 0) return {};
  // A whole number within 64 bits is written as such, the very digits of
  // "%.0f" without the cost of a formatted print.
  constexpr double kLimite = 9.2e18;
  if (std::fabs(valor) < kLimite) return std::to_string(static_cast<int64_t>(valor));
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", valor);
  return buf;
}

// Releases the outside object when the check ends, whatever its outcome.
class MiscelaneosDeLaComprobacion {
 public:
  // Fills the thread's slot for the length of the check; the destructor empties it again even when
  // the call throws.
  MiscelaneosDeLaComprobacion() { gMiscelaneos() = automation::CreateObject("SvrBoskoLib.cMiscelaneos"); }
  ~MiscelaneosDeLaComprobacion() { gMiscelaneos().reset(); }
  MiscelaneosDeLaComprobacion(const MiscelaneosDeLaComprobacion&) = delete;
  MiscelaneosDeLaComprobacion& operator=(const MiscelaneosDeLaComprobacion&) = delete;
};

}  // namespace

bool NifCifAceptado(const std::string& dni) {
  MiscelaneosDeLaComprobacion miscelaneos;
  Variant numero(dni);
  bool valido = gMiscelaneos()->call("ValidaNifCif", numero).toBool();
  return valido && dni != "000000" && dni != "0000000";
}

bool EsNumerico(std::string_view texto) {
  while (!texto.empty() && EsBlanco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && EsBlanco(texto.back())) texto.remove_suffix(1);
  size_t i = 0;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
  size_t digitos = 0;
  for (; i < texto.size() && EsDigito(texto[i]); ++i) ++digitos;
  // "-12.5" and "5." pass. "." has no digit and "1e5" stops at 'e', so both fail.
  if (i < texto.size() && texto[i] == '.')
    for (++i; i < texto.size() && EsDigito(texto[i]); ++i) ++digitos;
  return digitos > 0 && i == texto.size();
}

size_t Longitud(std::string_view texto) {
  size_t n = 0;
  for (char c : texto)
    if (!EsContinuacion(c)) ++n;
  return n;
}

std::string_view Izquierda(std::string_view texto, size_t n) {
  size_t i = 0;
  for (size_t vistos = 0; i < texto.size(); ++i) {
    // The loop breaks at the start of character n + 1, so i is the byte length of the first n
    // characters: "ÑA" with n = 1 breaks at byte 2 and gives "Ñ".
    if (!EsContinuacion(texto[i]) && vistos++ == n) break;
  }
  return texto.substr(0, i);
}

std::string_view Derecha(std::string_view texto, size_t n) {
  size_t total = Longitud(texto);
  if (n >= total) return texto;
  size_t saltar = total - n;
  // Skips the bytes of the first total - n characters.
  return texto.substr(Izquierda(texto, saltar).size());
}

Array ValidarDatosImportar(const Array& registro, const std::string& rutaLec, int16_t idioma) {
  using namespace RegImportacion;
  std::string campo[kCampos];
  for (int32_t i = 0; i < kCampos; ++i) campo[i] = registro(i).toString();

  // Each failure raises the bound to n + 1 and writes slot n, so the last slot stays empty; with
  // no failure the result is the single empty slot (0, 0).
  Array errores(0, 0);
  int32_t n = 0;
  auto falla = [&](int16_t codigo) {
    errores.redimPreserve(n + 1);
    errores(0, n) = Variant(codigo);
    ++n;
  };

  for (const auto& c : kCamposNumericos)
    if (!EsNumerico(campo[c.campo])) falla(c.codigo);

  // An empty description means the street type is not in the reference database.
  if (nombresdereferencia::DescriVia(rutaLec, campo[VIA]).empty()) falla(18);

  if (!NifCifAceptado(campo[DNI])) falla(1);
  if (EnBlanco(campo[NOMBRE])) falla(2);
  if (EnBlanco(campo[DOMICILIO])) falla(3);
  if (nombresdereferencia::NombreProvincia(rutaLec, campo[CODPROV], idioma).empty()) falla(19);
  if (campo[CODPROV] == "00") falla(9);

  const std::string& codPos = campo[CODPOS];
  // A postal code whose value is 0 fails only with 7. Otherwise its first two characters must
  // equal the province text ("20001" with "20"), it must have five characters, and it must not end
  // in "000".
  if (ValorNumerico(codPos) != 0) {
    if (Izquierda(codPos, 2) != campo[CODPROV]) falla(4);
    if (Longitud(codPos) != 5) falla(5);
    if (Derecha(codPos, 3) == "000") falla(6);
  } else {
    falla(7);
  }

  // These rules run only for a numeric province, and the municipality code is compared as the
  // exact text "000".
  if (EsNumerico(campo[CODPROV])) {
    if (ValorNumerico(campo[CODPROV]) == kProvinciaPropia) {
      if (campo[CODMUN] == "000") falla(10);
      if (nombresdereferencia::NombreMunicipio(rutaLec, campo[CODMUN]).empty()) falla(20);
    } else {
      if (EnBlanco(campo[NOMMUN])) falla(8);
      if (campo[CODMUN] != "000") falla(17);
    }
  }

  const std::string& telefono = campo[TELEFONO];
  if (!EnBlanco(telefono)) {
    // The length is taken on the whole-number form, so "943123456.0" counts nine digits while
    // "12345678" fails with 21.
    if (Longitud(FormaEntera(telefono)) != 9) falla(21);
    if (ValorNumerico(telefono) == 0) falla(22);
  }
  return errores;
}

}  // namespace validaciondeclarante
