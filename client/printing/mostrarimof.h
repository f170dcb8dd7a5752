// Showing the print options dialog for the return held in gImOf: what the
// returns window calls once it has filled gImOf and closed. The dialog hands
// back to the returns window when it closes; true when something was printed.
#pragma once

bool MostrarFrmImOf();
