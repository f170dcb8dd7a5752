#include "returns/mostrarresumen.h"

#include "shell/principal.h"

void MostrarFrmDecResumen() {
  // No returns window yet: the user stays on the main window, unlocked.
  HabilitarMenu();
}
