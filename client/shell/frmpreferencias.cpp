#include "shell/frmpreferencias.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "shell/actualizaciononline.h"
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

QLabel* Encabezado(QWidget* parent, const char* name) {
  QLabel* etiqueta = Named(new QLabel(parent), name);
  QFont letra = etiqueta->font();
  letra.setBold(true);
  etiqueta->setFont(letra);
  return etiqueta;
}

// The hourglass for as long as it lives.
class Reloj {
 public:
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() {
    // A result window of the check may have put the default pointer back already.
    if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  }
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;
};

// The filter sees the events of the whole application for as long as it lives.
class Vigilancia {
 public:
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

}  // namespace

frmPreferencias::frmPreferencias(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPreferencias"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  lblActualizaciones_ = Encabezado(this, "lblActualizaciones");
  chkActOnline_ = Named(new QCheckBox(this), "chkActOnline");
  lblActAhora_ = Named(new QLabel(this), "lblActAhora");
  QFont enlace = lblActAhora_->font();
  enlace.setUnderline(true);
  lblActAhora_->setFont(enlace);
  lblActAhora_->setCursor(Qt::PointingHandCursor);
  lblActAhora_->installEventFilter(this);
  lblIdioma_ = Encabezado(this, "lblIdioma");
  optCast_ = Named(new QRadioButton(QStringLiteral("Castellano"), this), "optCast");
  optEusk_ = Named(new QRadioButton(QStringLiteral("Euskera"), this), "optEusk");
  cmdAceptar_ = Named(new QPushButton(this), "cmdAceptar");
  cmdCancelar_ = Named(new QPushButton(this), "cmdCancelar");
  // No button is pressed by Enter or Esc alone.
  for (QPushButton* boton : {cmdAceptar_, cmdCancelar_}) {
    boton->setAutoDefault(false);
    boton->setDefault(false);
  }

  auto* actualizacion = new QVBoxLayout;
  actualizacion->addWidget(chkActOnline_);
  actualizacion->addWidget(lblActAhora_);
  actualizacion->setContentsMargins(16, 0, 0, 0);
  auto* opciones = new QHBoxLayout;
  opciones->addWidget(optCast_);
  opciones->addWidget(optEusk_);
  opciones->addStretch();
  opciones->setContentsMargins(16, 0, 0, 0);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(cmdAceptar_);
  botones->addWidget(cmdCancelar_);
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(lblActualizaciones_);
  todo->addLayout(actualizacion);
  todo->addSpacing(8);
  todo->addWidget(lblIdioma_);
  todo->addLayout(opciones);
  todo->addSpacing(8);
  todo->addLayout(botones);

  connect(optCast_, &QRadioButton::clicked, this, &frmPreferencias::optCast_Click);
  connect(optEusk_, &QRadioButton::clicked, this, &frmPreferencias::optEusk_Click);
  connect(cmdAceptar_, &QPushButton::clicked, this, &frmPreferencias::cmdAceptar_Click);
  connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);

  CargarPreferencias();
  CargarTextos();
  adjustSize();
}

void frmPreferencias::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Form_Activate();
}

bool frmPreferencias::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblActAhora_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* raton = static_cast<QMouseEvent*>(event);
    if (raton->button() == Qt::LeftButton && lblActAhora_->rect().contains(raton->position().toPoint())) {
      lblActAhora_Click();
      return true;
    }
  }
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
  chkActOnline_->setChecked(gActOnline().ActOnline == EstadoActualizacion::ComprobarAlInicio);
  if (gEntrada().IDI() != u"C") {
    optEusk_->setChecked(true);
    optEusk_Click();
  } else {
    optCast_->setChecked(true);
    optCast_Click();
  }
}

void frmPreferencias::CargarTextos() {
  setWindowTitle(Texto(304));
  chkActOnline_->setText(Texto(308));
  lblActualizaciones_->setText(Texto(309));
  lblIdioma_->setText(Texto(240));
  lblActAhora_->setText(Texto(307));
  cmdAceptar_->setText(Texto(121));
  cmdCancelar_->setText(Texto(122));
}

void frmPreferencias::optCast_Click() {
  m_sIdioma = optCast_->isChecked() ? QStringLiteral("C") : QStringLiteral("E");
}

void frmPreferencias::optEusk_Click() {
  m_sIdioma = optEusk_->isChecked() ? QStringLiteral("E") : QStringLiteral("C");
}

void frmPreferencias::lblActAhora_Click() {
  resultadoMostrado_ = false;
  {
    const Reloj reloj;
    const Vigilancia vigilancia(this, vigilando_);
    ComprobarActualizacion();
  }
  // Back from the result window: the stored values again, and with them a
  // change made in its do-not-ask-again box.
  if (resultadoMostrado_) Form_Activate();
}

void frmPreferencias::cmdAceptar_Click() {
  cActOnline& act = gActOnline();
  const int16_t anterior = act.ActOnline;
  try {
    act.ActOnline = chkActOnline_->isChecked() ? EstadoActualizacion::ComprobarAlInicio
                                               : EstadoActualizacion::NoComprobar;
    act.GuardarActOnline();
  } catch (const std::exception& e) {
    // The setting in use stays the one stored.
    act.ActOnline = anterior;
    MostrarError(e);
    return;
  }
  try {
    gEntrada().SetIDI(m_sIdioma);
  } catch (const std::exception& e) {
    MostrarError(e);
    return;
  }
  if (MDIZelvar* principal = gMDIZelvar()) principal->Anadir_captions();
  accept();
}
