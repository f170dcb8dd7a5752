// What the window tests of the forms layer share.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

// Shows the window and waits until it is the active one.
inline void ShowActive(QWidget* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}
