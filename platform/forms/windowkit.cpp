#include "forms/windowkit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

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
    if (watched != control_ || event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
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

void AnnounceLanguageChange() {
  // A window with a parent passes the event on to its children itself.
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (const QPointer<QWidget> window : windows) {
    if (!window || window->parentWidget() != nullptr) continue;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &change);
  }
}

}  // namespace forms
