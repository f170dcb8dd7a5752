#include "shell/frmabout.h"

#include "forms/windowkit.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/imagenesimpresion.h"
#include "shell/frminicio.h"
#include "ui_frmabout.h"

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmAbout>()) {
  ui_->setupUi(this);
  // A fixed dialog border: no minimise, maximise or context-help box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  ui_->picIcon->setPixmap(ImagenImpresion(QStringLiteral("Logo")));
  ui_->lblcopy->setText(TextoAviso());
  // The default button takes Enter; Esc closes a dialog as its cancel button would.
  connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  CargarTextos();
}

frmAbout::~frmAbout() = default;

void frmAbout::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) forms::RunHandler([this] { CargarTextos(); });
}

void frmAbout::CargarTextos() {
  if (gIdioma != 10000) {
    ui_->lblTitle->setText(QStringLiteral("Zelvar de Seguros. Impuesto sobre Zelvar de Seguros."));
    ui_->lblVersion->setText(QStringLiteral("Versión ") + gVersion);
    ui_->lblDescription->setText(QStringLiteral(
        "El programa de ayuda ZELVAR DE SEGUROS permite confeccionar desde un ordenador personal las "
        "declaraciones correspondientes al Impuesto sobre Zelvar de Seguros de los modelos 430 y 480."));
    ui_->cmdOK->setText(QStringLiteral("&Aceptar"));
  } else {
    ui_->lblTitle->setText(QStringLiteral("Aseguru Zelvarak. Aseguru Zelvaren gaineko Zerga."));
    ui_->lblVersion->setText(gVersion + QStringLiteral(" bertsioa"));
    ui_->lblDescription->setText(QStringLiteral(
        "ASEGURU ZELVAREN laguntza programak aukera ematen du Aseguru Zelvaren gaineko Zergaren aitorpenak "
        "ordenadore pertsonal bat erabiliz egiteko, 430 eta 480 ereduetan."));
    ui_->cmdOK->setText(QStringLiteral("&Ados"));
  }
  // The width is fixed; the height follows the texts.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  adjustSize();
  setFixedHeight(height());
}
