/*
 * Converts between date text in either masked box form and yyyymmdd integers, using the form that
 * fecidioma fixes. StringToLong and EsFecha both go through Leer, which takes the day, month and
 * year digits from fixed positions and checks them against the calendar, leap years included. The
 * empty mask maps to 0 and any other invalid text to -1. LongToString builds the text and then
 * reads it back to validate it.
 */
#include "ground/cfecha.h"

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool EsBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0; }

int DiasDelMes(int mes, int anio) {
  switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return EsBisiesto(anio) ? 29 : 28;
    default:
      return 31;
  }
}

// The number written by `ancho` characters from `desde`; every one of them
// must be a digit (a half-typed field such as "3_" is no number).
std::optional<int> Campo(const QString& texto, qsizetype desde, qsizetype ancho) {
  int valor = 0;
  for (qsizetype i = desde; i < desde + ancho; ++i) {
    const QChar c = texto[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    valor = valor * 10 + (c.unicode() - u'0');
  }
  return valor;
}

}  // namespace

cFecha::cFecha() : vaciaC_(QStringLiteral("__/__/____")), vaciaE_(QStringLiteral("____/__/__")) {}

QString cFecha::FecVacia() const { return fecidioma == u"E" ? vaciaE_ : vaciaC_; }

std::optional<cFecha::Partes> cFecha::Leer(const QString& texto, int16_t ejercicioMinimo) const {
  // A date box holds exactly ten characters; the stored form has room for a
  // four-digit year only. The separators are not looked at.
  if (texto.size() != 10) return std::nullopt;
  std::optional<int> dia, mes, anio;
  if (fecidioma == u"C") {
    dia = Campo(texto, 0, 2);
    mes = Campo(texto, 3, 2);
    anio = Campo(texto, 6, 4);
  } else {
    anio = Campo(texto, 0, 4);
    mes = Campo(texto, 5, 2);
    dia = Campo(texto, 8, 2);
  }
  if (!dia || !mes || !anio) return std::nullopt;
  // A year field such as "0999" holds four digits but a value below 1000, so it is refused.
  if (*anio < 1000 || *anio < ejercicioMinimo) return std::nullopt;
  if (*mes < 1 || *mes > 12) return std::nullopt;
  if (*dia < 1 || *dia > DiasDelMes(*mes, *anio)) return std::nullopt;
  return Partes{*anio, *mes, *dia};
}

bool cFecha::EsFecha(const QString& texto, int16_t ejercicioMinimo) const {
  return texto == FecVacia() || Leer(texto, ejercicioMinimo).has_value();
}

int32_t cFecha::StringToLong(const QString& texto, int16_t ejercicioMinimo) const {
  if (texto == FecVacia()) return 0;
  const std::optional<Partes> p = Leer(texto, ejercicioMinimo);
  if (!p) return -1;
  // For example, "29/02/2024" in the "C" form gives 2024*10000 + 2*100 + 29 = 20240229.
  return p->anio * 10000 + p->mes * 100 + p->dia;
}

QString cFecha::LongToString(int32_t fecha) const {
  // Only an eight-digit number splits into a four-digit year, a month and a day; 0 and -1 come
  // back as the empty mask.
  if (fecha < 10000000 || fecha > 99999999) return FecVacia();
  const QString digitos = QString::number(fecha);
  const QString anio = digitos.left(4);
  const QString mes = digitos.mid(4, 2);
  const QString dia = digitos.right(2);
  const QString texto = fecidioma == u"C" ? dia + u'/' + mes + u'/' + anio : anio + u'/' + mes + u'/' + dia;
  // The built text is read back, so a number such as 20230231 (31 February) also gives the empty
  // mask.
  return EsFecha(texto) ? texto : FecVacia();
}

cFecha& gFecha() {
  static cFecha instancia;
  return instancia;
}
