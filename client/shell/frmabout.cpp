#include "shell/frmabout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "shell/frminicio.h"
#include "shell/general.h"
#include "shell/imagenesimpresion.h"

namespace {

QLabel* Etiqueta(QWidget* parent, const char* nombre, const QString& texto) {
  auto* etiqueta = new QLabel(texto, parent);
  etiqueta->setObjectName(QLatin1String(nombre));
  etiqueta->setWordWrap(true);
  return etiqueta;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  // A fixed dialog border: no minimise, maximise or context-help box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setPixmap(ImagenImpresion(QStringLiteral("Logo")));
  lblTitle_ =
      Etiqueta(this, "lblTitle", QStringLiteral("Zelvar de Seguros. Impuesto sobre Zelvar de Seguros."));
  QFont negrita = lblTitle_->font();
  negrita.setBold(true);
  lblTitle_->setFont(negrita);
  lblVersion_ = Etiqueta(this, "lblVersion", QString());
  lblDescription_ = Etiqueta(
      this, "lblDescription",
      QStringLiteral(
          "El programa de ayuda ZELVAR DE SEGUROS permite confeccionar desde un ordenador personal las "
          "declaraciones correspondientes al Impuesto sobre Zelvar de Seguros de los modelos 430 y "
          "480."));
  QLabel* lblcopy = Etiqueta(this, "lblcopy", TextoAviso());
  cmdOK_ = new QPushButton(QStringLiteral("&Aceptar"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  // The default button takes Enter; Esc closes a dialog as its cancel button would.
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  if (gIdioma != 10000) {
    lblVersion_->setText(QStringLiteral("Versión ") + gVersion);
  } else {
    lblTitle_->setText(QStringLiteral("Aseguru Zelvarak. Aseguru Zelvaren gaineko Zerga."));
    lblVersion_->setText(gVersion + QStringLiteral(" bertsioa"));
    lblDescription_->setText(QStringLiteral(
        "ASEGURU ZELVAREN laguntza programak aukera ematen du Aseguru Zelvaren gaineko Zergaren aitorpenak "
        "ordenadore pertsonal bat erabiliz egiteko, 430 eta 480 ereduetan."));
    cmdOK_->setText(QStringLiteral("&Ados"));
  }

  auto* botones = new QHBoxLayout;
  botones->addWidget(lblcopy, 1);
  botones->addWidget(cmdOK_);
  auto* todo = new QGridLayout(this);
  todo->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
  todo->addWidget(lblTitle_, 0, 1);
  todo->addWidget(lblVersion_, 1, 1);
  todo->addWidget(lblDescription_, 2, 1);
  todo->addLayout(botones, 3, 0, 1, 2);
  todo->setColumnStretch(1, 1);
  setFixedWidth(460);
  adjustSize();
  setFixedHeight(height());
}
