// The operations table of the printed model 480 form: for each of the 23
// classes of insurance the bases subject and not exempt (column 1), the
// exempt bases (column 2) and their total (column 3), with a row of totals;
// boxes 01 to 72. Both languages always; it reads gDatos480 only.
#pragma once

#include <QPixmap>
#include <array>
#include <cstdint>

#include "returns/cdatos480.h"

// One row of the table, from the top of the block: the rule along its top,
// its captions (the Basque one at x 22 on the first line, the Spanish one at
// its x on the first or the second line, and for some rows a second Spanish
// text at x 22 on the second line), the top of its box numbers and figures,
// its first box number (0 for a heading or the empty band) and the two boxes
// of the return it prints.
struct FilaOperaciones480 {
  float regla;
  const char* euskera;
  const char* castellano;
  float xCastellano;
  int lineaCastellano;  // 1 or 2
  const char* castellano2;
  float cifras;
  int32_t primeraCaja;
  Caja480::Caja noExenta;
  Caja480::Caja exenta;
};

// The 27 rows, top to bottom: 23 classes, two group headings, the empty band
// and the totals.
extern const std::array<FilaOperaciones480, 27> kFilasOperaciones480;

// The fixed part: frame, band, column heads, ruled grid, captions and box numbers.
void ImprimirBloqueOperaciones480(float y, const QPixmap& banda);
// The amounts of gDatos480's 24 numbered rows.
void ImprimirDatosOperaciones480(float y);
// One row's amounts at the top of its figures: a (not exempt) and b (exempt)
// when not 0, and their sum when not 0, right-aligned in their columns.
void ImprimirImportesFila480(float y, int64_t a, int64_t b);
