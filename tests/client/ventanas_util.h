// What the window tests of every client folder look at: the data windows open
// in the main window's area, a control of a window by its name, whether the
// main window's commands are locked for a data window, and the hand-back to
// the returns window.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "forms/windowkit.h"
#include "shell/mdizelvar.h"

// A control of the window by its name, at any depth; a failure of the test
// when there is none.
template <class W = QWidget>
W* Control(const QWidget* ventana, const QString& nombre) {
  W* control = forms::Child<W>(ventana, nombre);
  if (control == nullptr) ADD_FAILURE() << "no control " << nombre.toStdString();
  return control;
}
template <class W = QWidget>
W* Control(const QWidget& ventana, const QString& nombre) {
  return Control<W>(&ventana, nombre);
}

// The data windows open in the main window's area, in order (a closed one is
// hidden until it is deleted).
inline QList<QWidget*> AbiertasEnElArea(const MDIZelvar& principal) {
  QList<QWidget*> ventanas;
  for (const QMdiSubWindow* hija : principal.mdiArea()->subWindowList())
    if (!hija->isHidden() && hija->widget() != nullptr) ventanas << hija->widget();
  return ventanas;
}

// Their names, in order.
inline QStringList VentanasAbiertas(const MDIZelvar& principal) {
  QStringList nombres;
  for (const QWidget* ventana : AbiertasEnElArea(principal)) nombres << ventana->objectName();
  return nombres;
}

// The open data window of class W, or nullptr.
template <class W>
W* AbiertaDeClase(const MDIZelvar& principal) {
  for (QWidget* ventana : AbiertasEnElArea(principal))
    if (auto* w = qobject_cast<W*>(ventana)) return w;
  return nullptr;
}

// The open data window of that name, or nullptr.
template <class W = QWidget>
W* AbiertaDeNombre(const MDIZelvar& principal, const QString& nombre) {
  for (QWidget* ventana : AbiertasEnElArea(principal))
    if (ventana->objectName() == nombre) return qobject_cast<W*>(ventana);
  return nullptr;
}

// The commands a data window locks and its closing opens again: both menus
// of commands and the toolbar's buttons of a new declarant and of leaving.
inline QList<const QAction*> ComandosDelBloqueo(const MDIZelvar& principal) {
  return {principal.Accion(QStringLiteral("mnuDeclarante")),
          principal.Accion(QStringLiteral("mnuUtilidades")), principal.Boton(1), principal.Boton(5)};
}

// Every command locked, as while a data window is open: those above, and the
// buttons of opening and deleting a declarant, which open again only when
// there are declarants.
inline bool MenusBloqueados(const MDIZelvar& principal) {
  QList<const QAction*> comandos = ComandosDelBloqueo(principal);
  comandos << principal.Boton(2) << principal.Boton(3);
  return std::none_of(comandos.begin(), comandos.end(), [](const QAction* c) { return c->isEnabled(); });
}

// Every command of the lock open to the user, as with no data window open.
inline bool MenusAbiertos(const MDIZelvar& principal) {
  const QList<const QAction*> comandos = ComandosDelBloqueo(principal);
  return std::all_of(comandos.begin(), comandos.end(), [](const QAction* c) { return c->isEnabled(); });
}

// True when a window handed back to the returns window: it is the only
// window open, the main window's commands stay locked for it, and closing it,
// as the user would, unlocks them. The test goes on from the main window.
inline bool DevueltoAlResumen(MDIZelvar& principal) {
  const bool devuelto = VentanasAbiertas(principal) == QStringList{QStringLiteral("FrmDecResumen")} &&
                        MenusBloqueados(principal);
  principal.mdiArea()->closeAllSubWindows();
  QApplication::processEvents();
  return devuelto && MenusAbiertos(principal);
}
