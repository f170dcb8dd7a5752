#include "returns/mostrar480.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>
#include <memory>

#include "forms/windowkit.h"
#include "returns/cdecresumen.h"
#include "returns/frmdatos480a.h"
#include "returns/frmdatos480b.h"
#include "returns/frmdatos480c.h"
#include "returns/mostrarresumen.h"
#include "shell/mdizelvar.h"

namespace {

// Loads the screen and shows it as a data window of the main window, at the
// top left of its client area. A load that fails raises before anything is
// shown.
template <class Pantalla>
void Mostrar() {
  auto ventana = std::make_unique<Pantalla>();
  ventana->Form_Load();
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  QMdiArea* area = gMDIZelvar()->mdiArea();
  Pantalla* propia = ventana.get();
  QMdiSubWindow* hija = area->addSubWindow(ventana.release());
  QObject::connect(area, &QMdiArea::subWindowActivated, propia, [propia, hija](QMdiSubWindow* activa) {
    if (activa == hija) forms::RunHandler([propia] { propia->Form_Activate(); });
  });
  hija->move(0, 0);
  hija->show();
  area->setActiveSubWindow(hija);
}

}  // namespace

void MostrarFrmDatos480a() {
  try {
    Mostrar<FrmDatos480a>();
  } catch (const std::exception& e) {
    // Never shown on another return's values: the failure is told and the
    // returns window comes back on the same return.
    forms::ReportError(e);
    gDecResumen().ENTRADA = EntradaResumen::Vuelta;
    MostrarFrmDecResumen();
  }
}

void MostrarFrmDatos480b() { Mostrar<FrmDatos480b>(); }

void MostrarFrmDatos480c() { Mostrar<FrmDatos480c>(); }
