// Transactions: all or nothing, and a commit the system refuses told by the
// system's reason.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/limites.h"
#include "support/testsupport.h"
#include "userdb.h"

namespace fs = std::filesystem;
using dao::Database;
using Mode = dao::Database::Mode;

namespace {

// ------------------------------------------------------------ transactions

TEST_F(UserDb, TransactionNotCommittedLeavesNothing) {
  {
    dao::Transaction tx(db);
    insertDeclarant("A", "a");
    db.execute("INSERT INTO T02_COMUNDECLA (T02_CSCO) VALUES (1)");
  }
  EXPECT_EQ(count("T01_DECLARANTES"), 0);
  EXPECT_EQ(count("T02_COMUNDECLA"), 0);
}

TEST_F(UserDb, FailureInsideATransactionRollsBackTheEarlierRows) {
  EXPECT_THROW(
      {
        dao::Transaction tx(db);
        db.execute("INSERT INTO T02_COMUNDECLA (T02_CSCO) VALUES (1)");
        db.execute("INSERT INTO T03_430DECLA (T03_CSDE) VALUES (?)", {automation::Null});
        tx.commit();
      },
      automation::Error);
  EXPECT_EQ(count("T02_COMUNDECLA"), 0);
  // The connection is usable again afterwards.
  dao::Transaction tx(db);
  db.execute("INSERT INTO T02_COMUNDECLA (T02_CSCO) VALUES (1)");
  tx.commit();
  EXPECT_EQ(count("T02_COMUNDECLA"), 1);
}

TEST_F(UserDb, CommittedTransactionIsInTheFile) {
  {
    dao::Transaction tx(db);
    insertDeclarant("A", "a");
    tx.commit();
  }
  Database other(t.mod(), Mode::ReadOnly);
  auto rs = other.openRecordset("SELECT T01_DNI FROM T01_DECLARANTES");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(0).toString(), "A");
}

TEST_F(UserDb, ExplicitRollback) {
  db.begin();
  insertDeclarant("A", "a");
  db.rollback();
  EXPECT_EQ(count("T01_DECLARANTES"), 0);
  db.rollback();  // nothing open: nothing to do
}

// ------------------------------------------------- the system's reason

// A refusal of the system met by a transaction.
enum class Refusal {
  // Its commit would grow the file past the size the system allows a file,
  // set at the file's size: the write of the database file is refused.
  GrowingCommit,
  // It changed one page, and its journal may not grow past the size it has
  // then: the commit's own change (the file's change counter) is refused
  // as the engine adds that page to the journal.
  JournalAtCommit,
  // A folder stands where its journal goes: the engine cannot read it as
  // the journal of an unfinished write (EISDIR).
  FolderForTheJournal,
};

struct Met {
  Refusal refusal;
  int32_t number;   // the error's
  int systemError;  // the system's reason it carries
};

struct ReasonCase {
  const char* label;
  std::vector<Met> failures;  // met in turn on one connection
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.label; }

// A folder at `path` while it lives.
class Folder {
 public:
  explicit Folder(std::string path) : path_(std::move(path)) { fs::create_directory(path_); }
  ~Folder() { fs::remove(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

 private:
  std::string path_;
};

class SystemReason : public UserDb, public ::testing::WithParamInterface<ReasonCase> {
 protected:
  // The error of the transaction that meets `refusal`; none if it succeeded.
  std::optional<automation::Error> Meet(Refusal refusal) {
    const std::string journal = t.mod() + "-journal";
    try {
      std::optional<Folder> folder;
      if (refusal == Refusal::FolderForTheJournal) folder.emplace(journal);
      dao::Transaction tx(db);
      if (refusal == Refusal::GrowingCommit)
        db.execute("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES ('A', ?1)",
                   {std::string(20000, 'a')});
      else
        db.execute("UPDATE T00_GENERAL SET T00_ActOnline = T00_ActOnline + 1");
      const testsupport::Limite limit(RLIMIT_FSIZE,
                                      SizeOf(refusal == Refusal::GrowingCommit ? t.mod() : journal));
      if (!limit.valido()) ::_exit(2);
      tx.commit();
    } catch (const automation::Error& e) {
      return e;
    }
    return std::nullopt;
  }

  static rlim_t SizeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) ::_exit(3);
    return static_cast<rlim_t>(st.st_size);
  }
};

// Each failure carries its own reason, never one an earlier failure of the
// connection left with the engine or with the file; without one of its own,
// none. In a process of its own, with the system's signal for a file too
// large ignored, as the program has it.
TEST_P(SystemReason, IsTheFailuresOwn) {
  const auto meet = [this] {
    ::signal(SIGXFSZ, SIG_IGN);
    const std::vector<Met>& failures = GetParam().failures;
    for (size_t n = 0; n < failures.size(); ++n) {
      SCOPED_TRACE(testing::Message() << "failure " << n + 1);
      const Met& m = failures[n];
      const std::optional<automation::Error> e = Meet(m.refusal);
      if (!e) {
        ADD_FAILURE() << "no failure";
        continue;
      }
      EXPECT_EQ(e->number(), m.number) << e->description();
      EXPECT_EQ(e->systemError(), m.systemError) << std::strerror(e->systemError());
    }
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(meet(), testing::ExitedWithCode(0), "");
}

constexpr int32_t DiskError = dao::ErrorBase + 10;  // SQLITE_IOERR
constexpr Met kTooLarge{Refusal::GrowingCommit, DiskError, EFBIG};
constexpr Met kFolder{Refusal::FolderForTheJournal, DiskError, EISDIR};

INSTANTIATE_TEST_SUITE_P(
    RefusedWrites, SystemReason,
    ::testing::Values(ReasonCase{"ACommitOnAFreshConnection", {kTooLarge}},
                      ReasonCase{"ACommitAfterAnotherReason", {kFolder, kTooLarge}},
                      ReasonCase{"TheSameCommitAgain", {kTooLarge, kTooLarge}},
                      ReasonCase{"AnotherReasonAfterACommit", {kTooLarge, kFolder}},
                      // The engine keeps the number of a journal's refused write only with
                      // the journal, which it closes as it rolls back: no reason is known.
                      ReasonCase{"TheJournalAtACommitAfterAnotherReason",
                                 {kFolder, {Refusal::JournalAtCommit, DiskError, 0}}}),
    [](const auto& i) { return std::string(i.param.label); });

}  // namespace
