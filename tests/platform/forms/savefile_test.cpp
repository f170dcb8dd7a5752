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

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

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

// A file named by the system's own bytes, which Qt may not read back.
void EscribirEnBruto(const QByteArray& ruta, const QByteArray& datos) {
  std::ofstream f(ruta.constData(), std::ios::binary);
  f.write(datos.constData(), datos.size());
  ASSERT_TRUE(f.good()) << ruta.constData();
}

QByteArray LeerEnBruto(const QByteArray& ruta) {
  std::ifstream f(ruta.constData(), std::ios::binary);
  return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(f), {}));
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

// A name that is not UTF-8 reaches the program with U+FFFD for each byte Qt
// could not read: the path names nothing, and writing it would make a new
// file under another name beside the one chosen. Refused before anything is
// written, naming that part, whether it is a folder's name or the name of the
// file itself; a folder that is simply missing stays ENOENT.
TEST(SaveFile, ANameThatIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
  QTemporaryDir carpeta;
  const QByteArray raiz = QFile::encodeName(carpeta.path());
  ASSERT_EQ(::mkdir((raiz + "/carpeta-\xE9").constData(), 0700), 0) << std::strerror(errno);
  EscribirEnBruto(raiz + "/Contribuci\xF3n.pdf", "%PDF old");
  const struct {
    QString ruta;
    int numero;
    QString nombre;
  } casos[] = {
      {QFile::decodeName(raiz + "/carpeta-\xE9") + QStringLiteral("/Contribuci\uFFFDn.txt"),
       forms::kUnreadableName, QStringLiteral("carpeta-\uFFFD")},
      {QFile::decodeName(raiz + "/Contribuci\xF3n.pdf"), forms::kUnreadableName,
       QStringLiteral("Contribuci\uFFFDn.pdf")},
      {carpeta.filePath(QStringLiteral("falta/hoja.txt")), ENOENT, QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta.toStdString());
    EXPECT_EQ(forms::UnreadableNamePart(c.ruta), c.nombre);
    QSaveFile f(c.ruta);
    forms::SystemFailure fallo;
    EXPECT_FALSE(forms::OpenToReplace(f, fallo));
    EXPECT_EQ(fallo.number, c.numero);
    EXPECT_EQ(fallo.name, c.nombre);
  }
  // The chosen file and the folder as they were; Qt lists neither, so a
  // listing of its holds only what was written beside them.
  EXPECT_EQ(LeerEnBruto(raiz + "/Contribuci\xF3n.pdf"), QByteArray("%PDF old"));
  EXPECT_EQ(::unlink((raiz + "/Contribuci\xF3n.pdf").constData()), 0);
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
  EXPECT_EQ(::rmdir((raiz + "/carpeta-\xE9").constData()), 0) << "the folder is not empty";

  // A new name with U+FFFD of its own, in UTF-8, is a name like any other.
  const QString propio = carpeta.filePath(QStringLiteral("propio-\uFFFD.txt"));
  EXPECT_TRUE(forms::UnreadableNamePart(propio).isEmpty());
  QSaveFile f(propio);
  forms::SystemFailure fallo;
  ASSERT_TRUE(forms::OpenToReplace(f, fallo));
  f.write("x");
  EXPECT_TRUE(forms::CommitWhole(f, fallo));
  EXPECT_EQ(Contenido(propio), QByteArray("x"));
}

// A translator that changes errno whenever it is asked for a text, as any
// call of the system may.
class TraductorQueCambiaErrno : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char*, const char*, int) const override {
    errno = EINTR;
    return QString();
  }
};

// The system's number of a failure is read before the device's text is
// asked for (its "Unknown error" goes through the translators), and the
// device's text serves only when the system gave no number.
TEST(SaveFile, TheSystemsNumberIsReadBeforeTheDevicesText) {
  TraductorQueCambiaErrno traductor;
  ASSERT_TRUE(QCoreApplication::installTranslator(&traductor));
  QFile dispositivo;
  errno = ENOSPC;
  const forms::SystemFailure conNumero = forms::SystemFailure::Current(dispositivo);
  errno = 0;
  const forms::SystemFailure sinNumero = forms::SystemFailure::Current(dispositivo);
  QCoreApplication::removeTranslator(&traductor);
  EXPECT_EQ(conNumero.number, ENOSPC);
  EXPECT_EQ(conNumero.text, qt_error_string(ENOSPC));
  EXPECT_EQ(sinNumero.number, 0);
  EXPECT_EQ(sinNumero.text, QStringLiteral("Unknown error"));
}

}  // namespace
