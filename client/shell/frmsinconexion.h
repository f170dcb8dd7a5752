// The outcome of an update check that failed: no connection, or update data
// that could not be read; with the choice not to check at start again.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FrmSinConexion;
}

class FrmSinConexion : public QDialog {
  Q_OBJECT
 public:
  explicit FrmSinConexion(QWidget* parent = nullptr);
  ~FrmSinConexion() override;

 private:
  void ChkNoPreg_Click(bool marcado);

  std::unique_ptr<Ui::FrmSinConexion> ui_;
};
