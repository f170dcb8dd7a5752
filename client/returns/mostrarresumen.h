// Showing the returns window of the declarant held in gDecResumen: what the
// main window's recent items, Open with one declarant, the declarant windows
// and the return windows call once they have filled gDecResumen and closed
// their own window.
#pragma once

#include <functional>

void MostrarFrmDecResumen();

// Opens an entry window of a return with `abrir`. When its load fails the
// failure is told and the returns window comes back on the same return, so
// the entry window is never shown on another return's values.
void AbrirDeclaracionOVolver(const std::function<void()>& abrir);
