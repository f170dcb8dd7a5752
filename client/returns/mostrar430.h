// Showing the model 430 window on the return that gDatos430 holds (MODO "A"
// a new one, already reset; "C" a stored one, by CSDE), once gDecResumen
// holds the return and the returns window has closed. When the stored return
// cannot be loaded the failure is reported and the returns window comes back
// on the same return.
#pragma once

void MostrarFrmDatos430();
