#include "shell/frmayuda.h"

#include <QFileInfo>
#include <QUrl>

#include "forms/dialogs.h"
#include "forms/windowkit.h"
#include "shell/general.h"
#include "shell/inicio.h"
#include "ui_frmayuda.h"

// Pages on the web open in the desktop's browser (the box's openExternalLinks);
// the program's own pages here.
frmAyuda::frmAyuda(QWidget* propietario)
    : QWidget(propietario, Qt::Window), ui_(std::make_unique<Ui::frmAyuda>()) {
  ui_->setupUi(this);
  if (propietario == nullptr) setAttribute(Qt::WA_DeleteOnClose);
  connect(ui_->txtAyuda, &QTextBrowser::sourceChanged, this, forms::Guarded([this] {
            const QString titulo = ui_->txtAyuda->documentTitle();
            setWindowTitle(titulo.isEmpty() ? QStringLiteral("Zelvar de Seguros") : titulo);
          }));
}

frmAyuda::~frmAyuda() = default;

void frmAyuda::MostrarPagina(const QString& fichero) {
  ui_->txtAyuda->setSource(QUrl::fromLocalFile(fichero));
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
  frmAyuda* ayuda = ventana != nullptr ? ventana->findChild<frmAyuda*>(QStringLiteral("frmAyuda"),
                                                                       Qt::FindDirectChildrenOnly)
                                       : nullptr;
  if (ayuda == nullptr) ayuda = new frmAyuda(ventana);  // owned by `ventana`, or deletes itself on close
  ayuda->MostrarPagina(fichero);
  return ayuda;
}
