// The helpers that work on controls: combo boxes, list views, labels,
// buttons and text boxes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>
#include <memory>

#include "forms/colors.h"
#include "forms/combo.h"
#include "forms/controlhelpers.h"
#include "forms/datawindow.h"
#include "forms/listview.h"
#include "globales_limpios.h"
#include "ground/idioma.h"
#include "ground/listas.h"
#include "support/localeguard.h"

namespace {

using automation::Array;
using automation::Variant;

// The combo has no parent; the unique_ptr owns it.
std::unique_ptr<QComboBox> Combo(const QStringList& items, bool editable = false) {
  auto combo = std::make_unique<QComboBox>();
  combo->setEditable(editable);
  combo->addItems(items);
  return combo;
}

// The month names are in capitals, so a text typed in lower case can only match them once
// capitalised.
const QStringList kMeses = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                            "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The text is tried as typed first and then in capitals. "ab" finds "abc" at 0; "Ab" matches no
// item as typed, so "AB" finds "ABD" at 1. No match leaves index -1 and empty text.
TEST(SeleccionarEnCombo, FirstItemBeginningWithTheTextAsTypedOrInCapitals) {
  const struct {
    QStringList items;
    const char* texto;
    int indice;
  } casos[] = {
      {{"430", "480"}, "4", 0},   {{"430", "480"}, "48", 1},
      {{"430", "480"}, "480", 1}, {kMeses, "ene", 0},  // matches in capitals
      {kMeses, "DIC", 11},        {kMeses, "Ju", 5},   // "JU": JUNIO
      {{"abc", "ABD"}, "ab", 0},  {{"abc", "ABD"}, "Ab", 1},
      {{"430", "480"}, "5", -1},  {kMeses, "x", -1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    for (bool editable : {false, true}) {
      auto combo = Combo(c.items, editable);
      // Starting from index 1 shows that a miss clears the earlier selection.
      combo->setCurrentIndex(1);
      forms::SeleccionarEnCombo(QString::fromLatin1(c.texto), combo.get());
      EXPECT_EQ(forms::ListIndex(combo.get()), c.indice);
      EXPECT_EQ(combo->currentText(), c.indice < 0 ? QString() : c.items[c.indice]);
    }
  }
}

// Empty text clears the selection, in both editable and fixed combos.
TEST(SeleccionarEnCombo, EmptyTextClearsTheSelection) {
  for (bool editable : {false, true}) {
    auto combo = Combo({"430", "480"}, editable);
    combo->setCurrentIndex(1);
    forms::SeleccionarEnCombo(QString(), combo.get());
    EXPECT_EQ(forms::ListIndex(combo.get()), -1);
    EXPECT_EQ(combo->currentText(), QString());
  }
}

// With no items, an editable combo shows the text itself and adds no item for it.
TEST(SeleccionarEnCombo, EmptyListShowsTheTextInAnEditableCombo) {
  auto combo = Combo({}, true);
  forms::SeleccionarEnCombo(QStringLiteral("2005"), combo.get());
  EXPECT_EQ(combo->currentText(), QStringLiteral("2005"));
  EXPECT_EQ(combo->count(), 0);
}

// This builds a record list indexed (row, column). Array takes upper bounds, so n rows give bound
// n - 1 and the two columns give bound 1.
Variant Filas(const std::vector<std::pair<Variant, Variant>>& filas) {
  Array a(static_cast<int32_t>(filas.size()) - 1, 1);  // (row, column)
  for (size_t i = 0; i < filas.size(); ++i) {
    a(static_cast<int32_t>(i), 0) = filas[i].first;
    a(static_cast<int32_t>(i), 1) = filas[i].second;
  }
  return Variant(std::move(a));
}

// An empty Variant removes the old items, locks the combo, greys its background and takes it out
// of the tab order.
TEST(CargarCombo, NoRowsLocksAndGreysTheCombo) {
  QWidget ventana;
  auto* combo = new QComboBox(&ventana);
  combo->addItem(QStringLiteral("viejo"));
  CargarCombo(combo, Variant(), true);
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(forms::IsLocked(combo));
  EXPECT_EQ(forms::BackColor(combo), QColor(224, 224, 224));
  EXPECT_FALSE(forms::TabStop(combo));
}

TEST(CargarCombo, RowsWithAndWithoutItemData) {
  auto combo = Combo({"viejo"});
  // With false as the last argument, only column 0 is used and the items carry no data.
  CargarCombo(combo.get(), Filas({{"430", ""}, {"480", ""}}), false);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("430"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("480"));
  EXPECT_FALSE(combo->itemData(0).isValid());

  CargarCombo(
      combo.get(),
      Filas({{"ENERO", "1"}, {"FEBRERO", int32_t{2}}, {"ANUAL", " 12 meses"}, {"NADA", "x"}, {"MEDIO", 2.5}}),
      true);
  ASSERT_EQ(combo->count(), 5);
  // With true, column 1 becomes integer item data. " 12 meses" gives 12, "x" gives 0 and 2.5 gives
  // 2.
  const int datos[] = {1, 2, 12, 0, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(forms::ItemData(combo.get(), i), datos[i]) << i;
  EXPECT_EQ(combo->itemText(2), QStringLiteral("ANUAL"));
}

// A combo locked by an empty list stays locked after a later load with rows.
TEST(CargarCombo, ALockedComboStaysLocked) {
  auto combo = Combo({});
  CargarCombo(combo.get(), Variant(), false);
  CargarCombo(combo.get(), Filas({{"430", ""}}), false);
  EXPECT_EQ(combo->count(), 1);
  EXPECT_TRUE(forms::IsLocked(combo.get()));
}

// A list of data(column, row).
Variant Columnas(int32_t columnas, int32_t filas) { return Variant(Array(columnas - 1, filas - 1)); }

// Values are hundredths, so 1234567 is written "12.345,67" and zero shows as one space. The amount
// columns are right-aligned, and the last row (13), taken as the totals, is bold.
TEST(CargarListView, ThreeColumnsShowAmountsInTheFixedFormWithTheTotalsInBold) {
  // The list looks the same whatever the machine's locale.
  for (const char* nombre : {"C", testsupport::kLocaleComa}) {
    SCOPED_TRACE(nombre);
    testsupport::NumericLocale locale(nombre);
    // A locale that is not installed is skipped, and the next name is tried.
    if (!locale.ok()) continue;
    const QLocale previo;
    QLocale::setDefault(QLocale(QString::fromLatin1(nombre).section(u'.', 0, 0)));

    forms::ListView lista(QStringLiteral("lst430"));
    lista.resize(600, 300);
    Variant datos = Columnas(3, 14);
    Array& a = datos.array();
    const double importes[][2] = {{0, 1234567}, {-5, 123456}, {100, 0.0}, {99, -123456789012.0}};
    for (int32_t r = 0; r < 14; ++r) {
      a(0, r) = std::string("linea ") + std::to_string(r);
      a(1, r) = importes[r % 4][0];
      a(2, r) = importes[r % 4][1];
    }
    // An empty value in the totals row shows as a single space, as zero does.
    a(1, 13) = Variant();  // empty: shown as zero
    CargarListView(&lista, datos, {"Concepto", "Base", "Cuota"});

    ASSERT_EQ(lista.Count(), 14);
    ASSERT_EQ(lista.ColumnHeaderCount(), 3);
    // The 600-pixel width is shared evenly, 600 / 3 = 200 per column, with 1 allowed for rounding.
    for (int col = 0; col < 3; ++col) EXPECT_NEAR(lista.columnWidth(col), 200, 1) << col;
    EXPECT_TRUE(lista.headerItem()->textAlignment(1) & Qt::AlignRight);
    EXPECT_TRUE(lista.headerItem()->textAlignment(2) & Qt::AlignRight);
    EXPECT_FALSE(lista.headerItem()->textAlignment(0) & Qt::AlignRight);

    const char* esperados[][2] = {
        {" ", "12.345,67"}, {"-0,05", "1.234,56"}, {"1,00", " "}, {"0,99", "-1.234.567.890,12"}};
    for (int r = 0; r < 14; ++r) {
      const QTreeWidgetItem* item = lista.topLevelItem(r);
      EXPECT_EQ(forms::ListView::ItemKey(item), QStringLiteral("linea %1").arg(r));
      EXPECT_EQ(item->text(0), QStringLiteral("linea %1").arg(r));
      EXPECT_EQ(item->text(1), r == 13 ? QStringLiteral(" ") : QString::fromLatin1(esperados[r % 4][0])) << r;
      EXPECT_EQ(item->text(2), QString::fromLatin1(esperados[r % 4][1])) << r;
      for (int col = 0; col < 3; ++col) EXPECT_EQ(item->font(col).bold(), r == 13) << r << "," << col;
    }
    // The old default is restored so that the next name and later tests start from it.
    QLocale::setDefault(previo);
  }
}

// With two columns, column 0 gives each item its key and column 1 its text, under a single header.
TEST(CargarListView, TwoColumnsGiveKeysAndTexts) {
  forms::ListView lista(QStringLiteral("lstProvincias"));
  Variant datos = Columnas(2, 3);
  Array& a = datos.array();
  const char* filas[][2] = {{"c1", "ARABA"}, {"c20", "ARBELIA"}, {"c28", "MADRID"}};
  for (int32_t r = 0; r < 3; ++r) {
    a(0, r) = filas[r][0];
    a(1, r) = filas[r][1];
  }
  CargarListView(&lista, datos, {"Provincia"});
  ASSERT_EQ(lista.Count(), 3);
  ASSERT_EQ(lista.ColumnHeaderCount(), 1);
  EXPECT_EQ(lista.headerItem()->text(0), QStringLiteral("Provincia"));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(forms::ListView::ItemKey(lista.topLevelItem(r)), QString::fromLatin1(filas[r][0]));
    EXPECT_EQ(lista.topLevelItem(r)->text(0), QString::fromLatin1(filas[r][1]));
  }
  EXPECT_EQ(forms::TextoDeClave(&lista, QStringLiteral("c20")), QStringLiteral("ARBELIA"));
  // Key lookup is exact: case matters and a prefix such as "c2" finds nothing.
  EXPECT_EQ(forms::TextoDeClave(&lista, QStringLiteral("C20")), QString());  // keys compare exactly
  EXPECT_EQ(forms::TextoDeClave(&lista, QStringLiteral("c2")), QString());
}

// Each list takes its first column's width plus a margin in twips: 3000 + 250 for municipalities
// and 3000 + 348 for provinces and streets.
TEST(AjustarAnchoListas, FirstColumnPlusMargin) {
  forms::ListView municipios(QStringLiteral("lstMunicipios")), provincias(QStringLiteral("lstProvincias")),
      vias(QStringLiteral("lstVias"));
  for (forms::ListView* l : {&municipios, &provincias, &vias}) {
    l->AddColumnHeader(QStringLiteral("Nombre"));
    l->SetColumnHeaderWidth(0, 3000);
  }
  forms::AjustarAnchoListas(&municipios, &provincias, &vias);
  EXPECT_EQ(municipios.width(), forms::Twips(3250));
  EXPECT_EQ(provincias.width(), forms::Twips(3348));
  EXPECT_EQ(vias.width(), forms::Twips(3348));
}

// The window is shown so that isVisible reflects the label's own visibility. Widths and heights
// are given in twips through forms::Twips.
TEST(AjustarEtiqueta, HidesOnEmptyTextAndWrapsWhatDoesNotFit) {
  QWidget ventana;
  auto* etiqueta = new QLabel(&ventana);
  ventana.show();

  forms::AjustarEtiqueta(etiqueta, QStringLiteral("12 declarantes seleccionados"));
  EXPECT_TRUE(etiqueta->isVisible());
  EXPECT_EQ(etiqueta->text(), QStringLiteral("12 declarantes seleccionados"));

  // Empty text only hides the label; its old text stays.
  forms::AjustarEtiqueta(etiqueta, QString(), 3000);
  EXPECT_FALSE(etiqueta->isVisible());
  EXPECT_EQ(etiqueta->text(), QStringLiteral("12 declarantes seleccionados"));  // nothing else changes

  const QString largo =
      QStringLiteral("Un texto bastante largo que no cabe en una sola linea de la etiqueta");
  // Text too long for 1500 twips turns word wrap on and gives the label that width and a height of
  // 450.
  forms::AjustarEtiqueta(etiqueta, largo, 1500);
  EXPECT_TRUE(etiqueta->isVisible());
  EXPECT_TRUE(etiqueta->wordWrap());
  EXPECT_EQ(etiqueta->width(), forms::Twips(1500));
  EXPECT_EQ(etiqueta->height(), forms::Twips(450));

  // Short text turns wrapping off again and takes the one-line height of 240.
  forms::AjustarEtiqueta(etiqueta, QStringLiteral("Corto"), 6000);
  EXPECT_FALSE(etiqueta->wordWrap());
  EXPECT_LE(etiqueta->width(), forms::Twips(6000));
  EXPECT_EQ(etiqueta->height(), forms::Twips(240));
}

// The fixture resets the globals because each case switches the language.
class Botones : public testing::Test {
 protected:
  GlobalesLimpios globales_;
};

// Button texts come from the language tables, padded with spaces in Spanish. The two strings
// passed become the tooltips.
TEST_F(Botones, PonerBotonesAceptarCancelarInBothLanguages) {
  const struct {
    int16_t idioma;
    const char16_t* aceptar;
    const char16_t* cancelar;
  } casos[] = {{0, u"   &Aceptar", u"     &Cancelar"}, {10000, u"&Ados", u"&Utzi"}};
  for (const auto& c : casos) {
    UsarIdioma(c.idioma);
    QWidget ventana;
    // The buttons are found by object name even inside a child frame.
    auto* marco = new QWidget(&ventana);  // the buttons may sit inside a frame
    auto* aceptar = new QPushButton(marco);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto* cancelar = new QPushButton(marco);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    PonerBotonesAceptarCancelar(&ventana, QStringLiteral("Exportar"), QStringLiteral("Volver"));
    EXPECT_EQ(aceptar->text(), QString::fromUtf16(c.aceptar));
    EXPECT_EQ(cancelar->text(), QString::fromUtf16(c.cancelar));
    EXPECT_EQ(aceptar->toolTip(), QStringLiteral("Exportar"));
    EXPECT_EQ(cancelar->toolTip(), QStringLiteral("Volver"));
  }
}

// Each kind of box is covered: a line edit, an editable combo, a spin box through its inner
// QLineEdit, and a QTextEdit through its cursor.
TEST(SeleccionarTexto, SelectsTheWholeTextOfEveryKindOfBox) {
  QWidget ventana;
  auto* linea = new QLineEdit(QStringLiteral("12345678Z"), &ventana);
  linea->setCursorPosition(3);
  auto* combo = new QComboBox(&ventana);
  combo->setEditable(true);
  combo->setEditText(QStringLiteral("CALLE"));
  auto* giratorio = new QSpinBox(&ventana);
  giratorio->setRange(0, 9999);
  giratorio->setValue(2005);
  auto* texto = new QTextEdit(QStringLiteral("varias palabras"), &ventana);

  forms::SeleccionarTexto(linea);
  EXPECT_EQ(linea->selectedText(), QStringLiteral("12345678Z"));
  EXPECT_EQ(linea->selectionStart(), 0);
  forms::SeleccionarTexto(combo);
  EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("CALLE"));
  forms::SeleccionarTexto(giratorio);
  EXPECT_EQ(giratorio->findChild<QLineEdit*>()->selectedText(), QStringLiteral("2005"));
  forms::SeleccionarTexto(texto);
  EXPECT_EQ(texto->textCursor().selectedText(), QStringLiteral("varias palabras"));
}

// The window is shown first so the popup can open. hidePopup closes it again before the test ends.
TEST(DesplegarCombo, OpensTheDropDownList) {
  QWidget ventana;
  auto* combo = new QComboBox(&ventana);
  combo->addItems({"430", "480"});
  ventana.show();
  EXPECT_FALSE(combo->view()->isVisible());
  forms::DesplegarCombo(combo);
  EXPECT_TRUE(combo->view()->isVisible());
  combo->hidePopup();
}

}  // namespace
