/*
 * Tests PictureButton, a picture that stands for a push button. Clicking the picture first takes
 * the focus from the CifraBox, whose LostFocus handler stores the box's text, and then clicks the
 * button. The click does not happen if that handler pulls the focus back or disables or hides the
 * button. It also does not happen while the button is already disabled or hidden. Only a whole
 * left click on the picture acts.
 */
#include "forms/picturebutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/cifrabox.h"

using forms::CifraBox;
using forms::PictureButton;

namespace {

// The model 430 window in small: the base box, and Accept with its picture.
class PictureButtonTest : public ::testing::Test {
 protected:
  // The box is unlocked and takes 13 integer digits and 2 decimals. The text typed into it at the
  // end is what each LostFocus entry records, as in "stored 1.234,56".
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("FrmDatos430"));
    auto* layout = new QHBoxLayout(window.get());
    txtbliq = new CifraBox(QStringLiteral("txtbliq"), window.get());
    txtbliq->SetLocked(false);
    txtbliq->SetEnteros(13);
    txtbliq->SetDecimales(2);
    cmdAceptar = new QPushButton(QStringLiteral("   &Aceptar"), window.get());
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    PicAce = new PictureButton(QStringLiteral("PicAce"), cmdAceptar, window.get());
    QPixmap tick(16, 16);
    tick.fill(Qt::darkGreen);
    PicAce->SetPicture(tick);
    layout->addWidget(txtbliq);
    layout->addWidget(PicAce);
    layout->addWidget(cmdAceptar);
    // As the window's handlers: the box stores what it holds when left, the
    // button accepts.
    QObject::connect(txtbliq, &CifraBox::LostFocus,
                     [this] { log.push_back("stored " + txtbliq->Text().toStdString()); });
    QObject::connect(cmdAceptar, &QPushButton::clicked, [this] { log.push_back("accepted"); });

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    txtbliq->setFocus();
    QTest::keyClicks(txtbliq, QStringLiteral("1.234,56"));
  }

  // Presses and releases the left button at the centre of the picture.
  void ClickPicture() { QTest::mouseClick(PicAce, Qt::LeftButton, {}, PicAce->rect().center()); }

  std::vector<std::string> log;  // outlives the window, whose handlers write to it
  std::unique_ptr<QWidget> window;
  CifraBox* txtbliq = nullptr;
  QPushButton* cmdAceptar = nullptr;
  PictureButton* PicAce = nullptr;
};

TEST_F(PictureButtonTest, TheBoxHandsOverItsTextBeforeTheClick) {
  EXPECT_EQ(PicAce->objectName(), QStringLiteral("PicAce"));
  EXPECT_EQ(PicAce->Button(), cmdAceptar);
  // The picture takes the size of its 16 x 16 pixmap.
  EXPECT_EQ(PicAce->size(), QSize(16, 16));
  ClickPicture();
  // The store comes before the accept, so the button acts on the value the box has already handed
  // over.
  EXPECT_EQ(log, (std::vector<std::string>{"stored 1.234,56", "accepted"}));
  EXPECT_EQ(QApplication::focusWidget(), cmdAceptar);
}

TEST_F(PictureButtonTest, ARefusalOfTheBoxStopsTheClick) {
  const struct {
    const char* refusal;
    std::function<void()> refuse;
  } cases[] = {
      {"the box takes the focus back", [this] { txtbliq->setFocus(); }},
      {"the button gets disabled", [this] { cmdAceptar->setEnabled(false); }},
      {"the button gets hidden", [this] { cmdAceptar->hide(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    cmdAceptar->setEnabled(true);
    cmdAceptar->show();
    txtbliq->setFocus();
    log.clear();
    bool refused = false;
    // This handler is connected after the fixture's, so the store is logged first. The flag limits
    // the refusal to the first LostFocus.
    const QMetaObject::Connection handler = QObject::connect(txtbliq, &CifraBox::LostFocus, [&] {
      if (!refused) c.refuse();
      refused = true;
    });
    ClickPicture();
    // Disconnected before the loop ends because the lambda holds the loop's case by reference.
    QObject::disconnect(handler);
    // Checked first because front() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "stored 1.234,56");
    EXPECT_EQ(std::count(log.begin(), log.end(), "accepted"), 0);
  }
}

TEST_F(PictureButtonTest, NothingHappensWhileTheButtonIsDisabledOrHidden) {
  // Each pass leaves exactly one cause: visible but disabled, then hidden but enabled.
  for (const bool hidden : {false, true}) {
    cmdAceptar->setVisible(!hidden);
    cmdAceptar->setEnabled(hidden);
    txtbliq->setFocus();
    log.clear();
    ClickPicture();
    // log.front() is evaluated only when the check fails, and the log is then not empty.
    EXPECT_TRUE(log.empty()) << (hidden ? "hidden: " : "disabled: ") << log.front();
    EXPECT_EQ(QApplication::focusWidget(), txtbliq);
  }
}

TEST_F(PictureButtonTest, OnlyAWholeLeftClickActs) {
  // A press that leaves the picture before the release, or another button.
  QTest::mousePress(PicAce, Qt::LeftButton, {}, PicAce->rect().center());
  // The release falls at (40, 40), outside the 16 x 16 picture.
  QTest::mouseRelease(PicAce, Qt::LeftButton, {}, QPoint(40, 40));
  QTest::mouseClick(PicAce, Qt::RightButton, {}, PicAce->rect().center());
  EXPECT_TRUE(log.empty());
  // A whole left click afterwards still accepts, so the earlier presses left nothing pending.
  ClickPicture();
  EXPECT_EQ(log.back(), "accepted");
}

}  // namespace
