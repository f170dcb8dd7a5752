// The grid helpers: row searches and the row highlighter.
#include "forms/grid.h"

#include <gtest/gtest.h>

#include "forms/colors.h"
#include "ground/cutilidadesgrid.h"

namespace {

// A grid of declarant codes in column 0 (one data row per code).
void Llenar(forms::Grid& grid, const QStringList& codigos, int columnas = 3) {
  // Row 0 is kept as the header, hence the extra row; data row r goes to grid row r + 1.
  grid.SetCols(columnas);
  grid.SetRows(static_cast<int>(codigos.size()) + 1);
  for (int r = 0; r < codigos.size(); ++r) {
    for (int c = 0; c < columnas; ++c)
      grid.SetTextMatrix(r + 1, c, c == 0 ? codigos[r] : QStringLiteral("x"));
  }
}

// A value missing from the column gives row 1 from BuscarFila and the last row (6) from
// BuscarFilaUltima. Value 7, held by rows 2 and 5, gives row 2 from both. The cells " 12 " and "20
// - resto" match 12 and 20.
TEST(BuscarFila, FindsTheFirstRowHoldingTheValue) {
  forms::Grid grid(QStringLiteral("flxDeclarantes"));
  Llenar(grid, {"3", "7", " 12 ", "x", "7", "20 - resto"});
  const struct {
    int32_t valor;
    int primera;
    int ultima;
  } casos[] = {
      {0, 1, 6},                                                  // value 0: first row, last row
      {7, 2, 2},  {12, 3, 3}, {20, 6, 6}, {3, 1, 1}, {99, 1, 6},  // not in the column
      {-7, 1, 6},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    EXPECT_EQ(BuscarFila(&grid, 0, c.valor), c.primera);
    EXPECT_EQ(BuscarFilaUltima(&grid, 0, c.valor), c.ultima);
  }
}

// With only the header row left, both searches give 0 for any of the values tried.
TEST(BuscarFila, GridWithoutDataRowsGivesNoRow) {
  forms::Grid grid(QStringLiteral("flxDeclarantes"));
  grid.SetRows(1);
  for (int32_t valor : {0, 1, 7}) {
    EXPECT_EQ(BuscarFila(&grid, 0, valor), 0) << valor;
    EXPECT_EQ(BuscarFilaUltima(&grid, 0, valor), 0) << valor;
  }
}

// The fixture builds five data rows of three columns, white on black, and attaches the grid
// through SetFlex before any SeleccionarGrid call.
class SeleccionarGridTest : public testing::Test {
 protected:
  SeleccionarGridTest() : grid_(QStringLiteral("flxDeclaraciones")) {
    Llenar(grid_, {"1", "2", "3", "4", "5"});
    grid_.SetBackColor(Qt::white);
    grid_.SetForeColor(Qt::black);
    utilidades_.SetFlex(&grid_);
  }

  // Every cell of the row has these colours.
  void EsperarFila(int fila, const QColor& fondo, const QColor& texto) {
    for (int c = 0; c < grid_.Cols(); ++c) {
      EXPECT_EQ(grid_.CellBackColor(fila, c), fondo) << "row " << fila << " col " << c;
      EXPECT_EQ(grid_.CellForeColor(fila, c), texto) << "row " << fila << " col " << c;
    }
  }

  // These are the marking colours; the background is built from a BGR value through ColorFromBgr.
  const QColor marca_ = forms::ColorFromBgr(0x80C0FF);
  const QColor textoMarca_ = Qt::blue;
  forms::Grid grid_;
  cUtilidadesGrid utilidades_;
};

// The first call paints row 2 and makes it current, keeping column 2. The second call gives row 2
// back the grid's base colours before painting row 4, so just one row is marked. Updates end
// enabled.
TEST_F(SeleccionarGridTest, PaintsTheRowAndRestoresThePreviousOne) {
  grid_.SetRow(1);
  grid_.SetCol(2);
  utilidades_.SeleccionarGrid(marca_, textoMarca_, 2);
  EsperarFila(2, marca_, textoMarca_);
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.Col(), 2);

  utilidades_.SeleccionarGrid(marca_, textoMarca_, 4);
  EsperarFila(2, Qt::white, Qt::black);
  EsperarFila(4, marca_, textoMarca_);
  EXPECT_EQ(grid_.Row(), 4);
  EXPECT_EQ(grid_.Col(), 2);
  for (int fila : {1, 3, 5}) EsperarFila(fila, Qt::white, Qt::black);
  EXPECT_TRUE(grid_.updatesEnabled());
}

// A row below 1 or past the last data row (5) is not taken. The current row (3) is painted instead
// and stays current.
TEST_F(SeleccionarGridTest, RowBelowOneOrPastTheLastPaintsTheCurrentRow) {
  for (int fila : {0, -1, 6, 100}) {
    SCOPED_TRACE(fila);
    grid_.SetRow(3);
    utilidades_.SeleccionarGrid(marca_, textoMarca_, fila);
    EsperarFila(3, marca_, textoMarca_);
    EXPECT_EQ(grid_.Row(), 3);
  }
}

// Emptying the grid after row 5 was marked must not make the next calls touch that row; the row
// count stays 1 and updates end enabled.
TEST_F(SeleccionarGridTest, GridWithoutDataRowsIsLeftAlone) {
  utilidades_.SeleccionarGrid(marca_, textoMarca_, 5);
  grid_.SetRows(1);  // emptied while row 5 was marked
  for (int fila : {0, 1, 5}) {
    EXPECT_NO_THROW(utilidades_.SeleccionarGrid(marca_, textoMarca_, fila));
    EXPECT_EQ(grid_.Rows(), 1);
  }
  EXPECT_TRUE(grid_.updatesEnabled());

  // Filled again, the old mark is forgotten and the new row is painted.
  Llenar(grid_, {"8", "9"});
  utilidades_.SeleccionarGrid(marca_, textoMarca_, 2);
  EsperarFila(2, marca_, textoMarca_);
  EsperarFila(1, Qt::white, Qt::black);
}

// Row 5, marked before the shrink, no longer exists once two data rows are left. The next call
// still paints row 1 and leaves row 2 plain.
TEST_F(SeleccionarGridTest, ShrunkGridKeepsWorking) {
  utilidades_.SeleccionarGrid(marca_, textoMarca_, 5);
  grid_.SetRows(3);  // the marked row is gone
  utilidades_.SeleccionarGrid(marca_, textoMarca_, 1);
  EsperarFila(1, marca_, textoMarca_);
  EsperarFila(2, Qt::white, Qt::black);
}

// Without a SetFlex call there is no grid, and the call must not throw.
TEST(CUtilidadesGrid, WithoutAGridDoesNothing) {
  cUtilidadesGrid utilidades;
  EXPECT_NO_THROW(utilidades.SeleccionarGrid(Qt::red, Qt::black, 1));
}

}  // namespace
