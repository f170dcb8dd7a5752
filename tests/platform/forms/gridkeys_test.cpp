#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "forms/grid.h"

using forms::Grid;

namespace {

// The declarant list: Enter and typed characters act on the grid.
class GridKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(3);
    grid.SetRows(4);
    const char* names[] = {"ARBELIA SEGUROS", "BIDASOA MUTUA", "CAMINOS DEL NORTE"};
    for (int r = 1; r < 4; ++r) grid.SetTextMatrix(r, 0, QString::fromUtf8(names[r - 1]));
    grid.SetRow(1);
    QObject::connect(&grid, &Grid::KeyDown, [this](int& key, Qt::KeyboardModifiers shift) {
      keysDown.push_back(key);
      lastShift = shift;
      if (key == dropDown) key = 0;
    });
    QObject::connect(&grid, &Grid::KeyPress, [this](int16_t& key) {
      keysPressed.push_back(key);
      if (key == dropPress) key = 0;
    });
  }

  Grid grid{QStringLiteral("flxDeclarantes")};
  std::vector<int> keysDown;
  std::vector<int> keysPressed;
  Qt::KeyboardModifiers lastShift;
  int dropDown = -1;
  int dropPress = -1;
};

TEST_F(GridKeysTest, EnterAndCharactersReachTheHandlers) {
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(&grid, 'A');
  QTest::keyClick(&grid, Qt::Key_Escape);
  QTest::keyClick(&grid, Qt::Key_Down);  // moves, but types no character
  EXPECT_EQ(keysDown,
            (std::vector<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Escape, Qt::Key_Down}));
  EXPECT_EQ(keysPressed, (std::vector<int>{13, 13, 'A', 27}));
  EXPECT_EQ(grid.Row(), 2);
  QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(lastShift, Qt::ShiftModifier);
}

TEST_F(GridKeysTest, AHandlerCanDropTheKey) {
  // Dropped on the way down, the arrow does not move the current row.
  dropDown = Qt::Key_Down;
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 1);
  dropDown = -1;
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 2);

  // A dropped character is not looked up in the rows; one kept is.
  grid.SetRow(1);
  dropPress = 'C';
  QTest::keyClick(&grid, 'C');
  EXPECT_EQ(keysDown.back(), Qt::Key_C);
  EXPECT_EQ(keysPressed.back(), 'C');
  EXPECT_EQ(grid.Row(), 1);
  dropPress = -1;
  QTest::keyClick(&grid, 'C');
  EXPECT_EQ(grid.Row(), 3);
}

// The lists keep a code in a hidden first column, where the current cell
// starts: the arrow keys still move from there, the first one too.
TEST_F(GridKeysTest, ArrowsMoveFromACellOfAHiddenColumn) {
  int entradas = 0;
  QObject::connect(&grid, &Grid::EnterCell, [&] { ++entradas; });
  grid.SetColWidth(0, 0);
  const struct {
    Qt::Key key;
    int from;
    int to;
  } cases[] = {{Qt::Key_Down, 1, 2}, {Qt::Key_Up, 3, 2}, {Qt::Key_PageDown, 1, 3}};
  for (const auto& c : cases) {
    grid.SetRow(c.from);
    grid.SetCol(0);
    entradas = 0;
    QTest::keyClick(&grid, c.key);
    EXPECT_EQ(grid.Row(), c.to) << c.key;
    EXPECT_EQ(grid.Col(), 1) << c.key;
    EXPECT_EQ(entradas, 1) << "one cell entered, the one the key went to";
  }
}

}  // namespace
