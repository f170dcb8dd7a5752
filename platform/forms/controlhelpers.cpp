/*
 * Helpers the windows use on their controls: selecting a box's whole text, choosing or opening in
 * a combo box, sizing a label to its text, and reading or widening list views. Each is a
 * standalone function with no shared state.
 */
#include "forms/controlhelpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "forms/colors.h"
#include "forms/combo.h"
#include "forms/listview.h"

namespace forms {

// The concrete types are tried in order. Any other control falls back to its first child line
// edit, and a control with none is left as it is.
void SeleccionarTexto(QWidget* control) {
  if (auto* linea = qobject_cast<QLineEdit*>(control)) {
    linea->selectAll();
  } else if (auto* giratorio = qobject_cast<QAbstractSpinBox*>(control)) {
    giratorio->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // A non-editable combo has no line edit, so there is nothing to select.
    if (combo->lineEdit() != nullptr) combo->lineEdit()->selectAll();
  } else if (auto* texto = qobject_cast<QTextEdit*>(control)) {
    texto->selectAll();
  } else if (auto* plano = qobject_cast<QPlainTextEdit*>(control)) {
    plano->selectAll();
  } else if (auto* interior = control->findChild<QLineEdit*>()) {
    interior->selectAll();
  }
}

void SeleccionarEnCombo(const QString& texto, QComboBox* combo) {
  if (combo->count() == 0) {
    if (combo->isEditable()) combo->setEditText(texto);
    return;
  }
  // Selects whatever item TypedItem matches for the text.
  SetListIndex(combo, TypedItem(combo, texto));
}

void DesplegarCombo(QComboBox* combo) { combo->showPopup(); }

void AjustarEtiqueta(QLabel* etiqueta, const QString& texto, std::optional<int> anchoMaximo) {
  // Hiding leaves the label's old text in place.
  if (texto.isEmpty()) {
    etiqueta->hide();
    return;
  }
  etiqueta->setText(texto);
  if (anchoMaximo) {
    etiqueta->setWordWrap(false);
    // Wrapping is turned off first so that sizeHint gives the single-line width.
    const int natural = etiqueta->sizeHint().width();
    const int maximo = Twips(*anchoMaximo);
    // A text exactly as wide as the maximum counts as fitting and stays on one line.
    if (natural > maximo) {
      etiqueta->setWordWrap(true);
      etiqueta->resize(maximo, Twips(450));
    } else {
      etiqueta->resize(natural, Twips(240));
    }
  }
  etiqueta->show();
}

QString TextoDeClave(const ListView* lista, const QString& clave) {
  const QTreeWidgetItem* item = lista->FindKey(clave);
  // A key that matches no item gives a null QString.
  return item != nullptr ? item->text(0) : QString();
}

void AjustarAnchoListas(ListView* primera, ListView* segunda, ListView* tercera) {
  auto ajustar = [](ListView* lista, int margen) {
    // The margin is added to the first column's header width before the sum goes through Twips;
    // the list's height is kept.
    lista->resize(Twips(lista->ColumnHeaderWidth(0) + margen), lista->height());
  };
  ajustar(primera, 250);
  ajustar(segunda, 348);
  ajustar(tercera, 348);
}

}  // namespace forms
