#include "ground/globales.h"

#include <signal.h>

#include <QFile>
#include <vector>

#include "forms/dialogs.h"
#include "forms/savefile.h"
#include "forms/strings.h"
#include "forms/typeahead.h"
#include "forms/windowkit.h"
#include "ground/centrada.h"
#include "ground/cfecha.h"
#include "ground/errores.h"
#include "ground/idioma.h"
#include "ground/rutas.h"

QString gVersion;

namespace {

// The table compiled into the client from resources/strings.tsv.
const forms::StringTable& TablaDeTextos() {
  static const forms::StringTable tabla = [] {
    QFile fichero(QStringLiteral(":/zelvar/strings.tsv"));
    if (!fichero.open(QIODevice::ReadOnly)) {
      qWarning("The string table cannot be read");
      return forms::StringTable();
    }
    return forms::StringTable::Parse(fichero.readAll());
  }();
  return tabla;
}

std::vector<void (*)()>& Reinicios() {
  static std::vector<void (*)()> reinicios;
  return reinicios;
}

// Caught, SIGXFSZ no longer ends the program and the write fails with EFBIG;
// unlike an ignored signal, a caught one is back at its default in every
// program the client starts (the browser, for the update check and the online
// assistance).
void SinFinPorTamano(int /*senal*/) {}

}  // namespace

void PrepararProceso() {
  struct sigaction accion {};
  accion.sa_handler = SinFinPorTamano;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  ::sigaction(SIGXFSZ, &accion, nullptr);
}

void PrepararFormularios() {
  forms::SetStringTable(TablaDeTextos());
  forms::SetLanguageSource([] { return static_cast<int>(gIdioma); });
  forms::SetErrorReporter([](const std::exception& e) { MostrarError(e); });
  forms::SetSystemErrorDescriber([](int numero, const QString&) { return DescripcionDelSistema(numero); });
  forms::FollowTypedKeys();
}

bool RegistrarReinicio(void (*reiniciar)()) {
  Reinicios().push_back(reiniciar);
  return true;
}

void ReiniciarGlobales() {
  RestablecerIdioma();
  gVersion.clear();
  gRutaTablas.clear();
  gMdbMod.clear();
  gMdbLec.clear();
  ProgramEnv() = ProgramEnvironment{};
  gEntrada() = CEntrada{};
  gFecha() = cFecha{};
  for (void (*reiniciar)() : Reinicios()) reiniciar();
  PrepararFormularios();
}
