/*
 * Opens the model 430 window at the top left, through AbrirDeclaracionOVolver's recovery.
 */
#include "returns/mostrar430.h"

#include "forms/mdichild.h"
#include "returns/frmdatos430.h"
#include "returns/mostrarresumen.h"

void MostrarFrmDatos430() {
  AbrirDeclaracionOVolver([] { forms::OpenDataWindow<FrmDatos430>(forms::Placement::TopLeft); });
}
