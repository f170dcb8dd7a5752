// Showing a data window as a child of the main window.
#pragma once

#include <functional>

class QMdiSubWindow;
class QWidget;

// Adds the window to the main window's area, maximised or at its top left
// corner, deleted when it closes; without a main window it shows on its own.
// `alActivar` runs each time it becomes the active child window.
QMdiSubWindow* MostrarComoHija(QWidget* ventana, bool maximizada, std::function<void()> alActivar = {});
// Closes the window's child window (or the window itself).
void CerrarHija(QWidget* ventana);
