// What the client keeps for the whole run: the program's version, the
// shared objects, and how all of it goes back to its start between tests.
// One set per process; the client has one thread.
//
// Shared objects (gEntrada, gFecha, gActOnline, gDecDatos, ...): each is
// reached through an accessor function of its own name, `cX& gX()`, declared
// beside its class and defined in the class's .cpp as a function-local static.
// It is created the first time any code touches it (so a first read sees the
// class's initial values) and lives until the program ends; it is never
// replaced. Write gEntrada().IDI(), gFecha().LongToString(n). Its .cpp
// registers how it goes back to its initial state (RegistrarReinicio).
#pragma once

#include <QString>

// The program's version a.b.d, or empty.
extern QString gVersion;

// The process as the program runs in it: a write past the size the system
// allows a file (ulimit -f) fails with EFBIG, which the program tells as it
// tells any failed write, instead of ending the program with SIGXFSZ. The
// signal is caught by a handler that does nothing, never ignored, so the
// programs the client starts begin with its default. The program does it
// once, at start.
void PrepararProceso();

// Hands the forms layer what it takes from the client: the string table the
// client carries, the language of the forms layer's own texts and the one
// error function (MostrarError); and starts following the keys typed ahead
// (forms/typeahead.h). The program does it first thing.
void PrepararFormularios();

// Puts every global of the client back as the program starts with it (the
// paths, the language, the shared objects, the seams of the start-up and the
// update check, no end asked for) and prepares the forms layer: one call
// before a test.
void ReiniciarGlobales();
// Registers how a shared object or seam of the client goes back to its
// initial state in ReiniciarGlobales. Its .cpp calls it once, at load:
// `const bool kReinicio = RegistrarReinicio(...)`.
bool RegistrarReinicio(void (*reiniciar)());
