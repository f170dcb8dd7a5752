// Per-thread state and small shared procedures of the data server.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "automation/object.h"
#include "common/comaapunto.h"
#include "conexiondao.h"

// The calling thread's connection, created on first use and destroyed with
// the thread.
cConexionDAO& gConexion();

// Opens a member's user or reference database on the thread's connection
// (and, when given, the reference database beside the user database) and
// closes them when the member ends, also when it ends with an error.
// Recordsets and transactions are declared after it, so they end first.
class BaseAbierta {
 public:
  explicit BaseAbierta(const std::string& ruta, cConexionDAO::Mode modo = cConexionDAO::Mode::ReadWrite);
  BaseAbierta(const std::string& rutaMod, const std::string& rutaLec);
  ~BaseAbierta();
  BaseAbierta(const BaseAbierta&) = delete;
  BaseAbierta& operator=(const BaseAbierta&) = delete;

 private:
  bool auxiliar_ = false;
};

// A list read from a query, indexed (column, row), sized once to the rows a
// count has found: a list that grew row by row would be copied to a fresh
// block at every growth. Should the query read more rows than the count
// (another writer in between), the list grows for them; Terminar cuts it to
// the rows read. With no row it holds one row of empty values.
class ListaDeFilas {
 public:
  ListaDeFilas(int32_t columnas, int32_t previstas);
  // Makes room for one more row and returns its index.
  int32_t NuevaFila();
  automation::Variant& operator()(int32_t columna, int32_t fila) { return lista_(columna, fila); }
  int32_t filas() const { return filas_; }
  // Puts the rows in a new order: row k becomes the row orden[k] was
  // (orden holds every row read once).
  void OrdenarFilas(const std::vector<int32_t>& orden);
  // The list with the rows read.
  automation::Array Terminar() &&;

 private:
  automation::Array lista_;
  int32_t filas_ = 0;
};

// The calling thread's holder of the outside library's "cMiscelaneos" object,
// which checks tax identification numbers. Empty between checks: a check
// creates the object into it and releases it when done.
automation::ObjectPtr& gMiscelaneos();

// The text without the spaces at either end (tabs and other blanks stay).
std::string Recortar(std::string_view texto);

// A rate (a single-precision percentage) as the number a statement stores: the
// decimal that the rate's shortest text gives (6.5f gives 6.5, 7.55f gives
// 7.55), the same number as the point-decimal text that ComaAPunto makes of
// it, but reached without the locale. Read back as a single it is the rate
// exactly.
double TasaDecimal(float tasa);
