// A transaction that rolls back unless committed.
#pragma once

namespace dao {

class Database;

class Transaction {
 public:
  // Takes the write lock at once (Database::begin).
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace dao
