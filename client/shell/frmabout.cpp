#include "shell/frmabout.h"

#include "forms/captions.h"
#include "forms/windowkit.h"
#include "ground/globales.h"
#include "ground/idioma.h"
#include "ground/imagenesimpresion.h"
#include "ui_frmabout.h"

namespace {

using forms::Property;

constexpr int kVersion = 601;  // "Versión %1"

constexpr forms::Caption kCaptions[] = {
    {"lblTitle", Property::Caption, 600},
    {"lblDescription", Property::Caption, 602},
    {"lblcopy", Property::Caption, 603},
    {"cmdOK", Property::Caption, 121, "&"},
};

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmAbout>()) {
  ui_->setupUi(this);
  // A fixed dialog border: no minimise, maximise or context-help box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  ui_->picIcon->setPixmap(ImagenImpresion(QStringLiteral("Logo")));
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
  forms::ApplyCaptions(this, kCaptions, Texto);
  ui_->lblVersion->setText(Texto(kVersion).arg(gVersion));
  // The width is fixed; the height follows the texts.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  adjustSize();
  setFixedHeight(height());
}
