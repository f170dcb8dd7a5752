/*
 * Shows the result of an update check that read the update data: the program's version next to the
 * offered one, the download address, the program file and the description, all taken from the
 * shared update state. The update button is enabled only when the check found a differing version
 * part; it opens the download page in the browser and closes the dialog. Clicking the address
 * opens the page and then ends the program.
 */
#include "shell/frmversioncheck.h"

#include <QUrl>

#include "forms/captions.h"
#include "forms/dialogs.h"
#include "forms/strings.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "shell/cactonline.h"
#include "shell/terminacion.h"
#include "ui_frmversioncheck.h"

namespace {

using forms::Property;

// Both languages at once: the table's texts as they are.
constexpr forms::Caption kCaptions[] = {
    {"FrmVersionCheck", Property::Caption, 612}, {"FraVersion", Property::Caption, 613},
    {"lblAct", Property::Caption, 614},          {"LblDisp", Property::Caption, 615},
    {"LblUrl", Property::Caption, 616},          {"LblArchivo", Property::Caption, 617},
    {"LblInfo", Property::Caption, 618},         {"CmdActualizar", Property::Caption, 619},
    {"CmdContinuar", Property::Caption, 611},
};

// Joins three version parts with dots; for example, 6, 0 and 12 give 6.0.12.
QString Version(const QString& a, const QString& b, const QString& c) {
  return a + QLatin1Char('.') + b + QLatin1Char('.') + c;
}

}  // namespace

FrmVersionCheck::FrmVersionCheck(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmVersionCheck>()) {
  ui_->setupUi(this);
  forms::ApplyCaptions(this, kCaptions, forms::StringText);
  // The check may have been started under the hourglass.
  forms::RestoreDefaultCursor();

  const cActOnline& act = gActOnline();
  ui_->LblActual->setText(Version(act.ProgVer1, act.ProgVer2, act.ProgVer3));
  ui_->LblDisponible->setText(Version(act.ActVer1, act.ActVer2, act.ActVer3));
  ui_->TxtUrl->setText(act.ActDownloadURL);
  ui_->TxtPath->setText(act.ActFile);
  // Shows the start of a long address or path rather than its end.
  for (QLineEdit* caja : {ui_->TxtUrl, ui_->TxtPath}) caja->setCursorPosition(0);
  ui_->TxtInfo->setPlainText(act.ActDescripcion);
  ui_->CmdActualizar->setEnabled(act.ComVer != 0);

  connect(ui_->CmdActualizar, &QPushButton::clicked, this, forms::Guarded([this] { CmdActualizar_Click(); }));
  connect(ui_->CmdContinuar, &QPushButton::clicked, this, &QDialog::accept);
  forms::OnClick(ui_->TxtUrl, [this] { TxtUrl_Click(); });
}

FrmVersionCheck::~FrmVersionCheck() = default;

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
  // The program ends even when the page could not be opened, after any message has been shown.
  LanzarExplorador(gActOnline().ActDownloadURL);
  // The user goes to install the new version.
  TerminarPrograma(0);
}
