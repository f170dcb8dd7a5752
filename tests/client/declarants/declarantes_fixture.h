// What the declarant tests share: fresh databases in a program folder of
// their own (see arranque_util.h), declarants and returns written straight
// into the user database, and reads of what is stored.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "client/shell/arranque_util.h"
#include "dao/dao.h"

// One stored declarant; the defaults are a valid one of the home province.
struct FilaDeclarante {
  std::string dni = "12345678Z";
  std::string nombre = "ALFA S.A.";
  std::string via = "CL";
  std::string domicilio = "MAYOR";
  int32_t numero = 5;
  std::string letra = "B";
  std::string escalera = "2";
  std::string piso = "3";
  std::string mano = "IZQ";
  int32_t codprov = 20;
  int32_t codpos = 20001;
  int32_t codmun = 5;
  std::string nommun = {};
  int32_t telefono = 943000000;
  double num430 = 0;
  double num480 = 0;
};

class DeclarantesTest : public ArranqueTest {
 protected:
  // Stores the declarant and returns its code.
  int32_t Guardar(const FilaDeclarante& f) const {
    dao::Database db(mod(), dao::Database::Mode::ReadWrite);
    using automation::Variant;
    db.execute(
        "INSERT INTO T01_DECLARANTES (T01_DNI, T01_NOMBRE, T01_VIA, T01_DOMICILIO, T01_NUMERO, T01_LETRA, "
        "T01_ESCALERA, T01_PISO, T01_MANO, T01_CODPROV, T01_CODPOS, T01_CODMUN, T01_NOMMUN, T01_TELEFONO, "
        "T01_NUM430, T01_NUM480) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "?16)",
        {Variant(f.dni), Variant(f.nombre), Variant(f.via), Variant(f.domicilio), Variant(f.numero),
         Variant(f.letra), Variant(f.escalera), Variant(f.piso), Variant(f.mano), Variant(f.codprov),
         Variant(f.codpos), Variant(f.codmun), Variant(f.nommun), Variant(f.telefono), Variant(f.num430),
         Variant(f.num480)});
    return static_cast<int32_t>(db.lastInsertId());
  }

  // Stores a return of the declarant (its common row and its model row) and
  // returns its code; the declarant's counts are left as they are.
  int32_t GuardarDeclaracion(int32_t csco, const std::string& modelo) const {
    dao::Database db(mod(), dao::Database::Mode::ReadWrite);
    using automation::Variant;
    const bool es430 = modelo == "430";
    db.execute(
        "INSERT INTO T02_COMUNDECLA (T02_CSCO, T02_EJERCICIO, T02_PERIODICIDAD, T02_PERIODO, T02_MODELO, "
        "T02_TIPOLOGIA) VALUES (?1, 2020, ?2, ?3, ?4, ?5)",
        {Variant(csco), Variant(es430 ? 1 : 2), Variant(es430 ? 1 : 12), Variant(modelo),
         Variant(es430 ? 1 : 2)});
    const auto csde = static_cast<int32_t>(db.lastInsertId());
    db.execute(es430 ? "INSERT INTO T03_430DECLA (T03_CSDE) VALUES (?1)"
                     : "INSERT INTO T04_480DECLA (T04_CSDE) VALUES (?1)",
               {Variant(csde)});
    return csde;
  }

  // The first field of a query on the user database, as a number or a text.
  int32_t Contar(const std::string& sql, const std::vector<automation::Variant>& p = {}) const {
    return Valor(sql, p).toLong();
  }
  QString LeerTexto(const std::string& sql, const std::vector<automation::Variant>& p = {}) const {
    return QString::fromStdString(Valor(sql, p).toString());
  }
};
