// The model 430 window: the entry of one monthly return kept in gDatos430,
// for the declarant and the period that gDecResumen holds. It computes the
// quota and the totals as the base and the rectification change; Accept
// checks and saves the return and goes back to the returns window on it,
// Cancel goes back without saving.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class FrmDatos430;
}
namespace forms {
class CifraBox;
}

class FrmDatos430 : public QWidget {
  Q_OBJECT
 public:
  // Loads the window, in its data window `parent`, on the return that
  // gDatos430 holds (a stored one is read from the data server by its
  // CSDE). A failing load raises: the window is then not shown.
  explicit FrmDatos430(QWidget* parent);
  ~FrmDatos430() override;

  // The window became the active data window.
  void Form_Activate();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Form_Load();
  void Anadir_captions();
  // Writes every value of gDatos430 into its box, and the rectification
  // boxes' state from RECTIFICA.
  void PresentarValores();
  void txtbliq_LostFocus();
  void txtbrect_LostFocus();
  void txtcrect_LostFocus();
  // A changed amount box: the value stored, the quotas computed, the values
  // shown again.
  void CambiarImporte(forms::CifraBox* caja, int64_t& importe);
  void chkrect_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();

  std::unique_ptr<Ui::FrmDatos430> ui_;
  // False while the values are written into the boxes.
  bool bListo = false;
};
