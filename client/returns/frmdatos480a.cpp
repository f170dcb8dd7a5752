/*
 * Screen 1 of model 480 is a lines screen (PantallaLineas480 number 1, whose Next leads to
 * MostrarFrmDatos480b). It is built over the rejillaLineas grid with its Next and Cancel buttons.
 * Its captions are applied after the base class's. Its header reads the stored return only when
 * the screen is entered from the returns window on a return opened for viewing.
 */
#include "returns/frmdatos480a.h"

#include <QPushButton>

#include "forms/captions.h"
#include "forms/imagelist.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/ventanas.h"
#include "ui_frmdatos480a.h"

namespace {

using forms::Property;

constexpr forms::Caption kCaptions[] = {
    {"FrmDatos480a", Property::Caption, 168},
    {"lblDNICIF", Property::Caption, 128},
    // Replaced by the period's name as soon as the header is shown.
    {"lblperiodo", Property::Caption, 143},
};

}  // namespace

FrmDatos480a::FrmDatos480a(QWidget* parent)
    : PantallaLineas480(1, MostrarFrmDatos480b, parent), ui_(std::make_unique<Ui::FrmDatos480a>()) {
  ui_->setupUi(this);
  ui_->PicSig->SetPicture(forms::ImgBotones().picture(QStringLiteral("siguiente")));
  ui_->Piccan->SetPicture(forms::ImgMenu().picture(QStringLiteral("elidec")));
  ConstruirLineas(ui_->rejillaLineas, {ui_->cmdSiguiente, ui_->cmdCancelar});

  using forms::Guarded;
  connect(ui_->cmdSiguiente, &QPushButton::clicked, this,
          Guarded([this] { cmdSiguiente_Click(ui_->cmdSiguiente); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, Guarded([this] { cmdCancelar_Click(); }));
  Form_Load();
}

FrmDatos480a::~FrmDatos480a() = default;

void FrmDatos480a::Anadir_captions() {
  PantallaLineas480::Anadir_captions();
  forms::ApplyCaptions(this, kCaptions, Texto);
}

void FrmDatos480a::MostrarCabecera() {
  PresentarCabeceraDeclaracion(this);
  cDatos480& datos = gDatos480();
  // Only an entry from the returns window (ENTRADA Alta) on a return opened for viewing (MODO
  // Consulta) reads the data server. A new return (MODO Alta) and a step back from screen 2
  // (ENTRADA Vuelta) both keep the values already in gDatos480.
  if (datos.ENTRADA == EntradaPantalla480::Alta && datos.MODO() == ModoDeclaracion::Consulta) {
    datos.CargarDeclaracion(datos.CSDE);
    // Cleared after the load so that the values just read count as unchanged. Screen 3's Accept
    // then saves only after an edit.
    datos.MODIFICADO = false;
  }
  // Runs on every entry, after any load, so the boxes are set up whichever path led here.
  FormatearCajas();
}
