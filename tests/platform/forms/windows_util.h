// What the window tests of the forms layer share.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

// Shows the window and waits until it is the active one, and the window the
// display gave the keyboard to (the offscreen display tells it later).
inline void ShowActive(QWidget* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ASSERT_TRUE(QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); }));
}

// Runs `usuario` once a modal window that `es` picks shows and has the
// keyboard, as the user acts then. The watch lives with `dueno`.
inline void CuandoHayaModal(QObject* dueno, std::function<bool(const QWidget&)> es,
                            std::function<void(QWidget&)> usuario) {
  auto* espera = new QTimer(dueno);
  QObject::connect(espera, &QTimer::timeout, [espera, es, usuario] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || QApplication::activeWindow() != modal || !es(*modal)) return;
    espera->stop();
    usuario(*modal);
  });
  espera->start(5);
}

// The same for a window, once it is the modal window with the keyboard.
inline void CuandoHayaModal(QWidget* ventana, std::function<void(QWidget&)> usuario) {
  CuandoHayaModal(
      ventana, [ventana](const QWidget& w) { return &w == ventana; }, std::move(usuario));
}

// The same for a message box.
inline void CuandoHayaMensaje(QObject* dueno, std::function<void(QMessageBox&)> usuario) {
  CuandoHayaModal(
      dueno, [](const QWidget& w) { return qobject_cast<const QMessageBox*>(&w) != nullptr; },
      [usuario](QWidget& w) { usuario(static_cast<QMessageBox&>(w)); });
}
