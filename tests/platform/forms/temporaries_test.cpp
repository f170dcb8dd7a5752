// The temporaries a writer ended midway left behind: removed by the next
// writer of their kind, and nothing else.
#include "forms/temporaries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace forms
