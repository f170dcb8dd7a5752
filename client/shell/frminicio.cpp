#include "shell/frminicio.h"

#include <QGuiApplication>
#include <QScreen>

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

}  // namespace

QString TextoAviso() { return QStringLiteral("© Arbeliako Foru Ogasuna / Hacienda Foral de Arbelia"); }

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
  ui_->lblcopy->setText(TextoAviso());
  CargarTextos();
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
}

frmInicio::~frmInicio() = default;

void frmInicio::CargarTextos() {
  // Both languages whatever the current one, Basque first.
  ui_->lblVersion->setText(QStringLiteral("Bertsioa/Versión") + gVersion);
  ui_->lblTitulo->setText(forms::StringText(10113) + u'/' + forms::StringText(113));
  ui_->lblTitulo1->setText(forms::StringText(10303) + u'/' + forms::StringText(303));
  ui_->lblAct->setText(forms::StringText(10302) + u'/' + forms::StringText(302));
  ui_->Label1->setText(QStringLiteral(
      "ASEGURU ZELVAREN laguntza programak aukera ematen du Aseguru Zelvaren gaineko Zergaren aitorpenak "
      "ordenadore pertsonal bat erabiliz egiteko, 430 eta 480 ereduetan."));
  ui_->lblDescripcion->setText(QStringLiteral(
      "El programa de ayuda ZELVAR DE SEGUROS permite confeccionar desde un ordenador personal las "
      "declaraciones correspondientes al Impuesto sobre Zelvar de Seguros de los modelos 430 y 480."));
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
