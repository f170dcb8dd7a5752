// A report-style list view: column headers, one item per row with a key and
// a text, and sub-items in the further columns. Header widths are in twips;
// a new header is one inch wide (1440 twips), as it was.
#pragma once

#include <QTreeWidget>

namespace forms {

class ListView : public QTreeWidget {
  Q_OBJECT
 public:
  // Unnamed, as a form places it (the form names it).
  explicit ListView(QWidget* parent = nullptr);
  explicit ListView(const QString& name, QWidget* parent = nullptr);

  // Adds a column header and returns its index. The alignment applies to the
  // header and to the column's sub-items.
  int AddColumnHeader(const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
  int ColumnHeaderCount() const { return headers_; }
  int ColumnHeaderWidth(int col) const;
  void SetColumnHeaderWidth(int col, int twips);

  // Adds an item with its key and text in column 0.
  QTreeWidgetItem* AddItem(const QString& key, const QString& text);
  void SetSubItem(QTreeWidgetItem* item, int col, const QString& text);
  static QString ItemKey(const QTreeWidgetItem* item);
  // The first item whose key equals the given one exactly, or nullptr.
  QTreeWidgetItem* FindKey(const QString& key) const;
  // Bold text in every column of the item.
  static void SetItemBold(QTreeWidgetItem* item, bool bold);
  int Count() const { return topLevelItemCount(); }

 private:
  int headers_ = 0;
  QList<Qt::Alignment> alignments_;
};

}  // namespace forms
