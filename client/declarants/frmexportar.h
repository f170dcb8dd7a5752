// The export window: every declarant of the database on the left, sorted by
// tax number or by name; the declarants chosen so far on the right, in the
// order they were chosen; Accept writes the chosen ones to the exchange file.
// Its state lives in gExportar, which every opening resets.
#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "automation/variant.h"
#include "ground/cutilidadesgrid.h"

namespace Ui {
class FrmExportar;
}

class FrmExportar : public QWidget {
  Q_OBJECT
 public:
  // Loads the window inside its data window (see MostrarFrmExportar):
  // captions, the grids, and the offered declarants read from the data
  // server. A failed read raises, and no window exists.
  explicit FrmExportar(QWidget* parent);
  ~FrmExportar() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Anadir_captions();
  void FormatearGrids();
  void InicializarExportacion();
  void VaciarGrids();
  // Reads the offered list again and shows both lists with their highlights.
  void PresentaDatos();
  // Highlights a row of one grid; the cell entry this causes is not the user's.
  void Resaltar(cUtilidadesGrid& utilidades, const QColor& texto, int fila);
  void CargarFlxDeclaraciones();
  void LlenarFlxDeclaraciones(const automation::Array& lista, int32_t filas);
  void PosicionarFlechaOrden();
  void PresentaBotones();
  // Writes the chosen declarants to `ruta`; true when the window may close.
  bool ExportarFichero(const QString& ruta);

  void CmdSelUno_Click();
  void CmdSelTodos_Click();
  void CmdDeselUno_Click();
  void CmdDeselTodos_Click();
  void flxDeclaraciones_Click();
  void flxDeclaraciones_EnterCell();
  void flxDeclaraciones_DblClick();
  void flxDeclaraciones_KeyPress(int16_t& tecla);
  void FlxSeleccionados_Click();
  void FlxSeleccionados_EnterCell();
  void FlxSeleccionados_DblClick();
  void FlxSeleccionados_KeyPress(int16_t& tecla);
  void imgmodi_Click();
  void cmdAceptar_Click();

  bool PulsadaCabeceraDecl = false;
  bool PulsadaCabeceraSel = false;
  bool GridListo = false;
  cUtilidadesGrid utilDecl_;
  cUtilidadesGrid utilSel_;
  std::unique_ptr<Ui::FrmExportar> ui_;
};
