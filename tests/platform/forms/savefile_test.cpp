// Files written whole or not at all: what is refused before anything is
// written, and the folder synced once the new file has its name.
#include "forms/savefile.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "forms/paths.h"

namespace {

// Runs at every fsync of the program while set: the test sees what the disk
// is told to keep, and when.
std::function<void(int)>& AlSincronizar() {
  static std::function<void(int)> observador;
  return observador;
}

}  // namespace

// Every library of the program reaches this fsync before the system's.
extern "C" int fsync(int fd) {
  if (AlSincronizar()) AlSincronizar()(fd);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

QByteArray Contenido(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Crear(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
  ASSERT_EQ(f.write(datos), datos.size());
}

// The folder is synced after the rename, so the new name survives a power cut
// as the file's bytes do: when the folder is synced, the file under its name
// is already the new one. Behind a link, the folder synced is the file's.
TEST(SaveFile, TheFolderIsSyncedOnceTheNewFileHasItsName) {
  const struct {
    const char* caso;
    bool enlace;
  } casos[] = {{"a file", false}, {"a link to a file in another folder", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QTemporaryDir raiz;
    ASSERT_TRUE(QDir(raiz.path()).mkdir(QStringLiteral("datos")));
    const QString carpeta = raiz.filePath(QStringLiteral("datos"));
    const QString fichero = carpeta + QStringLiteral("/hoja.txt");
    Crear(fichero, "old");
    const QString ruta = c.enlace ? raiz.filePath(QStringLiteral("enlace.txt")) : fichero;
    if (c.enlace) {
      ASSERT_TRUE(QFile::link(fichero, ruta));
    }
    struct stat deLaCarpeta {};
    ASSERT_EQ(::stat(QFile::encodeName(carpeta).constData(), &deLaCarpeta), 0);

    QList<QByteArray> alSincronizarLaCarpeta;
    AlSincronizar() = [&](int fd) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == deLaCarpeta.st_dev &&
          st.st_ino == deLaCarpeta.st_ino)
        alSincronizarLaCarpeta << Contenido(fichero);
    };
    QSaveFile f(ruta);
    forms::SystemFailure fallo;
    ASSERT_TRUE(forms::OpenToReplace(f, fallo));
    f.write("new");
    const bool confirmado = forms::CommitWhole(f, fallo);
    AlSincronizar() = nullptr;
    ASSERT_TRUE(confirmado) << fallo.text.toStdString();
    EXPECT_EQ(alSincronizarLaCarpeta, QList<QByteArray>{"new"});
    EXPECT_EQ(Contenido(ruta), QByteArray("new"));
  }
}

// A device, a pipe or a socket at the path, or behind a link there, is never
// replaced by a plain file: refused before anything is written.
TEST(SaveFile, ADevicePipeOrSocketIsRefusedAndStays) {
  QTemporaryDir carpeta;
  const QString tuberia = carpeta.filePath(QStringLiteral("tuberia"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0) << std::strerror(errno);
  const QString socket = carpeta.filePath(QStringLiteral("socket"));
  {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray nombre = QFile::encodeName(socket);
    ASSERT_LT(static_cast<size_t>(nombre.size()), sizeof direccion.sun_path);
    std::memcpy(direccion.sun_path, nombre.constData(), static_cast<size_t>(nombre.size()));
    const int hecho = ::bind(s, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion);
    ::close(s);
    ASSERT_EQ(hecho, 0) << std::strerror(errno);
  }
  const QString aTuberia = carpeta.filePath(QStringLiteral("a-tuberia.pdf"));
  ASSERT_TRUE(QFile::link(tuberia, aTuberia));
  const QString aDispositivo = carpeta.filePath(QStringLiteral("a-dispositivo.pdf"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), aDispositivo));

  for (const QString& ruta : {tuberia, aTuberia, aDispositivo, socket}) {
    SCOPED_TRACE(ruta.toStdString());
    QSaveFile f(ruta);
    forms::SystemFailure fallo;
    EXPECT_FALSE(forms::OpenToReplace(f, fallo));
    EXPECT_EQ(fallo.number, forms::kNotARegularFile);
  }
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(tuberia).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat(QFile::encodeName(socket).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4);
}

// A folder whose name is not UTF-8 reaches the program with U+FFFD for each
// byte Qt could not read: the path names nothing, and the refusal says why
// instead of calling the folder missing. A folder that is simply missing
// stays ENOENT.
TEST(SaveFile, ANameThatIsNotUtf8IsToldApartFromAMissingFolder) {
  QTemporaryDir carpeta;
  const QByteArray ilegible = QFile::encodeName(carpeta.path()) + "/carpeta-\xE9";
  ASSERT_EQ(::mkdir(ilegible.constData(), 0700), 0) << std::strerror(errno);
  const QString comoLaVeQt = QFile::decodeName(ilegible) + QStringLiteral("/Contribuci\uFFFDn.txt");
  EXPECT_EQ(forms::UnreadableNamePart(comoLaVeQt), QStringLiteral("carpeta-\uFFFD"));
  const struct {
    QString ruta;
    int numero;
  } casos[] = {
      {comoLaVeQt, forms::kUnreadableName},
      {carpeta.filePath(QStringLiteral("falta/hoja.txt")), ENOENT},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.toStdString());
    QSaveFile f(c.ruta);
    forms::SystemFailure fallo;
    EXPECT_FALSE(forms::OpenToReplace(f, fallo));
    EXPECT_EQ(fallo.number, c.numero);
  }
  // A name with U+FFFD of its own, in UTF-8, is a name like any other.
  const QString propio = carpeta.filePath(QStringLiteral("propio-\uFFFD.txt"));
  QSaveFile f(propio);
  forms::SystemFailure fallo;
  ASSERT_TRUE(forms::OpenToReplace(f, fallo));
  f.write("x");
  EXPECT_TRUE(forms::CommitWhole(f, fallo));
  EXPECT_TRUE(forms::UnreadableNamePart(propio).isEmpty());
}

}  // namespace
