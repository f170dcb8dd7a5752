// Control arrays: the elements of an array of controls are named
// "name(index)" (ImgNueva(0), txtejer(1)), and the windows and tests find
// them by that name. A Designer form may give a control such a name, but the
// generated code turns it into "name_index_"; one call after the form is set
// up gives every such control of the window its array name back.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

namespace forms {

void RestoreControlArrayNames(QWidget* window);

// The name of element `index` of the array `name`.
inline QString ArrayElementName(const QString& name, int index) {
  return name + u'(' + QString::number(index) + u')';
}

}  // namespace forms
