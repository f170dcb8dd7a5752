// The client's one way into the data server and the outside library: an
// object is created by its programmatic identifier, with the database path
// already set under the property name its class uses. Members are then called
// late-bound, by name, on the object returned.
#pragma once

#include "automation/object.h"

// The data server's public classes.
enum class ClaseServidor { DatosGeneral, Declarante, Declaracion, Traspaso };

// Which database file the object works on: the user database gMdbMod or the
// reference database gMdbLec; UsuarioYReferencia sets both on a class that
// takes both (cDeclarante).
enum class BaseDeDatos { Usuario, Referencia, UsuarioYReferencia };

// A fresh object of the class with its path property (or properties) set;
// cTraspaso also gets the tables folder. Asking a class for a database it
// takes no path of is a programming error (std::logic_error).
automation::ObjectPtr ObjetoServidor(ClaseServidor clase, BaseDeDatos base = BaseDeDatos::Usuario);

// The outside library's classes; they take no database path.
enum class ClaseBosko { SaveAsRestore, Miscelaneos };
automation::ObjectPtr ObjetoBosko(ClaseBosko clase);
