// Ending the program: any window may end it at once, and the start-up and the
// message loop look whether it was asked to end.
#pragma once

#include <optional>

// Ends the program at once, with no window's close handling: every running
// event loop (modal windows' included) stops, and EjecutarPrograma returns `codigo`
// without entering or going on with the message loop. Callable at any time,
// also before the message loop runs.
void TerminarPrograma(int codigo = 0);
// The exit code asked for by TerminarPrograma; none while the program goes on.
std::optional<int> TerminacionPedida();
// A new run: no end asked for (EjecutarPrograma starts with it; so do tests).
void ReiniciarTerminacion();
