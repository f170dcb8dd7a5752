// About: the program's title, version and description in the current
// language. Enter, Esc and its one button close it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmAbout;
}

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  // The caption is the caller's: the main window's caption when it opens.
  explicit frmAbout(QWidget* parent = nullptr);
  ~frmAbout() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The texts of the current language, and the height that fits them.
  void CargarTextos();

  std::unique_ptr<Ui::frmAbout> ui_;
};
