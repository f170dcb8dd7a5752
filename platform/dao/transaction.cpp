#include "dao/transaction.h"

#include "dao/database.h"

namespace dao {

Transaction::Transaction(Database& db) : db_(db) { db_.begin(); }

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.rollback();
  } catch (...) {
    // A destructor must not throw; the engine drops an unfinished
    // transaction when the connection closes anyway.
  }
}

void Transaction::commit() {
  db_.commit();
  done_ = true;
}

}  // namespace dao
