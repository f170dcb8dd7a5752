// Combo boxes and list views filled from the lists the data server returns
// (variant arrays), as the windows show them.
#pragma once

#include <QStringList>

#include "automation/variant.h"

class QComboBox;
namespace forms {
class ListView;
}  // namespace forms

// Fills the combo from data(row, column): the text of column 0 of each row,
// and, when conItemData, the leading number of column 1 as item data. With no
// rows (no array) the combo is emptied, locked, grey (&HE0E0E0) and left out of
// the tab order.
void CargarCombo(QComboBox* combo, const automation::Variant& datos, bool conItemData);
// Fills a report list from data(column, row) with one header per text (all
// but the first right-aligned). Two columns: items with key column 0 and text
// column 1. Three columns: each header a third of the list's width, items with
// key and text column 0 and columns 1 and 2 as amounts of hundredths in the
// amount text form, zero shown as a blank; the fourteenth row in bold.
void CargarListView(forms::ListView* lista, const automation::Variant& datos, const QStringList& cabeceras);
