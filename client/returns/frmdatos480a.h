// Model 480, screen 1: the header with the declarant and the return period,
// and lines 1 to 11 of the operations table (boxes 01 to 32), two amounts a
// line. A stored return is loaded here when the returns window opens it;
// Next goes on to screen 2 with the values in memory, Cancel back to the
// returns window without saving.
#pragma once

#include <memory>

#include "returns/pantallas480.h"

namespace Ui {
class FrmDatos480a;
}

class FrmDatos480a : public PantallaLineas480 {
  Q_OBJECT
 public:
  // The screen, loaded; made by its data window (MostrarFrmDatos480a). A
  // stored return that cannot be loaded raises.
  explicit FrmDatos480a(QWidget* parent);
  ~FrmDatos480a() override;

 protected:
  void Anadir_captions() override;
  // The header; the stored return is loaded (and counts as unchanged) when
  // the screen is entered from the returns window on a stored return.
  void MostrarCabecera() override;

 private:
  std::unique_ptr<Ui::FrmDatos480a> ui_;
};
