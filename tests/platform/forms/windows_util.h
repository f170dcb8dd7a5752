// What the window tests of the forms layer share.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

// Shows the window and waits until it is the active one, and the window the
// display gave the keyboard to (the offscreen display tells it later).
inline void ShowActive(QWidget* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ASSERT_TRUE(QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); }));
}
