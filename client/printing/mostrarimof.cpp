// The printing folder's show function and hand-over entry (ground/ventanas.h).
#include "forms/dialogs.h"
#include "forms/windowkit.h"
#include "ground/principal.h"
#include "ground/ventanas.h"
#include "printing/cimof.h"
#include "printing/frmimof.h"
#include "returns/cdecresumen.h"

void DeclaracionAImprimir(int32_t csco, int32_t csde, const QString& modelo) {
  cImOf& opciones = gImOf();
  opciones.CSCO = csco;
  opciones.CSDE = csde;
  opciones.MODELO = modelo;
}

bool MostrarFrmImOf() {
  bool impreso = false;
  {
    FrmImOf dialogo(VentanaPrincipal());
    // A return that cannot be loaded has been reported; the dialog is not
    // shown, and the user goes back as Cancel would take him.
    if (dialogo.Cargar()) {
      forms::ExecModal(dialogo);
      impreso = dialogo.Impreso();
    }
    // Unloading, however the dialog closed: the menus are unlocked (a
    // failure there is reported and the hand-over goes on) and the returns
    // window is entered back on the same return.
    forms::RunHandler([] { HabilitarMenu(); });
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
  }
  // Once the dialog is gone.
  MostrarFrmDecResumen();
  return impreso;
}
