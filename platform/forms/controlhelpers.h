// What the windows do to their controls beyond the controls' own members:
// select a box's text, open or choose in a combo box, fit a label to its
// text, read and widen a list view. They keep the names the windows call
// them by.
#pragma once

#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace forms {

class ListView;

// Selects the whole text of a text box (line edit, spin box, editable combo
// box, text edit, or a control that holds a line edit).
void SeleccionarTexto(QWidget* control);

// Selects the first item that begins with the text as given or in upper case;
// an empty text, or one that begins no item, leaves no item selected and the
// combo's text empty. On an empty list an editable combo shows the text.
void SeleccionarEnCombo(const QString& texto, QComboBox* combo);
// Opens the combo's drop-down list.
void DesplegarCombo(QComboBox* combo);

// An empty text hides the label. Otherwise the label shows the text; with a
// maximum width (twips) a text that does not fit wraps at that width over two
// lines (450 twips high), and one that fits sizes the label to it (one line,
// 240 twips high).
void AjustarEtiqueta(QLabel* etiqueta, const QString& texto, std::optional<int> anchoMaximo = std::nullopt);

// The text of the first item whose key is exactly `clave`; "" when none is.
QString TextoDeClave(const ListView* lista, const QString& clave);
// Widens three pick lists to their first column plus 250, 348 and 348 twips.
void AjustarAnchoListas(ListView* primera, ListView* segunda, ListView* tercera);

}  // namespace forms
