// The outcome of an update check that failed: no connection, or update data
// that could not be read; with the choice not to check at start again.
#pragma once

#include <QDialog>

class QCheckBox;

class FrmSinConexion : public QDialog {
  Q_OBJECT
 public:
  explicit FrmSinConexion(QWidget* parent = nullptr);

 private:
  void ChkNoPreg_Click(bool marcado);
};
