// Where the program and its databases are: the program's folder, the tables
// folder and the paths of the two database files, set at start-up.
#pragma once

#include <QString>

// The tables folder, ending with a separator.
extern QString gRutaTablas;
// Full paths of the user database and of the reference database.
extern QString gMdbMod;
extern QString gMdbLec;

// What the client takes from the desktop for its paths. Tests point the
// program folder at a temporary one; empty means the real one.
struct ProgramEnvironment {
  // The program's folder; empty: the folder of the running program.
  QString programFolder;
};
ProgramEnvironment& ProgramEnv();

// The program's folder, with "/" as separator and no separator at the end.
QString CarpetaDelPrograma();
