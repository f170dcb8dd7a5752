/*
 * Opens the three model 480 screens at the top left of the data area.
 */
#include "returns/mostrar480.h"

#include "forms/mdichild.h"
#include "returns/frmdatos480a.h"
#include "returns/frmdatos480b.h"
#include "returns/frmdatos480c.h"
#include "returns/mostrarresumen.h"

void MostrarFrmDatos480a() {
  AbrirDeclaracionOVolver([] { forms::OpenDataWindow<FrmDatos480a>(forms::Placement::TopLeft); });
}

// Screens 2 and 3 skip AbrirDeclaracionOVolver, so a throwing load reaches their caller.
void MostrarFrmDatos480b() { forms::OpenDataWindow<FrmDatos480b>(forms::Placement::TopLeft); }

void MostrarFrmDatos480c() { forms::OpenDataWindow<FrmDatos480c>(forms::Placement::TopLeft); }
