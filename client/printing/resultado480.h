// The result block of the printed model 480 form: boxes 73 to 81 (the bases,
// rates and quotas at the year's one or two rates, the rectification of
// earlier years and the year's result), and below its frame the bilingual
// presentation date and the caption of the entity's representative's
// signature. It reads gDatos480 and gImOf (FECHAPRE).
#pragma once

#include <QPixmap>

// The fixed part: frame, band, heads, captions, the nine boxes with their
// numbers, the date line and the signature caption.
void ImprimirBloqueResultado480(float y, const QPixmap& banda);
// The values of boxes 73 to 80 that are not 0, and box 81 always.
void ImprimirDatosResultado480(float y);
