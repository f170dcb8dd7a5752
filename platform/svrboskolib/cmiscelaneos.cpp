#include "cmiscelaneos.h"

#include <QUrl>
#include <array>

#include "forms/dialogs.h"
#include "settings.h"
#include "texts.h"

using automation::Args;
using automation::Variant;

namespace {

constexpr std::string_view kLetrasNif = "TRWAGMYFPDXBNJZSQVHLCKE";
constexpr std::string_view kLetrasEntidad = "ABCDEFGHJNPQRSUVW";
constexpr std::string_view kLetrasControlCif = "JABCDEFGHI";
// Entities whose control character must be a letter, or must be a digit;
// the others take either.
constexpr std::string_view kEntidadControlLetra = "PQRSNW";
constexpr std::string_view kEntidadControlDigito = "ABEH";
constexpr size_t kLongitud = 9;

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// Upper case for ASCII letters only: the number is ASCII, and anything else
// must stay unequal to every valid character.
char mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool contiene(std::string_view letras, char c) { return letras.find(c) != std::string_view::npos; }

// The value of s when it is all digits; -1 otherwise.
long valorDigitos(std::string_view s) {
  long v = 0;
  for (char c : s) {
    if (!esDigito(c)) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A personal or foreigner's number: `numero` (the digits, with any leading
// letter already replaced) and the control letter over number mod 23.
bool controlNif(long numero, char control) { return numero >= 0 && kLetrasNif[numero % 23] == control; }

// An entity number: entity letter, seven digits, control digit or letter.
bool validaCif(const std::array<char, kLongitud>& n) {
  if (!contiene(kLetrasEntidad, n[0])) return false;
  int suma = 0;
  for (size_t i = 1; i <= 7; ++i) {
    if (!esDigito(n[i])) return false;
    int d = n[i] - '0';
    if (i % 2 == 0) {
      suma += d;
    } else {
      int doble = 2 * d;
      suma += doble / 10 + doble % 10;
    }
  }
  int digito = (10 - suma % 10) % 10;
  char control = n[8];
  bool porLetra = control == kLetrasControlCif[digito];
  bool porDigito = control == static_cast<char>('0' + digito);
  if (contiene(kEntidadControlLetra, n[0])) return porLetra;
  if (contiene(kEntidadControlDigito, n[0])) return porDigito;
  return porLetra || porDigito;
}

// Hands the page's address to the desktop, or tells the user why not.
void AbrirPagina(bosko::Page pagina, bosko::Text titulo, int16_t idioma) {
  const QString direccion = bosko::AssistanceAddress(pagina, idioma);
  const QUrl url(direccion, QUrl::StrictMode);
  const bool web = bosko::IsWebAddress(url);
  if (web && forms::OpenUrl(url)) return;
  const bosko::Text aviso = web ? bosko::Text::AddressNotOpened : bosko::Text::AddressNotAllowed;
  forms::MsgBox(bosko::TextOf(aviso, idioma).arg(direccion), forms::vbExclamation,
                bosko::TextOf(titulo, idioma));
}

}  // namespace

cMiscelaneos::cMiscelaneos() : Object("SvrBoskoLib.cMiscelaneos") {
  property("Idioma", nullptr, [this](const Variant& v) { idioma_ = v.toInteger(); });
  property("Parent", nullptr, [this](const Variant& v) { parent_ = v.toLong(); });
  property(
      "HaciendaFiscalidad", [this] { return Variant(HaciendaFiscalidad()); }, nullptr);
  method("ValidaNifCif", [](Args a) { return Variant(ValidaNifCif(a[0].toString())); });
  method("AccesoAyuOnline", [this](Args) {
    AccesoAyuOnline();
    return Variant();
  });
  method("MostrarOnlineInfo", [this](Args) {
    MostrarOnlineInfo();
    return Variant();
  });
}

std::string cMiscelaneos::HaciendaFiscalidad() const {
  return bosko::TextOf(bosko::Text::Hacienda, idioma_).toStdString();
}

void cMiscelaneos::AccesoAyuOnline() const {
  AbrirPagina(bosko::Page::Assistance, bosko::Text::AssistanceTitle, idioma_);
}

void cMiscelaneos::MostrarOnlineInfo() const {
  AbrirPagina(bosko::Page::Service, bosko::Text::ServiceTitle, idioma_);
}

bool cMiscelaneos::ValidaNifCif(std::string_view nif) {
  if (nif.size() != kLongitud) return false;
  std::array<char, kLongitud> n{};
  for (size_t i = 0; i < kLongitud; ++i) n[i] = mayuscula(nif[i]);
  std::string_view texto(n.data(), n.size());

  if (esDigito(n[0])) return controlNif(valorDigitos(texto.substr(0, 8)), n[8]);
  switch (n[0]) {
    case 'X':
    case 'Y':
    case 'Z': {
      long resto = valorDigitos(texto.substr(1, 7));
      if (resto < 0) return false;
      return controlNif((n[0] - 'X') * 10'000'000L + resto, n[8]);
    }
    case 'K':
    case 'L':
    case 'M':
      return controlNif(valorDigitos(texto.substr(1, 7)), n[8]);
    default:
      return validaCif(n);
  }
}
