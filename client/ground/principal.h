// What the other windows ask of the main window, without knowing its class:
// the menu lock of an open data window and the window to place themselves
// over. The language reaches the main window as every other window's does
// (Qt's LanguageChange, see EstablecerIdioma).
#pragma once

class QWidget;

// Locks the main window for an open data window.
void DeshabilitarMenu();
// Recounts the declarants, unlocks the main window and refills the recent items.
void HabilitarMenu();
// The main window, or nullptr while it does not exist.
QWidget* VentanaPrincipal();
