/*
 * Screen for the model 430 return. It shows the liquidation's base, rate and quota, the optional
 * rectification, and the totals, all held in gDatos430. When a base or rectification amount
 * changes, the new value is written into the record, CalcularCuotas recomputes the quotas, and
 * PresentarValores redraws every box. Accept asks the data server to check the record, saves it,
 * and hands over to the returns window with CSDE and ENTRADA set. Cancel hands over with the
 * record's key. bListo stays false while the boxes are being filled.
 */
#include "returns/frmdatos430.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>

#include "automation/variant.h"
#include "forms/captions.h"
#include "forms/cifrabox.h"
#include "forms/colors.h"
#include "forms/controlarrays.h"
#include "forms/datawindow.h"
#include "forms/dialogs.h"
#include "forms/focus.h"
#include "forms/imagelist.h"
#include "forms/mdichild.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/principal.h"
#include "ground/ventanas.h"
#include "returns/cdatos430.h"
#include "returns/cdecresumen.h"
#include "returns/ventanasdeclaracion.h"
#include "ui_frmdatos430.h"

namespace {

using forms::Property;

// The leading blanks of the buttons leave room for their pictures, in both languages.
constexpr forms::Caption kCaptions[] = {
    {"FrmDatos430", Property::Caption, 159},
    {"lblBaseImponible", Property::Caption, 160},
    {"lblTipo", Property::Caption, 161},
    {"lblCuota", Property::Caption, 162},
    {"lblLiquidacion", Property::Caption, 163},
    {"chkrect", Property::Caption, 164},
    {"lblTotal", Property::Caption, 165},
    {"lblDevengo", Property::Caption, 166},
    {"lblDatosDelDeclarante", Property::Caption, 127},
    {"lblDeclaracion", Property::Caption, 234},
    {"lblDeclarante", Property::Caption, 154},
    {"lblDNICIF", Property::Caption, 128},
    {"lblEjercicio", Property::Caption, 142},
    {"lblPeriod", Property::Caption, 143},
    {"cmdAceptar", Property::Caption, 121, "   &"},
    {"cmdAceptar", Property::ToolTip, 167},
    {"cmdCancelar", Property::Caption, 122, "     &"},
    {"cmdCancelar", Property::ToolTip, 199},
};

}  // namespace

// Configures the boxes and connects the handlers before Form_Load fills them, so the first values
// are shown with their final locks, colours and formats.
FrmDatos430::FrmDatos430(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::FrmDatos430>()) {
  ui_->setupUi(this);
  forms::RestoreControlArrayNames(this);
  ui_->PicAce->SetPicture(forms::ImgBotones().picture(QStringLiteral("aceptar")));
  ui_->Piccan->SetPicture(forms::ImgMenu().picture(QStringLiteral("elidec")));
  forms::InstallDataWindowBehaviour(this);

  // The boxes' settings.
  forms::CifraBox* const importes[] = {ui_->txtbliq,  ui_->txtcliq, ui_->txtbrect,
                                       ui_->txtcrect, ui_->txtbtot, ui_->txtctot};
  forms::CifraBox* const tasas[] = {ui_->txttliq, ui_->txtttot};
  forms::CifraBox* const cifras[] = {ui_->txtejer_0_, ui_->txtejer_1_, ui_->txtper_0_, ui_->txtper_1_};
  // Every amount box starts locked and only the liquidation base is opened; PresentarValores
  // unlocks the two rectification boxes when the rectification is on.
  for (forms::CifraBox* caja : importes) Bloquear(caja, true);
  Bloquear(ui_->txtbliq, false);
  ui_->txtbrect->SetSigno(QStringLiteral("-"));
  ui_->txtcrect->SetSigno(QStringLiteral("-"));
  for (forms::CifraBox* caja : {ui_->txtcliq, ui_->txtbtot}) caja->SetBackcolor(kCalculada);
  ui_->txtctot->SetBackcolor(kResultado);
  for (forms::CifraBox* caja : tasas) {
    Bloquear(caja, true);
    caja->SetBackcolor(kCalculada);
    caja->SetEnteros(2);
    caja->SetDecimales(2);
    caja->SetFormato(kFormatoTasa);
  }
  // The year and period digit boxes are display-only, one digit each.
  for (forms::CifraBox* caja : cifras) {
    Bloquear(caja, true);
    caja->SetEnteros(1);
    caja->setMaxLength(1);
    caja->SetFormato(QStringLiteral("0"));
  }

  using forms::Guarded;
  connect(ui_->txtbliq, &forms::CifraBox::LostFocus, this, Guarded([this] { txtbliq_LostFocus(); }));
  connect(ui_->txtbrect, &forms::CifraBox::LostFocus, this, Guarded([this] { txtbrect_LostFocus(); }));
  connect(ui_->txtcrect, &forms::CifraBox::LostFocus, this, Guarded([this] { txtcrect_LostFocus(); }));
  connect(ui_->chkrect, &QCheckBox::clicked, this, Guarded([this] { chkrect_Click(); }));
  connect(ui_->cmdAceptar, &QPushButton::clicked, this, Guarded([this] { cmdAceptar_Click(); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, Guarded([this] { cmdCancelar_Click(); }));

  forms::DataWindow* ventana = forms::DataWindow::Of(this);
  // Form_Load and Form_Activate disable the main menu; closing the window is what enables it
  // again.
  ventana->OnClose(HabilitarMenu);
  ventana->OnActivate([this] { Form_Activate(); });

  Anadir_captions();
  Form_Load();
}

FrmDatos430::~FrmDatos430() = default;

void FrmDatos430::Anadir_captions() { forms::ApplyCaptions(this, kCaptions, Texto); }

void FrmDatos430::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  // The header is redrawn along with the captions because the period's name depends on the
  // language.
  forms::RunHandler([this] {
    Anadir_captions();
    PresentarCabeceraDeclaracion(this);  // the period's name
  });
}

void FrmDatos430::Form_Load() {
  DeshabilitarMenu();
  const QFont fuente = FuenteCifras(this);
  for (forms::CifraBox* caja : findChildren<forms::CifraBox*>()) caja->setFont(fuente);
  PresentarCabeceraDeclaracion(this);
  cDatos430& datos = gDatos430();
  // In consultation mode the stored return is loaded by the record's key; in every other mode the
  // quotas are recomputed from the values already in memory.
  if (datos.MODO() == ModoDeclaracion::Consulta)
    datos.CargarDeclaracion(datos.CSDE);
  else
    datos.CalcularCuotas();
  for (forms::CifraBox* caja :
       {ui_->txtbliq, ui_->txtcliq, ui_->txtbrect, ui_->txtcrect, ui_->txtbtot, ui_->txtctot})
    ConfigurarCajaImporte(caja);
  PresentarValores();
  bListo = true;
}

void FrmDatos430::Form_Activate() {
  DeshabilitarMenu();
  ui_->txtbliq->setFocus(Qt::OtherFocusReason);
}

void FrmDatos430::PresentarValores() {
  // chkrect_Click returns while bListo is false, so the redraw below makes no change to the
  // record.
  bListo = false;
  const cDatos430& datos = gDatos430();
  // Only the exact text "X" counts as a rectification; that opens both rectification boxes on a
  // white background.
  const bool rectifica = datos.RECTIFICA == QStringLiteral("X");
  for (forms::CifraBox* caja : {ui_->txtbrect, ui_->txtcrect}) {
    Bloquear(caja, !rectifica);
    caja->SetBackcolor(rectifica ? kBlanco : kCalculada);
  }
  ui_->chkrect->setChecked(rectifica);
  EscribirImporte(ui_->txtbliq, datos.BASELIQ);
  EscribirTasa(ui_->txttliq, datos.TIPOLIQ);
  EscribirImporte(ui_->txtcliq, datos.CUOTALIQ);
  EscribirImporte(ui_->txtbrect, datos.BASEREC);
  EscribirImporte(ui_->txtcrect, datos.CUOTAREC);
  EscribirImporte(ui_->txtbtot, datos.BASETOT);
  EscribirTasa(ui_->txtttot, datos.TIPOTOT);
  EscribirImporte(ui_->txtctot, datos.CUOTATOT);
  bListo = true;
}

void FrmDatos430::CambiarImporte(forms::CifraBox* caja, int64_t& importe) {
  // A text that is no amount (a lone minus sign) keeps the amount.
  const std::optional<int64_t> leido = LeerCajaImporte(caja, importe);
  // An unchanged amount triggers no recomputation and no redraw.
  if (!leido || *leido == importe) return;
  importe = *leido;
  gDatos430().CalcularCuotas();
  PresentarValores();
}

void FrmDatos430::txtbliq_LostFocus() { CambiarImporte(ui_->txtbliq, gDatos430().BASELIQ); }

void FrmDatos430::txtbrect_LostFocus() {
  // A locked box means the rectification is off, so its amount is not read.
  if (!ui_->txtbrect->locked()) CambiarImporte(ui_->txtbrect, gDatos430().BASEREC);
}

void FrmDatos430::txtcrect_LostFocus() {
  if (!ui_->txtcrect->locked()) CambiarImporte(ui_->txtcrect, gDatos430().CUOTAREC);
}

void FrmDatos430::chkrect_Click() {
  if (!bListo) return;
  cDatos430& datos = gDatos430();
  // Checking only sets the flag and leaves the amounts to be typed. Unchecking zeroes both
  // rectification amounts and recomputes the quotas so the totals drop them.
  if (ui_->chkrect->isChecked()) {
    datos.RECTIFICA = QStringLiteral("X");
  } else {
    datos.RECTIFICA.clear();
    datos.BASEREC = 0;
    datos.CUOTAREC = 0;
    datos.CalcularCuotas();
  }
  PresentarValores();
}

void FrmDatos430::cmdAceptar_Click() {
  // The base being typed counts: an access key or the picture moves no focus.
  if (!forms::CommitFocus(ui_->cmdAceptar)) return;
  cDatos430& datos = gDatos430();
  automation::Variant validacion = datos.RegValidacion430();
  const int16_t codigo = datos.ValidarDatos430(validacion);
  // Any nonzero code shows message 271, puts the focus on the rectification base, and saves
  // nothing.
  if (codigo != 0) {
    forms::MsgBox(Texto(271), forms::vbExclamation | forms::vbOKOnly, windowTitle());
    ui_->txtbrect->setFocus(Qt::OtherFocusReason);
    return;
  }
  automation::Variant registro = datos.RegGuardar430();
  const int32_t clave = datos.GuardarDeclaracion(registro);
  // A key of zero or less keeps the window open.
  if (clave <= 0) return;
  auto escribir = [clave] {
    // Only a new return takes the key the data server gave; in other modes gDecResumen.CSDE is
    // left as it was.
    if (gDatos430().MODO() == ModoDeclaracion::Alta) gDecResumen().CSDE = clave;
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
  };
  forms::DataWindow::Of(this)->HandOver(ui_->cmdAceptar, escribir, MostrarFrmDecResumen);
}

void FrmDatos430::cmdCancelar_Click() {
  auto escribir = [] {
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
    // The returns window is given back the key of the return this record was working on.
    gDecResumen().CSDE = gDatos430().CSDE;
  };
  forms::DataWindow::Of(this)->HandOver(ui_->cmdCancelar, escribir, MostrarFrmDecResumen);
}
