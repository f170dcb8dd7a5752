// The splash window: borderless, centred on the screen, always in both
// languages (Basque first). It stays up for a minimum time, during which the
// update check may run when the user has chosen so.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmInicio;
}

class frmInicio : public QWidget {
  Q_OBJECT
 public:
  explicit frmInicio(QWidget* parent = nullptr);
  ~frmInicio() override;

  // The window's whole work: shows itself with its texts, runs the update
  // check `comprobarActualizacion` when it is to run at start, and returns
  // once the minimum time has passed (3 seconds, or 4 counted from before the
  // check) or the program is ending.
  void Cargar(const std::function<void()>& comprobarActualizacion);

  // The minimum times, in milliseconds.
  static constexpr int kEspera = 3000;
  static constexpr int kEsperaConComprobacion = 4000;

 private:
  void CargarTextos();

  std::unique_ptr<Ui::frmInicio> ui_;
};
