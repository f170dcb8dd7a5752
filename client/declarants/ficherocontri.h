// The exchange file of declarants: fixed-width lines of 153 characters, one
// declarant a line, no header, in Windows-1252 with CR LF after every line.
// The export record RegContri from which a line is made, the two field
// formatters, the line of a record and the writing of a file; the import
// cuts its lines with the same table of fields.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

#include "automation/variant.h"
#include "forms/savefile.h"

// The fields of a line, in the order they are written.
enum class CampoContri : int {
  DNI,
  NOMBRE,
  SIGLAS,
  DOMICILIO,
  NUMERO,
  LETRA,
  ESCALERA,
  PISO,
  MANO,
  CODPROV,
  CODPOS,
  CODMUN,
  NOMMUN,
  TELEFONO,
  NUM430,
  NUM480,
};

// How a field is written.
enum class FormaCampo {
  Texto,     // left-aligned, filled with blanks
  Numero,    // decimal digits with leading zeros
  Telefono,  // decimal digits, left-aligned, filled with blanks; blanks for 0
};

struct DefinicionCampo {
  CampoContri campo;
  int inicio;  // first column, from 1
  int ancho;
  FormaCampo forma;
  const char* leyenda;  // its name in the import report's format legend
};

inline constexpr int kCamposContri = 16;
inline constexpr int kLongitudLinea = 153;

// Every field of a line, in order.
inline constexpr std::array<DefinicionCampo, kCamposContri> kFicheroContri{{
    {CampoContri::DNI, 1, 9, FormaCampo::Texto, "DNI"},
    {CampoContri::NOMBRE, 10, 40, FormaCampo::Texto, "NOMBRE"},
    {CampoContri::SIGLAS, 50, 2, FormaCampo::Texto, "SIGLAS"},
    {CampoContri::DOMICILIO, 52, 30, FormaCampo::Texto, "DOMICILIO"},
    {CampoContri::NUMERO, 82, 5, FormaCampo::Numero, "NUMERO"},
    {CampoContri::LETRA, 87, 2, FormaCampo::Texto, "LETRA"},
    {CampoContri::ESCALERA, 89, 2, FormaCampo::Texto, "ESCALERA"},
    {CampoContri::PISO, 91, 2, FormaCampo::Texto, "PISO"},
    {CampoContri::MANO, 93, 3, FormaCampo::Texto, "MANO"},
    {CampoContri::CODPROV, 96, 2, FormaCampo::Numero, "CODIGO PROVINCIA"},
    {CampoContri::CODPOS, 98, 5, FormaCampo::Numero, "CODIGO POSTAL"},
    {CampoContri::CODMUN, 103, 3, FormaCampo::Numero, "CODIGO MUNICIPIO"},
    {CampoContri::NOMMUN, 106, 25, FormaCampo::Texto, "NOMBRE MUNICIOPIO"},
    {CampoContri::TELEFONO, 131, 9, FormaCampo::Telefono, "TELEFONO"},
    {CampoContri::NUM430, 140, 7, FormaCampo::Numero, "NUMERO DECLARACIONES 430"},
    {CampoContri::NUM480, 147, 7, FormaCampo::Numero, "NUMERO DECLARACIONES 480"},
}};

constexpr const DefinicionCampo& Definicion(CampoContri campo) {
  return kFicheroContri[static_cast<std::size_t>(campo)];
}
constexpr int Ancho(CampoContri campo) { return Definicion(campo).ancho; }

// The fields follow each other without a gap and fill the line.
static_assert([] {
  int columna = 1;
  for (std::size_t i = 0; i < kFicheroContri.size(); ++i) {
    if (static_cast<std::size_t>(kFicheroContri[i].campo) != i || kFicheroContri[i].inicio != columna)
      return false;
    columna += kFicheroContri[i].ancho;
  }
  return columna == kLongitudLinea + 1;
}());

// A text of exactly N characters: storing a text keeps its first N
// characters and fills the rest with blanks. Characters are counted as the
// file counts them, one per code point of the composed (NFC) form.
template <int N>
class TextoFijo {
 public:
  TextoFijo() : texto_(N, u' ') {}
  TextoFijo(const QString& texto);  // NOLINT: stored as any text is
  const QString& texto() const { return texto_; }
  operator const QString&() const { return texto_; }
  bool operator==(const TextoFijo&) const = default;

 private:
  QString texto_;
};

// The text cut to or filled up to `ancho` characters (code points of its
// composed form), as a field of the record holds it.
QString AjustarAncho(const QString& texto, int ancho);

template <int N>
TextoFijo<N>::TextoFijo(const QString& texto) : texto_(AjustarAncho(texto, N)) {}

// One declarant of the export lists, a plain value copied whole between them.
struct RegContri {
  int32_t CSCO = 0;  // not written to the file
  TextoFijo<Ancho(CampoContri::DNI)> DNI;
  TextoFijo<Ancho(CampoContri::NOMBRE)> NOMBRE;
  TextoFijo<Ancho(CampoContri::SIGLAS)> SIGLAS;
  TextoFijo<Ancho(CampoContri::DOMICILIO)> DOMICILIO;
  int32_t NUMERO = 0;
  TextoFijo<Ancho(CampoContri::LETRA)> LETRA;
  TextoFijo<Ancho(CampoContri::ESCALERA)> ESCALERA;
  TextoFijo<Ancho(CampoContri::PISO)> PISO;
  TextoFijo<Ancho(CampoContri::MANO)> MANO;
  int16_t CODPROV = 0;
  int32_t CODPOS = 0;
  int16_t CODMUN = 0;
  TextoFijo<Ancho(CampoContri::NOMMUN)> NOMMUN;
  int32_t TELEFONO = 0;
  int32_t NUM430 = 0;
  int32_t NUM480 = 0;

  bool operator==(const RegContri&) const = default;
};

// The record of row `fila` of ListaExportacion (indexed column, row): texts
// cut or filled to their widths, numbers rounded half to even, the street
// number 0 when the column holds no number. A number too large for its type
// raises the runtime's Overflow error.
RegContri RegContriDeLista(const automation::Array& lista, int32_t fila);

// The text followed by (ancho - its length) copies of `relleno`; a text of
// `ancho` characters or more comes back unchanged.
QString CompletarTexto(const QString& texto, int ancho, QChar relleno);
// The number written with a picture of `ancho` copies of `relleno` ("0"):
// its decimal digits with leading fill up to the width, after a "-" when it
// is negative. A number with more digits than the width keeps all of them.
QString FormatearNumero(int32_t numero, int ancho, QChar relleno);

// A value of a record that cannot be written in its field.
struct ValorQueNoCabe {
  CampoContri campo;
  int64_t valor;
};
// The first numeric field of the record whose value does not fit its width
// as digits (a negative number, or more digits than the width; a telephone
// text longer than 9 characters); none when every field fits. A negative
// count of returns fits: it is written as zeros.
std::optional<ValorQueNoCabe> CampoQueNoCabe(const RegContri& reg);

// The line of a record: exactly 153 bytes, without its CR LF. A CR or LF
// inside a text is written as a blank. A record with a value that does not
// fit (CampoQueNoCabe) is a programming error (std::logic_error).
QByteArray LineaContri(const RegContri& reg);

// How the writing of a file ended.
struct ResultadoEscritura {
  enum Estado {
    Escrito,
    NoCabe,       // a value does not fit its field: nothing written
    NoSeEscribe,  // the file could not be created, written or committed, or its code page made
  };
  Estado estado = Escrito;
  // NoCabe: the record and the value at fault.
  QString dni;
  std::optional<ValorQueNoCabe> valor;
  // NoSeEscribe: what the system reported.
  forms::SystemFailure fallo;
};

// Writes the records in order, one line each followed by CR LF, to a new file
// that replaces the one at `ruta` only when every line is written. Every
// record is checked before anything is written; on any failure the file at
// `ruta` is left as it was.
ResultadoEscritura EscribirFicheroContri(const QString& ruta, const QList<RegContri>& registros);

// The 16 fields of an exchange-file line as the import holds them: the
// characters from the field's first column on, each exactly its width,
// filled with blanks where the line ends early; nothing trimmed or converted.
std::array<QString, kCamposContri> CortarLinea(QStringView linea);
