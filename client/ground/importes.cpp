#include "ground/importes.h"

#include <cmath>

#include "automation/object.h"

QString FormatearImporte(int64_t centimos) {
  // The magnitude as unsigned, so that the most negative amount has one too.
  const bool negativo = centimos < 0;
  const uint64_t magnitud =
      negativo ? uint64_t{0} - static_cast<uint64_t>(centimos) : static_cast<uint64_t>(centimos);
  const QString entero = QString::number(magnitud / 100);
  QString texto;
  if (negativo) texto += u'-';
  for (qsizetype i = 0; i < entero.size(); ++i) {
    if (i > 0 && (entero.size() - i) % 3 == 0) texto += u'.';
    texto += entero[i];
  }
  const unsigned decimales = static_cast<unsigned>(magnitud % 100);
  texto += u',';
  texto += QChar(u'0' + decimales / 10);
  texto += QChar(u'0' + decimales % 10);
  return texto;
}

std::optional<int64_t> LeerImporte(QStringView texto) {
  texto = texto.trimmed();
  if (texto.isEmpty()) return 0;
  qsizetype i = 0;
  bool negativo = false;
  if (texto[0] == u'-' || texto[0] == u'+') {
    negativo = texto[0] == u'-';
    ++i;
  }
  // Whole hundredths are accumulated as a negative number, whose range
  // reaches the most negative amount.
  constexpr int64_t kMinimo = INT64_MIN;
  int64_t acumulado = 0;
  bool hayCifras = false;
  auto sumar = [&](int cifra, int64_t peso) {
    // acumulado -= cifra * peso, refused when it would leave the range.
    const int64_t parte = static_cast<int64_t>(cifra) * peso;
    if (acumulado < kMinimo + parte) return false;
    acumulado -= parte;
    return true;
  };
  for (; i < texto.size() && texto[i] != u','; ++i) {
    const QChar c = texto[i];
    if (c == u'.') continue;  // thousands
    if (c < u'0' || c > u'9') return std::nullopt;
    hayCifras = true;
    if (acumulado < kMinimo / 10) return std::nullopt;
    acumulado *= 10;
    if (!sumar(c.unicode() - u'0', 100)) return std::nullopt;
  }
  if (i < texto.size()) {  // the decimals after the comma
    ++i;
    int posicion = 0;
    bool redondearArriba = false;
    for (; i < texto.size(); ++i, ++posicion) {
      const QChar c = texto[i];
      if (c < u'0' || c > u'9') return std::nullopt;
      hayCifras = true;
      const int cifra = c.unicode() - u'0';
      if (posicion == 0 && !sumar(cifra, 10)) return std::nullopt;
      if (posicion == 1 && !sumar(cifra, 1)) return std::nullopt;
      if (posicion == 2) redondearArriba = cifra >= 5;
    }
    if (redondearArriba && !sumar(1, 1)) return std::nullopt;
  }
  if (!hayCifras) return std::nullopt;
  if (negativo) return acumulado;
  if (acumulado == kMinimo) return std::nullopt;
  return -acumulado;
}

int64_t ImporteDeVariant(const automation::Variant& valor) {
  const double d = valor.toDouble();
  // 2^63: the first double that no longer fits.
  constexpr double kLimite = 9223372036854775808.0;
  const double redondeado = std::round(d);  // half away from zero
  if (!std::isfinite(redondeado) || redondeado >= kLimite || redondeado < -kLimite)
    throw automation::Error(automation::err::Overflow, "Zelvar", "Overflow");
  return static_cast<int64_t>(redondeado);
}
