#include "forms/keys.h"

#include <QKeyEvent>

namespace forms {

QString TypedCharacters(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  switch (event.key()) {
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
    if (!c.isPrint()) return {};
  }
  return text;
}

}  // namespace forms
