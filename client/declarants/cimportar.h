// The import of declarants from an exchange file: every line is checked by
// the data server and stored as a new declarant or as the replacement of the
// stored declarant with the same tax number; every rejected line is written
// to the report "Errores.txt" in the folder of the file.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "automation/variant.h"

class FicheroAnsi;

// The counts of a run. The line count is the number of lines read so far,
// so the number of the current line.
struct ContadoresImportacion {
  int32_t lineas = 0;
  int32_t importados = 0;
  int32_t sustituidos = 0;
  int32_t ignorados = 0;
  int32_t incorrectos = 0;
  bool operator==(const ContadoresImportacion&) const = default;
};

// How a run ended.
struct ResultadoImportacion {
  enum Estado {
    Terminada,       // every line was read
    NoExiste,        // nothing is at the path: nothing imported
    NombreIlegible,  // a name in its path is not UTF-8, so it cannot be reached: nothing imported
    YaAbierto,       // the file is the run's own report: nothing imported
    NoEsFichero,     // the file or its report is a device, pipe or socket: refused, nothing imported
    ErrorFichero,    // the system refused to look at, open or read the file, or to create the report,
                     // or the code page of the file could not be made
    BaseEnUso,       // another program holds the database: stopped at a line, the rest left
  };
  Estado estado = Terminada;
  // The lines dealt with; BaseEnUso: before the line refused.
  ContadoresImportacion cuentas;
  // The file imported and the report's full path.
  QString fichero;
  QString informe;
  // NombreIlegible: the name in the path that cannot be read.
  QString nombreIlegible;
  // NoEsFichero: the path refused, the file's or the report's.
  QString noEsFichero;
  // BaseEnUso: the line the database refused, which is left with the rest
  // of the file for a later run.
  int32_t lineaDetenida = 0;
  // ErrorFichero: what the system reported.
  int errorNumero = 0;
  QString errorDescripcion;
  // Terminada, BaseEnUso: why the report could not be written in the end, in
  // the current language; empty when it was.
  QString errorInforme;
};

// A message box as the window shows it.
struct Mensaje {
  QString texto;
  int flags = 0;
  QString titulo;  // empty: the program's title
};

class cImportar {
 public:
  // The full path of the file to import.
  QString FICHEROAIMPORTAR;

  // What the run tells its window while it goes.
  struct Avance {
    std::function<void(int32_t)> maximo;    // the number of lines, when there is at least one
    std::function<void(int32_t)> posicion;  // the line being imported, from 1
  };

  // Imports FICHEROAIMPORTAR. With `automatico` a stored declarant is
  // replaced without asking; otherwise the user is asked for each one. A
  // line the data server refuses to store, or fails on, counts incorrect
  // with its reason in the report, and the run goes on; a failure to read
  // the file ends the run (ErrorFichero), keeping what was stored. A line
  // refused because another program holds the database ends the run
  // (BaseEnUso) after a single wait for it: the lines before it stay stored
  // and reported, it and the rest are left for a later run. Only the first
  // 153 characters of a line are read, control characters stored as blanks.
  // The run does not yield to the message loop.
  ResultadoImportacion Importar(bool automatico, const Avance& avance = {});

 private:
  // The lines of the file, counted.
  ResultadoImportacion Preparar(int32_t& total) const;
  // One line: its counts, and its report lines. False, with nothing counted
  // and nothing reported, when the database refused it as held by another
  // program.
  bool ImportarLinea(const QByteArray& bytes, bool automatico, ContadoresImportacion& c,
                     FicheroAnsi& informe);
};

// The report lines of a line's failed checks, one per code of the
// ListaErroresImportacion in its order; a failed write raises.
void EscribirErroresValidacion(const automation::Variant& errores, int32_t linea, FicheroAnsi& informe,
                               const QString& dni);

// The message that ends a run with these counts; none when nothing is to be said.
std::optional<Mensaje> MensajeFinalImportacion(const ContadoresImportacion& c);
// The message for a run that ended before its first line, or that the
// database in use stopped (BaseEnUso).
Mensaje MensajeErrorImportacion(const ResultadoImportacion& r);
