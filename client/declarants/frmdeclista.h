// The declarant list window: every declarant in a grid, sorted by tax
// number or by name with a click on the heading, to open one (its returns
// window comes next) or to delete one, as gDecLista.MODO says.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "common/registros.h"
#include "ground/cutilidadesgrid.h"

namespace Ui {
class FrmDecLista;
}  // namespace Ui

class FrmDecLista : public QWidget {
  Q_OBJECT
 public:
  // Made inside its data window (see MostrarFrmDecLista), it loads:
  // captions, the grid, the list in tax-number order with its first row
  // highlighted, and the mode's captions.
  explicit FrmDecLista(QWidget* parent = nullptr);
  ~FrmDecLista() override;

  // Reads the list from the data server in gDecLista.ORDEN into the grid.
  void CargarflxDeclarantes();
  // Reloads and highlights the row of gDecLista.CSCO (the first when 0).
  void PresentaDatos();
  // Captions and tooltips in the current language.
  void Anadir_captions();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Cargar();
  void FormatearGrid();
  void AjustarColumnas(const QString (&masLargo)[ListaDeclarantes::kCampos]);
  void InicializarLista();
  void ConfigurarModo();
  void PosicionarFlechaOrden();
  void MarcarFilaActual();

  void flxDeclarantes_Click();
  void flxDeclarantes_EnterCell();
  void cmdAceptar_Click();

  std::unique_ptr<Ui::FrmDecLista> ui_;
  cUtilidadesGrid utilidadesGrid_;
  bool PulsadaCabecera_ = false;  // the last press on the grid fell on the heading
  bool GridListo_ = false;        // the grid is neither loading nor repainting a row
};
