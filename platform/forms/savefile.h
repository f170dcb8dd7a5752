// Files the program replaces, written whole or not at all, and the words for
// what the system says when it cannot write them.
#pragma once

#include <QString>
#include <functional>
#include <utility>

class QIODevice;
class QSaveFile;

namespace forms {

// Why the system refused: its error number (errno), 0 when it gave none,
// and its own text, in English; or one of the refusals below.
struct SystemFailure {
  SystemFailure() = default;
  SystemFailure(int number_, QString text_, QString name_ = QString())
      : number(number_), text(std::move(text_)), name(std::move(name_)) {}

  int number = 0;
  QString text;
  // kUnreadableName: the name in the path that cannot be read.
  QString name;
  // The failure errno names now, read before anything else can change it;
  // without a number, the device's own text of its last failure.
  static SystemFailure Current(const QIODevice& device);
  // The failure errno names now; number 0 when it names none.
  static SystemFailure Current();
};

// The words for a system failure in the program's language. The program
// hands in its table at start; without one, and for a number the table
// lacks, the system's own text stays.
using SystemErrorDescriber = std::function<QString(int number, const QString& systemText)>;
void SetSystemErrorDescriber(SystemErrorDescriber describer);
QString DescribeSystemError(const SystemFailure& failure);

// Refusals of the program's own, numbers no errno takes: the describer gives
// them words as it gives the system's reasons.
inline constexpr int kNotARegularFile = -1;  // a device, a pipe or a socket is at the path
inline constexpr int kUnreadableName = -2;   // a name in the path is not UTF-8 (UnreadableNamePart)

// Opens the file for writing into a temporary file beside it. False on
// failure, told in `failure` (a folder is EISDIR, which Qt refuses without a
// number). Refused before anything is written: a name in the path that Qt
// could not read (kUnreadableName, with the name: UnreadableNamePart), as
// the file written would be a new one under another name beside the one
// meant; a device, a pipe or a socket at the path, or behind a link there
// (kNotARegularFile), as the rename would put a plain file in its place.
bool OpenToReplace(QSaveFile& file, SystemFailure& failure);

// The file a QSaveFile of `path` replaces, beside which it writes its
// temporary file: the file a link at the path names, as QSaveFile follows
// links (and keeps them).
QString ReplacedPath(const QString& path);

// Writes out what is still buffered, syncs it to the disk and only then puts
// the file in place of the old one, then syncs the folder so that the new
// name is on the disk too. QSaveFile::commit alone renames even when its
// last buffered bytes could not be written, so a full disk would leave a cut
// file where the old one was. False on failure, told in `failure`: the
// temporary file is dropped and the old file stays whole.
bool CommitWhole(QSaveFile& file, SystemFailure& failure);

// Syncs the folder's entries to the disk: a rename into it is then durable.
void SyncFolder(const QString& folder);

}  // namespace forms
