// Showing the three entry screens of a model 480 return, each once the
// window it comes from has closed. Screen 1 is what the returns window shows
// for a stored 480 return and for a new one, once gDecResumen and gDatos480
// hold the return; screens 2 and 3 are shown by the screens' Next and
// Previous.
#pragma once

// When screen 1 cannot load the stored return, the failure is shown and the
// returns window comes back on the same return.
void MostrarFrmDatos480a();
void MostrarFrmDatos480b();
void MostrarFrmDatos480c();
