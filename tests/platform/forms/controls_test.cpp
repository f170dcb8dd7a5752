/*
 * Checks the form helpers against fixed expected values: colour and unit conversions, combo box
 * lookup, data, selection and locking, a report list with keyed rows, and the built-in image
 * lists. Each test builds its own widgets. The lock test first shows and activates its combo so
 * that simulated keys and clicks take the real event path. The picture tests read pixels through
 * HasColour and IsDrawn, so they check what is drawn and not only the size.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "forms/colors.h"
#include "forms/combo.h"
#include "forms/imagelist.h"
#include "forms/listview.h"

namespace forms {
namespace {

// Red sits in the low byte and blue in the high byte, so 0x0000FF is red and 0xE65961 splits into
// blue 0xE6, green 0x59 and red 0x61. Each case is checked in both directions, so the conversion
// must keep all 24 bits.
TEST(Colors, BlueGreenRedValuesConvertBothWays) {
  const struct {
    uint32_t bgr;
    QColor color;
  } cases[] = {
      {0x0000FF, QColor(255, 0, 0)},         // red
      {0x00FF00, QColor(0, 255, 0)},         // green
      {0xFF0000, QColor(0, 0, 255)},         // blue
      {0xCEFFFF, QColor(255, 255, 206)},     // the pale yellow of read-only boxes
      {0x80C0FF, QColor(255, 192, 128)},     // the light orange of a selected row
      {0xE65961, QColor(0x61, 0x59, 0xE6)},  // a heading background
      {0xC0C0C0, QColor(192, 192, 192)},    {0x000000, QColor(0, 0, 0)}, {0xFFFFFF, QColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorFromBgr(c.bgr), c.color) << std::hex << c.bgr;
    EXPECT_EQ(BgrFromColor(c.color), c.bgr) << std::hex << c.bgr;
  }
  EXPECT_EQ(ReadOnlyBoxColor(), QColor(255, 255, 206));
}

// The cases fit 15 twips per pixel, with 1440 twips giving 96. The result is rounded, not
// truncated: 1000 / 15 = 66.67 gives 67.
TEST(Units, TwipsAndPixels) {
  const struct { int twips, pixels; } cases[] = {{1500, 100}, {1000, 67}, {225, 15}, {0, 0}, {1440, 96}};
  for (const auto& c : cases) EXPECT_EQ(Twips(c.twips), c.pixels) << c.twips;
  EXPECT_EQ(PixelsToTwips(100), 1500);
}

// The result is the first item the typed text begins, or -1. "4" picks "430" ahead of "480", while
// "4800" and an empty text choose none. Lower-case typing finds upper-case items ("ene" gives
// ENERO), "Enero v" finds the mixed-case item, yet "enero v" finds nothing.
TEST(Combo, TheTypedTextChoosesTheFirstItemItBegins) {
  QComboBox modelos;
  modelos.addItems({QStringLiteral("430"), QStringLiteral("480")});
  QComboBox meses;
  meses.addItems({QStringLiteral("ENERO"), QStringLiteral("FEBRERO"), QStringLiteral("Enero viejo")});
  const struct {
    QComboBox* combo;
    const char* text;
    int item;
  } cases[] = {
      {&modelos, "4", 0}, {&modelos, "48", 1},    {&modelos, "480", 1},    {&modelos, "9", -1},
      {&modelos, "", -1}, {&modelos, "4800", -1}, {&meses, "ene", 0},      {&meses, "Ene", 0},
      {&meses, "FEB", 1}, {&meses, "Enero v", 2}, {&meses, "enero v", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedItem(c.combo, QLatin1String(c.text)), c.item) << c.text;
}

// ItemData gives 0 for an index past either end. A combo filled by AddItem starts on item 0.
// SetListIndex(-1) clears the choice, leaving the shown text empty.
TEST(Combo, ItemsCarryTheirData) {
  QComboBox combo;
  const struct {
    const char* text;
    int data;
  } items[] = {{"ENERO", 1}, {"FEBRERO", 2}, {"ANUAL", 13}};
  for (const auto& i : items) AddItem(&combo, QString::fromLatin1(i.text), i.data);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(ItemData(&combo, n), items[n].data);
  EXPECT_EQ(ItemData(&combo, -1), 0);
  EXPECT_EQ(ItemData(&combo, 3), 0);
  EXPECT_EQ(ListIndex(&combo), 0);
  SetListIndex(&combo, 2);
  EXPECT_EQ(ListIndex(&combo), 2);
  EXPECT_EQ(combo.currentText(), QStringLiteral("ANUAL"));
  SetListIndex(&combo, -1);
  EXPECT_EQ(ListIndex(&combo), -1);
  EXPECT_EQ(combo.currentText(), QString());
}

// Locked, the Down key leaves the index at 0 and a click opens no popup. Unlocked, the same key
// moves to item 1.
TEST(Combo, LockedComboKeepsItsSelection) {
  QComboBox combo;
  combo.addItems({QStringLiteral("430"), QStringLiteral("480")});
  combo.show();
  combo.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
  SetLocked(&combo, true);
  EXPECT_TRUE(IsLocked(&combo));
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(combo.currentIndex(), 0);
  QTest::mouseClick(&combo, Qt::LeftButton);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  SetLocked(&combo, false);
  EXPECT_FALSE(IsLocked(&combo));
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(combo.currentIndex(), 1);
}

// AddColumnHeader returns the new column's index, and widths are in twips, starting at 1440. Text
// set in a right-aligned column takes that alignment. Keys match case-sensitively. SetItemBold
// bolds every column of one row and no other row.
TEST(ListView, ReportColumnsItemsAndKeys) {
  ListView list(QStringLiteral("lstVia"));
  EXPECT_EQ(list.objectName(), QStringLiteral("lstVia"));
  EXPECT_EQ(list.AddColumnHeader(QStringLiteral("Concepto")), 0);
  EXPECT_EQ(list.AddColumnHeader(QStringLiteral("Base"), Qt::AlignRight), 1);
  EXPECT_EQ(list.AddColumnHeader(QStringLiteral("Cuota"), Qt::AlignRight), 2);
  EXPECT_EQ(list.ColumnHeaderCount(), 3);
  EXPECT_EQ(list.columnCount(), 3);
  EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Base"));
  EXPECT_EQ(list.ColumnHeaderWidth(0), 1440);  // a new header is one inch wide
  list.SetColumnHeaderWidth(1, 3000);
  EXPECT_EQ(list.ColumnHeaderWidth(1), 3000);

  const struct {
    const char* key;
    const char* text;
  } rows[] = {{"CL", "Calle"}, {"AV", "Avenida"}, {"PZ", "Plaza"}};
  for (const auto& r : rows) {
    QTreeWidgetItem* item = list.AddItem(QString::fromLatin1(r.key), QString::fromLatin1(r.text));
    list.SetSubItem(item, 1, QStringLiteral("12.345,67"));
  }
  EXPECT_EQ(list.Count(), 3);
  for (const auto& r : rows) {
    QTreeWidgetItem* found = list.FindKey(QString::fromLatin1(r.key));
    ASSERT_NE(found, nullptr) << r.key;
    EXPECT_EQ(found->text(0), QString::fromLatin1(r.text));
    EXPECT_EQ(ListView::ItemKey(found), QString::fromLatin1(r.key));
  }
  EXPECT_EQ(list.FindKey(QStringLiteral("cl")), nullptr);  // keys match exactly
  EXPECT_EQ(list.topLevelItem(1)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  QTreeWidgetItem* last = list.topLevelItem(2);
  ListView::SetItemBold(last, true);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(last->font(c).bold()) << c;
  EXPECT_FALSE(list.topLevelItem(0)->font(0).bold());
}

// Gives true if a mostly opaque pixel (alpha above 128) has unequal red, green and blue values,
// that is, one that is not grey. Converting to ARGB32 first lets pixel() read any source format
// alike.
bool HasColour(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) > 128 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))) return true;
    }
  }
  return false;
}

// Gives true if any pixel has a non-zero alpha, so a wholly transparent picture counts as not
// drawn.
bool IsDrawn(const QPixmap& picture) {
  const QImage image = picture.toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

// Indexes run from 1 and map to keys both ways. Index 0, index 6 and an unknown key give a null
// picture or index 0.
TEST(ImageLists, MenuPicturesByIndexAndKey) {
  const ImageList& menu = ImgMenu();
  const char* keys[] = {"nuedec", "abrdec", "elidec", "ayu", "salir"};
  ASSERT_EQ(menu.count(), 5);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(menu.key(i), QString::fromLatin1(keys[i - 1]));
    EXPECT_EQ(menu.index(QString::fromLatin1(keys[i - 1])), i);
    EXPECT_EQ(menu.picture(i).size(), QSize(16, 16));
    EXPECT_TRUE(IsDrawn(menu.picture(i))) << keys[i - 1];
  }
  EXPECT_TRUE(menu.picture(0).isNull());
  EXPECT_TRUE(menu.picture(6).isNull());
  EXPECT_EQ(menu.index(QStringLiteral("otro")), 0);
  EXPECT_FALSE(menu.icon(QStringLiteral("ayu")).isNull());
}

// Each greyed twin takes its enabled key plus "gris" and must be drawn in grey pixels only.
// Pictures 15 and 17 must differ in content.
TEST(ImageLists, ButtonPicturesAndTheirGreyedTwins) {
  const ImageList& buttons = ImgBotones();
  ASSERT_EQ(buttons.count(), 18);
  // Enabled picture and its greyed twin, by the indexes the windows use.
  const struct {
    int enabled, greyed;
  } pairs[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}};
  for (const auto& p : pairs) {
    EXPECT_TRUE(HasColour(buttons.picture(p.enabled))) << p.enabled;
    EXPECT_TRUE(IsDrawn(buttons.picture(p.greyed))) << p.greyed;
    EXPECT_FALSE(HasColour(buttons.picture(p.greyed))) << p.greyed;
    EXPECT_EQ(buttons.key(p.greyed), buttons.key(p.enabled) + QStringLiteral("gris"));
  }
  EXPECT_EQ(buttons.index(QStringLiteral("aceptar")), 11);
  EXPECT_EQ(buttons.index(QStringLiteral("cerrar")), 9);
  EXPECT_EQ(buttons.index(QStringLiteral("siguiente")), 15);
  EXPECT_EQ(buttons.index(QStringLiteral("anterior")), 17);
  EXPECT_NE(buttons.picture(15).toImage(), buttons.picture(17).toImage());
}

}  // namespace
}  // namespace forms
