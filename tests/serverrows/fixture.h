// A fresh copy of the shipped databases, the user database open on this
// thread's connection for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/object.h"
#include "general.h"
#include "support/testsupport.h"

class BaseDeUsuario : public ::testing::Test {
 protected:
  void SetUp() override { gConexion().InicializaBD(tablas_.mod()); }
  void TearDown() override {
    gConexion().Cerrar();
    gConexion().CerrarAux();
  }

  // The first column of the first row of a query; Empty when there is no row.
  static automation::Variant Leer(const std::string& sql,
                                  const std::vector<automation::Variant>& params = {}) {
    dao::Recordset rs = gConexion().openRecordset(sql, params);
    return rs.eof() ? automation::Variant() : rs.field(0);
  }
  static int32_t Filas(const std::string& tabla) { return Leer("SELECT COUNT(*) FROM " + tabla).toLong(); }

  testsupport::Tablas tablas_;
};
