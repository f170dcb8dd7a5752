// Combo boxes as the windows use them: items with a 32-bit item data beside
// the text, the selected index (ListIndex, -1 for none) and a locked state in
// which the user can no longer change or open the list.
#pragma once

class QComboBox;
class QString;

namespace forms {

void AddItem(QComboBox* combo, const QString& text, int itemData);
// The item data of an item; 0 for an item without data or an index outside the list.
int ItemData(const QComboBox* combo, int index);
int ListIndex(const QComboBox* combo);
// -1 clears the selection and the text.
void SetListIndex(QComboBox* combo, int index);

void SetLocked(QComboBox* combo, bool locked);
bool IsLocked(const QComboBox* combo);

// The item a typed text chooses: the first item, from the top, that begins
// with the text as typed or in capitals (case-sensitive comparisons); -1 for
// an empty text or when no item does.
int TypedItem(const QComboBox* combo, const QString& text);

// A combo box with typed text behaves as the user expects of it, so that
// what is typed is what is chosen (the data-window behaviour gives this to
// every editable combo box of its window, and selects its whole text when
// it is entered, so that typing replaces it; giving it again does nothing):
// - while its list is open the keys that edit go on to its text, and the
//   list follows the text: the item TypedItem chooses is highlighted, none
//   when none is;
// - with the list open, Enter takes the highlighted item (as a click on it
//   does) and Tab or Shift+Tab take it and move on; with none highlighted
//   they close the list and keep the text;
// - Esc closes the list and keeps the text.
void SetTypedChoice(QComboBox* combo);

}  // namespace forms
