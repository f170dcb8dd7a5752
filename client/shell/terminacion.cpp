#include "shell/terminacion.h"

#include <QCoreApplication>
#include <QThread>

#include "ground/globales.h"

namespace {

std::optional<int>& Terminacion() {
  static std::optional<int> codigo;
  return codigo;
}

const bool kReinicio = RegistrarReinicio(ReiniciarTerminacion);

}  // namespace

void TerminarPrograma(int codigo) {
  if (!Terminacion()) Terminacion() = codigo;
  // Every event loop running now stops (the message loop, and modal windows
  // over it); loops that start afterwards return at once. Before the message
  // loop runs there may be none: the start-up then sees the request itself.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(*Terminacion());
}

std::optional<int> TerminacionPedida() { return Terminacion(); }

void ReiniciarTerminacion() { Terminacion().reset(); }
