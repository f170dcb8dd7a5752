// What the tests of the return records and windows share: a program folder of
// their own with fresh databases, one stored declarant, and reading and
// writing rows of either database straight from the test.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "client/shell/arranque_util.h"
#include "dao/dao.h"

// Texts in the failure messages as they read.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

class DeclaracionesTest : public ArranqueTest {
 protected:
  DeclaracionesTest() { csco_ = Declarante(QStringLiteral("12345678Z"), QStringLiteral("ALFA")); }

  std::string lec() const { return (carpeta() + "/Tablas/ZelvLec.mdb").toStdString(); }

  // Runs a statement on the reference database copy, as setup only.
  void SqlLec(const std::string& sql, const std::vector<automation::Variant>& parametros = {}) const {
    dao::Database db(lec(), dao::Database::Mode::ReadWrite);
    db.execute(sql, parametros);
  }

  // Stores a return's common row for the declarant and gives its key.
  int32_t Comun(int16_t ejercicio, uint8_t periodicidad, uint8_t periodo, const char* modelo) const {
    dao::Database db(mod(), dao::Database::Mode::ReadWrite);
    db.execute(
        "INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, "
        "T02_TIPOLOGIA) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        {csco_, ejercicio, periodicidad, periodo, std::string(modelo),
         static_cast<uint8_t>(std::string(modelo) == "430" ? 1 : 2)});
    return static_cast<int32_t>(db.lastInsertId());
  }

  // The declarant's count of returns of a model ("430" or "480").
  double Cuenta(const char* modelo) const {
    return Valor(std::string("SELECT T01_NUM") + modelo + " FROM T01_DECLARANTES WHERE T01_CSCO = ?1",
                 {csco_})
        .toDouble();
  }

  int32_t csco_ = 0;
};
