/*
 * Puts a data window into the main window's MDI area as a child window that is deleted when it
 * closes, or shows it as a window of its own when no area named "mdiArea" is found. CerrarHija
 * closes the child frame when there is one, else the window itself.
 */
#include "declarants/ventanahija.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/windowkit.h"
#include "shell/principal.h"

QMdiSubWindow* MostrarComoHija(QWidget* ventana, bool maximizada, std::function<void()> alActivar) {
  QMdiArea* area = forms::Child<QMdiArea>(VentanaPrincipal(), QStringLiteral("mdiArea"));
  if (area == nullptr) {
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->show();
    return nullptr;
  }
  const QSize tamano = ventana->size();
  QMdiSubWindow* hija = area->addSubWindow(ventana);
  hija->setAttribute(Qt::WA_DeleteOnClose);
  if (alActivar) QObject::connect(hija, &QMdiSubWindow::aboutToActivate, hija, forms::Guarded(alActivar));
  if (maximizada) {
    hija->showMaximized();
  } else {
    hija->move(0, 0);
    hija->show();
    // The window's own size, with the child window's frame around it.
    hija->resize(tamano + hija->size() - ventana->size());
  }
  return hija;
}

void CerrarHija(QWidget* ventana) {
  // Closing the frame rather than the window deletes the frame too, since it carries
  // WA_DeleteOnClose.
  if (auto* hija = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) {
    hija->close();
  } else {
    ventana->close();
  }
}
