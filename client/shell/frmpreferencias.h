// Preferences: the language of the program and whether the update check runs
// at start, with a command that runs the update check now.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmPreferencias;
}

class frmPreferencias : public QDialog {
  Q_OBJECT
 public:
  explicit frmPreferencias(QWidget* parent = nullptr);
  ~frmPreferencias() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window is (again) the one the user works in: the stored values and
  // the texts of the current language.
  void Form_Activate();
  // The box and the options from the stored settings.
  void CargarPreferencias();
  void CargarTextos();

  void optCast_Click();
  void optEusk_Click();
  void lblActAhora_Click();
  void cmdAceptar_Click();

  // The language letter chosen with the options: "C" or "E".
  QString m_sIdioma;
  // While the update check started here runs: whether it showed a result
  // window over this one.
  bool vigilando_ = false;
  bool resultadoMostrado_ = false;

  std::unique_ptr<Ui::frmPreferencias> ui_;
};
