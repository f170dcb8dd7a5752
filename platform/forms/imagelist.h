// Image lists: 16 x 16 pictures numbered from 1 and found by key, as the
// toolbar and the image buttons take them. The pictures are drawn by the
// program itself.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

namespace forms {

class ImageList {
 public:
  void add(const QString& key, const QPixmap& picture);
  int count() const { return static_cast<int>(pictures_.size()); }
  // Index 1 is the first picture; 0 when the key is not in the list.
  int index(const QString& key) const;
  QString key(int index) const;
  // A null picture for an index or key outside the list.
  QPixmap picture(int index) const;
  QPixmap picture(const QString& key) const { return picture(index(key)); }
  QIcon icon(int index) const { return QIcon(picture(index)); }
  QIcon icon(const QString& key) const { return icon(index(key)); }

 private:
  QList<QString> keys_;
  QList<QPixmap> pictures_;
};

// The toolbar's pictures: 1 "nuedec" a blank page, 2 "abrdec" an open folder,
// 3 "elidec" a red cross, 4 "ayu" a speech balloon with a question mark,
// 5 "salir" a door with an arrow.
const ImageList& ImgMenu();

// The shared button pictures: 1 "datos" a form with a pencil, 2 "eliminar" a
// waste bin, 3 "imprimir" a printer, 4 "declarante" a person, 5 to 8 the same
// four greyed ("...gris"), 9 "cerrar" a door with an arrow, 10 it greyed,
// 11 "aceptar" a green tick, 12 it greyed, 13 "examinar" a folder with a
// magnifying glass, 14 it greyed, 15 "siguiente" a green arrow to the right,
// 16 it greyed, 17 "anterior" a green arrow to the left, 18 it greyed.
const ImageList& ImgBotones();

// A picture as a disabled command shows it.
QPixmap Greyed(const QPixmap& picture);

}  // namespace forms
