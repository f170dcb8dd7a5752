/*
 * Provides the print options dialog, which loads the return named in gImOf and lets the user
 * choose either an official print with its copies or a draft, plus a presentation date. gImOf
 * serves as the dialog's model: each click writes it, MostrarOpciones rebuilds the controls from
 * it under the listo_ flag, and ActualizarAceptar enables Accept only when something would be
 * printed. Cargar locks the main window, loads the return and returns false if loading fails.
 * Accept checks the printers and the date, loads the declarant, prints and closes the dialog.
 */
#include "printing/frmimof.h"

#include <QEvent>

#include "declarants/cdecdatos.h"
#include "forms/captions.h"
#include "forms/clock.h"
#include "forms/controlarrays.h"
#include "forms/dialogs.h"
#include "forms/imagelist.h"
#include "forms/printers.h"
#include "forms/windowkit.h"
#include "ground/cfecha.h"
#include "ground/idioma.h"
#include "ground/principal.h"
#include "printing/cimof.h"
#include "printing/imprimir.h"
#include "printing/pagina430.h"
#include "printing/pagina480.h"
#include "returns/cdatos430.h"
#include "returns/cdatos480.h"
#include "ui_frmimof.h"

namespace {

// The dialog's title, the same in both languages.
const QString kTitulo = QStringLiteral("Imprimir");
// The mark a ticked copy leaves in COPIAINT and COPIAADM; an empty text means the copy is not
// ticked.
const QString kMarcada = QStringLiteral("X");
// The earliest presentation date accepted.
constexpr int32_t kFechaMinima = 20020101;

// Pictures of imgBotones.
const QString kImagenImprimir = QStringLiteral("imprimir");
const QString kImagenCerrar = QStringLiteral("cerrar");
const QString kImagenAceptar = QStringLiteral("aceptar");
const QString kImagenAceptarGris = QStringLiteral("aceptargris");

using forms::Property;

constexpr forms::Caption kCaptions[] = {
    {"frameTipoImpreso", Property::Caption, 205},
    {"optTipoImpreso(0)", Property::Caption, 206},
    {"optTipoImpreso(1)", Property::Caption, 207},
    {"chkCopiaInteresado", Property::Caption, 208},
    {"chkCopiaAdministracion", Property::Caption, 209},
    {"btnOpcionesImpresora", Property::Caption, 210},
    {"btnOpcionesImpresora", Property::ToolTip, 210},
    {"fraFechaDePresentacion", Property::Caption, 322},
    {"fraDestinatario", Property::Caption, 323},
    {"btnAceptar", Property::Caption, 121, "  &"},
    {"btnAceptar", Property::ToolTip, 153},
    {"btnCancelar", Property::Caption, 122, "  &"},
    {"btnCancelar", Property::ToolTip, 199},
};

}  // namespace

FrmImOf::FrmImOf(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::FrmImOf>()) {
  ui_->setupUi(this);
  // Removes the title bar's help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // kCaptions names controls in the indexed form, such as optTipoImpreso(0), so this runs before
  // Anadir_captions.
  forms::RestoreControlArrayNames(this);
  ui_->picimp->SetPicture(forms::ImgBotones().picture(kImagenImprimir));
  ui_->Piccan->SetPicture(forms::ImgBotones().picture(kImagenCerrar));

  using forms::Guarded;
  // Both options run one handler, which reads which of them is checked.
  connect(ui_->optTipoImpreso_0_, &QRadioButton::clicked, this, Guarded([this] { optTipoImpreso_Click(); }));
  connect(ui_->optTipoImpreso_1_, &QRadioButton::clicked, this, Guarded([this] { optTipoImpreso_Click(); }));
  connect(ui_->chkCopiaAdministracion, &QCheckBox::clicked, this, Guarded([this] { chkCopia_Click(); }));
  connect(ui_->chkCopiaInteresado, &QCheckBox::clicked, this, Guarded([this] { chkCopia_Click(); }));
  connect(ui_->btnOpcionesImpresora, &QPushButton::clicked, this,
          Guarded([this] { btnOpcionesImpresora_Click(); }));
  connect(ui_->btnAceptar, &QPushButton::clicked, this, Guarded([this] { btnAceptar_Click(); }));
  // Cancel rejects without printing.
  connect(ui_->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  Anadir_captions();
}

FrmImOf::~FrmImOf() = default;

bool FrmImOf::Cargar() {
  // The main window is locked before the return is loaded.
  DeshabilitarMenu();
  // RunHandler reports a failure and yields false. The return goes into the 430 record or the 480
  // record by MODELO, and any MODELO other than "430" is loaded as 480.
  const bool cargada = forms::RunHandler([] {
    cImOf& o = gImOf();
    if (o.MODELO == QLatin1String("430")) {
      gDatos430().CSDE = o.CSDE;
      gDatos430().CargarDeclaracion(gDatos430().CSDE);
    } else {
      gDatos480().CSDE = o.CSDE;
      gDatos480().CargarDeclaracion(gDatos480().CSDE);
    }
  });
  if (!cargada) return false;

  // The date box in the order of the language, with today's date.
  const bool euskera = gIdioma != 0;
  // A non-zero gIdioma is Basque, whose date box reads year first (yyyy/MM/dd); Spanish uses
  // dd/MM/yyyy.
  ui_->txtFechaPresentacion->setInputMask(euskera ? QStringLiteral("0000/00/00;_")
                                                  : QStringLiteral("00/00/0000;_"));
  ui_->txtFechaPresentacion->setText(forms::Clock::now().date().toString(
      euskera ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy")));

  cImOf& o = gImOf();
  // Each opening starts from an official print with both copies ticked, whatever the last run
  // chose.
  o.TIPOIMP = TipoImpresion::Oficial;
  o.COPIAINT = kMarcada;
  o.COPIAADM = kMarcada;
  MostrarOpciones();
  ActualizarAceptar();
  return true;
}

void FrmImOf::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) forms::RunHandler([this] { Anadir_captions(); });
}

void FrmImOf::Anadir_captions() {
  setWindowTitle(kTitulo);
  forms::ApplyCaptions(this, kCaptions, Texto);
}

void FrmImOf::MostrarOpciones() {
  // The click handlers return early while listo_ is false, so control states set here are never
  // written back into gImOf.
  listo_ = false;
  const cImOf& o = gImOf();
  const bool oficial = o.TIPOIMP == TipoImpresion::Oficial;
  ui_->optTipoImpreso_0_->setChecked(oficial);
  ui_->optTipoImpreso_1_->setChecked(!oficial);
  // Copies can be ticked only for the official print.
  ui_->chkCopiaAdministracion->setEnabled(oficial);
  ui_->chkCopiaInteresado->setEnabled(oficial);
  ui_->chkCopiaInteresado->setChecked(o.COPIAINT == kMarcada);
  ui_->chkCopiaAdministracion->setChecked(o.COPIAADM == kMarcada);
  listo_ = true;
}

void FrmImOf::ActualizarAceptar() {
  const cImOf& o = gImOf();
  // Example: an official print with both copies unticked makes activo false, which greys Accept
  // and swaps its picture to aceptargris.
  const bool activo =
      o.TIPOIMP == TipoImpresion::Borrador || o.COPIAINT == kMarcada || o.COPIAADM == kMarcada;
  ui_->btnAceptar->setEnabled(activo);
  ui_->PicAce->setEnabled(activo);
  ui_->PicAce->SetPicture(forms::ImgBotones().picture(activo ? kImagenAceptar : kImagenAceptarGris));
}

void FrmImOf::optTipoImpreso_Click() {
  if (!listo_) return;
  cImOf& o = gImOf();
  // Option 0 is the official print, which ticks both copies again; the draft clears both marks.
  if (ui_->optTipoImpreso_0_->isChecked()) {
    o.TIPOIMP = TipoImpresion::Oficial;
    o.COPIAINT = kMarcada;
    o.COPIAADM = kMarcada;
  } else {
    o.TIPOIMP = TipoImpresion::Borrador;
    o.COPIAINT.clear();
    o.COPIAADM.clear();
  }
  MostrarOpciones();
  ActualizarAceptar();
}

void FrmImOf::chkCopia_Click() {
  if (!listo_) return;
  cImOf& o = gImOf();
  // Both marks are read back from the boxes, whichever box was clicked.
  o.COPIAADM = ui_->chkCopiaAdministracion->isChecked() ? kMarcada : QString();
  o.COPIAINT = ui_->chkCopiaInteresado->isChecked() ? kMarcada : QString();
  MostrarOpciones();
  ActualizarAceptar();
}

void FrmImOf::btnOpcionesImpresora_Click() {
  // The dialog works on the current printer when it is a system queue, so
  // what the user chooses there applies to the copies.
  forms::Printer* actual = forms::CurrentPrinter();
  forms::ShowPrinterDialog(actual != nullptr ? actual->qprinter() : nullptr);
}

void FrmImOf::btnAceptar_Click() {
  // With no printer listed, text 262 is shown and the dialog stays open without checking the date.
  if (forms::PrinterList().empty()) {
    forms::MsgBox(Texto(262), forms::vbInformation, kTitulo);
    return;
  }
  if (!ValidarFecha()) return;
  {
    const forms::WaitCursor reloj;
    // A declarant that cannot be loaded, or a copy that fails, is reported
    // by the handler's guard and the dialog stays open; copies already
    // ended stay printed.
    gDecDatos().CargarDeclarante(gImOf().CSCO);
    // An exception from Imprimir skips the next two lines, so impreso_ is not set and the dialog
    // is not accepted.
    Imprimir();
    impreso_ = true;
    accept();
  }
  forms::RestoreDefaultCursor();
}

bool FrmImOf::ValidarFecha() {
  // The displayed text, placeholders included: an empty box reads as the
  // empty date mask, never as its bare separators.
  const QString texto = ui_->txtFechaPresentacion->displayText();
  const int flags = forms::vbExclamation | forms::vbOKOnly;
  // A text that is no date at all is refused before any conversion.
  if (!gFecha().EsFecha(texto)) {
    forms::MsgBox(Texto(324), flags, Texto(325));
    return false;
  }
  const int32_t fecha = gFecha().StringToLong(texto);
  // StringToLong gives yyyymmdd, so comparing it with kFechaMinima as a number orders the dates.
  if (fecha < kFechaMinima) {
    const QString minima = gFecha().LongToString(kFechaMinima);
    // The message is built here so the minimum date can be inserted; TextoIdioma takes the Spanish
    // text first and the Basque text second.
    forms::MsgBox(TextoIdioma(QStringLiteral("La Fecha de presentación no puede ser anterior al ") + minima,
                              QStringLiteral("Aurkezpen data ezin da ") + minima +
                                  QStringLiteral(" baino lehenagokoa izan")),
                  flags, Texto(325));
    return false;
  }
  // FECHAPRE, which the signature lines print, is written only after both checks pass.
  gImOf().FECHAPRE = fecha;
  return true;
}

void FrmImOf::Imprimir() {
  void (*pagina)(const QString&) = nullptr;
  if (gImOf().MODELO == QLatin1String("430")) pagina = ImprimirModelo430;
  if (gImOf().MODELO == QLatin1String("480")) pagina = ImprimirModelo480;
  // A MODELO other than "430" or "480" prints nothing.
  if (pagina == nullptr) return;
  // The controls mirror TIPOIMP, COPIAADM and COPIAINT.
  if (ui_->optTipoImpreso_1_->isChecked()) {
    // A draft prints once, whatever the copy boxes hold.
    pagina(CodigoCopia::Borrador);
    return;
  }
  // The administration's copy prints before the declarant's, and a failure in the first stops the
  // second.
  if (ui_->chkCopiaAdministracion->isChecked()) pagina(CodigoCopia::Administracion);
  if (ui_->chkCopiaInteresado->isChecked()) pagina(CodigoCopia::Interesado);
}
