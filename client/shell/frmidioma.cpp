#include "shell/frmidioma.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "forms/colors.h"
#include "forms/datawindow.h"
#include "shell/cactonline.h"
#include "shell/centrada.h"
#include "shell/general.h"
#include "shell/inicio.h"
#include "shell/mdizelvar.h"

namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Where the window opens, measured from the main window's top left corner.
constexpr int kIzquierda = 3150;
constexpr int kArriba = 2655;

}  // namespace

FrmIdioma::FrmIdioma(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmIdioma"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  marco_ = Named(new QGroupBox(this), "Frame1");
  cmdcastellano_ = Named(new QPushButton(marco_), "cmdcastellano");
  cmdeuskera_ = Named(new QPushButton(marco_), "cmdeuskera");
  chkActOnline_ = Named(new QCheckBox(this), "chkActOnline");
  // Enter moves on as Tab does: it presses no button.
  for (QPushButton* boton : {cmdcastellano_, cmdeuskera_}) {
    boton->setAutoDefault(false);
    boton->setDefault(false);
  }

  auto* idiomas = new QHBoxLayout(marco_);
  idiomas->addWidget(cmdcastellano_);
  idiomas->addWidget(cmdeuskera_);
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(marco_);
  todo->addWidget(chkActOnline_);
  forms::InstallDataWindowBehaviour(this);

  connect(cmdcastellano_, &QPushButton::clicked, this, [this] { Elegir(QStringLiteral("C")); });
  connect(cmdeuskera_, &QPushButton::clicked, this, [this] { Elegir(QStringLiteral("E")); });
  // clicked, not toggled: setting the box below runs the handler by hand.
  connect(chkActOnline_, &QCheckBox::clicked, this, &FrmIdioma::chkActOnline_Click);

  Anadir_captions();
  adjustSize();
  if (gMDIZelvar() != nullptr) DeshabilitarMenu();

  // Undecided (-1) counts as checked, and checking it stores it: the question
  // is asked once, whatever the user then does in the window.
  const int16_t actOnline = gActOnline().ActOnline;
  if (actOnline == EstadoActualizacion::SinDecidir || actOnline > 0) {
    chkActOnline_->setChecked(true);
    chkActOnline_Click();
  } else {
    chkActOnline_->setChecked(false);
  }

  if (const MDIZelvar* principal = gMDIZelvar())
    move(principal->x() + forms::Twips(kIzquierda), principal->y() + forms::Twips(kArriba));
}

void FrmIdioma::Anadir_captions() {
  setWindowTitle(QStringLiteral("Hautatu Hizkuntza/Selección de idioma"));
  marco_->setTitle(QStringLiteral("Hizkuntza/Idioma"));
  cmdcastellano_->setText(QStringLiteral("Castellano"));
  cmdeuskera_->setText(QStringLiteral("Euskera"));
  chkActOnline_->setText(QStringLiteral(
      "¿desea que se le informe sobre la existencia de actualizaciones cada vez que se inicie el programa?"));
}

void FrmIdioma::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  QPushButton* actual = gEntrada().IDI() != u"C" ? cmdeuskera_ : cmdcastellano_;
  actual->setFocus(Qt::ActiveWindowFocusReason);
}

void FrmIdioma::chkActOnline_Click() {
  cActOnline& act = gActOnline();
  const int16_t anterior = act.ActOnline;
  act.ActOnline =
      chkActOnline_->isChecked() ? EstadoActualizacion::ComprobarAlInicio : EstadoActualizacion::NoComprobar;
  try {
    act.GuardarActOnline();
  } catch (const std::exception& e) {
    // The setting in use stays the one stored.
    act.ActOnline = anterior;
    MostrarError(e);
  }
}

void FrmIdioma::Elegir(const QString& letra) {
  try {
    gEntrada().SetIDI(letra);
  } catch (const std::exception& e) {
    MostrarError(e);
    return;
  }
  if (MDIZelvar* principal = gMDIZelvar()) principal->Anadir_captions();
  accept();
}
