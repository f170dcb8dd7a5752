/*
 * Tests for forms::Grid, a table whose row 0 is the header, so Rows, Row and TextMatrix count it
 * while Qt's rowCount, item and currentRow start at the first data row, one lower. The fixture
 * builds an eight-column grid with widths in twips, where a width of zero hides the column. Fill
 * empties the data rows and refills them with "row.col" text. Each test then checks one behaviour:
 * shape and bounds, width conversion, per-cell colours, the current cell and selection, header
 * clicks, scrolling, and highlight.
 */
#include "forms/grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "forms/colors.h"

using forms::ColorFromBgr;
using forms::Grid;

namespace {

// The returns grid as its window sets it up: eight columns, three hidden.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Header plus one data row, so row 2 is outside the grid in CellsOutsideTheGridThrow.
    grid.SetRows(2);
    grid.SetCols(8);
    const struct {
      const char* header;
      int width;
    } columns[] = {{"Codigo", 0},    {"Ejercicio", 1500}, {"Peridiocidad", 0}, {"Período", 1800},
                   {"Modelo", 1000}, {"Tipologia", 0},    {"Importe", 2100},   {"Período", 0}};
    for (int c = 0; c < 8; ++c) {
      grid.SetTextMatrix(0, c, QString::fromUtf8(columns[c].header));
      // Columns 0, 2, 5 and 7 get width 0 and are hidden, leaving five visible.
      grid.SetColWidth(c, columns[c].width);
    }
  }

  void Fill(int dataRows) {
    // Dropping to the header alone first, so no text from an earlier fill survives the regrowth.
    grid.SetRows(1);
    grid.SetRows(dataRows + 1);
    for (int r = 1; r <= dataRows; ++r) {
      for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
  }

  Grid grid{QStringLiteral("flxDeclaraciones")};
};

TEST_F(GridTest, NameAndStartingShape) {
  Grid fresh(QStringLiteral("flxDeclarantes"));
  EXPECT_EQ(fresh.objectName(), QStringLiteral("flxDeclarantes"));
  EXPECT_EQ(fresh.Rows(), 2);
  EXPECT_EQ(fresh.Cols(), 2);
  EXPECT_EQ(fresh.TextMatrix(0, 1), QString());  // no column numbers in the header
  EXPECT_EQ(fresh.model()->headerData(1, Qt::Horizontal).toString(), QString());
}

TEST_F(GridTest, RowZeroIsTheHeader) {
  // Rows() is 2 here, but the header is not a Qt row, so only one remains.
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Ejercicio"));
  EXPECT_EQ(grid.TextMatrix(0, 3), QStringLiteral("Período"));
  grid.SetTextMatrix(1, 1, QStringLiteral("2003"));
  // Qt row 0 is grid row 1.
  EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("2003"));
  EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("2003"));
  EXPECT_EQ(grid.TextMatrix(1, 2), QString());
}

TEST_F(GridTest, RowsGrowAndShrinkKeepingTheHeader) {
  Fill(5);
  EXPECT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.rowCount(), 5);
  EXPECT_EQ(grid.TextMatrix(5, 7), QStringLiteral("5.7"));
  // Emptying leaves the header and one empty row.
  grid.SetRows(1);
  grid.SetRows(2);
  EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Ejercicio"));
  EXPECT_EQ(grid.TextMatrix(1, 1), QString());
  // Zero is raised to 1; the header row cannot be removed.
  grid.SetRows(0);
  EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(GridTest, CellsOutsideTheGridThrow) {
  // Valid cells are rows 0..1 and columns 0..7; each case steps one past an edge.
  const struct { int row, col; } outside[] = {{-1, 0}, {2, 0}, {1, 8}, {0, -1}};
  for (const auto& c : outside) {
    EXPECT_THROW(grid.TextMatrix(c.row, c.col), std::out_of_range) << c.row << "," << c.col;
    EXPECT_THROW(grid.SetTextMatrix(c.row, c.col, QStringLiteral("x")), std::out_of_range);
  }
  // The header cannot be the current row, nor can a row past the end.
  EXPECT_THROW(grid.SetRow(0), std::out_of_range);
  EXPECT_THROW(grid.SetRow(2), std::out_of_range);
}

TEST_F(GridTest, WidthZeroHidesAColumn) {
  // Pixel widths are twips divided by 15: 1500 gives 100 and 2100 gives 140; hidden columns skip
  // the pixel check.
  const struct {
    int col;
    int twips;
    bool hidden;
    int pixels;
  } cases[] = {{0, 0, true, 0}, {1, 1500, false, 100}, {6, 2100, false, 140}, {7, 0, true, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(grid.isColumnHidden(c.col), c.hidden) << c.col;
    EXPECT_EQ(grid.ColWidth(c.col), c.twips) << c.col;
    if (!c.hidden) {
      EXPECT_EQ(grid.columnWidth(c.col), c.pixels) << c.col;
    }
  }
  // Hidden columns take no room: column 3 starts where column 1 ends.
  grid.resize(900, 200);
  grid.show();
  // ColPos is measured in twips like ColWidth, and hidden column 2 adds nothing between columns 1
  // and 3.
  EXPECT_EQ(grid.ColPos(3) - grid.ColPos(1), grid.ColWidth(1));
  EXPECT_GE(grid.ColPos(1), 0);

  grid.SetColWidth(0, 600);
  EXPECT_FALSE(grid.isColumnHidden(0));
  EXPECT_EQ(grid.ColWidth(0), 600);
  // A nonzero width unhides the column, which now occupies 600 twips before column 1.
  EXPECT_EQ(grid.ColPos(1) - grid.ColPos(0), 600);
}

TEST_F(GridTest, CellColoursArePerCell) {
  Fill(3);
  grid.SetHighLight(false);
  // ColorFromBgr reads 0xBBGGRR, so 0x80C0FF below becomes red 255, green 192, blue 128.
  grid.SetBackColor(ColorFromBgr(0xC0E0FF));
  const QColor highlight = ColorFromBgr(0x80C0FF);
  for (int c = 0; c < grid.Cols(); ++c) {
    grid.SetCellBackColor(2, c, highlight);
    grid.SetCellForeColor(2, c, Qt::black);
  }
  EXPECT_EQ(grid.CellBackColor(2, 1), QColor(255, 192, 128));
  EXPECT_EQ(grid.CellForeColor(2, 1), QColor(Qt::black));
  EXPECT_EQ(grid.CellBackColor(1, 1), ColorFromBgr(0xC0E0FF));  // never painted: the grid's colour
  EXPECT_EQ(grid.CellBackColor(3, 4), grid.BackColor());

  // What the screen shows: the painted row in its colour, the others in the grid's.
  grid.resize(600, 200);
  grid.show();
  const QImage shot = grid.viewport()->grab().toImage();
  // Qt row 1 is grid row 2, the painted one; Qt row 2 is grid row 3, left plain.
  const QRect painted = grid.visualItemRect(grid.item(1, 1));
  const QRect plain = grid.visualItemRect(grid.item(2, 1));
  // Sampled near the right edge, clear of the short cell text.
  EXPECT_EQ(QColor(shot.pixel(painted.right() - 3, painted.center().y())), QColor(255, 192, 128));
  EXPECT_EQ(QColor(shot.pixel(plain.right() - 3, plain.center().y())), ColorFromBgr(0xC0E0FF));
}

TEST_F(GridTest, CurrentCellIsRowAndCol) {
  Fill(4);
  QSignalSpy entered(&grid, &Grid::EnterCell);
  grid.SetRow(3);
  grid.SetCol(4);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 4);
  // Qt's current row is one lower than Row because of the header.
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentColumn(), 4);
  EXPECT_GE(entered.count(), 1);
  EXPECT_EQ(grid.RowSel(), 3);
  grid.SetRowSel(1);
  EXPECT_EQ(grid.RowSel(), 1);
  ASSERT_EQ(grid.selectedRanges().size(), 1);
  // RowSel 1 with Row 3 spans grid rows 1..3, which are Qt rows 0..2.
  EXPECT_EQ(grid.selectedRanges()[0].topRow(), 0);
  EXPECT_EQ(grid.selectedRanges()[0].bottomRow(), 2);
  // Moving the row resets the selection's other end.
  grid.SetRow(4);
  EXPECT_EQ(grid.RowSel(), 4);
}

TEST_F(GridTest, ClickOnTheHeaderMakesRowOneOfThatColumnCurrent) {
  Fill(4);
  grid.resize(700, 200);
  grid.show();
  grid.SetRow(3);
  QSignalSpy clicks(&grid, &Grid::Click);
  QSignalSpy presses(&grid, &Grid::MouseDown);
  QHeaderView* header = grid.horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
  EXPECT_EQ(presses.count(), 1);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(grid.MouseRow(), 0);
  EXPECT_EQ(grid.MouseCol(), 3);
  // The header click makes row 1 of the clicked column current instead of selecting the column.
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 3);
  EXPECT_LE(grid.selectedItems().size(), 1);  // no whole column selected

  // Qt row 2 is grid row 3, so MouseRow reads 3.
  const QRect cell = grid.visualItemRect(grid.item(2, 4));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(grid.MouseRow(), 3);
  EXPECT_EQ(grid.MouseCol(), 4);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(clicks.count(), 2);
}

TEST_F(GridTest, TopRowScrollsAsFarAsTheGridAllows) {
  Fill(50);
  grid.resize(600, 200);
  grid.show();
  grid.SetTopRow(20);
  EXPECT_EQ(grid.TopRow(), 20);
  // With TopRow 20, the Qt row at the viewport's top is 19.
  EXPECT_EQ(grid.rowAt(1), 19);
  grid.SetTopRow(50);
  // Scrolling stops once the last row is in view, so row 50 cannot be the top.
  EXPECT_LT(grid.TopRow(), 50);
  EXPECT_GT(grid.TopRow(), 20);
  const QRect last = grid.visualItemRect(grid.item(49, 1));
  EXPECT_LE(last.bottom(), grid.viewport()->height());
}

TEST_F(GridTest, HighLightOffLeavesTheCurrentCellUnmarked) {
  Fill(2);
  grid.SetHighLight(false);
  grid.SetRow(2);
  // With highlight off the view selects nothing, even as the current row moves.
  EXPECT_EQ(grid.selectionMode(), QAbstractItemView::NoSelection);
  EXPECT_TRUE(grid.selectedItems().isEmpty());
  grid.SetHighLight(true);
  grid.SetCol(1);  // column 0 is hidden, and a hidden cell counts as no selection
  grid.SetRow(1);
  EXPECT_EQ(grid.selectedItems().size(), 1);
}

}  // namespace
