#include "ground/cutilidadesgrid.h"

#include "common/comaapunto.h"

namespace {

// Painting stays off while the row changes, and comes back on however the
// painting ends.
class SinRedibujar {
 public:
  explicit SinRedibujar(forms::Grid* grid) : grid_(grid) { grid_->SetRedraw(false); }
  ~SinRedibujar() { grid_->SetRedraw(true); }
  SinRedibujar(const SinRedibujar&) = delete;
  SinRedibujar& operator=(const SinRedibujar&) = delete;

 private:
  forms::Grid* grid_;
};

void PintarFila(forms::Grid* grid, int fila, const QColor& fondo, const QColor& texto) {
  for (int col = 0; col < grid->Cols(); ++col) {
    grid->SetCellBackColor(fila, col, fondo);
    grid->SetCellForeColor(fila, col, texto);
  }
}

}  // namespace

void cUtilidadesGrid::SetFlex(forms::Grid* grid) {
  flex_ = grid;
  marcada_ = 0;
}

void cUtilidadesGrid::SeleccionarGrid(const QColor& fondo, const QColor& texto, int fila) {
  forms::Grid* grid = flex_.data();
  if (grid == nullptr) return;
  SinRedibujar sinRedibujar(grid);
  const int columna = grid->Col();
  const int destino = fila >= 1 && fila < grid->Rows() ? fila : grid->Row();

  if (marcada_ > 0 && marcada_ < grid->Rows())
    PintarFila(grid, marcada_, grid->BackColor(), grid->ForeColor());
  marcada_ = 0;
  if (destino < 1) return;  // no data row to paint

  grid->SetRow(destino);
  PintarFila(grid, destino, fondo, texto);
  marcada_ = grid->Row();
  if (columna < grid->Cols()) grid->SetCol(columna);
}

namespace {

// The first data row whose cell reads as the value; 0 when none does.
int FilaConValor(const forms::Grid* grid, int columna, int32_t valor) {
  for (int fila = 1; fila < grid->Rows(); ++fila) {
    if (ValorNumerico(grid->TextMatrix(fila, columna).toStdString()) == valor) return fila;
  }
  return 0;
}

}  // namespace

int BuscarFila(const forms::Grid* grid, int columna, int32_t valor) {
  if (grid->Rows() < 2) return 0;  // no data row: there is no row 1 to fall back on
  const int fila = valor != 0 ? FilaConValor(grid, columna, valor) : 0;
  return fila != 0 ? fila : 1;
}

int BuscarFilaUltima(const forms::Grid* grid, int columna, int32_t valor) {
  const int fila = valor != 0 ? FilaConValor(grid, columna, valor) : 0;
  return fila != 0 ? fila : grid->Rows() - 1;
}
