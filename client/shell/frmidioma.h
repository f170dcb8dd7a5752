// The language question of the first start: Spanish or Basque, and whether
// the program should look for updates at every start.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FrmIdioma;
}

class FrmIdioma : public QDialog {
  Q_OBJECT
 public:
  explicit FrmIdioma(QWidget* parent = nullptr);
  ~FrmIdioma() override;

  // The window's fixed texts, the same in both languages.
  void Anadir_captions();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void chkActOnline_Click();
  void Elegir(const QString& letra);

  std::unique_ptr<Ui::FrmIdioma> ui_;
};
