// The temporaries a writer ended midway left behind: removed by the next
// writer of their kind, and nothing else.
#include "forms/temporaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "support/temporales.h"

namespace forms {
namespace {

QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void Touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Temporaries, OnlyThoseOfTheKindWhoseWriterIsGoneAreRemoved) {
  QTemporaryDir dir;
  const QString f = dir.path();
  const auto path = [&f](const char* name) { return (f + u'/' + QLatin1String(name)).toStdString(); };
  testsupport::EscritorDeTemporal killed(path("ZelvMod_bak.mdb.AbCdEf"), kDatabaseCopyTemporary);
  testsupport::EscritorDeTemporal live(path("ZelvMod_bak.mdb.GhIjKl"), kDatabaseCopyTemporary);
  testsupport::EscritorDeTemporal exportKilled(path("Contri.txt.MnOpQr"), kExportTemporary);
  ASSERT_TRUE(killed.valido() && live.valido() && exportKilled.valido());
  if (!testsupport::GuardaMarcas(path("ZelvMod_bak.mdb.AbCdEf")))
    GTEST_SKIP() << "this disk keeps no extended attributes";
  killed.Matar();
  exportKilled.Matar();
  // The engine's journal of the killed copy, and files of the user's whose
  // names look like temporaries.
  for (const char* name :
       {"ZelvMod_bak.mdb.AbCdEf-journal", "ZelvMod.backup", "ZelvMod_bak.mdb.QrStUv", "ZelvMod_bak.mdb"})
    Touch(f + u'/' + QLatin1String(name));

  RemoveStaleTemporaries(f, kDatabaseCopyTemporary);
  EXPECT_EQ(EntriesOf(f), (QStringList{"Contri.txt.MnOpQr", "ZelvMod.backup", "ZelvMod_bak.mdb",
                                       "ZelvMod_bak.mdb.GhIjKl", "ZelvMod_bak.mdb.QrStUv"}));

  // Each goes once its writer is gone, at a removal of its own kind.
  live.Matar();
  RemoveStaleTemporaries(f, kExportTemporary);
  EXPECT_EQ(EntriesOf(f), (QStringList{"ZelvMod.backup", "ZelvMod_bak.mdb", "ZelvMod_bak.mdb.GhIjKl",
                                       "ZelvMod_bak.mdb.QrStUv"}));
  RemoveStaleTemporaries(f, kDatabaseCopyTemporary);
  EXPECT_EQ(EntriesOf(f), (QStringList{"ZelvMod.backup", "ZelvMod_bak.mdb", "ZelvMod_bak.mdb.QrStUv"}));
}

// A file marked as a temporary under a name its writer never gives one is
// the user's: marked by hand, or a copy of a temporary a writer left behind
// kept under a name of the user's (cp -a keeps the mark). So is a file its
// writer put in place and ended before it took the mark away, whose name,
// chosen by the user, may end in a dot and six letters too. They stay, while
// a temporary left behind beside them goes.
TEST(Temporaries, AMarkedFileUnderANameOfTheUsersStays) {
  const struct {
    const char* name;
    const char* kind;
    // The file the mark names; none: the one a temporary of that name
    // replaces, so that only the name keeps it.
    const char* replaced = nullptr;
  } users[] = {
      {"Notas.txt", kExportTemporary},
      {"Copia.mdb", kDatabaseCopyTemporary},
      {"Copia.mdb.AbCdE", kDatabaseCopyTemporary},               // five letters
      {"Copia.mdb.AbCdEfG", kDatabaseCopyTemporary},             // seven
      {"Copia.mdb.AbC1Ef", kDatabaseCopyTemporary},              // a digit
      {"Copia.mdb.AbC_Ef", kDatabaseCopyTemporary},              // a sign
      {"Copia.mdb-AbCdEf", kDatabaseCopyTemporary},              // no dot
      {".AbCdEf", kExportTemporary},                             // nothing before the dot
      {"Copia.sabado", kDatabaseCopyTemporary, "Copia.sabado"},  // put in place
  };
  QTemporaryDir dir;
  const QString f = dir.path();
  const auto path = [&f](const char* name) { return (f + u'/' + QLatin1String(name)).toStdString(); };
  testsupport::EscritorDeTemporal copy(path("ZelvMod_bak.mdb.AbCdEf"), kDatabaseCopyTemporary);
  testsupport::EscritorDeTemporal exported(path("Contri.txt.GhIjKl"), kExportTemporary);
  ASSERT_TRUE(copy.valido() && exported.valido());
  if (!testsupport::GuardaMarcas(path("ZelvMod_bak.mdb.AbCdEf")))
    GTEST_SKIP() << "this disk keeps no extended attributes";
  copy.Matar();
  exported.Matar();
  QStringList kept;
  for (const auto& u : users) {
    const std::string name = u.name;
    const std::string replaced =
        u.replaced != nullptr ? u.replaced : name.substr(0, std::max<size_t>(name.size(), 7) - 7);
    // Marked as its writer marks it; the writer is gone.
    const int fd = ::open(path(u.name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << u.name;
    MarkTemporary(fd, u.kind, replaced.c_str());
    ::close(fd);
    ASSERT_TRUE(testsupport::GuardaMarcas(path(u.name))) << u.name;
    kept << QLatin1String(u.name);
  }
  kept.sort();

  RemoveStaleTemporaries(f, kDatabaseCopyTemporary);
  RemoveStaleTemporaries(f, kExportTemporary);
  QStringList left = EntriesOf(f);
  left.sort();
  EXPECT_EQ(left, kept);
}

}  // namespace
}  // namespace forms
