#include "shell/frmayuda.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "forms/dialogs.h"
#include "shell/general.h"
#include "shell/inicio.h"

frmAyuda::frmAyuda(QWidget* propietario) : QWidget(propietario, Qt::Window) {
  setObjectName(QStringLiteral("frmAyuda"));
  if (propietario == nullptr) setAttribute(Qt::WA_DeleteOnClose);
  txtAyuda_ = new QTextBrowser(this);
  txtAyuda_->setObjectName(QStringLiteral("txtAyuda"));
  // Pages on the web open in the desktop's browser; the program's own pages here.
  txtAyuda_->setOpenExternalLinks(true);
  auto* todo = new QVBoxLayout(this);
  todo->setContentsMargins(0, 0, 0, 0);
  todo->addWidget(txtAyuda_);
  resize(640, 520);
  connect(txtAyuda_, &QTextBrowser::sourceChanged, this, [this] {
    const QString titulo = txtAyuda_->documentTitle();
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Zelvar de Seguros") : titulo);
  });
}

void frmAyuda::MostrarPagina(const QString& fichero) {
  txtAyuda_->setSource(QUrl::fromLocalFile(fichero));
  show();
  raise();
  activateWindow();
}

QString FicheroAyuda(const QString& tema) { return CarpetaDelPrograma() + QStringLiteral("/Ayuda/") + tema; }

frmAyuda* MostrarAyuda(const QString& tema, QWidget* ventana) {
  const QString fichero = FicheroAyuda(tema);
  if (!QFileInfo(fichero).isFile()) {
    forms::MsgBox(TextoIdioma(QStringLiteral("No se encuentra el archivo de ayuda:\n") + fichero,
                              QStringLiteral("Ez da aurkitu laguntza fitxategia:\n") + fichero),
                  forms::vbExclamation);
    return nullptr;
  }
  frmAyuda* ayuda =
      ventana != nullptr ? ventana->findChild<frmAyuda*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (ayuda == nullptr) ayuda = new frmAyuda(ventana);  // owned by `ventana`, or deletes itself on close
  ayuda->MostrarPagina(fichero);
  return ayuda;
}
