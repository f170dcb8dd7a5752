#include "shell/frmidioma.h"

#include <QShowEvent>

#include "forms/captions.h"
#include "forms/colors.h"
#include "forms/datawindow.h"
#include "forms/strings.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/idioma.h"
#include "ground/principal.h"
#include "shell/cactonline.h"
#include "ui_frmidioma.h"

namespace {

// Where the window opens, measured from the main window's top left corner.
constexpr int kIzquierda = 3150;
constexpr int kArriba = 2655;

using forms::Property;

// Both languages at once, whatever the current one: the table's texts as they are.
constexpr forms::Caption kCaptions[] = {
    {"FrmIdioma", Property::Caption, 605},     {"Frame1", Property::Caption, 606},
    {"cmdcastellano", Property::Caption, 607}, {"cmdeuskera", Property::Caption, 608},
    {"chkActOnline", Property::Caption, 609},
};

}  // namespace

FrmIdioma::FrmIdioma(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::FrmIdioma>()) {
  ui_->setupUi(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // Enter moves on from either language's button and chooses nothing.
  forms::InstallDataWindowBehaviour(this)->setEnterPressesButtons(false);

  using forms::Guarded;
  connect(ui_->cmdcastellano, &QPushButton::clicked, this, Guarded([this] { Elegir(QStringLiteral("C")); }));
  connect(ui_->cmdeuskera, &QPushButton::clicked, this, Guarded([this] { Elegir(QStringLiteral("E")); }));
  // clicked, not toggled: setting the box below runs the handler by hand.
  connect(ui_->chkActOnline, &QCheckBox::clicked, this, Guarded([this] { chkActOnline_Click(); }));

  Anadir_captions();
  adjustSize();
  if (VentanaPrincipal() != nullptr) DeshabilitarMenu();

  // Undecided (-1) counts as checked, and checking it stores it: the question
  // is asked once, whatever the user then does in the window.
  const int16_t actOnline = gActOnline().ActOnline;
  if (actOnline == EstadoActualizacion::SinDecidir || actOnline > 0) {
    ui_->chkActOnline->setChecked(true);
    forms::RunHandler([this] { chkActOnline_Click(); });
  } else {
    ui_->chkActOnline->setChecked(false);
  }

  if (const QWidget* principal = VentanaPrincipal())
    move(principal->x() + forms::Twips(kIzquierda), principal->y() + forms::Twips(kArriba));
}

FrmIdioma::~FrmIdioma() = default;

void FrmIdioma::Anadir_captions() { forms::ApplyCaptions(this, kCaptions, forms::StringText); }

void FrmIdioma::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  QPushButton* actual = gEntrada().IDI() != u"C" ? ui_->cmdeuskera : ui_->cmdcastellano;
  actual->setFocus(Qt::ActiveWindowFocusReason);
}

void FrmIdioma::chkActOnline_Click() { gActOnline().CambiarActOnline(ui_->chkActOnline->isChecked()); }

void FrmIdioma::Elegir(const QString& letra) {
  EstablecerIdioma(letra);
  accept();
}
