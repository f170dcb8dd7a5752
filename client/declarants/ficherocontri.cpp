/*
 * Turns rows of an export list into RegContri records, and records into the fixed-width lines of
 * the exchange file. RegContriDeLista reads each cell, and TextoFijo cuts or pads texts through
 * AjustarAncho. CampoQueNoCabe checks the numeric fields against their widths before LineaContri
 * lays out every field of kFicheroContri in table order and encodes the line.
 * EscribirFicheroContri checks all records first, then writes through a FicheroAnsi that takes the
 * place of the target only on confirmar. CortarLinea goes the other way, cutting a line by the
 * same table's columns.
 */
#include "declarants/ficherocontri.h"

#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/registros.h"
#include "declarants/textoansi.h"
#include "forms/temporaries.h"

using automation::Array;
using automation::Variant;

namespace {

// Optional blanks, an optional sign, digits with an optional decimal part
// (point or comma), optional blanks: a street number kept as text that still
// reads as a number.
bool EsNumero(std::string_view t) {
  // Worked example: "  -12,5 " skips two blanks and the sign, counts the digits 1, 2 and 5, and
  // ends at the string's end, so it is true. "-" alone counts no digit, so it is false. "12a"
  // stops at 'a' before the end, so it is false.
  std::size_t i = 0;
  auto blancos = [&] {
    while (i < t.size() && t[i] == ' ') ++i;
  };
  blancos();
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digitos = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digitos;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digitos;
  }
  blancos();
  return digitos > 0 && i == t.size();
}

// The street number of a list cell: the number it holds or reads as, else 0.
int32_t NumeroDeCalle(const Variant& celda) {
  // Numeric cells convert directly. Text cells convert only when EsNumero accepts them, and any
  // other type gives 0.
  if (celda.isNumeric()) return celda.toLong();
  if (celda.type() != automation::VarType::String) return 0;
  std::string texto = celda.toString();
  if (!EsNumero(texto)) return 0;
  for (char& c : texto)
    if (c == ',') c = '.';
  return Variant(Variant(texto).toDouble()).toLong();
}

// The text of a cell, every character kept: QString::fromStdString would take
// a leading U+FEFF for a byte-order mark and drop it.
QString Texto(const Variant& celda) {
  const std::string texto = celda.toString();
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return utf8(QByteArrayView(texto.data(), static_cast<qsizetype>(texto.size())));
}

// 10 to the power of the width: the first number that no longer fits.
int64_t Tope(int ancho) {
  // For example, a width of 5 gives 100000, so a value fits while it is below that. A width of 0
  // gives 1.
  int64_t tope = 1;
  for (int i = 0; i < ancho; ++i) tope *= 10;
  return tope;
}

// Widens every numeric field to int64, so that comparing with Tope and negating cannot overflow.
// Text fields throw, so callers pass only fields whose forma is not Texto.
int64_t ValorDe(const RegContri& r, CampoContri campo) {
  switch (campo) {
    case CampoContri::NUMERO:
      return r.NUMERO;
    case CampoContri::CODPROV:
      return r.CODPROV;
    case CampoContri::CODPOS:
      return r.CODPOS;
    case CampoContri::CODMUN:
      return r.CODMUN;
    case CampoContri::TELEFONO:
      return r.TELEFONO;
    case CampoContri::NUM430:
      return r.NUM430;
    case CampoContri::NUM480:
      return r.NUM480;
    default:
      throw std::logic_error("not a numeric field of the exchange file");
  }
}

// Returns a reference into `r` through TextoFijo's conversion, valid only while the record lives.
const QString& TextoDe(const RegContri& r, CampoContri campo) {
  switch (campo) {
    case CampoContri::DNI:
      return r.DNI;
    case CampoContri::NOMBRE:
      return r.NOMBRE;
    case CampoContri::SIGLAS:
      return r.SIGLAS;
    case CampoContri::DOMICILIO:
      return r.DOMICILIO;
    case CampoContri::LETRA:
      return r.LETRA;
    case CampoContri::ESCALERA:
      return r.ESCALERA;
    case CampoContri::PISO:
      return r.PISO;
    case CampoContri::MANO:
      return r.MANO;
    case CampoContri::NOMMUN:
      return r.NOMMUN;
    default:
      throw std::logic_error("not a text field of the exchange file");
  }
}

// The two counts of returns are the only numeric fields allowed below zero, in both CampoQueNoCabe
// and LineaContri.
bool EsCuenta(CampoContri campo) { return campo == CampoContri::NUM430 || campo == CampoContri::NUM480; }

// The telephone's text: nothing for 0, else its decimal digits.
QString TextoTelefono(int64_t telefono) { return telefono == 0 ? QString() : QString::number(telefono); }

// Characters of a text as the file counts them.
qsizetype Caracteres(const QString& texto) { return texto.toUcs4().size(); }

}  // namespace

QString AjustarAncho(const QString& texto, int ancho) {
  // NFC first, so that "e" followed by U+0301 becomes one code point "é" and counts as one
  // character. With width 3, "ab" gives n = 2 and one blank, "ab ". A longer text is cut on a
  // code-point boundary.
  const QList<uint> caracteres = texto.normalized(QString::NormalizationForm_C).toUcs4();
  const qsizetype n = std::min<qsizetype>(caracteres.size(), ancho);
  // Character by character: QString::fromUcs4 would take a leading U+FEFF
  // for a byte-order mark and drop it.
  QString ajustado;
  ajustado.reserve(ancho);
  for (qsizetype i = 0; i < n; ++i) ajustado.append(QChar::fromUcs4(caracteres[i]));
  ajustado.append(QString(ancho - n, u' '));
  return ajustado;
}

RegContri RegContriDeLista(const Array& lista, int32_t fila) {
  namespace L = ListaExportacion;
  // The array is indexed column first, then row.
  auto celda = [&](int32_t columna) -> const Variant& { return lista.at(columna, fila); };
  RegContri r;
  r.CSCO = celda(L::CSCO).toLong();
  r.DNI = Texto(celda(L::DNI));
  r.NOMBRE = Texto(celda(L::NOMBRE));
  r.SIGLAS = Texto(celda(L::VIA));
  r.DOMICILIO = Texto(celda(L::DOMICILIO));
  r.NUMERO = NumeroDeCalle(celda(L::NUMERO));
  r.LETRA = Texto(celda(L::LETRA));
  r.ESCALERA = Texto(celda(L::ESCALERA));
  r.PISO = Texto(celda(L::PISO));
  r.MANO = Texto(celda(L::MANO));
  r.CODPROV = celda(L::CODPROV).toInteger();
  r.CODPOS = celda(L::CODPOS).toLong();
  r.CODMUN = celda(L::CODMUN).toInteger();
  r.NOMMUN = Texto(celda(L::NOMMUN));
  r.TELEFONO = celda(L::TELEFONO).toLong();
  r.NUM430 = celda(L::NUM430).toLong();
  r.NUM480 = celda(L::NUM480).toLong();
  return r;
}

QString CompletarTexto(const QString& texto, int ancho, QChar relleno) {
  // The shortfall is counted in code points. For example, "1234" in the 9-wide DNI field gets 5
  // blanks.
  const qsizetype falta = ancho - Caracteres(texto);
  return falta > 0 ? texto + QString(falta, relleno) : texto;
}

QString FormatearNumero(int32_t numero, int ancho, QChar relleno) {
  const int64_t valor = numero;
  // Works in int64 so that negating INT32_MIN cannot overflow. For example, -42 at width 5 gives
  // "-00042", six characters. LineaContri never passes a negative, because the check rejects
  // negatives and counts below zero become 0.
  QString digitos = QString::number(valor < 0 ? -valor : valor);
  if (digitos.size() < ancho) digitos.prepend(QString(ancho - digitos.size(), relleno));
  return valor < 0 ? u'-' + digitos : digitos;
}

std::optional<ValorQueNoCabe> CampoQueNoCabe(const RegContri& reg) {
  for (const DefinicionCampo& d : kFicheroContri) {
    if (d.forma == FormaCampo::Texto) continue;
    const int64_t valor = ValorDe(reg, d.campo);
    // For example, CODPOS 123456 against width 5 fails, since it is not below 100000. NUMERO -1
    // fails. NUM430 -3 fits. A telephone of 0 gives an empty text and always fits.
    const bool cabe = d.forma == FormaCampo::Telefono
                          ? TextoTelefono(valor).size() <= d.ancho
                          : (valor >= 0 || EsCuenta(d.campo)) && valor < Tope(d.ancho);
    if (!cabe) return ValorQueNoCabe{d.campo, valor};
  }
  return std::nullopt;
}

QByteArray LineaContri(const RegContri& reg) {
  QString linea;
  linea.reserve(kLongitudLinea);
  for (const DefinicionCampo& d : kFicheroContri) {
    switch (d.forma) {
      case FormaCampo::Texto:
        // Record texts already hold exactly their field's width, so blanks are added only where a
        // text is shorter.
        linea += CompletarTexto(TextoDe(reg, d.campo), d.ancho, u' ');
        break;
      case FormaCampo::Numero: {
        int64_t valor = ValorDe(reg, d.campo);
        // A count below zero says no return is stored.
        if (EsCuenta(d.campo) && valor < 0) valor = 0;
        // The record's numeric members are 16- or 32-bit, so narrowing back to int32 loses
        // nothing.
        linea += FormatearNumero(static_cast<int32_t>(valor), d.ancho, u'0');
        break;
      }
      case FormaCampo::Telefono:
        linea += CompletarTexto(TextoTelefono(ValorDe(reg, d.campo)), d.ancho, u' ');
        break;
    }
  }
  // A line break inside a text would split the declarant over two lines.
  linea.replace(u'\r', u' ').replace(u'\n', u' ');
  QByteArray bytes = CodificarAnsi(linea);
  // An unchecked record, such as NUMERO 123456, keeps all six digits in a 5-wide field. It makes a
  // 154-byte line and throws here.
  if (bytes.size() != kLongitudLinea)
    throw std::logic_error("a line of the exchange file of " + std::to_string(bytes.size()) +
                           " bytes instead of 153");
  return bytes;
}

ResultadoEscritura EscribirFicheroContri(const QString& ruta, const QList<RegContri>& registros) {
  ResultadoEscritura resultado;
  // Every record is checked before the file is opened, so a value that does not fit leaves nothing
  // written. The first such record is reported, with its DNI trimmed.
  for (const RegContri& r : registros) {
    if (auto valor = CampoQueNoCabe(r)) {
      resultado.estado = ResultadoEscritura::NoCabe;
      resultado.dni = r.DNI.texto().trimmed();
      resultado.valor = valor;
      return resultado;
    }
  }
  FicheroAnsi fichero(ruta, forms::kExportTemporary);
  // Set before any writing, so every failure below reports NoSeEscribe. Only a confirmed file
  // turns it into Escrito.
  resultado.estado = ResultadoEscritura::NoSeEscribe;
  bool escrito = fichero.abrir();
  try {
    // Writing stops at the first failed line, and a false `escrito` skips confirmar.
    for (qsizetype i = 0; escrito && i < registros.size(); ++i)
      escrito = fichero.escribirLinea(LineaContri(registros[i]));
  } catch (const ErrorCodigoPagina& e) {
    // No line can be put in the code page; the file stays as it was.
    resultado.fallo = {e.numero(), QString::fromUtf8(e.what())};
    return resultado;
  }
  if (escrito) escrito = fichero.confirmar();
  if (escrito)
    resultado.estado = ResultadoEscritura::Escrito;
  else
    resultado.fallo = fichero.fallo();
  return resultado;
}

std::array<QString, kCamposContri> CortarLinea(QStringView linea) {
  std::array<QString, kCamposContri> campos;
  for (const DefinicionCampo& d : kFicheroContri) {
    // The array is indexed by the field's enum value, which the header's static_assert ties to its
    // position in the table.
    QString& campo = campos[static_cast<std::size_t>(d.campo)];
    // Columns count from 1, hence inicio - 1. On a 100-character line NOMMUN (column 106) gets an
    // empty piece, which the next line fills to 25 blanks.
    campo = linea.mid(d.inicio - 1, d.ancho).toString();
    if (campo.size() < d.ancho) campo.append(QString(d.ancho - campo.size(), u' '));
  }
  return campos;
}
