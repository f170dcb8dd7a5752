/*
 * Holds the start-up paths as globals and works out the program's folder from the test override or
 * from the running program.
 */
#include "ground/rutas.h"

#include <QCoreApplication>
#include <QDir>

QString gRutaTablas;
QString gMdbMod;
QString gMdbLec;

ProgramEnvironment& ProgramEnv() {
  static ProgramEnvironment entorno;
  return entorno;
}

QString CarpetaDelPrograma() {
  const QString carpeta = ProgramEnv().programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                               : ProgramEnv().programFolder;
  QString ruta = QDir::fromNativeSeparators(carpeta);
  while (ruta.size() > 1 && ruta.endsWith(u'/')) ruta.chop(1);
  return ruta;
}
