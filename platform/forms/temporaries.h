// The temporary files a writer keeps beside the file it replaces while it
// writes it (a backup's or a restore's copy of the database, an exported
// file), and the removal of those a writer left behind when it was ended
// midway (killed, or the machine stopped).
//
// A temporary left behind is told from one being written by a lock: the
// writer holds a lock of its open file description (F_OFD_SETLK) on the
// file's first byte from just after creating it until the file has taken
// its final name or is gone, and the system drops that lock when the
// writer's process ends, however it ends. Not a classic fcntl lock: the
// database engine's own locks on the same file (which never cover the first
// byte), and its closing of its own descriptors of it, would drop or clash
// with that; nor flock(), which a network disk turns into a lock of the
// whole file that clashes with the engine's. No process id in the name:
// another machine writing to the same network folder, or a process id used
// again, would make a live writer look dead or a dead one alive.
//
// A file is taken for a temporary of the program, and of which kind, only by
// its name and a mark. The name is the one the writer gives it: the name of
// the file it replaces, a dot and six letters (Qt's temporary files, named
// "<target>.XXXXXX"). The mark is one the writer sets on it once it holds
// the lock (an extended attribute holding the kind and the name of the file
// it replaces) and takes away once the file has its final name, so that a
// writer ended at any step before leaves a temporary the next one removes.
// A file without the mark is never removed, whatever its name; nor is one
// whose name is not that of the file its mark names, a dot and six letters
// (a file of the user's marked by hand, a copy of a temporary kept under a
// name of the user's, a file put in place that kept its mark because its
// writer ended before taking it away or the system refused to, as on a file
// made read-only: its name may end in a dot and six letters as well),
// and a file of any other name is not even opened or read: closing a
// descriptor of a file would drop the database engine's locks on it. On a
// disk that keeps no extended attributes nothing is marked, and what a
// writer left there stays.
#pragma once

#include <QString>

namespace forms {

// The kinds of temporary file.
inline constexpr const char* kDatabaseCopyTemporary = "database-copy";
inline constexpr const char* kExportTemporary = "export";

// Locks and marks the open, new file `fd` as a temporary of `kind` being
// written to replace the file named `replaced` in the same folder (its name
// as the system spells it). The lock lasts while `fd` (or a copy of it) is
// open.
void MarkTemporary(int fd, const char* kind, const char* replaced);
// Takes the mark away: the file has its final name.
void UnmarkTemporary(int fd);

// The mark and the lock of the temporary open as `fd` kept through a step
// that closes `fd` as it puts the file in place (QSaveFile::commit): the
// mark comes off, then the lock, when it ends.
class HeldMark {
 public:
  explicit HeldMark(int fd);
  ~HeldMark();
  HeldMark(const HeldMark&) = delete;
  HeldMark& operator=(const HeldMark&) = delete;

 private:
  int fd_;
};

// Removes from `folder` the temporaries of `kind` whose writer is gone (no
// lock on them), with the database engine's journal of one beside it; leaves
// everything else: files without the mark or not named as a temporary,
// temporaries of other kinds, and those another writer, of this or another
// program, holds now. Only files named as temporaries are looked at.
void RemoveStaleTemporaries(const QString& folder, const char* kind);

}  // namespace forms
