// Transactions: all or nothing.
#include <gtest/gtest.h>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/testsupport.h"
#include "userdb.h"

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

}  // namespace
