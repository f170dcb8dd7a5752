/*
 * Renames controls with the generated form of a name back to their array names, so "txtejer_1_"
 * becomes "txtejer(1)".
 */
#include "forms/controlarrays.h"

#include <QRegularExpression>

namespace forms {

void RestoreControlArrayNames(QWidget* window) {
  // What the form generator makes of "name(index)".
  static const QRegularExpression kGenerated(QStringLiteral("^([A-Za-z]\\w*?)_(\\d+)_$"));
  // findChildren is recursive, so nested controls are renamed as well; only widgets are visited.
  for (QWidget* control : window->findChildren<QWidget*>()) {
    const QRegularExpressionMatch m = kGenerated.match(control->objectName());
    if (m.hasMatch()) control->setObjectName(ArrayElementName(m.captured(1), m.captured(2).toInt()));
  }
}

}  // namespace forms
