/*
 * Implements the report-style list on top of QTreeWidget with flat rows. Each item keeps its key
 * under a private data role in column 0. The alignment given for each column header is remembered,
 * so items and sub-items added later take it.
 */
#include "forms/listview.h"

#include <QHeaderView>

#include "forms/colors.h"

namespace forms {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kDefaultHeaderTwips = 1440;

}  // namespace

ListView::ListView(const QString& name, QWidget* parent) : ListView(parent) { setObjectName(name); }

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setItemsExpandable(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  // Starting with no columns keeps Qt's column count in step with headers_, so the first header is
  // column 0.
  setColumnCount(0);
  setHeaderLabels({});
}

int ListView::AddColumnHeader(const QString& text, Qt::Alignment alignment) {
  // Post-increment: the first call returns 0 and leaves one column, the second returns 1.
  const int col = headers_++;
  setColumnCount(headers_);
  headerItem()->setText(col, text);
  headerItem()->setTextAlignment(col, alignment | Qt::AlignVCenter);
  alignments_ << (alignment | Qt::AlignVCenter);
  setColumnWidth(col, Twips(kDefaultHeaderTwips));
  return col;
}

int ListView::ColumnHeaderWidth(int col) const { return PixelsToTwips(columnWidth(col)); }

void ListView::SetColumnHeaderWidth(int col, int twips) { setColumnWidth(col, Twips(twips)); }

QTreeWidgetItem* ListView::AddItem(const QString& key, const QString& text) {
  auto* item = new QTreeWidgetItem(this);  // owned by the list
  item->setData(0, kKeyRole, key);
  item->setText(0, text);
  // A column with no header yet falls back to left, vertically centred.
  item->setTextAlignment(0, alignments_.value(0, Qt::AlignLeft | Qt::AlignVCenter));
  return item;
}

void ListView::SetSubItem(QTreeWidgetItem* item, int col, const QString& text) {
  item->setText(col, text);
  item->setTextAlignment(col, alignments_.value(col, Qt::AlignLeft | Qt::AlignVCenter));
}

QString ListView::ItemKey(const QTreeWidgetItem* item) { return item->data(0, kKeyRole).toString(); }

QTreeWidgetItem* ListView::FindKey(const QString& key) const {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    if (ItemKey(topLevelItem(i)) == key) return topLevelItem(i);
  }
  return nullptr;
}

void ListView::SetItemBold(QTreeWidgetItem* item, bool bold) {
  // A detached item has no tree, so its own column count is used. qMax makes column 0 bold even
  // when that count is 0.
  const int cols = item->treeWidget() != nullptr ? item->treeWidget()->columnCount() : item->columnCount();
  for (int c = 0; c < qMax(1, cols); ++c) {
    QFont font = item->font(c);
    font.setBold(bold);
    item->setFont(c, font);
  }
}

}  // namespace forms
