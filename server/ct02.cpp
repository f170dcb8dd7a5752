/*
 * Stores and reads the common part of a return, one statement per method on the thread's main
 * handle, with the properties bound to ?1, ?2, ... in the statement's column order. Methods that
 * address a row by KeyT02_CSDE return false for a key below 1; Insertar hands the new key back
 * instead. Validation runs the offline checks first, so ExisteDeclaracionAlta reads the database
 * only for a return that passed them.
 */
#include "ct02.h"

#include "common/registros.h"
#include "general.h"

using automation::Array;
using automation::Variant;

bool cT02::Existe() {
  if (KeyT02_CSDE < 1) return false;
  dao::Recordset rs = gConexion().openRecordset("SELECT COUNT(*) FROM T02_COMUNDECLA WHERE T02_CSDE = ?1",
                                                {Variant(KeyT02_CSDE)});
  // COUNT(*) yields exactly one row even when nothing matches, so the field is read without an eof
  // test.
  return rs.field(0).toLong() > 0;
}

bool cT02::IdentidadCompleta() const {
  return datT02_CSCO >= 1 && datT02_EJERCICIO >= 1 && datT02_PERIODICIDAD >= 1 && datT02_PERIODO >= 1;
}

bool cT02::ExisteDeclaracionAlta() {
  if (!IdentidadCompleta()) return false;
  dao::Recordset rs = gConexion().openRecordset(
      "SELECT COUNT(*) FROM T02_COMUNDECLA WHERE T02_EJERCICIO = ?1 AND T02_PERIODO = ?2 "
      "AND T02_PERIODICIDAD = ?3 AND T02_CSCO = ?4",
      {Variant(datT02_EJERCICIO), Variant(datT02_PERIODO), Variant(datT02_PERIODICIDAD),
       Variant(datT02_CSCO)});
  return rs.field(0).toLong() > 0;
}

// Runs no check of its own and leaves KeyT02_CSDE as it was. A caller that then needs Seleccionar,
// Modificar or Borrar must first store the returned key in KeyT02_CSDE.
int32_t cT02::Insertar() {
  cConexionDAO& cn = gConexion();
  cn.execute(
      "INSERT INTO T02_COMUNDECLA "
      "(T02_CSCO,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,T02_MODELO,T02_TIPOLOGIA) "
      "VALUES (?1,?2,?3,?4,?5,?6)",
      {Variant(datT02_CSCO), Variant(datT02_EJERCICIO), Variant(datT02_PERIODICIDAD), Variant(datT02_PERIODO),
       Variant(datT02_MODELO), Variant(datT02_TIPOLOGIA)});
  // The key of this insert itself, not the largest key read back afterwards.
  return cn.lastInsertId();
}

bool cT02::Borrar() {
  if (KeyT02_CSDE < 1) return false;
  gConexion().execute("DELETE FROM T02_COMUNDECLA WHERE T02_CSDE = ?1", {Variant(KeyT02_CSDE)});
  return true;
}

bool cT02::Modificar() {
  if (KeyT02_CSDE < 1) return false;
  gConexion().execute(
      "UPDATE T02_COMUNDECLA SET T02_CSCO=?1,T02_EJERCICIO=?2,T02_PERIODICIDAD=?3,T02_PERIODO=?4,"
      "T02_MODELO=?5,T02_TIPOLOGIA=?6 WHERE T02_CSDE=?7",
      {Variant(datT02_CSCO), Variant(datT02_EJERCICIO), Variant(datT02_PERIODICIDAD), Variant(datT02_PERIODO),
       Variant(datT02_MODELO), Variant(datT02_TIPOLOGIA), Variant(KeyT02_CSDE)});
  return true;
}

bool cT02::Seleccionar() {
  if (KeyT02_CSDE < 1) return false;
  dao::Recordset rs = gConexion().openRecordset(
      "SELECT T02_CSCO,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,T02_MODELO,T02_TIPOLOGIA FROM "
      "T02_COMUNDECLA "
      "WHERE T02_CSDE = ?1",
      {Variant(KeyT02_CSDE)});
  if (rs.eof()) {
    datT02_CSCO = 0;
    datT02_EJERCICIO = 0;
    datT02_PERIODICIDAD = 0;
    datT02_PERIODO = 0;
    datT02_MODELO.clear();
    datT02_TIPOLOGIA = 0;
    return false;
  }
  // Converted before any property changes, so that a failed read leaves the
  // row whole; the columns in the statement's order.
  int32_t csco = rs.field(0).toLong();
  int16_t ejercicio = rs.field(1).toInteger();
  uint8_t periodicidad = rs.field(2).toByte();
  uint8_t periodo = rs.field(3).toByte();
  std::string modelo = rs.field(4).toString();
  uint8_t tipologia = rs.field(5).toByte();
  datT02_CSCO = csco;
  datT02_EJERCICIO = ejercicio;
  datT02_PERIODICIDAD = periodicidad;
  datT02_PERIODO = periodo;
  datT02_MODELO = std::move(modelo);
  datT02_TIPOLOGIA = tipologia;
  return true;
}

bool cT02::ObtenerDeclaracionesDeclarante(Variant& vBufferResultado) {
  // Starts with one element. The first row fills it, and each later row first raises the upper
  // bound to n, so three rows end at bound 2 and no row leaves one empty element.
  Array lista(0);
  int32_t n = 0;
  dao::Recordset rs = gConexion().openRecordset(
      "SELECT T02_CSDE FROM T02_COMUNDECLA WHERE T02_CSCO = ?1 ORDER BY T02_CSDE", {Variant(datT02_CSCO)});
  for (; !rs.eof(); rs.moveNext()) {
    if (n > 0) lista.redimPreserve(n);
    lista(n) = rs.field(0);
    ++n;
  }
  vBufferResultado = Variant(std::move(lista));
  return n > 0;
}

std::string cT02::SQLDeclaracionesDeclarante(int16_t iorden) {
  if (iorden == 1)
    return "Select T02_CSDE,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,T02_MODELO,T02_TIPOLOGIA,T02_PERIODO "
           "From T02_COMUNDECLA Where T02_CSDE >= 1 And T02_CSCO = ?1 "
           "Order by T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO";
  return "Select T02_CSDE,T02_EJERCICIO,T02_PERIODICIDAD,T02_PERIODO,T02_MODELO,T02_TIPOLOGIA,T02_PERIODO "
         "From T02_COMUNDECLA Where T02_CSDE >= 1 And T02_CSCO = ?1 "
         "Order by T02_EJERCICIO DESC,T02_PERIODICIDAD DESC,T02_PERIODO DESC";
}

bool cT02::ObtNumDeclaraciones430(Variant& vBufferResultado) {
  // Column is the first dimension and row the last; only the row bound grows, as in
  // ObtenerDeclaracionesDeclarante.
  Array lista(ListaDecl430::kCampos - 1, 0);
  int32_t n = 0;
  dao::Recordset rs = gConexion().openRecordset(
      "SELECT T02_CSDE,T02_PERIODO FROM T02_COMUNDECLA WHERE T02_CSCO = ?1 AND T02_EJERCICIO = ?2 "
      "AND T02_MODELO = '430' ORDER BY T02_CSDE",
      {Variant(datT02_CSCO), Variant(datT02_EJERCICIO)});
  for (; !rs.eof(); rs.moveNext()) {
    if (n > 0) lista.redimPreserve(n);
    lista(ListaDecl430::CSDE, n) = rs.field(0);
    lista(ListaDecl430::PERIODO, n) = rs.field(1);
    ++n;
  }
  vBufferResultado = Variant(std::move(lista));
  return n > 0;
}

bool cT02::EjerPerValidos() const {
  const int16_t ejercicio = datT02_EJERCICIO;
  if (ejercicio < EJERMIN || ejercicio > EJERMAX) return false;
  // With EJERMIN 2020 and PERMIN 3, a monthly 2020 return of period 2 fails here, while an annual
  // 2020 return passes whatever its period.
  if (ejercicio == EJERMIN && datT02_PERIODICIDAD == 1 && datT02_PERIODO < PERMIN) return false;
  if (ejercicio != EJERMAX) return true;
  if (datT02_PERIODICIDAD == 1) return datT02_PERIODO <= PERMAX;
  // An annual return at EJERMAX passes only when PERMAX is 13, whatever its own period. With
  // PERMAX 6, a 2023 annual return fails, while a monthly period 6 passes and 7 fails.
  return PERMAX == 13;
}

int16_t cT02::ValidarDatosPropios() const {
  // Model is checked before period although its code is the higher number, so with both missing
  // the result is kComunesSinModelo (3), not kComunesSinPeriodo (2).
  if (datT02_EJERCICIO == 0) return kComunesSinEjercicio;
  if (datT02_MODELO.empty()) return kComunesSinModelo;
  if (datT02_PERIODO == 0) return kComunesSinPeriodo;
  if (!EjerPerValidos()) return kComunesFueraDeVentana;
  return kComunesValidos;
}

int16_t cT02::ValidarDatosComunes() {
  // ExisteDeclaracionAlta answers false for an incomplete identity, so a return that passes the
  // offline checks but has, say, declarant 0 comes back kComunesValidos.
  if (const int16_t codigo = ValidarDatosPropios(); codigo != kComunesValidos) return codigo;
  return ExisteDeclaracionAlta() ? kComunesDuplicada : kComunesValidos;
}
