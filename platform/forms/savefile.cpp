#include "forms/savefile.h"

#include <errno.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>

namespace forms {

namespace {

SystemErrorDescriber& Describer() {
  static SystemErrorDescriber describer;
  return describer;
}

}  // namespace

SystemFailure SystemFailure::Current(const QString& otherwise) {
  const int number = errno;
  // Qt's own text of a failed buffered write is "Unknown error": the
  // system's text of the number says what happened.
  return number != 0 ? SystemFailure{number, qt_error_string(number)} : SystemFailure{0, otherwise};
}

void SetSystemErrorDescriber(SystemErrorDescriber describer) { Describer() = std::move(describer); }

QString DescribeSystemError(const SystemFailure& failure) {
  return Describer() ? Describer()(failure.number, failure.text) : failure.text;
}

bool OpenToReplace(QSaveFile& file, SystemFailure& failure) {
  errno = 0;
  if (file.open(QIODevice::WriteOnly)) {
    failure = {};
    return true;
  }
  failure = SystemFailure::Current(file.errorString());
  if (failure.number == 0 && QFileInfo(file.fileName()).isDir()) failure.number = EISDIR;
  return false;
}

bool CommitWhole(QSaveFile& file, SystemFailure& failure) {
  errno = 0;
  if (!file.flush() || ::fsync(file.handle()) != 0) {
    failure = SystemFailure::Current(file.errorString());
    // commit() then drops the temporary file instead of renaming it.
    file.cancelWriting();
    file.commit();
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    failure = SystemFailure::Current(file.errorString());
    return false;
  }
  failure = {};
  return true;
}

}  // namespace forms
