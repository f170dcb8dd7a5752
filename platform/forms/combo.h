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

}  // namespace forms
