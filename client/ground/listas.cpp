/*
 * Fills Qt combo boxes and report list views from the variant arrays the data server returns.
 * CargarCombo reads its data as data(row, column) and, when there is no array, locks and greys the
 * combo instead. CargarListView reads data(column, row), adds the headers first and then picks a
 * layout from the index of the last column. Amounts go through ImporteDeVariant and
 * FormatearImporte, so an amount that does not fit raises the runtime's error from inside the
 * fill.
 */
#include "ground/listas.h"

#include <QComboBox>

#include "common/comaapunto.h"
#include "forms/colors.h"
#include "forms/combo.h"
#include "forms/datawindow.h"
#include "forms/listview.h"
#include "ground/importes.h"

using automation::Array;
using automation::Variant;

void CargarCombo(QComboBox* combo, const Variant& datos, bool conItemData) {
  // Cleared first, so a refill never adds to the previous items and a failed load leaves the combo
  // empty.
  combo->clear();
  if (!datos.isArray() || datos.array().dims() == 0) {
    forms::SetLocked(combo, true);
    forms::SetBackColor(combo, forms::ColorFromBgr(0xE0E0E0));
    forms::SetTabStop(combo, false);
    return;
  }
  const Array& filas = datos.array();
  // Here the first dimension is the row, unlike CargarListView; rows run from 0 to ubound(1).
  for (int32_t i = 0; i <= filas.ubound(1); ++i) {
    const QString texto = QString::fromStdString(filas.at(i, 0).toString());
    if (conItemData) {
      // Column 1's text goes through ValorNumerico and then to a Long, which becomes the item's
      // data.
      forms::AddItem(combo, texto, Variant(ValorNumerico(filas.at(i, 1).toString())).toLong());
    } else {
      combo->addItem(texto);
    }
  }
}

namespace {

// An amount of a list: its text form, zero as a single blank.
QString TextoImporteDeLista(const Variant& valor) {
  const int64_t centimos = ImporteDeVariant(valor);
  // Zero shows as one blank rather than "0,00"; 123456 hundredths shows as "1.234,56".
  return centimos == 0 ? QStringLiteral(" ") : FormatearImporte(centimos);
}

QString TextoDe(const Variant& valor) { return QString::fromStdString(valor.toString()); }

}  // namespace

void CargarListView(forms::ListView* lista, const Variant& datos, const QStringList& cabeceras) {
  for (qsizetype i = 0; i < cabeceras.size(); ++i)
    lista->AddColumnHeader(cabeceras[i], i == 0 ? Qt::AlignLeft : Qt::AlignRight);
  // The headers are already added, so data that is no two-dimensional array still leaves the
  // columns shown.
  if (!datos.isArray() || datos.array().dims() != 2) return;
  const Array& d = datos.array();
  const int32_t ultimaColumna = d.ubound(1);
  const int32_t ultimaFila = d.ubound(2);
  // ubound(1) is the last column index: 1 means two columns, 2 means three, and any other width
  // adds no rows.
  if (ultimaColumna == 1) {
    for (int32_t r = 0; r <= ultimaFila; ++r) lista->AddItem(TextoDe(d.at(0, r)), TextoDe(d.at(1, r)));
  } else if (ultimaColumna == 2) {
    // Every header, however many there are, gets a third of the width after PixelsToTwips.
    const int tercio = forms::PixelsToTwips(lista->width()) / 3;
    for (int col = 0; col < lista->ColumnHeaderCount(); ++col) lista->SetColumnHeaderWidth(col, tercio);
    constexpr int32_t kFilaNegrita = 13;  // the fourteenth row: the totals
    for (int32_t r = 0; r <= ultimaFila; ++r) {
      const QString clave = TextoDe(d.at(0, r));
      QTreeWidgetItem* item = lista->AddItem(clave, clave);
      lista->SetSubItem(item, 1, TextoImporteDeLista(d.at(1, r)));
      lista->SetSubItem(item, 2, TextoImporteDeLista(d.at(2, r)));
      // Only row index 13 is bold, so a list of fewer than fourteen rows has no bold row.
      if (r == kFilaNegrita) forms::ListView::SetItemBold(item, true);
    }
  }
}
