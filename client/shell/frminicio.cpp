#include "shell/frminicio.h"

#include <QGuiApplication>
#include <QScreen>

#include "forms/captions.h"
#include "forms/clock.h"
#include "forms/strings.h"
#include "ground/globales.h"
#include "ground/imagenesimpresion.h"
#include "shell/cactonline.h"
#include "shell/terminacion.h"
#include "ui_frminicio.h"

namespace {

const QColor kAzul(0, 60, 120);

void ColorDeTexto(QWidget* control, const QColor& color) {
  QPalette paleta = control->palette();
  paleta.setColor(QPalette::WindowText, color);
  control->setPalette(paleta);
}

// The label's font, scaled and bold as given.
void Letra(QWidget* control, double escala, bool negrita) {
  QFont letra = control->font();
  letra.setPointSizeF(letra.pointSizeF() * escala);
  letra.setBold(negrita);
  control->setFont(letra);
}

using forms::Property;

constexpr int kVersion = 604;  // "Bertsioa/Versión", before the version

// Each text as the table has it, whatever the current language.
constexpr forms::Caption kCaptions[] = {
    {"Label1", Property::Caption, 10602},  // the description in Basque
    {"lblDescripcion", Property::Caption, 602},
    {"lblcopy", Property::Caption, 603},
};

// Each text in both languages, Basque first: see Bilingue.
constexpr forms::Caption kCaptionsBilingues[] = {
    {"lblTitulo", Property::Caption, 113},
    {"lblTitulo1", Property::Caption, 303},
    {"lblAct", Property::Caption, 302},
};

QString Bilingue(int id) { return forms::StringText(id + 10000) + u'/' + forms::StringText(id); }

}  // namespace

frmInicio::frmInicio(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::frmInicio>()) {
  ui_->setupUi(this);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::white);
  paleta.setColor(QPalette::WindowText, Qt::black);
  setPalette(paleta);
  // The title band and the band of the notice line.
  ui_->Shape2->setStyleSheet(QStringLiteral("background-color: rgb(0, 60, 120);"));
  ui_->Shape3->setStyleSheet(QStringLiteral("background-color: rgb(230, 236, 244);"));
  for (QWidget* titulo : {ui_->lblTitulo, ui_->lblTitulo1}) ColorDeTexto(titulo, Qt::white);
  Letra(ui_->lblTitulo, 1.6, true);
  Letra(ui_->lblTitulo1, 1.2, false);
  ColorDeTexto(ui_->lblAct, kAzul);

  ui_->Image1->setPixmap(ImagenImpresion(QStringLiteral("Logo"))
                             .scaled(128, 108, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  CargarTextos();
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
}

frmInicio::~frmInicio() = default;

void frmInicio::CargarTextos() {
  // Both languages whatever the current one, Basque first.
  forms::ApplyCaptions(this, kCaptions, forms::StringText);
  forms::ApplyCaptions(this, kCaptionsBilingues, Bilingue);
  ui_->lblVersion->setText(forms::StringText(kVersion) + gVersion);
}

void frmInicio::Cargar(const std::function<void()>& comprobarActualizacion) {
  show();
  CargarTextos();
  QDateTime limite = forms::Clock::now().addMSecs(kEspera);
  if (gActOnline().ActOnline == EstadoActualizacion::ComprobarAlInicio) {
    // Counted from before the check: a slow check shortens the wait.
    limite = forms::Clock::now().addMSecs(kEsperaConComprobacion);
    ui_->lblAct->show();
    if (comprobarActualizacion) comprobarActualizacion();
    ui_->lblAct->hide();
  }
  if (!TerminacionPedida() && forms::Clock::now() < limite) forms::Clock::waitUntil(limite);
}
