// The grid of the data windows: one fixed header row that is row 0 (shown as
// the table's horizontal header), data rows 1 to Rows() - 1, columns 0 to
// Cols() - 1, widths in twips (0 hides a column), colours per cell, and the
// current cell as Row()/Col().
#pragma once

#include <QColor>
#include <QTableWidget>
#include <cstdint>

namespace forms {

class Grid : public QTableWidget {
  Q_OBJECT
 public:
  explicit Grid(QWidget* parent = nullptr);  // as a Designer form makes it
  explicit Grid(const QString& name, QWidget* parent = nullptr);

  // Row count including the header row (at least 1) and column count.
  int Rows() const { return rowCount() + 1; }
  void SetRows(int rows);
  int Cols() const { return columnCount(); }
  void SetCols(int cols);

  // The text of a cell; row 0 is the header. A cell outside the grid throws
  // std::out_of_range.
  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);

  // The current cell. Row() is 0 only while the grid has no data row.
  int Row() const;
  void SetRow(int row);
  int Col() const;
  void SetCol(int col);
  // The other end of the selected rows; setting Row resets it to Row.
  int RowSel() const;
  void SetRowSel(int rowSel);
  // The first data row in view; setting it scrolls as far as the grid allows.
  int TopRow() const;
  void SetTopRow(int row);

  // Column width in twips; 0 hides the column.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  // Left edge of a column measured from the grid's left edge, in twips.
  int ColPos(int col) const;
  // Alignment of the data cells of a column.
  void SetColAlignment(int col, Qt::Alignment alignment);

  // Colours of one cell; a cell never painted has the grid's colours.
  QColor CellBackColor(int row, int col) const;
  void SetCellBackColor(int row, int col, const QColor& color);
  QColor CellForeColor(int row, int col) const;
  void SetCellForeColor(int row, int col, const QColor& color);

  // The grid's own colours: cells, text, the selection, the header row and the lines.
  QColor BackColor() const { return backColor_; }
  void SetBackColor(const QColor& color);
  QColor ForeColor() const { return foreColor_; }
  void SetForeColor(const QColor& color);
  void SetBackColorSel(const QColor& color);
  QColor ForeColorSel() const { return foreColorSel_; }
  void SetForeColorSel(const QColor& color);
  void SetBackColorFixed(const QColor& color);
  void SetForeColorFixed(const QColor& color);
  void SetGridColor(const QColor& color);

  // Whether the grid marks the current cell and selection itself. Windows that
  // paint the selected row themselves switch it off.
  bool HighLight() const { return highLight_; }
  void SetHighLight(bool on);

  // Painting on or off while many cells change.
  void SetRedraw(bool on) { setUpdatesEnabled(on); }

  // Row and column under the mouse at the last press: row 0 is the header,
  // -1 a point below the last row or right of the last column.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

 signals:
  // The grid's events: a press (before the current cell moves),
  // a click and a double click on a cell or on the header, and every change
  // of the current cell. A press or click on the header makes row 1 of the
  // clicked column current.
  void MouseDown();
  void Click();
  void DblClick();
  void EnterCell();
  // A key pressed on the grid, before the grid acts on it: Qt's key code, by
  // reference (a handler that sets it to 0 drops the key), and the modifiers.
  void KeyDown(int& keyCode, Qt::KeyboardModifiers shift);
  // Then, for a key that types a character (Enter 13, Backspace 8, Escape 27
  // or a printable character), each character by reference; setting one to
  // 0 drops the key.
  void KeyPress(int16_t& keyAscii);

 protected:
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void checkCell(int row, int col) const;
  void checkDataRow(int row) const;
  QTableWidgetItem* cell(int row, int col);
  const QTableWidgetItem* cellIfAny(int row, int col) const;
  void applyPalette();
  void applyHeaderStyle();
  void headerPressed(int col);
  // A current cell in a hidden column moves, in its row, to the first
  // column that shows, with no EnterCell (the row is the same).
  void leaveHiddenColumn();

  QColor backColor_;
  QColor foreColor_;
  QColor backColorSel_;
  QColor foreColorSel_;
  QColor backColorFixed_;
  QColor foreColorFixed_;
  QColor gridColor_;
  QList<Qt::Alignment> alignments_;
  bool highLight_ = true;
  int rowSel_ = 0;
  int mouseRow_ = -1;
  int mouseCol_ = -1;
  bool quietMove_ = false;
};

}  // namespace forms
