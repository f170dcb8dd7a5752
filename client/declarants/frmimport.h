// The import window: the file to import (the program's "Contri.txt" until
// the user picks another), whether stored declarants are replaced without
// asking, the run with its progress, and the five counts when it ends.
// Ready until a run ends; then finished, and only closing is left.
#pragma once

#include <QWidget>
#include <memory>

#include "declarants/cimportar.h"

namespace Ui {
class frmimport;
}

class frmimport : public QWidget {
  Q_OBJECT
 public:
  // Loads the window inside its data window (see MostrarFrmImport).
  explicit frmimport(QWidget* parent);
  ~frmimport() override;

  // The captions of the current language.
  void Anadir_captions();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void imgmodi_Click();
  void cmdAceptar_Click();
  // Shows the counts of a run, and the error area when a line was incorrect.
  void MostrarCuentas(const ResultadoImportacion& r);
  // The finished look of a run that read the whole file.
  void MostrarFinal();

  cImportar importar_;
  bool terminada_ = false;
  std::unique_ptr<Ui::frmimport> ui_;
};
