/*
 * Implements the window helpers that windowkit.h declares. The error reporter lives in a
 * function-local static, so it exists on first use and SetErrorReporter can replace it at any
 * time. The hourglass guard works on Qt's override-cursor stack, and ReportError empties that
 * stack before any box shows. OnClick hangs a child filter object on the control, which runs the
 * handler under RunHandler.
 */
#include "forms/windowkit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "forms/dialogs.h"

namespace forms {

namespace {

ErrorReporter& Reporter() {
  static ErrorReporter reporter;
  return reporter;
}

// Watches one control for a click.
class ClickWatch : public QObject {
 public:
  ClickWatch(QWidget* control, std::function<void()> handler)
      : QObject(control), control_(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Acting on the release, not the press, lets the user cancel a click by moving off the control
    // before letting go.
    if (watched != control_ || event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is relative to the control, so a press inside and a release dragged outside
    // falls outside rect() and is passed on unhandled.
    if (mouse->button() != Qt::LeftButton || !control_->rect().contains(mouse->position().toPoint()))
      return false;
    RunHandler(handler_);
    return true;
  }

 private:
  QWidget* control_;
  std::function<void()> handler_;
};

}  // namespace

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() {
  // The stack is checked first because ReportError, through RestoreDefaultCursor, may already have
  // emptied it while this guard was alive.
  if (!kept_ && QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void RestoreDefaultCursor() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

void ReportError(const std::exception& error) noexcept {
  try {
    RestoreDefaultCursor();
    if (Reporter()) {
      Reporter()(error);
    } else {
      MsgBox(QString::fromLocal8Bit(error.what()), vbCritical);
    }
  } catch (...) {
    // Showing the failure failed as well: there is nothing left to tell it with.
  }
}

void OnClick(QWidget* control, std::function<void()> handler) {
  new ClickWatch(control, std::move(handler));  // owned by the control
}

void ShowMaximized(QWidget* window) {
  if (const QScreen* screen = window->screen()) window->setGeometry(screen->availableGeometry());
  window->showMaximized();
}

void PlaceOver(QWidget* window, const QWidget* anchor, QPoint offset) {
  QPoint at = anchor->mapToGlobal(QPoint(0, 0)) + offset;
  QSize size = window->size();
  if (const QScreen* screen = anchor->screen()) {
    const QRect area = screen->availableGeometry();
    // The size is shrunk to the area first, so each clamp's low bound never exceeds its high one.
    // For example, with an area of x 0–1919 and a width of 800, x stays within 0–1120, and an x of
    // 1500 becomes 1120.
    size = size.boundedTo(area.size());
    at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()));
    at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - size.height()));
  }
  window->resize(size);
  window->move(at);
}

void AnnounceLanguageChange() {
  // A window with a parent passes the event on to its children itself.
  const QWidgetList windows = QApplication::topLevelWidgets();
  // A QPointer per window: a window deleted by an earlier window's handler reads as null and is
  // skipped.
  for (const QPointer<QWidget> window : windows) {
    if (!window || window->parentWidget() != nullptr) continue;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &change);
  }
}

}  // namespace forms
