// What the client tests of names that are not UTF-8 share: files named by the
// system's own bytes, which Qt reads with U+FFFD and cannot name back, and the
// message that refuses such a name, in each language.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

// A file named by the system's own bytes.
inline void EscribirEnBruto(const QByteArray& ruta, const QByteArray& datos) {
  std::ofstream f(ruta.toStdString(), std::ios::binary);
  f.write(datos.constData(), datos.size());
  EXPECT_TRUE(f.good()) << "cannot write " << ruta.toStdString();
}

inline QByteArray LeerEnBruto(const QByteArray& ruta) {
  std::ifstream f(ruta.toStdString(), std::ios::binary);
  return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(f), {}));
}

// What the program says of a path whose part `nombre` is not written in
// UTF-8, in each language (%1: the path).
struct TextoEnIdioma {
  int16_t idioma;
  QString texto;
};
inline std::array<TextoEnIdioma, 2> NombreIlegibleEnCadaIdioma(const QString& nombre) {
  return {
      {{0, QStringLiteral("No se puede usar %1: el nombre «%2» no está escrito en UTF-8, como el sistema "
                          "escribe los nombres, y el programa no puede leerlo.\nCambie ese nombre o elija "
                          "otro fichero.")
               .arg(QStringLiteral("%1"), nombre)},
       {10000, QStringLiteral("Ezin da %1 erabili: «%2» izena ez dago UTF-8n idatzita, sistemak izenak "
                              "idazten dituen bezala, eta programak ezin du irakurri.\nAldatu izen hori edo "
                              "aukeratu beste fitxategi bat.")
                   .arg(QStringLiteral("%1"), nombre)}}};
}
