/*
 * Shows the failed-update-check dialog with every text in both languages. The titles and texts
 * depend on whether the last check had no connection or could not read the update data. Its
 * do-not-ask box reflects the update-at-start setting and stores any change at once.
 */
#include "shell/frmsinconexion.h"

#include <QGuiApplication>
#include <QScreen>

#include "forms/captions.h"
#include "forms/strings.h"
#include "forms/windowkit.h"
#include "shell/cactonline.h"
#include "ui_frmsinconexion.h"

namespace {

using forms::Property;

// Both languages at once: the table's texts as they are.
constexpr forms::Caption kCaptions[] = {
    {"ChkNoPreg", Property::Caption, 610},
    {"CmdContinuar", Property::Caption, 611},
};

}  // namespace

FrmSinConexion::FrmSinConexion(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmSinConexion>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  forms::RestoreDefaultCursor();

  // Both languages at once: the check may run before the language is known.
  forms::ApplyCaptions(this, kCaptions, forms::StringText);
  const bool sinConexion = gActOnline().SitAct == EstadoActualizacion::SinConexion;
  // Any state other than SinConexion, such as DatosErroneos, gets the unreadable-data texts 314
  // and 312. The second language's text for each sits at its id plus 10000.
  const int titulo = sinConexion ? 313 : 314;
  const int texto = sinConexion ? 310 : 312;
  setWindowTitle(forms::StringText(titulo) + QStringLiteral(" / ") + forms::StringText(titulo + 10000));
  ui_->lblTituloC->setText(forms::StringText(texto));
  ui_->lblTituloE->setText(forms::StringText(texto + 10000));
  ui_->ChkNoPreg->setChecked(gActOnline().ActOnline == EstadoActualizacion::NoComprobar);
  adjustSize();
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());

  // clicked, not toggled: only the user's click changes the stored setting.
  connect(ui_->ChkNoPreg, &QCheckBox::clicked, this,
          forms::Guarded([this](bool marcado) { ChkNoPreg_Click(marcado); }));
  connect(ui_->CmdContinuar, &QPushButton::clicked, this, &QDialog::accept);
}

FrmSinConexion::~FrmSinConexion() = default;

void FrmSinConexion::ChkNoPreg_Click(bool marcado) {
  cActOnline& act = gActOnline();
  // Checked means do not check at start. Unchecking sets check-at-start rather than undecided, and
  // the value is stored straight away.
  act.ActOnline = marcado ? EstadoActualizacion::NoComprobar : EstadoActualizacion::ComprobarAlInicio;
  act.GuardarActOnline();
}
