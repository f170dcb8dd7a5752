#include "shell/frmversioncheck.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "forms/dialogs.h"
#include "shell/cactonline.h"
#include "shell/general.h"
#include "shell/inicio.h"

namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLabel* Etiqueta(QWidget* parent, const char* name, const QString& text) {
  return Named(new QLabel(text, parent), name);
}

QLineEdit* Caja(QWidget* parent, const char* name, const QString& text) {
  QLineEdit* caja = Named(new QLineEdit(text, parent), name);
  caja->setReadOnly(true);
  caja->setCursorPosition(0);
  return caja;
}

QString Version(const QString& a, const QString& b, const QString& c) {
  return a + QLatin1Char('.') + b + QLatin1Char('.') + c;
}

}  // namespace

FrmVersionCheck::FrmVersionCheck(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmVersionCheck"));
  setWindowTitle(QStringLiteral("Actualizar versión"));
  // The check may have been started under the hourglass.
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();

  const cActOnline& act = gActOnline();
  QGroupBox* version = Named(new QGroupBox(QStringLiteral("Bertsioa / Versión"), this), "FraVersion");
  auto* versiones = new QGridLayout(version);
  versiones->addWidget(Etiqueta(version, "lblAct", QStringLiteral("Oraingoa / Actual")), 0, 0);
  versiones->addWidget(Etiqueta(version, "LblActual", Version(act.ProgVer1, act.ProgVer2, act.ProgVer3)), 0,
                       1);
  versiones->addWidget(Etiqueta(version, "LblDisp", QStringLiteral("Erabilgarria / Disponible")), 1, 0);
  versiones->addWidget(Etiqueta(version, "LblDisponible", Version(act.ActVer1, act.ActVer2, act.ActVer3)), 1,
                       1);

  TxtUrl_ = Caja(this, "TxtUrl", act.ActDownloadURL);
  TxtUrl_->setCursor(Qt::PointingHandCursor);
  TxtUrl_->installEventFilter(this);
  QPlainTextEdit* info = Named(new QPlainTextEdit(act.ActDescripcion, this), "TxtInfo");
  info->setReadOnly(true);

  CmdActualizar_ = Named(new QPushButton(QStringLiteral("Deskargatu Descargar"), this), "CmdActualizar");
  CmdActualizar_->setAutoDefault(false);
  CmdActualizar_->setEnabled(act.ComVer != 0);
  QPushButton* continuar =
      Named(new QPushButton(QStringLiteral("Aurrera jarraitu... Continuar..."), this), "CmdContinuar");
  continuar->setAutoDefault(false);

  auto* datos = new QGridLayout;
  datos->addWidget(Etiqueta(this, "LblUrl", QStringLiteral("Deskarga helbidea / Dirección de descarga")), 0,
                   0);
  datos->addWidget(TxtUrl_, 0, 1);
  datos->addWidget(Etiqueta(this, "LblArchivo", QStringLiteral("Fitxategia / Fichero")), 1, 0);
  datos->addWidget(Caja(this, "TxtPath", act.ActFile), 1, 1);
  datos->addWidget(Etiqueta(this, "LblInfo", QStringLiteral("Argibideak / Información")), 2, 0, Qt::AlignTop);
  datos->addWidget(info, 2, 1);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdActualizar_);
  botones->addWidget(continuar);

  auto* todo = new QVBoxLayout(this);
  todo->addWidget(version);
  todo->addLayout(datos);
  todo->addLayout(botones);
  resize(520, 360);

  connect(CmdActualizar_, &QPushButton::clicked, this, &FrmVersionCheck::CmdActualizar_Click);
  connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmVersionCheck::LanzarExplorador(const QString& direccion) {
  const QUrl url(direccion.trimmed());
  // Never anything the desktop would run or read locally: only a page on the web.
  const bool web = url.isValid() && !url.isRelative() && !url.host().isEmpty() &&
                   (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
  if (!web || !forms::OpenUrl(url)) forms::MsgBox(Texto(315), forms::vbExclamation, Texto(316));
}

void FrmVersionCheck::CmdActualizar_Click() {
  LanzarExplorador(gActOnline().ActDownloadURL);
  accept();
}

void FrmVersionCheck::TxtUrl_Click() {
  LanzarExplorador(gActOnline().ActDownloadURL);
  // The user goes to install the new version.
  TerminarPrograma(0);
}

bool FrmVersionCheck::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtUrl_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      TxtUrl_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    TxtUrl_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
