// Model 480, screen 2: the header with the declarant and the return period,
// and lines 12 to 23 of the operations table (boxes 34 to 68) under their
// two group headings. It works on the values in memory only: Previous goes
// back to screen 1 (which then loads nothing), Next on to screen 3, Cancel
// back to the returns window without saving.
#pragma once

#include <memory>

#include "returns/pantallas480.h"

namespace Ui {
class FrmDatos480b;
}

class FrmDatos480b : public PantallaLineas480 {
  Q_OBJECT
 public:
  // The screen, loaded; made by its data window (MostrarFrmDatos480b).
  explicit FrmDatos480b(QWidget* parent);
  ~FrmDatos480b() override;

 protected:
  void Anadir_captions() override;

 private:
  void cmdanterior_Click();

  std::unique_ptr<Ui::FrmDatos480b> ui_;
};
