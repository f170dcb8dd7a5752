#include "returns/mostrarresumen.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "forms/windowkit.h"
#include "returns/frmdecresumen.h"
#include "shell/mdizelvar.h"
#include "shell/principal.h"

void MostrarFrmDecResumen() {
  std::unique_ptr<FrmDecResumen> ventana;
  try {
    ventana = std::make_unique<FrmDecResumen>();
  } catch (...) {
    // The window never opens: the main window is the user's again.
    HabilitarMenu();
    throw;
  }
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  QMdiArea* area = gMDIZelvar()->mdiArea();
  FrmDecResumen* propia = ventana.get();
  QMdiSubWindow* hija = area->addSubWindow(ventana.release());
  QObject::connect(area, &QMdiArea::subWindowActivated, propia, [propia, hija](QMdiSubWindow* activa) {
    if (activa == hija) forms::RunHandler([propia] { propia->Form_Activate(); });
  });
  hija->move(0, 0);
  hija->show();
  area->setActiveSubWindow(hija);
}
