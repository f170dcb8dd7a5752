/*
 * Turns key presses into the 16-bit character codes that key-press hooks take, and filters those
 * codes for limited or digit-only fields.
 */
#include "forms/keys.h"

#include <QKeyEvent>

namespace forms {

QString TypedCharacters(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  switch (event.key()) {
    // These keys return their fixed control codes rather than their event text.
    case Qt::Key_Backspace:
      return QString(QChar(kBackspaceCode));
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QString(QChar(kEnterCode));
    case Qt::Key_Escape:
      return QString(QChar(kEscapeCode));
    default:
      break;
  }
  QString text = event.text();
  for (const QChar c : text) {
    // One unprintable character rejects the whole text.
    if (!c.isPrint()) return {};
  }
  return text;
}

int16_t FiltrarCaracter(int16_t tecla) {
  if (tecla == kBackspaceCode) return kBackspaceCode;
  if (tecla <= 0) return 0;
  static const QString kPermitidos =
      QString::fromUtf16(u"0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZ !$%&()*+,-./:;<=>?\\_ºª¿¡çÇ");
  // Upper-casing turns 'a' (97) into 'A' (65) before the lookup.
  const QChar c = QChar(static_cast<char16_t>(tecla)).toUpper();
  return kPermitidos.contains(c) ? static_cast<int16_t>(c.unicode()) : int16_t{0};
}

void SoloNumeros(int16_t& tecla) {
  if ((tecla < '0' || tecla > '9') && tecla != kBackspaceCode) tecla = 0;
}

}  // namespace forms
