/*
 * Shows and applies the preferences dialog. The language options and the update-at-start box are
 * loaded from the current language and the shared update state, and both are stored when Aceptar
 * is pressed. The update-now label runs the update check while this dialog filters the events of
 * the whole application. A dialog that the check shows is therefore noticed, and once the check
 * returns the stored values are read again. The values and texts are reloaded each time the dialog
 * is shown by the program.
 */
#include "shell/frmpreferencias.h"

#include <QApplication>
#include <QShowEvent>

#include "forms/captions.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/idioma.h"
#include "shell/actualizaciononline.h"
#include "shell/cactonline.h"
#include "ui_frmpreferencias.h"

namespace {

// The filter sees the events of the whole application for as long as it lives.
class Vigilancia {
 public:
  // The flag is set before the filter is installed, and the destructor removes the filter before
  // clearing the flag. The filter therefore counts shows only while it is installed, and an
  // exception from the check still removes it.
  Vigilancia(QObject* filtro, bool& vigilando) : filtro_(filtro), vigilando_(vigilando) {
    vigilando_ = true;
    qApp->installEventFilter(filtro_);
  }
  ~Vigilancia() {
    qApp->removeEventFilter(filtro_);
    vigilando_ = false;
  }
  Vigilancia(const Vigilancia&) = delete;
  Vigilancia& operator=(const Vigilancia&) = delete;

 private:
  QObject* filtro_;
  bool& vigilando_;
};

using forms::Property;

constexpr forms::Caption kCaptions[] = {
    {"frmPreferencias", Property::Caption, 304},    {"chkActOnline", Property::Caption, 308},
    {"lblActualizaciones", Property::Caption, 309}, {"lblIdioma", Property::Caption, 240},
    {"lblActAhora", Property::Caption, 307},        {"cmdAceptar", Property::Caption, 121},
    {"cmdCancelar", Property::Caption, 122},
};

}  // namespace

frmPreferencias::frmPreferencias(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmPreferencias>()) {
  ui_->setupUi(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  using forms::Guarded;
  connect(ui_->optCast, &QRadioButton::clicked, this, Guarded([this] { optCast_Click(); }));
  connect(ui_->optEusk, &QRadioButton::clicked, this, Guarded([this] { optEusk_Click(); }));
  connect(ui_->cmdAceptar, &QPushButton::clicked, this, Guarded([this] { cmdAceptar_Click(); }));
  connect(ui_->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  forms::OnClick(ui_->lblActAhora, [this] { lblActAhora_Click(); });

  CargarPreferencias();
  CargarTextos();
  adjustSize();
}

frmPreferencias::~frmPreferencias() = default;

void frmPreferencias::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) forms::RunHandler([this] { Form_Activate(); });
}

void frmPreferencias::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) forms::RunHandler([this] { CargarTextos(); });
}

bool frmPreferencias::eventFilter(QObject* watched, QEvent* event) {
  // Only a Show of a top-level dialog other than this one counts; every other event passes on
  // unchanged.
  if (vigilando_ && event->type() == QEvent::Show && watched != this) {
    if (const auto* ventana = qobject_cast<const QDialog*>(watched);
        ventana != nullptr && ventana->isWindow())
      resultadoMostrado_ = true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmPreferencias::Form_Activate() {
  CargarPreferencias();
  CargarTextos();
}

void frmPreferencias::CargarPreferencias() {
  ui_->chkActOnline->setChecked(gActOnline().ActOnline == EstadoActualizacion::ComprobarAlInicio);
  // Any language letter other than C selects the Basque option.
  if (gEntrada().IDI() != u"C") {
    ui_->optEusk->setChecked(true);
    // The click handlers are called by hand because setChecked does not emit clicked, and
    // m_sIdioma must match the checked option.
    optEusk_Click();
  } else {
    ui_->optCast->setChecked(true);
    optCast_Click();
  }
}

void frmPreferencias::CargarTextos() { forms::ApplyCaptions(this, kCaptions, Texto); }

void frmPreferencias::optCast_Click() {
  m_sIdioma = ui_->optCast->isChecked() ? QStringLiteral("C") : QStringLiteral("E");
}

void frmPreferencias::optEusk_Click() {
  m_sIdioma = ui_->optEusk->isChecked() ? QStringLiteral("E") : QStringLiteral("C");
}

void frmPreferencias::lblActAhora_Click() {
  // Cleared before the check so that a result window from an earlier run is not counted.
  resultadoMostrado_ = false;
  {
    // A result window of the check may put the default pointer back first.
    const forms::WaitCursor reloj;
    const Vigilancia vigilancia(this, vigilando_);
    ComprobarActualizacion();
  }
  // Back from the result window: the stored values again, and with them a
  // change made in its do-not-ask-again box.
  if (resultadoMostrado_) Form_Activate();
}

void frmPreferencias::cmdAceptar_Click() {
  gActOnline().CambiarActOnline(ui_->chkActOnline->isChecked());
  EstablecerIdioma(m_sIdioma);
  accept();
}
