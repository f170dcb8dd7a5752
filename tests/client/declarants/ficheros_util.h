// Whole files read and written by the exchange tests, the paths that are not
// regular files, and a time limit for a step that must not wait.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// A named pipe with no writer: opening it to read waits for ever.
inline void CrearTuberia(const QString& ruta) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0) << strerror(errno);
}

// A local socket's file, left behind by a socket that is closed.
inline void CrearSocket(const QString& ruta) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0) << strerror(errno);
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  const QByteArray nombre = QFile::encodeName(ruta);
  ASSERT_LT(static_cast<size_t>(nombre.size()), sizeof direccion.sun_path);
  memcpy(direccion.sun_path, nombre.constData(), static_cast<size_t>(nombre.size()));
  const int hecho = ::bind(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion);
  ::close(s);
  ASSERT_EQ(hecho, 0) << strerror(errno);
}

// Ends the test program with a message when the steps in its scope take
// more than `segundos`: a step that blocks (on a pipe, on a device) fails at
// once instead of hanging the test run.
class LimiteDeTiempo {
 public:
  explicit LimiteDeTiempo(unsigned segundos) {
    struct sigaction accion {};
    accion.sa_handler = [](int) {
      static const char kAviso[] = "\nA step that must not wait did not return: the test program stops.\n";
      (void)!::write(STDERR_FILENO, kAviso, sizeof kAviso - 1);
      ::_exit(3);
    };
    ::sigaction(SIGALRM, &accion, &anterior_);
    ::alarm(segundos);
  }
  ~LimiteDeTiempo() {
    ::alarm(0);
    ::sigaction(SIGALRM, &anterior_, nullptr);
  }
  LimiteDeTiempo(const LimiteDeTiempo&) = delete;
  LimiteDeTiempo& operator=(const LimiteDeTiempo&) = delete;

 private:
  struct sigaction anterior_ {};
};
