#include "common/comaapunto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "automation/object.h"

using automation::Variant;
using automation::VarType;

namespace {

// The text of a number as the running C locale writes it: %g follows the
// LC_NUMERIC decimal separator and never groups thousands. Singles keep 7
// significant digits and doubles 15, as the platform's text conversion does.
std::string TextoSegunLocale(double valor, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", precision, valor);
  std::string texto(buf);
  for (char& c : texto)
    if (c == 'e') c = 'E';
  return texto;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Variant ComaAPunto(const Variant& valor) {
  std::string texto;
  switch (valor.type()) {
    case VarType::Single:
      texto = TextoSegunLocale(valor.toSingle(), 7);
      break;
    case VarType::Double:
      texto = TextoSegunLocale(valor.toDouble(), 15);
      break;
    case VarType::String:
      texto = valor.toString();
      break;
    case VarType::Array:
    case VarType::Object:
      valor.toString();  // has no text form: raises the runtime's type mismatch
      return valor;
    default:
      // Empty, Null, Boolean and the integer types have no comma in their text.
      return valor;
  }
  size_t coma = texto.find(',');
  if (coma == std::string::npos) return valor;
  texto[coma] = '.';
  return Variant(std::move(texto));
}

double ValorNumerico(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (char c : texto)
    if (!EsBlanco(c)) s += c;

  // The longest leading number, normalised for from_chars: sign, digits,
  // point, digits, then an exponent only when digits follow its letter. On
  // the way, the power of ten of its first significant digit ("250" 2, ".03"
  // -2), which tells a number too large for a double from one too small.
  std::string num;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') num += '-';
    ++i;
  }
  bool hayDigitos = false;
  bool haySignificativo = false;
  int64_t orden = 0;
  while (i < s.size() && EsDigito(s[i])) {
    if (haySignificativo)
      ++orden;
    else
      haySignificativo = s[i] != '0';
    num += s[i++];
    hayDigitos = true;
  }
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && EsDigito(s[i])) {
      if (!haySignificativo) {
        --orden;
        haySignificativo = s[i] != '0';
      }
      num += s[i++];
      hayDigitos = true;
    }
  }
  if (!hayDigitos) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string exp = "e";
    bool negativo = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      negativo = s[j] == '-';
      if (negativo) exp += '-';
      ++j;
    }
    if (j < s.size() && EsDigito(s[j])) {
      // Far beyond any double's range, an exponent saturates.
      constexpr int64_t kTope = 1'000'000'000;
      int64_t exponente = 0;
      while (j < s.size() && EsDigito(s[j])) {
        exponente = std::min(kTope, exponente * 10 + (s[j] - '0'));
        exp += s[j++];
      }
      num += exp;
      orden += negativo ? -exponente : exponente;
    }
  }
  double valor = 0;
  auto r = std::from_chars(num.data(), num.data() + num.size(), valor);
  if (r.ec == std::errc::result_out_of_range) {
    // Out of range either way: below the smallest double it reads as 0,
    // beyond the largest it overflows.
    if (orden < 0) return 0;
    throw automation::Error(automation::err::Overflow, "ValorNumerico", "Overflow");
  }
  return valor == 0 ? 0 : valor;  // no negative zero
}
