// The print options dialog: the official form with the administration's
// and/or the declarant's copy, or a draft; the presentation date; the
// platform's printer dialog. Accept prints one page per copy of the return
// held in gImOf. MostrarFrmImOf (ground/ventanas.h) opens it and hands back to
// the returns window.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FrmImOf;
}

class FrmImOf : public QDialog {
  Q_OBJECT
 public:
  explicit FrmImOf(QWidget* parent = nullptr);
  ~FrmImOf() override;

  // Locks the main window and loads the return gImOf names, then sets the
  // initial options and date. False when the return could not be loaded:
  // the failure has been reported and the dialog must not be shown.
  bool Cargar();
  // True once Accept has printed and closed the dialog.
  bool Impreso() const { return impreso_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Anadir_captions();
  // The controls from TIPOIMP, COPIAINT and COPIAADM, clicks ignored meanwhile.
  void MostrarOpciones();
  // Accept (button and picture) enabled when there is something to print.
  void ActualizarAceptar();

  void optTipoImpreso_Click();
  void chkCopia_Click();
  void btnOpcionesImpresora_Click();
  void btnAceptar_Click();
  // The presentation date checked and stored in gImOf; false after telling
  // the user what is wrong with it.
  bool ValidarFecha();
  void Imprimir();

  std::unique_ptr<Ui::FrmImOf> ui_;
  bool listo_ = false;
  bool impreso_ = false;
};
