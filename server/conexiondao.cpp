/*
 * Holds a main and an auxiliary database handle and sends statements to them: execute and
 * openRecordset use the main one, openRecordsetAux the auxiliary one, which always opens for
 * reference only. Any access through a handle that is not set throws the engine's error 3420.
 * InicializaBD closes the auxiliary handle before it opens the main one.
 */
#include "conexiondao.h"

#include <limits>

#include "automation/object.h"

namespace {

// The engine's own number for a handle that is not set.
constexpr int32_t kErrSinBaseDeDatos = 3420;

[[noreturn]] void SinBaseDeDatos(const char* cual) {
  throw automation::Error(kErrSinBaseDeDatos, "DAO",
                          std::string("Object invalid or no longer set: no ") + cual + " database is open");
}

}  // namespace

void cConexionDAO::InicializaBD(const std::string& sdbname, Mode mode) {
  CerrarAux();
  AbrirBD(sdbname, mode);
}

void cConexionDAO::AbrirBD(const std::string& m_dbname, Mode mode) {
  // Closing first means the old database is shut before the new one opens, so the two are never
  // open together.
  db_.reset();
  db_ = std::make_unique<dao::Database>(
      m_dbname, mode == Mode::ReadOnly ? dao::Database::Mode::Reference : dao::Database::Mode::ReadWrite);
}

void cConexionDAO::AbrirBDAux(const std::string& m_dbname) {
  // Same order as AbrirBD: the old auxiliary file closes before the new one opens.
  dbAux_.reset();
  dbAux_ = std::make_unique<dao::Database>(m_dbname, dao::Database::Mode::Reference);
}

void cConexionDAO::Cerrar() { db_.reset(); }

void cConexionDAO::CerrarAux() { dbAux_.reset(); }

dao::Database& cConexionDAO::db() {
  if (!db_) SinBaseDeDatos("main");
  return *db_;
}

dao::Database& cConexionDAO::dbAux() {
  if (!dbAux_) SinBaseDeDatos("auxiliary");
  return *dbAux_;
}

int cConexionDAO::execute(std::string_view sql, const std::vector<automation::Variant>& params) {
  return db().execute(sql, params);
}

dao::Recordset cConexionDAO::openRecordset(std::string_view sql,
                                           const std::vector<automation::Variant>& params) {
  return db().openRecordset(sql, params);
}

dao::Recordset cConexionDAO::openRecordsetAux(std::string_view sql,
                                              const std::vector<automation::Variant>& params) {
  return dbAux().openRecordset(sql, params);
}

int32_t cConexionDAO::lastInsertId() {
  int64_t id = db().lastInsertId();
  // The engine's key is 64-bit; a key outside the 32-bit range throws Overflow rather than
  // wrapping.
  if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max())
    throw automation::Error(automation::err::Overflow, "DAO", "Overflow: the new key does not fit 32 bits");
  return static_cast<int32_t>(id);
}
