/*
 * Creates data server and outside-library objects by programmatic identifier and sets their
 * database paths. DatosDe maps each class to its identifier and to the property names it reads
 * paths under. ObjetoServidor checks the requested database against that table, creates the
 * object, then puts gMdbMod, gMdbLec and, for cTraspaso, gRutaTablas. Asking for both paths from a
 * class without two distinct properties throws before creation. A missing single path property
 * throws only after the object exists.
 */
#include "ground/servidor.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "ground/rutas.h"

namespace {

// How each class is named and where it takes its paths; nullptr: none.
struct Clase {
  const char* identificador;
  const char* rutaUsuario;
  // When this name equals rutaUsuario, one property serves either database, as with cDatosGeneral.
  const char* rutaReferencia;
  const char* carpetaTablas;
};

const Clase& DatosDe(ClaseServidor clase) {
  static constexpr Clase kDatosGeneral{"SvrZelv.cDatosGeneral", "mdbname", "mdbname", nullptr};
  static constexpr Clase kDeclarante{"SvrZelv.cDeclarante", "mdbnameM", "mdbnameL", nullptr};
  static constexpr Clase kDeclaracion{"SvrZelv.cDeclaracion", "mdbname", nullptr, nullptr};
  static constexpr Clase kTraspaso{"SvrZelv.cTraspaso", "mdbmod", nullptr, "mdbPath"};
  switch (clase) {
    case ClaseServidor::DatosGeneral:
      return kDatosGeneral;
    case ClaseServidor::Declarante:
      return kDeclarante;
    case ClaseServidor::Declaracion:
      return kDeclaracion;
    case ClaseServidor::Traspaso:
      // Traspaso breaks out of the switch, so the return after it also covers any value the switch
      // does not list.
      break;
  }
  return kTraspaso;
}

void PonerRuta(automation::Object& objeto, const Clase& clase, const char* propiedad, const QString& ruta) {
  // Reached when the class has no property for the database asked, such as cDeclaracion with
  // Referencia.
  if (propiedad == nullptr)
    throw std::logic_error(std::string(clase.identificador) + " takes no path of that database");
  objeto.put(propiedad, automation::Variant(ruta.toStdString()));
}

automation::ObjectPtr Crear(const char* identificador) { return automation::CreateObject(identificador); }

}  // namespace

automation::ObjectPtr ObjetoServidor(ClaseServidor clase, BaseDeDatos base) {
  const Clase& datos = DatosDe(clase);
  // Both paths only for a class that reads each under a property of its own.
  if (base == BaseDeDatos::UsuarioYReferencia &&
      (datos.rutaUsuario == nullptr || datos.rutaReferencia == nullptr ||
       std::string_view(datos.rutaUsuario) == datos.rutaReferencia))
    throw std::logic_error(std::string(datos.identificador) + " takes one path only");
  // Example: Declarante with Referencia creates the object and puts gMdbLec under mdbnameL,
  // leaving mdbnameM unset.
  automation::ObjectPtr objeto = Crear(datos.identificador);
  if (base != BaseDeDatos::Referencia) PonerRuta(*objeto, datos, datos.rutaUsuario, gMdbMod);
  if (base != BaseDeDatos::Usuario) PonerRuta(*objeto, datos, datos.rutaReferencia, gMdbLec);
  // Only cTraspaso has a tables-folder property, which gets gRutaTablas, the folder path ending
  // with its separator.
  if (datos.carpetaTablas != nullptr)
    objeto->put(datos.carpetaTablas, automation::Variant(gRutaTablas.toStdString()));
  return objeto;
}

automation::ObjectPtr ObjetoBosko(ClaseBosko clase) {
  return Crear(clase == ClaseBosko::SaveAsRestore ? "SvrBoskoLib.cSaveAsRestore"
                                                  : "SvrBoskoLib.cMiscelaneos");
}
