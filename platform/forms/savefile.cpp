#include "forms/savefile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "forms/paths.h"

namespace forms {

namespace {

SystemErrorDescriber& Describer() {
  static SystemErrorDescriber describer;
  return describer;
}

}  // namespace

SystemFailure SystemFailure::Current(const QIODevice& device) {
  SystemFailure failure = Current();
  // Qt's own text of a failed buffered write is "Unknown error": the
  // system's text of the number says what happened.
  if (failure.number == 0) failure.text = device.errorString();
  return failure;
}

SystemFailure SystemFailure::Current() {
  const int number = errno;
  return number != 0 ? SystemFailure{number, qt_error_string(number)} : SystemFailure{};
}

void SetSystemErrorDescriber(SystemErrorDescriber describer) { Describer() = std::move(describer); }

QString DescribeSystemError(const SystemFailure& failure) {
  return Describer() ? Describer()(failure.number, failure.text) : failure.text;
}

bool OpenToReplace(QSaveFile& file, SystemFailure& failure) {
  if (const QString unreadable = UnreadableNamePart(file.fileName()); !unreadable.isEmpty()) {
    failure = {kUnreadableName, QStringLiteral("A name in the path is not UTF-8"), unreadable};
    return false;
  }
  const QFileInfo target(file.fileName());
  if (target.exists() && !target.isFile() && !target.isDir()) {
    failure = {kNotARegularFile, QStringLiteral("Not a regular file: a device, a pipe or a socket")};
    return false;
  }
  errno = 0;
  if (file.open(QIODevice::WriteOnly)) {
    failure = {};
    return true;
  }
  failure = SystemFailure::Current(file);
  if (failure.number == 0 && target.isDir()) failure.number = EISDIR;
  return false;
}

QString ReplacedPath(const QString& path) {
  // QSaveFile's own way: a chain of links followed to its end, unless it is
  // too long to end.
  QFileInfo file(path);
  int depth = 128;
  while (--depth > 0 && file.isSymLink()) file.setFile(file.symLinkTarget());
  return depth > 0 ? file.filePath() : path;
}

bool CommitWhole(QSaveFile& file, SystemFailure& failure) {
  errno = 0;
  if (!file.flush() || ::fsync(file.handle()) != 0) {
    failure = SystemFailure::Current(file);
    // commit() then drops the temporary file instead of renaming it.
    file.cancelWriting();
    file.commit();
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    failure = SystemFailure::Current(file);
    return false;
  }
  // The file was renamed in the folder of the file a link names.
  const QFileInfo written(file.fileName());
  const QString canonical = written.canonicalFilePath();
  SyncFolder(canonical.isEmpty() ? written.absolutePath() : QFileInfo(canonical).absolutePath());
  failure = {};
  return true;
}

void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace forms
