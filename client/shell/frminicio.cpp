#include "shell/frminicio.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "forms/clock.h"
#include "forms/strings.h"
#include "shell/actualizaciononline.h"
#include "shell/cactonline.h"
#include "shell/general.h"
#include "shell/imagenesimpresion.h"
#include "shell/inicio.h"

namespace {

QLabel* Etiqueta(QWidget* parent, const char* nombre) {
  auto* etiqueta = new QLabel(parent);
  etiqueta->setObjectName(QLatin1String(nombre));
  etiqueta->setWordWrap(true);
  return etiqueta;
}

QFrame* Forma(QWidget* parent, const char* nombre, QFrame::Shape forma) {
  auto* marco = new QFrame(parent);
  marco->setObjectName(QLatin1String(nombre));
  marco->setFrameShape(forma);
  return marco;
}

const QColor kAzul(0, 60, 120);

}  // namespace

QString TextoAviso() { return QStringLiteral("© Arbeliako Foru Ogasuna / Hacienda Foral de Arbelia"); }

frmInicio::frmInicio(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmInicio"));
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::white);
  paleta.setColor(QPalette::WindowText, Qt::black);
  setPalette(paleta);

  // The outer border, the title band and the band of the notice line.
  QFrame* Shape1 = Forma(this, "Shape1", QFrame::Box);
  Shape1->setLineWidth(2);
  QFrame* Shape2 = Forma(this, "Shape2", QFrame::NoFrame);
  Shape2->setStyleSheet(QStringLiteral("background-color: rgb(0, 60, 120);"));
  QFrame* Shape3 = Forma(this, "Shape3", QFrame::NoFrame);
  Shape3->setStyleSheet(QStringLiteral("background-color: rgb(230, 236, 244);"));
  QFrame* Line1 = Forma(this, "Line1", QFrame::HLine);
  Line1->setFrameShadow(QFrame::Plain);

  auto* Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(ImagenImpresion(QStringLiteral("Logo"))
                        .scaled(128, 108, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  lblTitulo_ = Etiqueta(Shape2, "lblTitulo");
  lblTitulo1_ = Etiqueta(Shape2, "lblTitulo1");
  for (QLabel* titulo : {lblTitulo_, lblTitulo1_}) {
    QPalette claro = titulo->palette();
    claro.setColor(QPalette::WindowText, Qt::white);
    titulo->setPalette(claro);
  }
  QFont grande = lblTitulo_->font();
  grande.setPointSizeF(grande.pointSizeF() * 1.6);
  grande.setBold(true);
  lblTitulo_->setFont(grande);
  QFont medio = lblTitulo1_->font();
  medio.setPointSizeF(medio.pointSizeF() * 1.2);
  lblTitulo1_->setFont(medio);

  lblVersion_ = Etiqueta(this, "lblVersion");
  lblAct_ = Etiqueta(this, "lblAct");
  QPalette aviso = lblAct_->palette();
  aviso.setColor(QPalette::WindowText, kAzul);
  lblAct_->setPalette(aviso);
  lblAct_->hide();
  Label1_ = Etiqueta(this, "Label1");
  lblDescripcion_ = Etiqueta(this, "lblDescripcion");
  QLabel* lblcopy = Etiqueta(Shape3, "lblcopy");
  lblcopy->setText(TextoAviso());

  auto* titulos = new QVBoxLayout(Shape2);
  titulos->setContentsMargins(16, 12, 16, 12);
  titulos->addWidget(lblTitulo_);
  titulos->addWidget(lblTitulo1_);
  auto* pie = new QVBoxLayout(Shape3);
  pie->setContentsMargins(16, 6, 16, 6);
  pie->addWidget(lblcopy);

  auto* cuerpo = new QGridLayout;
  cuerpo->setContentsMargins(16, 12, 16, 12);
  cuerpo->setHorizontalSpacing(16);
  cuerpo->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
  cuerpo->addWidget(Label1_, 0, 1);
  cuerpo->addWidget(Line1, 1, 1);
  cuerpo->addWidget(lblDescripcion_, 2, 1);
  cuerpo->addWidget(lblVersion_, 3, 0, 1, 2);
  cuerpo->addWidget(lblAct_, 4, 0, 1, 2);
  cuerpo->setColumnStretch(1, 1);
  cuerpo->setRowStretch(3, 1);

  auto* dentro = new QVBoxLayout(Shape1);
  dentro->setContentsMargins(2, 2, 2, 2);
  dentro->setSpacing(0);
  dentro->addWidget(Shape2);
  dentro->addLayout(cuerpo, 1);
  dentro->addWidget(Shape3);
  auto* todo = new QVBoxLayout(this);
  todo->setContentsMargins(0, 0, 0, 0);
  todo->addWidget(Shape1);

  CargarTextos();
  setFixedSize(560, 360);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
}

void frmInicio::CargarTextos() {
  // Both languages whatever the current one, Basque first.
  lblVersion_->setText(QStringLiteral("Bertsioa/Versión") + gVersion);
  lblTitulo_->setText(forms::Texto(10113) + u'/' + forms::Texto(113));
  lblTitulo1_->setText(forms::Texto(10303) + u'/' + forms::Texto(303));
  lblAct_->setText(forms::Texto(10302) + u'/' + forms::Texto(302));
  Label1_->setText(QStringLiteral(
      "ASEGURU ZELVAREN laguntza programak aukera ematen du Aseguru Zelvaren gaineko Zergaren aitorpenak "
      "ordenadore pertsonal bat erabiliz egiteko, 430 eta 480 ereduetan."));
  lblDescripcion_->setText(QStringLiteral(
      "El programa de ayuda ZELVAR DE SEGUROS permite confeccionar desde un ordenador personal las "
      "declaraciones correspondientes al Impuesto sobre Zelvar de Seguros de los modelos 430 y 480."));
}

void frmInicio::Cargar() {
  show();
  CargarTextos();
  QDateTime limite = forms::Clock::now().addMSecs(kEspera);
  if (gActOnline().ActOnline == EstadoActualizacion::ComprobarAlInicio) {
    // Counted from before the check: a slow check shortens the wait.
    limite = forms::Clock::now().addMSecs(kEsperaConComprobacion);
    lblAct_->show();
    const std::function<void()>& comprobar = StartupEnv().comprobarActualizacion;
    if (comprobar) {
      comprobar();
    } else {
      ComprobarActualizacion();
    }
    lblAct_->hide();
  }
  if (!TerminacionPedida() && forms::Clock::now() < limite) forms::Clock::waitUntil(limite);
}
