// The data server's way to its two database files: a main handle (the file the
// current public member works on) and an auxiliary handle (the reference
// database read beside the user database). One instance per thread, reached
// through gConexion().
//
// The members that the system's classes call keep the system's own names
// (InicializaBD, AbrirBD, AbrirBDAux, Cerrar, CerrarAux, execute,
// openRecordset, openRecordsetAux); what this port adds to them is named in
// English, as the database layer is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/variant.h"
#include "dao/dao.h"

class cConexionDAO {
 public:
  // How the main handle opens its file. The caller says which database it
  // opens: the user database read-write, the reference database read-only
  // (and without file locks, since no program writes it while it is read;
  // dao::Database::Mode::Reference). The choice does not follow the file's
  // name, so a member that is handed the wrong path still cannot write into
  // the reference database.
  enum class Mode { ReadWrite, ReadOnly };

  cConexionDAO() = default;
  cConexionDAO(const cConexionDAO&) = delete;
  cConexionDAO& operator=(const cConexionDAO&) = delete;

  // Starts a public member's work on one file: closes whatever an earlier
  // member left open on this thread (both handles), then opens the file.
  void InicializaBD(const std::string& sdbname, Mode mode = Mode::ReadWrite);
  // Opens the file into the main handle. The handle is cleared first, so after
  // a failed open it points at no file; the failure raises, naming the file.
  // Opening never creates a file.
  void AbrirBD(const std::string& m_dbname, Mode mode = Mode::ReadWrite);
  // Opens the reference database, read-only and without file locks, into the
  // auxiliary handle; as AbrirBD otherwise.
  void AbrirBDAux(const std::string& m_dbname);
  // Close a handle; closing a handle that is not open does nothing.
  void Cerrar();
  void CerrarAux();

  bool isOpen() const { return db_ != nullptr; }
  bool isAuxOpen() const { return dbAux_ != nullptr; }

  // Runs one action statement on the main handle, its values bound to ?1, ?2,
  // ... in order; returns the number of rows changed. Every failure raises,
  // as does a call with no database open.
  int execute(std::string_view sql, const std::vector<automation::Variant>& params = {});
  // Opens a forward-only query on the main or the auxiliary handle. The
  // recordset must be released before its handle is closed.
  dao::Recordset openRecordset(std::string_view sql, const std::vector<automation::Variant>& params = {});
  dao::Recordset openRecordsetAux(std::string_view sql, const std::vector<automation::Variant>& params = {});
  // The key that the last insert on the main handle gave its row.
  int32_t lastInsertId();

  // A transaction on the main handle that rolls back unless committed, for a
  // member that writes more than one row:
  //   auto t = gConexion().transaction(); ...; t.commit();
  dao::Transaction transaction() { return dao::Transaction(db()); }

  // The open main handle; raises when none is open.
  dao::Database& db();

 private:
  dao::Database& dbAux();
  std::unique_ptr<dao::Database> db_;
  std::unique_ptr<dao::Database> dbAux_;
};
