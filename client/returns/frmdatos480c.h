// Model 480, screen 3: the totals of the operations table (boxes 70 and 71),
// the bases at the year's one or two rates with their quotas, the
// rectification of earlier years and the result (boxes 73 to 81), beside the
// list of the declarant's monthly model 430 returns of the year. Accept checks
// the return and, when anything changed, saves it; Previous goes back to
// screen 2, Cancel back to the returns window without saving.
#pragma once

#include <cstdint>
#include <memory>

#include "returns/pantallas480.h"

namespace Ui {
class FrmDatos480c;
}

class FrmDatos480c final : public Pantalla480 {
  Q_OBJECT
 public:
  // The screen, loaded: the texts, the menus locked, the monthly list, the
  // header, the boxes' settings and the values. A list that cannot be read
  // is reported and left hidden: the return can still be saved. Made by its
  // data window (MostrarFrmDatos480c).
  explicit FrmDatos480c(QWidget* parent);
  ~FrmDatos480c() override;
  // The data server's check of the bases against box 70; tells the user
  // what is wrong (message 272, the focus on box 73). True when valid.
  bool ValidarCampos();
  // Saves the return; the key the data server gives (the new one for a new
  // return).
  int32_t GuardarDeclaracion();

 protected:
  void Anadir_captions() override;
  // Box 76 open exactly while rate 77 is not 0, then the eleven values.
  void MostrarDatos() override;

 private:
  // The boxes typed in, with the members they show.
  QList<CajaPantalla480> CajasTecleadas() const;
  void Form_Load();
  void CargarLista430();
  void MostrarCabecera();
  void FormatearCajas();
  void cmdAceptar_Click();
  void cmdanterior_Click();

  std::unique_ptr<Ui::FrmDatos480c> ui_;
  // The year has no monthly return: message 297 stands in the list's place.
  bool sinDeclaraciones_ = false;
};
