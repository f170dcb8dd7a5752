/*
 * A table widget whose row 0 is the horizontal header and whose data rows are numbered from 1
 * (table row r - 1), with columns numbered from 0. Cell accessors check their indexes against
 * Rows() and Cols() and throw std::out_of_range; cells are created only when written, taking their
 * column's stored alignment. Colours live in fields and reach the data area through the palette
 * and the header through a style sheet. Presses on the header or the cells record mouseRow_ and
 * mouseCol_ before emitting MouseDown, and key presses go through KeyDown and KeyPress before the
 * table handles them.
 */
#include "forms/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <stdexcept>

#include "forms/colors.h"
#include "forms/keys.h"

namespace forms {

namespace {

// Used by the header, by every column added in SetCols and by any cell created in a column without
// an alignment of its own.
constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Draws no focus frame on the current cell while the grid's own highlight is off.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Clearing State_HasFocus keeps the style from drawing the focus rectangle on the current
    // cell.
    if (!grid_->HighLight()) option->state &= ~QStyle::State_HasFocus;
  }

 private:
  const Grid* grid_;
};

}  // namespace

Grid::Grid(const QString& name, QWidget* parent) : Grid(parent) { setObjectName(name); }

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setItemDelegate(new CellDelegate(this));

  // The defaults are read from the palette here, so the colour getters return real colours before
  // anything is set.
  backColor_ = palette().color(QPalette::Base);
  foreColor_ = palette().color(QPalette::Text);
  backColorSel_ = palette().color(QPalette::Highlight);
  foreColorSel_ = palette().color(QPalette::HighlightedText);
  backColorFixed_ = palette().color(QPalette::Button);
  foreColorFixed_ = palette().color(QPalette::ButtonText);
  gridColor_ = ColorFromBgr(0xC0C0C0);

  // The header is row 0: a press on it makes row 1 of that column current
  // instead of selecting the whole column.
  QHeaderView* header = horizontalHeader();
  header->setDefaultAlignment(kDefaultAlignment);
  header->setHighlightSections(false);
  header->setSectionsClickable(true);
  // An invalid receiver method removes every connection from these header signals to the table,
  // including the ones a table view uses to select a whole column on a press or a drag.
  disconnect(header, QMetaMethod::fromSignal(&QHeaderView::sectionPressed), this, QMetaMethod());
  disconnect(header, QMetaMethod::fromSignal(&QHeaderView::sectionEntered), this, QMetaMethod());
  connect(header, &QHeaderView::sectionPressed, this, &Grid::headerPressed);
  connect(header, &QHeaderView::sectionClicked, this, &Grid::Click);
  connect(header, &QHeaderView::sectionDoubleClicked, this, &Grid::DblClick);
  connect(this, &QTableWidget::cellClicked, this, &Grid::Click);
  connect(this, &QTableWidget::cellDoubleClicked, this, &Grid::DblClick);
  // A row of -1 (no current cell) leaves rowSel_ at 0. quietMove_ keeps leaveHiddenColumn's
  // correction from firing EnterCell.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    rowSel_ = row + 1;
    if (row >= 0 && col >= 0 && !quietMove_) emit EnterCell();
  });

  // Two columns and one data row under the header.
  SetCols(2);
  SetRows(2);
}

void Grid::checkCell(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
    throw std::out_of_range("Grid " + objectName().toStdString() + ": cell (" + std::to_string(row) + ", " +
                            std::to_string(col) + ") outside " + std::to_string(Rows()) + " rows and " +
                            std::to_string(Cols()) + " columns");
  }
}

// Row 0 is the header, so SetRow(0) throws here, while checkCell alone would accept it.
void Grid::checkDataRow(int row) const {
  if (row < 1) {
    throw std::out_of_range("Grid " + objectName().toStdString() + ": row " + std::to_string(row) +
                            " is not a data row");
  }
  checkCell(row, 0);
}

// Row 0 maps to the column's header item; any other row maps to table row row - 1. A missing item
// is created and stored before it is returned.
QTableWidgetItem* Grid::cell(int row, int col) {
  if (row == 0) {
    if (horizontalHeaderItem(col) == nullptr) setHorizontalHeaderItem(col, new QTableWidgetItem());
    return horizontalHeaderItem(col);
  }
  if (item(row - 1, col) == nullptr) {
    auto* created = new QTableWidgetItem();  // owned by the table
    created->setTextAlignment(alignments_.value(col, kDefaultAlignment));
    setItem(row - 1, col, created);
  }
  return item(row - 1, col);
}

// Unlike cell(), this creates nothing: an unwritten cell gives nullptr.
const QTableWidgetItem* Grid::cellIfAny(int row, int col) const {
  return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

void Grid::SetRows(int rows) {
  // Rows counts the header, so SetRows(3) gives two data rows, while 1, 0 or a negative count
  // leaves only the header. A stored RowSel past the new end falls back to the current row.
  setRowCount(qMax(1, rows) - 1);
  if (rowSel_ >= Rows()) rowSel_ = Row();
}

void Grid::SetCols(int cols) {
  cols = qMax(0, cols);
  setColumnCount(cols);
  // An empty header item per column: without one the table would show numbers.
  for (int c = 0; c < cols; ++c) {
    if (horizontalHeaderItem(c) == nullptr) setHorizontalHeaderItem(c, new QTableWidgetItem());
  }
  while (alignments_.size() < cols) alignments_ << kDefaultAlignment;
  alignments_.resize(cols);
}

QString Grid::TextMatrix(int row, int col) const {
  checkCell(row, col);
  const QTableWidgetItem* it = cellIfAny(row, col);
  return it != nullptr ? it->text() : QString();
}

void Grid::SetTextMatrix(int row, int col, const QString& text) {
  checkCell(row, col);
  cell(row, col)->setText(text);
}

int Grid::Row() const {
  if (currentRow() >= 0) return currentRow() + 1;
  // With data rows but no current cell, row 1 is reported; with no data rows, 0.
  return rowCount() > 0 ? 1 : 0;
}

void Grid::SetRow(int row) {
  checkDataRow(row);
  // The current column is kept. rowSel_ is set after the move, overriding the value the
  // currentCellChanged handler stored.
  setCurrentCell(row - 1, Col());
  rowSel_ = row;
}

int Grid::Col() const { return currentColumn() >= 0 ? currentColumn() : 0; }

void Grid::SetCol(int col) {
  checkCell(0, col);
  // With no data rows there is no cell to make current, and Col() keeps returning 0.
  if (rowCount() > 0) setCurrentCell(Row() - 1, col);
}

// A stored value outside the data rows (0, or past the end after rows were removed) reads as the
// current row.
int Grid::RowSel() const { return rowSel_ >= 1 && rowSel_ < Rows() ? rowSel_ : Row(); }

void Grid::SetRowSel(int rowSel) {
  checkDataRow(rowSel);
  rowSel_ = rowSel;
  // For example, Row() 5 and rowSel 2 select table rows 1 to 4 across every column.
  if (!highLight_ || Cols() == 0) return;
  const int top = qMin(Row(), rowSel) - 1;
  const int bottom = qMax(Row(), rowSel) - 1;
  selectionModel()->select(QItemSelection(model()->index(top, 0), model()->index(bottom, Cols() - 1)),
                           QItemSelectionModel::ClearAndSelect);
}

// Per-item scrolling makes the scroll value a count of rows, so a value of 0 is row 1.
int Grid::TopRow() const { return verticalScrollBar()->value() + 1; }

void Grid::SetTopRow(int row) {
  checkDataRow(row);
  updateGeometries();  // the scroll range must know the current rows
  verticalScrollBar()->setValue(row - 1);
}

int Grid::ColWidth(int col) const {
  checkCell(0, col);
  return isColumnHidden(col) ? 0 : PixelsToTwips(columnWidth(col));
}

void Grid::SetColWidth(int col, int twips) {
  checkCell(0, col);
  // A width of 0 hides the column, and a negative width shows it again at the header's default
  // size.
  if (twips == 0) {
    setColumnHidden(col, true);
    return;
  }
  setColumnHidden(col, false);
  setColumnWidth(col, twips > 0 ? Twips(twips) : horizontalHeader()->defaultSectionSize());
}

int Grid::ColPos(int col) const {
  checkCell(0, col);
  // Adding the viewport's x offset measures the position from the grid's own left edge rather than
  // from the viewport's, after any horizontal scrolling.
  return PixelsToTwips(viewport()->geometry().x() + columnViewportPosition(col));
}

void Grid::SetColAlignment(int col, Qt::Alignment alignment) {
  checkCell(0, col);
  // The stored alignment serves cells created later, and the loop applies it to the cells that
  // already exist.
  alignments_[col] = alignment;
  for (int r = 0; r < rowCount(); ++r) {
    if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(alignment);
  }
}

QColor Grid::CellBackColor(int row, int col) const {
  checkCell(row, col);
  const QTableWidgetItem* it = cellIfAny(row, col);
  // A cell without a brush of its own shows the grid's colour: the fixed one in row 0, the data
  // one elsewhere.
  if (it != nullptr && it->background().style() != Qt::NoBrush) return it->background().color();
  return row == 0 ? backColorFixed_ : backColor_;
}

void Grid::SetCellBackColor(int row, int col, const QColor& color) {
  checkCell(row, col);
  cell(row, col)->setBackground(color);
}

QColor Grid::CellForeColor(int row, int col) const {
  checkCell(row, col);
  const QTableWidgetItem* it = cellIfAny(row, col);
  if (it != nullptr && it->foreground().style() != Qt::NoBrush) return it->foreground().color();
  return row == 0 ? foreColorFixed_ : foreColor_;
}

void Grid::SetCellForeColor(int row, int col, const QColor& color) {
  checkCell(row, col);
  cell(row, col)->setForeground(color);
}

void Grid::applyPalette() {
  QPalette p = palette();
  p.setColor(QPalette::Base, backColor_);
  p.setColor(QPalette::Text, foreColor_);
  p.setColor(QPalette::Highlight, backColorSel_);
  p.setColor(QPalette::HighlightedText, foreColorSel_);
  setPalette(p);
}

void Grid::applyHeaderStyle() {
  // Each call replaces the whole style sheet, so the grid colour and both header colours are
  // written again every time.
  setStyleSheet(
      QStringLiteral("QTableView { gridline-color: %1; }"
                     "QHeaderView::section { background-color: %2; color: %3; border: none;"
                     " border-right: 1px solid %1; border-bottom: 1px solid %1; padding-left: 2px; }")
          .arg(gridColor_.name(), backColorFixed_.name(), foreColorFixed_.name()));
}

void Grid::SetBackColor(const QColor& color) {
  backColor_ = color;
  applyPalette();
}

void Grid::SetForeColor(const QColor& color) {
  foreColor_ = color;
  applyPalette();
}

void Grid::SetBackColorSel(const QColor& color) {
  backColorSel_ = color;
  applyPalette();
}

void Grid::SetForeColorSel(const QColor& color) {
  foreColorSel_ = color;
  applyPalette();
}

void Grid::SetBackColorFixed(const QColor& color) {
  backColorFixed_ = color;
  applyHeaderStyle();
}

void Grid::SetForeColorFixed(const QColor& color) {
  foreColorFixed_ = color;
  applyHeaderStyle();
}

void Grid::SetGridColor(const QColor& color) {
  gridColor_ = color;
  applyHeaderStyle();
}

void Grid::SetHighLight(bool on) {
  highLight_ = on;
  if (on) {
    setSelectionMode(QAbstractItemView::SingleSelection);
  } else {
    // The selection is cleared before selection is switched off. The repaint lets the delegate
    // drop the focus frame right away.
    clearSelection();
    setSelectionMode(QAbstractItemView::NoSelection);
  }
  viewport()->update();
}

// The header press is reported as row 0 first, and only then is row 1 of that column made current.
void Grid::headerPressed(int col) {
  mouseRow_ = 0;
  mouseCol_ = col;
  emit MouseDown();
  if (rowCount() > 0) setCurrentCell(0, col);
}

bool Grid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int row = rowAt(p.y());
    // A press below the last row gives -1, just as columnAt gives -1 to the right of the last
    // column.
    mouseRow_ = row >= 0 ? row + 1 : -1;
    mouseCol_ = columnAt(p.x());
    emit MouseDown();
  }
  return QTableWidget::viewportEvent(event);
}

void Grid::keyPressEvent(QKeyEvent* event) {
  // A handler may destroy the grid, so the pointer is checked after each emit.
  QPointer<Grid> self(this);
  int keyCode = event->key();
  emit KeyDown(keyCode, event->modifiers());
  if (!self) return;
  // A key code of 0 after KeyDown, or any typed character of 0 after its KeyPress, drops the key:
  // the table never sees it.
  bool dropped = keyCode == 0;
  if (!dropped) {
    for (const QChar c : TypedCharacters(*event)) {
      auto keyAscii = static_cast<int16_t>(c.unicode());
      emit KeyPress(keyAscii);
      if (!self) return;
      dropped = dropped || keyAscii == 0;
    }
  }
  if (dropped) {
    event->accept();
    return;
  }
  switch (keyCode) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      // Qt moves nothing from a cell of a hidden column.
      leaveHiddenColumn();
      break;
    default:
      break;
  }
  QTableWidget::keyPressEvent(event);
}

// Moves the current cell to the first visible column of its row without firing EnterCell. If every
// column is hidden, nothing moves.
void Grid::leaveHiddenColumn() {
  const int row = currentRow();
  const int col = currentColumn();
  if (row < 0 || (col >= 0 && !isColumnHidden(col))) return;
  for (int c = 0; c < columnCount(); ++c) {
    if (isColumnHidden(c)) continue;
    quietMove_ = true;
    setCurrentCell(row, c);
    quietMove_ = false;
    return;
  }
}

}  // namespace forms
