// The outcome of an update check that found a version: the program's version
// and the offered one, the description and the download address, with a
// command that opens the address in the browser.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FrmVersionCheck;
}

class FrmVersionCheck : public QDialog {
  Q_OBJECT
 public:
  explicit FrmVersionCheck(QWidget* parent = nullptr);
  ~FrmVersionCheck() override;

  // Opens `direccion` in the desktop's browser. Only an absolute http or https
  // address is handed over; for anything else, or when nothing could open it,
  // the user is told that no browser was found.
  static void LanzarExplorador(const QString& direccion);

 private:
  void CmdActualizar_Click();
  void TxtUrl_Click();

  std::unique_ptr<Ui::FrmVersionCheck> ui_;
};
