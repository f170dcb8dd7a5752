// The thirteen pictures that the printed forms paint: the side bands of the
// blocks, the draft and copy marks and the treasury's emblem. They are drawn
// by the program once, at 96 dots per inch, and kept by the name of the
// picture box that held each one on the main window (and by its index, 1 to 13).
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// What each picture shows: the box's name, its index, its size in pixels, its
// bilingual label (Basque first), how the label is drawn and in which ink.
// The emblem has no label.
struct ImagenImpresa {
  const char* nombre;
  int indice;
  QSize tamano;
  const char16_t* euskera;
  const char16_t* castellano;
  enum Forma {
    // A side band of the monthly form: grey ground, the title turned to read
    // upwards, Basque in italic above Spanish upright.
    Banda430,
    // The same, read across (the liquidation band).
    Banda430Horizontal,
    // A side band of the annual form: grey ground, the title turned, Basque
    // in a light italic above Spanish in bold.
    Banda480,
    // A copy mark: one line on white turned to read upwards, Basque in
    // italic, then Spanish upright.
    Marca,
    Emblema
  } forma;
  enum Tinta { Negra, Morada } tinta;
};

// The ground of the side bands (red, green and blue 224) and the dark purple
// ink (64, 0, 64) of the titles printed in colour.
QColor FondoBandaImpresa();
QColor TintaMorada();

// The table of the thirteen pictures, in index order.
const QList<ImagenImpresa>& ImagenesImpresas();

// The picture of a box by name ("resul", "opera", ..., "Logo"; names compared
// exactly) or by index 1 to 13; a null picture for any other.
QPixmap ImagenImpresion(const QString& nombre);
QPixmap ImagenImpresion(int indice);
