// Highlights the selected row of a grid: the row painted last goes back to
// the grid's own colours and the new one takes the given colours. Each window
// that shows a grid keeps one instance per grid.
#pragma once

#include <QColor>
#include <QPointer>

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
