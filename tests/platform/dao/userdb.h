// A fresh copy of the shipped user database, open read-write for one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dao/dao.h"
#include "support/testsupport.h"

class UserDb : public ::testing::Test {
 protected:
  int64_t count(const char* table) {
    auto rs = db.openRecordset(std::string("SELECT count(*) FROM ") + table);
    return rs.field(0).toLong();
  }
  int64_t insertDeclarant(const std::string& dni, const std::string& name) {
    db.execute("INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE) VALUES (?1, ?2)", {dni, name});
    return db.lastInsertId();
  }

  testsupport::Tablas t;
  dao::Database db{t.mod(), dao::Database::Mode::ReadWrite};
};
