/*
 * Shows the program's help pages in a help window that belongs to the window that asked for them,
 * reusing that owner's help window when one exists. MostrarAyuda first checks that the topic's
 * file exists, then finds or creates the owner's frmAyuda and hands it the page. MostrarPagina
 * loads the page, places the window over the owner's working area on its first showing, and brings
 * it to the front. The page title becomes the window caption, and closing an active help window
 * activates the owner again.
 */
#include "shell/frmayuda.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>
#include <QUrl>

#include "forms/captions.h"
#include "forms/dialogs.h"
#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/rutas.h"
#include "shell/inicio.h"
#include "ui_frmayuda.h"

namespace {

constexpr forms::Caption kCaptions[] = {
    {"cmdCerrar", forms::Property::Caption, 155, "&"},
};

}  // namespace

// Pages on the web open in the desktop's browser (the box's openExternalLinks);
// the program's own pages here.
frmAyuda::frmAyuda(QWidget* propietario)
    : QWidget(propietario, Qt::Window), ui_(std::make_unique<Ui::frmAyuda>()) {
  ui_->setupUi(this);
  // A help window with no owner has nothing else to delete it, so it deletes itself when closed.
  if (propietario == nullptr) setAttribute(Qt::WA_DeleteOnClose);
  connect(ui_->txtAyuda, &QTextBrowser::sourceChanged, this, forms::Guarded([this] {
            const QString titulo = ui_->txtAyuda->documentTitle();
            // A page with no title gets a fixed caption instead of an empty one.
            setWindowTitle(titulo.isEmpty() ? QStringLiteral("Zelvar de Seguros") : titulo);
          }));
  connect(ui_->cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
  for (const QKeySequence& tecla : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(tecla, this), &QShortcut::activated, this, &QWidget::close);  // owned by the window
  Anadir_captions();
}

frmAyuda::~frmAyuda() = default;

void frmAyuda::Anadir_captions() { forms::ApplyCaptions(this, kCaptions, Texto); }

void frmAyuda::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) forms::RunHandler([this] { Anadir_captions(); });
}

void frmAyuda::closeEvent(QCloseEvent* event) {
  // Its owner takes the keyboard again, as a window manager would give it back.
  const bool activa = isActiveWindow();
  QWidget::closeEvent(event);
  if (activa && event->isAccepted() && parentWidget() != nullptr) parentWidget()->window()->activateWindow();
}

void frmAyuda::MostrarPagina(const QString& fichero) {
  ui_->txtAyuda->setSource(QUrl::fromLocalFile(fichero));
  // Only the first showing is placed; a window that is already open stays where the user left it.
  if (!isVisible() && parentWidget() != nullptr) {
    // Over the owner's working area: its menus stay in view.
    const QWidget* duenio = parentWidget()->window();
    const auto* principal = qobject_cast<const QMainWindow*>(duenio);
    const QWidget* zona =
        principal != nullptr && principal->centralWidget() != nullptr ? principal->centralWidget() : duenio;
    forms::PlaceOver(this, zona, QPoint(24, 24));
  }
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
  // Only direct children named frmAyuda are searched, so each owner reuses one help window. With
  // no owner, a new window is made for each topic.
  frmAyuda* ayuda = ventana != nullptr ? ventana->findChild<frmAyuda*>(QStringLiteral("frmAyuda"),
                                                                       Qt::FindDirectChildrenOnly)
                                       : nullptr;
  if (ayuda == nullptr) ayuda = new frmAyuda(ventana);  // owned by `ventana`, or deletes itself on close
  ayuda->MostrarPagina(fichero);
  return ayuda;
}
