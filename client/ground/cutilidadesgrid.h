// The grids of the windows: finding a row by the value of a column, and
// highlighting the selected row.
//
// cUtilidadesGrid highlights the selected row of a grid: the row painted last goes back to
// the grid's own colours and the new one takes the given colours. Each window
// that shows a grid keeps one instance per grid.
#pragma once

#include <QColor>
#include <QPointer>
#include <cstdint>

#include "forms/grid.h"

class cUtilidadesGrid {
 public:
  // The grid to work on.
  void SetFlex(forms::Grid* grid);

  // Paints every cell of `fila` (of the grid's current row when fila is below
  // 1 or past the last row) in the given colours, repaints the row painted
  // before in the grid's colours, and leaves the painted row current with the
  // current column unchanged. A grid without data rows is left as it is.
  void SeleccionarGrid(const QColor& fondo, const QColor& texto, int fila);

 private:
  QPointer<forms::Grid> flex_;
  int marcada_ = 0;  // the row painted last; 0 none
};

// The first data row whose cell in `columna` reads as the number `valor`;
// 1 when valor is 0 or no row holds it, and 0 when the grid has no data row.
int BuscarFila(const forms::Grid* grid, int columna, int32_t valor);
// As BuscarFila, but the last row (0 with no data row) when valor is 0 or no
// row holds it.
int BuscarFilaUltima(const forms::Grid* grid, int columna, int32_t valor);
