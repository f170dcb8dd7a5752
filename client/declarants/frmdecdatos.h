// The declarant data window: a new declarant (gDecDatos MODO "A") or an
// existing one ("C", loaded by CSCO). Every box writes its value into the
// shared record gDecDatos when the user leaves it; the check and the save
// read the record, never the boxes. Three pick lists (street types,
// provinces, municipalities of the home province) resolve the codes typed
// into their boxes and let the user pick one. When the window closes it
// hands the declarant to the returns window, or, for a new declarant not
// saved, leaves the user on the main window.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace forms {
class ListView;
class TextBox;
}  // namespace forms
namespace Ui {
class frmDecDatos;
}  // namespace Ui

class frmDecDatos : public QWidget {
  Q_OBJECT
 public:
  // Made inside its data window (see MostrarFrmDecDatos), it loads:
  // captions, the menu lock, the pick lists, the declarant, the boxes;
  // nothing done while loading counts as a change.
  explicit frmDecDatos(QWidget* parent = nullptr);
  ~frmDecDatos() override;

  // Checks the record through the data server; a failed check shows its
  // message and puts the focus in the box to correct.
  bool ValidarCampos();
  // Stores the record; a refusal (1, 2) is shown. The result code unchanged.
  int16_t GuardarDeclarante();
  // Captions and tooltips in the current language.
  void Anadir_captions();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The three pick lists.
  enum class Lista { Via, Provincia, Municipio };
  struct PartesDeLista {
    forms::ListView* lista;
    forms::TextBox* codigo;
    forms::TextBox* descripcion;
  };
  PartesDeLista Partes(Lista cual) const;

  void Cargar();
  void CargarListas();
  void CargarDatosDeclarante();
  void RellenarCampos();
  void HabilitarBotones();

  // Box handlers.
  void AlSalir(forms::TextBox* caja);
  void BuscarVia();
  void BuscarProvincia();
  void BuscarMunicipio();
  // A look-up skipped while the left button went down on Cancel runs when
  // the button comes up without cancelling.
  void BuscarPendiente();

  // Pick lists.
  void AbrirLista(Lista cual);
  void CerrarLista(Lista cual);
  void TomarElemento(Lista cual);
  bool TeclaDeLista(Lista cual, QKeyEvent* tecla);

  void cmdAceptar_Click();
  void cmdCancelar_Click();

  std::unique_ptr<Ui::frmDecDatos> ui_;
  // A box changed since loading: Accept stores only then.
  bool datosModificados_ = false;
  // The left button is down on Cancel: the box being left is on the way
  // out, and its look-up does not run.
  bool cancelarPulsado_ = false;
  QPointer<forms::TextBox> busquedaPendiente_;
};
