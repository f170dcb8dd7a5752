// The string table the client carries and hands to the forms layer.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "forms/strings.h"
#include "globales_limpios.h"
#include "ground/idioma.h"

namespace {

// Texts come back character for character, with the '&' access-key marks, accents and the 20
// leading spaces of ids 263 and 10263.
TEST(TablaDeTextos, TextsAreKeptExactly) {
  const GlobalesLimpios globales;
  const struct {
    int id;
    QString text;
  } cases[] = {
      {101, QStringLiteral("&Declarante")},
      {10101, QStringLiteral("&Aitortzailea")},
      {236, QStringLiteral("&Eliminar")},
      {10236, QStringLiteral("D&euseztatu")},
      {121, QStringLiteral("Aceptar")},
      {10121, QStringLiteral("Ados")},
      {263, QString(20, u' ') + QStringLiteral("No hay disquete en la unidad")},
      {10263, QString(20, u' ') + QStringLiteral("Ez dago disketerik unitatean")},
      {117, QStringLiteral("Razón social")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forms::StringText(c.id), c.text) << "id " << c.id;
  }
}

// StringText takes the Basque id directly whatever gIdioma holds, while Texto adds the offset set
// by UsarIdioma: 124 becomes 10124.
TEST(TablaDeTextos, BasqueTextIsTheSpanishIdPlus10000) {
  const GlobalesLimpios globales;
  const int gIdiomaBasque = 10000;
  EXPECT_EQ(forms::StringText(124 + gIdiomaBasque), QStringLiteral("Deuseztatu aitortzailea"));
  EXPECT_EQ(forms::StringText(124), QStringLiteral("Eliminar Declarante"));
  UsarIdioma(10000);
  EXPECT_EQ(Texto(124), QStringLiteral("Deuseztatu aitortzailea"));
}

// Every text of the table exists in both languages.
TEST(TablaDeTextos, EverySpanishTextHasItsBasqueText) {
  // The table is parsed straight from the Qt resource, so every id can be counted.
  QFile fichero(QStringLiteral(":/zelvar/strings.tsv"));
  ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
  const forms::StringTable tabla = forms::StringTable::Parse(fichero.readAll());
  int espanol = 0;
  // Ids 1 to 9999 are the Spanish ones; each must have its Basque entry at id + 10000.
  for (int id = 1; id < 10000; ++id) {
    if (!tabla.contains(id)) continue;
    ++espanol;
    EXPECT_TRUE(tabla.contains(id + 10000)) << id;
  }
  // Twice the Spanish count, with each Spanish id paired above, leaves room for no other entry.
  EXPECT_EQ(tabla.size(), 2 * espanol);
}

}  // namespace
