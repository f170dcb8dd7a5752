/*
 * Stores the amounts of a model 430 return in the row keyed by that return's T02_CSDE, which the
 * caller supplies because the insert names the key itself. Each method runs one statement on the
 * thread's main handle and needs a key of 1 or more. Both rates pass through TasaDecimal on every
 * write. ValidarDatos430 reads only the properties.
 */
#include "ct03.h"

#include "automation/variant.h"
#include "general.h"

using automation::Variant;

bool cT03::Insertar() {
  if (KeyT03_CSDE < 1) return false;
  gConexion().execute(
      "INSERT INTO T03_430DECLA (T03_CSDE,T03_RECTIFICA,T03_BASELIQ,T03_TIPOLIQ,T03_CUOTALIQ,T03_BASEREC,"
      "T03_CUOTAREC,T03_BASETOT,T03_TIPOTOT,T03_CUOTATOT) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)",
      {Variant(KeyT03_CSDE), Variant(datT03_RECTIFICA), Variant(datT03_BASELIQ),
       Variant(TasaDecimal(datT03_TIPOLIQ)), Variant(datT03_CUOTALIQ), Variant(datT03_BASEREC),
       Variant(datT03_CUOTAREC), Variant(datT03_BASETOT), Variant(TasaDecimal(datT03_TIPOTOT)),
       Variant(datT03_CUOTATOT)});
  return true;
}

bool cT03::Borrar() {
  if (KeyT03_CSDE < 1) return false;
  gConexion().execute("DELETE FROM T03_430DECLA WHERE T03_CSDE = ?1", {Variant(KeyT03_CSDE)});
  return true;
}

bool cT03::Modificar() {
  if (KeyT03_CSDE < 1) return false;
  gConexion().execute(
      "UPDATE T03_430DECLA SET T03_RECTIFICA=?1,T03_BASELIQ=?2,T03_TIPOLIQ=?3,T03_CUOTALIQ=?4,T03_BASEREC=?5,"
      "T03_CUOTAREC=?6,T03_BASETOT=?7,T03_TIPOTOT=?8,T03_CUOTATOT=?9 WHERE T03_CSDE=?10",
      {Variant(datT03_RECTIFICA), Variant(datT03_BASELIQ), Variant(TasaDecimal(datT03_TIPOLIQ)),
       Variant(datT03_CUOTALIQ), Variant(datT03_BASEREC), Variant(datT03_CUOTAREC), Variant(datT03_BASETOT),
       Variant(TasaDecimal(datT03_TIPOTOT)), Variant(datT03_CUOTATOT), Variant(KeyT03_CSDE)});
  return true;
}

bool cT03::Seleccionar() {
  if (KeyT03_CSDE < 1) return false;
  dao::Recordset rs = gConexion().openRecordset(
      "SELECT T03_RECTIFICA,T03_BASELIQ,T03_TIPOLIQ,T03_CUOTALIQ,T03_BASEREC,T03_CUOTAREC,T03_BASETOT,"
      "T03_TIPOTOT,T03_CUOTATOT FROM T03_430DECLA WHERE T03_CSDE = ?1",
      {Variant(KeyT03_CSDE)});
  // Starts from a default row carrying this key, so the not-found branch clears the nine values
  // and keeps the key by the same assignment.
  cT03 fila;
  fila.KeyT03_CSDE = KeyT03_CSDE;
  if (rs.eof()) {
    *this = fila;
    return false;
  }
  // Read into a fresh row first, so that a failed read leaves this one whole;
  // the columns in the statement's order.
  fila.datT03_RECTIFICA = rs.field(0).toString();
  fila.datT03_BASELIQ = rs.field(1).toDouble();
  fila.datT03_TIPOLIQ = rs.field(2).toSingle();
  fila.datT03_CUOTALIQ = rs.field(3).toDouble();
  fila.datT03_BASEREC = rs.field(4).toDouble();
  fila.datT03_CUOTAREC = rs.field(5).toDouble();
  fila.datT03_BASETOT = rs.field(6).toDouble();
  fila.datT03_TIPOTOT = rs.field(7).toSingle();
  fila.datT03_CUOTATOT = rs.field(8).toDouble();
  *this = std::move(fila);
  return true;
}

int16_t cT03::ValidarDatos430() const {
  const bool sinRectificacion = datT03_BASEREC == 0 && datT03_CUOTAREC == 0;
  // Trimmed, so " X " counts as a rectification: with BASEREC and CUOTAREC both 0 it gives
  // k430RectificacionVacia, else k430Valida, whatever BASELIQ holds.
  if (Recortar(datT03_RECTIFICA) == "X") return sinRectificacion ? k430RectificacionVacia : k430Valida;
  // Any other return fails only when all three amounts are exactly 0. BASELIQ 100 with no
  // rectified amounts is k430Valida; all zero is k430SinImportes.
  return sinRectificacion && datT03_BASELIQ == 0 ? k430SinImportes : k430Valida;
}
