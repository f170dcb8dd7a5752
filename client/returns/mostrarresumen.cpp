#include "returns/mostrarresumen.h"

#include "forms/mdichild.h"
#include "returns/frmdecresumen.h"

void MostrarFrmDecResumen() { forms::OpenDataWindow<FrmDecResumen>(forms::Placement::TopLeft); }
