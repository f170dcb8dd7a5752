// Fresh copies of the shipped databases for the data server's public
// objects, created by name as the client creates them, and the copies read
// and changed behind the server's back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/object.h"
#include "dao/dao.h"
#include "support/testsupport.h"

// A value with its type, for readable comparisons: "Long 5", "Single 7.5",
// "String 'AV'", "Boolean True".
inline std::string Describir(const automation::Variant& v) {
  using automation::VarType;
  switch (v.type()) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::Boolean:
      return std::string("Boolean ") + (v.toBool() ? "True" : "False");
    case VarType::Byte:
      return "Byte " + v.toString();
    case VarType::Integer:
      return "Integer " + v.toString();
    case VarType::Long:
      return "Long " + v.toString();
    case VarType::Single:
      return "Single " + v.toString();
    case VarType::Double:
      return "Double " + v.toString();
    case VarType::String:
      return "String '" + v.toString() + "'";
    default:
      return "other " + std::to_string(static_cast<int>(v.type()));
  }
}

inline std::vector<std::string> Describir(const automation::Array& a) {
  std::vector<std::string> r;
  for (int32_t i = 0; i < a.count(); ++i) r.push_back(Describir(a(i)));
  return r;
}

class ServidorTest : public ::testing::Test {
 protected:
  // A fresh object of the data server with its database paths put by name,
  // as the client makes one per call.
  static automation::ObjectPtr Crear(const char* clase,
                                     std::initializer_list<std::pair<const char*, std::string>> rutas) {
    automation::ObjectPtr o = automation::CreateObject(clase);
    for (const auto& [propiedad, ruta] : rutas) o->put(propiedad, automation::Variant(ruta));
    return o;
  }

  // Changes a copy of a database, one statement at a time, each with the
  // same parameters; the key of the last row inserted.
  static int64_t EjecutarEn(const std::string& ruta, const std::vector<std::string>& sentencias,
                            const std::vector<automation::Variant>& params = {}) {
    dao::Database db(ruta, dao::Database::Mode::ReadWrite);
    for (const std::string& s : sentencias) db.execute(s, params);
    return db.lastInsertId();
  }
  // The first column of the first row of a query on a copy; Empty when there
  // is no row.
  static automation::Variant LeerDe(const std::string& ruta, const std::string& sql,
                                    const std::vector<automation::Variant>& params = {}) {
    dao::Database db(ruta, dao::Database::Mode::ReadOnly);
    dao::Recordset rs = db.openRecordset(sql, params);
    return rs.eof() ? automation::Variant() : rs.field(0);
  }

  // The same on the user database.
  int64_t Ejecutar(const std::string& sql, const std::vector<automation::Variant>& params = {}) const {
    return EjecutarEn(tablas().mod(), {sql}, params);
  }
  automation::Variant Leer(const std::string& sql,
                           const std::vector<automation::Variant>& params = {}) const {
    return LeerDe(tablas().mod(), sql, params);
  }
  int32_t Filas(const std::string& tabla) const { return Leer("SELECT COUNT(*) FROM " + tabla).toLong(); }

  const testsupport::Tablas& tablas() const { return *tablas_; }
  // Every case of a table on fresh files.
  void Renovar() { tablas_ = std::make_unique<testsupport::Tablas>(); }

 private:
  std::unique_ptr<testsupport::Tablas> tablas_ = std::make_unique<testsupport::Tablas>();
};
