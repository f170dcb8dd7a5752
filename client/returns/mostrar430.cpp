#include "returns/mostrar430.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>
#include <memory>

#include "forms/windowkit.h"
#include "returns/cdecresumen.h"
#include "returns/frmdatos430.h"
#include "returns/mostrarresumen.h"
#include "shell/mdizelvar.h"

void MostrarFrmDatos430() {
  auto ventana = std::make_unique<FrmDatos430>();
  try {
    ventana->Form_Load();
  } catch (const std::exception& e) {
    // Never shown on another return's values: the failure is told and the
    // returns window comes back on the same return.
    forms::ReportError(e);
    ventana.reset();
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
    MostrarFrmDecResumen();
    return;
  }
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  QMdiArea* area = gMDIZelvar()->mdiArea();
  FrmDatos430* propia = ventana.get();
  QMdiSubWindow* hija = area->addSubWindow(ventana.release());
  QObject::connect(area, &QMdiArea::subWindowActivated, propia, [propia, hija](QMdiSubWindow* activa) {
    if (activa == hija) forms::RunHandler([propia] { propia->Form_Activate(); });
  });
  hija->move(0, 0);
  hija->show();
  area->setActiveSubWindow(hija);
}
