// The returns window: one declarant's stored returns in a grid, the commands
// on the selected return (open, delete, print), the declarant's own data, and
// the panel FraNueva in which a new return is chosen. It works in list mode
// or in new-return mode, as gDecResumen's MODO says; whoever shows it fills
// gDecResumen first.
#pragma once

#include <QColor>
#include <QWidget>
#include <memory>

#include "automation/variant.h"
#include "ground/cutilidadesgrid.h"

namespace Ui {
class FrmDecResumen;
}
class QComboBox;
class QLabel;

class FrmDecResumen : public QWidget {
  Q_OBJECT
 public:
  // Loads the window, in its data window `parent`, for the declarant and
  // the return that gDecResumen holds. A failing data-server call raises;
  // the window is then not shown.
  explicit FrmDecResumen(QWidget* parent);
  ~FrmDecResumen() override;

  // Redraws the window for the current mode and lists the returns again,
  // selecting gDecResumen's CSDE (the last return when it is 0 or not listed).
  void PresentaDatos();
  // Enables the commands for the mode and the number of returns.
  void PresentaBotones();
  // Lists the declarant's returns into the grid; NUMDECLASEL gets their number.
  void CargarFlxDeclaraciones();
  // Captions and tooltips in the current language.
  void Anadir_captions();
  // The data server's check of the chosen new return; false after its
  // message, with the focus on the control to correct.
  bool ValidarCampos();

  // The window became the active data window.
  void Form_Activate();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InicializarResumen();
  void ConfigurarFlxDeclaraciones();
  void LimpiarFlxDeclaraciones();
  void RellenarFlxDeclaraciones(const automation::Variant& lista);
  void PosicionarFlechas();
  void CargarModelos();
  void CargarPeriodos();
  // The panel's part of PresentaDatos, and the looks of its three pictures.
  void PresentaNueva();
  void PresentaImagenesNueva();
  // Selects a text in a combo as code does: no click comes of it.
  void SeleccionarPorCodigo(const QString& texto, QComboBox* combo);
  // The grid's current row as the selected return: painted, its key in CSDE.
  void SeleccionarFilaActual();
  QString Celda(int columna) const;

  void flxDeclaraciones_MouseDown();
  void flxDeclaraciones_Click();
  void flxDeclaraciones_EnterCell();
  void flxDeclaraciones_DblClick();
  void flxDeclaraciones_KeyPress(int16_t& keyAscii);
  void cmdDatos_Click();
  void cmdEliminar_Click();
  void cmdImprimir_Click();
  void cmdDeclarante_Click();
  void cmdCerrar_Click();
  void ImgNueva_Click(int indice);
  void txtejer_KeyUp();
  // Whether the user chose an item of the combo; otherwise its message
  // `mensaje` is shown and the focus goes back to it.
  bool ComboElegido(QComboBox* combo, int mensaje);
  void cmbmodelo_Click();
  void cmbperiodo_Click();
  void cmbmodelo_LostFocus();
  void cmbperiodo_LostFocus();
  void Combo_KeyPress(QComboBox* combo);

  std::unique_ptr<Ui::FrmDecResumen> ui_;
  QLabel* picasc_[2] = {};
  QLabel* ImgNueva_[3] = {};
  cUtilidadesGrid utilidadesGrid_;
  QColor colorResaltado_;
  QColor colorFondoGrid_;
  bool presentado_ = false;
  bool pulsadaCabecera_ = false;
  bool cancelando_ = false;
  bool cargandoCombos_ = false;
};
