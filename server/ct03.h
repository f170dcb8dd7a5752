// Row class of T03_430DECLA: the amounts of a model 430 return. Amounts are
// doubles of whole hundredths, rates single-precision percentages.
#pragma once

#include <cstdint>
#include <string>

// CodigosValidacion430: what is missing from the amounts of a model 430 return.
enum CodigoValidacion430 : int16_t {
  k430Valida = 0,
  k430RectificacionVacia = 1,  // a rectification without its base or quota
  k430SinImportes = 2,         // neither a base nor a rectification
};

class cT03 {
 public:
  int32_t KeyT03_CSDE = 0;       // the return's T02_CSDE
  std::string datT03_RECTIFICA;  // "X" for a rectification
  double datT03_BASELIQ = 0;
  float datT03_TIPOLIQ = 0;
  double datT03_CUOTALIQ = 0;
  double datT03_BASEREC = 0;
  double datT03_CUOTAREC = 0;
  double datT03_BASETOT = 0;
  float datT03_TIPOTOT = 0;
  double datT03_CUOTATOT = 0;

  // Each needs a key of 1 or more; with a smaller key it runs nothing and
  // returns false. Borrar and Modificar return true also when no row has the key.
  bool Insertar();  // the row with all ten columns, the key included
  bool Borrar();
  bool Modificar();  // the nine value columns of an existing row
  // True when found; else the nine values are cleared and the key kept.
  bool Seleccionar();

  // A rectification (RECTIFICA "X", blanks around it ignored) needs a
  // rectified base or quota; any other return needs one of them or a base.
  // A CodigoValidacion430.
  int16_t ValidarDatos430() const;
};
