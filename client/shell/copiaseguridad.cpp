#include "shell/copiaseguridad.h"

#include <QWidget>
#include <cstdint>

#include "forms/windowkit.h"
#include "ground/idioma.h"
#include "ground/principal.h"
#include "ground/rutas.h"
#include "ground/servidor.h"
#include "shell/inicio.h"

using automation::Variant;

namespace {

const char kBDUsuario[] = "ZelvMod.mdb";
const char kBDCopia[] = "ZelvMod_bak.mdb";

// The owner of what the library shows, as the 32-bit number the library
// takes; 0 when the window has no window of its own yet.
Variant Parent(const QWidget* ventana) {
  const WId id = ventana != nullptr ? ventana->internalWinId() : 0;
  return Variant(static_cast<int32_t>(static_cast<uint32_t>(id)));
}

Variant Cadena(const QString& texto) { return Variant(texto.toStdString()); }

// The ten properties of a copy, in the order the library takes them.
void PrepararCopia(automation::Object& copia, const QString& archivoOrigen, const QString& archivoDestino,
                   const QString& rutaDestino, const QString& rutaOrigen, const QWidget* ventana) {
  copia.put("ArchivoOrigen", Cadena(archivoOrigen));
  copia.put("ArchivoDestino", Cadena(archivoDestino));
  copia.put("RutaDestino", Cadena(rutaDestino));
  copia.put("RutaOrigen", Cadena(rutaOrigen));
  copia.put("Filtro", Variant("archivos mdb (*.mdb;*.mdb)|*.mdb;mdb"));
  copia.put("Idioma", Variant(gIdioma));
  copia.put("Parent", Parent(ventana));
  copia.put("BDLectura", Cadena(gMdbLec));
  copia.put("BDTabla", Variant("T08_GENERAL"));
  copia.put("BDCampo", Variant("T08_BACKUP_TVC"));
}

}  // namespace

QString CarpetaCopias() { return CarpetaDelPrograma() + QStringLiteral("/backups/"); }

bool CrearCopiaSeguridad(QWidget* ventana) {
  return forms::RunHandler([&] {
    automation::ObjectPtr copia = ObjetoBosko(ClaseBosko::SaveAsRestore);
    PrepararCopia(*copia, QLatin1String(kBDUsuario), QLatin1String(kBDCopia), CarpetaCopias(), gRutaTablas,
                  ventana);
    // The library tells the user how it went; nothing in the client changes.
    copia->call("CrearBackup");
  });
}

bool RestaurarCopiaSeguridad(QWidget* ventana) {
  bool restaurada = false;
  const bool hecha = forms::RunHandler([&] {
    automation::ObjectPtr copia = ObjetoBosko(ClaseBosko::SaveAsRestore);
    PrepararCopia(*copia, QLatin1String(kBDCopia), QLatin1String(kBDUsuario), gRutaTablas, CarpetaCopias(),
                  ventana);
    restaurada = copia->call("CrearRestore").toBool();
  });
  if (!hecha || !restaurada) return false;

  // Everything the client keeps from the user database is read again from
  // the restored one; a failure here is shown, and the copy stays restored.
  forms::RunHandler([] {
    ComprobarBDVersion();
    InicializarSesion();
    forms::AnnounceLanguageChange();
    HabilitarMenu();
  });
  return true;
}

void AbrirAsistenciaOnline(QWidget* /*ventana*/) {
  forms::RunHandler([] {
    automation::ObjectPtr miscelaneos = ObjetoBosko(ClaseBosko::Miscelaneos);
    miscelaneos->put("Idioma", Variant(gIdioma));
    miscelaneos->call("AccesoAyuOnline");
  });
}

void MostrarDescripcionAsistencia(QWidget* ventana) {
  forms::RunHandler([&] {
    automation::ObjectPtr miscelaneos = ObjetoBosko(ClaseBosko::Miscelaneos);
    miscelaneos->put("Idioma", Variant(gIdioma));
    miscelaneos->put("Parent", Parent(ventana));
    miscelaneos->call("MostrarOnlineInfo");
  });
}
