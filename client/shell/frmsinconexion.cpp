#include "shell/frmsinconexion.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "forms/strings.h"
#include "shell/cactonline.h"
#include "shell/inicio.h"

namespace {

QLabel* Etiqueta(QWidget* parent, const char* name, const QString& text) {
  auto* etiqueta = new QLabel(text, parent);
  etiqueta->setObjectName(QLatin1String(name));
  etiqueta->setWordWrap(true);
  return etiqueta;
}

}  // namespace

FrmSinConexion::FrmSinConexion(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSinConexion"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();

  // Both languages at once: the check may run before the language is known.
  const bool sinConexion = gActOnline().SitAct == EstadoActualizacion::SinConexion;
  const int titulo = sinConexion ? 313 : 314;
  const int texto = sinConexion ? 310 : 312;
  setWindowTitle(forms::Texto(titulo) + QStringLiteral(" / ") + forms::Texto(titulo + 10000));

  auto* noPreguntar =
      new QCheckBox(QStringLiteral("Berriro kontsulta ez egin / No volver a consultar"), this);
  noPreguntar->setObjectName(QStringLiteral("ChkNoPreg"));
  noPreguntar->setChecked(gActOnline().ActOnline == EstadoActualizacion::NoComprobar);
  auto* continuar = new QPushButton(QStringLiteral("Aurrera jarraitu... Continuar..."), this);
  continuar->setObjectName(QStringLiteral("CmdContinuar"));
  continuar->setAutoDefault(false);

  auto* botones = new QHBoxLayout;
  botones->addWidget(noPreguntar);
  botones->addStretch();
  botones->addWidget(continuar);
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(Etiqueta(this, "lblTituloC", forms::Texto(texto)));
  todo->addWidget(Etiqueta(this, "lblTituloE", forms::Texto(texto + 10000)));
  todo->addLayout(botones);
  setMinimumWidth(460);
  adjustSize();
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());

  // clicked, not toggled: only the user's click changes the stored setting.
  connect(noPreguntar, &QCheckBox::clicked, this, &FrmSinConexion::ChkNoPreg_Click);
  connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmSinConexion::ChkNoPreg_Click(bool marcado) {
  cActOnline& act = gActOnline();
  act.ActOnline = marcado ? EstadoActualizacion::NoComprobar : EstadoActualizacion::ComprobarAlInicio;
  try {
    act.GuardarActOnline();
  } catch (const std::exception& e) {
    MostrarError(e);
  }
}
