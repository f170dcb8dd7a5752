// A list sized to the rows a count found holds exactly the rows read, also
// when another writer made the count wrong in between.
#include <gtest/gtest.h>

#include <string>

#include "general.h"

using automation::Array;
using automation::Variant;

namespace {

struct Caso {
  const char* nombre;
  int32_t previstas;  // what the count said
  int32_t leidas;     // the rows the query read
};

class ListaDeFilasTest : public ::testing::TestWithParam<Caso> {};

TEST_P(ListaDeFilasTest, HoldsTheRowsReadInTheirOrder) {
  const Caso& c = GetParam();
  constexpr int32_t kColumnas = 3;
  ListaDeFilas lista(kColumnas, c.previstas);
  for (int32_t i = 0; i < c.leidas; ++i) {
    const int32_t fila = lista.NuevaFila();
    ASSERT_EQ(fila, i);
    for (int32_t col = 0; col < kColumnas; ++col) lista(col, fila) = Variant(std::to_string(i * 10 + col));
  }
  EXPECT_EQ(lista.filas(), c.leidas);
  const Array a = std::move(lista).Terminar();
  ASSERT_EQ(a.dims(), 2);
  EXPECT_EQ(a.count(1), kColumnas);
  if (c.leidas == 0) {
    // No row: one row of empty values.
    ASSERT_EQ(a.count(2), 1);
    for (int32_t col = 0; col < kColumnas; ++col) EXPECT_TRUE(a(col, 0).isEmpty()) << col;
    return;
  }
  ASSERT_EQ(a.count(2), c.leidas);
  for (int32_t i = 0; i < c.leidas; ++i)
    for (int32_t col = 0; col < kColumnas; ++col)
      EXPECT_EQ(a(col, i).toString(), std::to_string(i * 10 + col)) << i << "," << col;
}

// Rows read and put in another order, fewer than the count expected: the
// list holds the rows read, in the new order.
TEST(ListaDeFilas, RowsReadTakeANewOrder) {
  ListaDeFilas lista(2, 5);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t fila = lista.NuevaFila();
    lista(0, fila) = Variant(i);
    lista(1, fila) = Variant("f" + std::to_string(i));
  }
  lista.OrdenarFilas({2, 0, 1});
  const Array a = std::move(lista).Terminar();
  ASSERT_EQ(a.count(2), 3);
  const int32_t esperado[] = {2, 0, 1};
  for (int32_t f = 0; f < 3; ++f) {
    EXPECT_EQ(a(0, f).toLong(), esperado[f]) << f;
    EXPECT_EQ(a(1, f).toString(), "f" + std::to_string(esperado[f])) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Listas, ListaDeFilasTest,
                         ::testing::Values(Caso{"AsCounted", 4, 4}, Caso{"MoreThanCounted", 2, 37},
                                           Caso{"FewerThanCounted", 5, 2}, Caso{"NoneCounted", 0, 3},
                                           Caso{"NoneRead", 3, 0}, Caso{"NoneAtAll", 0, 0}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
