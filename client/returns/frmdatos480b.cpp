/*
 * Screen 2 of model 480 is a lines screen numbered 2, whose Next leads to MostrarFrmDatos480c. It
 * is built like screen 1, plus a header picture and a Previous button that ConstruirLineas also
 * receives. Previous sets ENTRADA to Vuelta before screen 1 is shown.
 * FrmDatos480a::MostrarCabecera then skips its load, so screen 1 shows the values typed so far
 * instead of the stored ones.
 */
#include "returns/frmdatos480b.h"

#include <QPushButton>

#include "forms/captions.h"
#include "forms/imagelist.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/ventanas.h"
#include "ui_frmdatos480b.h"

namespace {

using forms::Property;

constexpr forms::Caption kCaptions[] = {
    {"FrmDatos480b", Property::Caption, 184},
    {"lblNIFCIF", Property::Caption, 128},
    // The text carries its own access key.
    {"cmdanterior", Property::Caption, 270, "     "},
    {"cmdanterior", Property::ToolTip, 199},
};

}  // namespace

FrmDatos480b::FrmDatos480b(QWidget* parent)
    : PantallaLineas480(2, MostrarFrmDatos480c, parent), ui_(std::make_unique<Ui::FrmDatos480b>()) {
  ui_->setupUi(this);
  ui_->ImgCabecera->setPixmap(ImagenCabecera480());
  ui_->PicSig->SetPicture(forms::ImgBotones().picture(QStringLiteral("siguiente")));
  ui_->Piccan->SetPicture(forms::ImgMenu().picture(QStringLiteral("elidec")));
  ui_->picant->SetPicture(forms::ImgBotones().picture(QStringLiteral("anterior")));
  // The Previous button is handed to the lines set together with Next and Cancel, as the buttons
  // of this screen.
  ConstruirLineas(ui_->rejillaLineas, {ui_->cmdSiguiente, ui_->cmdCancelar, ui_->cmdanterior});

  using forms::Guarded;
  connect(ui_->cmdSiguiente, &QPushButton::clicked, this,
          Guarded([this] { cmdSiguiente_Click(ui_->cmdSiguiente); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, Guarded([this] { cmdCancelar_Click(); }));
  connect(ui_->cmdanterior, &QPushButton::clicked, this, Guarded([this] { cmdanterior_Click(); }));
  Form_Load();
}

FrmDatos480b::~FrmDatos480b() = default;

void FrmDatos480b::Anadir_captions() {
  PantallaLineas480::Anadir_captions();
  forms::ApplyCaptions(this, kCaptions, Texto);
}

void FrmDatos480b::cmdanterior_Click() {
  // Screen 1 keeps the values in memory: it loads nothing on its way back.
  Pasar(
      ui_->cmdanterior, [] { gDatos480().ENTRADA = EntradaPantalla480::Vuelta; }, MostrarFrmDatos480a);
}
