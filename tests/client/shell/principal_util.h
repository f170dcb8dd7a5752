// What the window tests of every client folder look at in the main window:
// the data windows open in its area, and the hand-back to the returns window.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include "shell/mdizelvar.h"

// The names of the data windows open in the main window's area, in order (a
// closed one is hidden until it is deleted).
inline QStringList VentanasAbiertas(const MDIZelvar& principal) {
  QStringList nombres;
  for (const QMdiSubWindow* hija : principal.mdiArea()->subWindowList())
    if (!hija->isHidden() && hija->widget() != nullptr) nombres << hija->widget()->objectName();
  return nombres;
}

// The main window's commands are locked while a data window is open.
inline bool MenusBloqueados(const MDIZelvar& principal) {
  return !principal.Accion(QStringLiteral("mnuDeclarante"))->isEnabled();
}

// True when a window handed back to the returns window: it is the only
// window open, the main window's commands stay locked for it, and closing it,
// as the user would, unlocks them. The test goes on from the main window.
inline bool DevueltoAlResumen(MDIZelvar& principal) {
  const bool devuelto = VentanasAbiertas(principal) == QStringList{QStringLiteral("FrmDecResumen")} &&
                        MenusBloqueados(principal);
  principal.mdiArea()->closeAllSubWindows();
  QApplication::processEvents();
  return devuelto && !MenusBloqueados(principal);
}
