// The thirteen pictures that the printed forms paint: the side bands of the
// blocks, the draft and copy marks and the treasury's emblem. They are drawn
// by the program once, at 96 dots per inch, and kept by the name of the
// picture box that held each one on the main window (and by its index, 1 to 13).
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// What each picture shows: the box's name, its index, its size in pixels and
// its bilingual label (Basque first). The emblem has no label.
struct ImagenImpresa {
  const char* nombre;
  int indice;
  QSize tamano;
  const char16_t* euskera;
  const char16_t* castellano;
  enum Forma { Banda, BandaHorizontal, Marca, Emblema } forma;
};

// The table of the thirteen pictures, in index order.
const QList<ImagenImpresa>& ImagenesImpresas();

// The picture of a box by name ("resul", "opera", ..., "Logo"; names compared
// exactly) or by index 1 to 13; a null picture for any other.
QPixmap ImagenImpresion(const QString& nombre);
QPixmap ImagenImpresion(int indice);
