// Whole files read and written by the exchange tests.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of the file; "<unreadable>" when it cannot be opened.
inline QByteArray LeerFichero(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Writes the file with exactly these bytes, replacing it.
inline void EscribirFichero(const QString& ruta, const QByteArray& bytes) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size()) << ruta.toStdString();
}
