#include "forms/mdichild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <stdexcept>

#include "forms/focus.h"
#include "forms/windowkit.h"

namespace forms {

namespace {

QPointer<QMdiArea>& Area() {
  static QPointer<QMdiArea> area;
  return area;
}

bool& Ending() {
  static bool ending = false;
  return ending;
}

}  // namespace

void SetDataWindowArea(QMdiArea* area) {
  Area() = area;
  if (area == nullptr) return;
  // A window larger than the area is reached by scrolling; the control that
  // gets the focus (Tab to a button past the edge) is scrolled into view.
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
    if (now != nullptr && area->viewport()->isAncestorOf(now)) ScrollIntoView(area, now);
  });
}

void ScrollIntoView(QMdiArea* area, const QWidget* control) {
  constexpr int kMargin = 8;
  const QRect view = area->viewport()->rect();
  const QRect part(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
  // How far to scroll along one axis so that [low, high] shows, its start first.
  const auto shift = [](int low, int high, int size) {
    if (high > size) return std::min(high - size + kMargin, low - kMargin);
    if (low < 0) return low - kMargin;
    return 0;
  };
  QScrollBar* horizontal = area->horizontalScrollBar();
  QScrollBar* vertical = area->verticalScrollBar();
  horizontal->setValue(horizontal->value() + shift(part.left(), part.right() + 1, view.width()));
  vertical->setValue(vertical->value() + shift(part.top(), part.bottom() + 1, view.height()));
}

QMdiArea* DataWindowArea() { return Area(); }

bool ProgramEnding() { return Ending(); }

ProgramEndingScope::ProgramEndingScope() : previous_(Ending()) { Ending() = true; }

ProgramEndingScope::~ProgramEndingScope() { Ending() = previous_; }

DataWindow::DataWindow() {
  setObjectName(QStringLiteral("forms_dataWindow"));
  // Gone from the area's list the moment it closes; deleted afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
}

DataWindow* DataWindow::Of(const QWidget* widget) {
  for (auto* w = const_cast<QWidget*>(widget); w != nullptr; w = w->parentWidget()) {
    if (auto* host = qobject_cast<DataWindow*>(w)) return host;
  }
  return nullptr;
}

void DataWindow::Show(std::unique_ptr<DataWindow> host, QWidget* window, Placement placement) {
  QMdiArea* area = DataWindowArea();
  if (area == nullptr) {
    host->LoadFailed();
    throw std::logic_error("no main window to open a data window in");
  }
  DataWindow* child = host.get();
  // The window's own size: the one its load gave it, else the one its layout asks.
  const QSize own = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
  child->setWidget(window);
  area->addSubWindow(host.release());  // owned by the area
  connect(area, &QMdiArea::subWindowActivated, child, &DataWindow::activated);
  if (placement == Placement::Maximized) {
    child->showMaximized();
  } else {
    child->move(0, 0);
    child->show();
    child->resize(child->size() - window->size() + own);  // with the child's frame around it
  }
}

void DataWindow::LoadFailed() noexcept {
  closing_ = true;
  if (closeHook_) RunHandler(closeHook_);
}

void DataWindow::activated(QMdiSubWindow* child) {
  // Back from a message box or another program the area names no child, or
  // this one again: no new activation.
  if (child == nullptr) return;
  if (child != this) {
    active_ = false;
    return;
  }
  if (active_ || closing_) return;
  active_ = true;
  if (activateHook_) RunHandler(activateHook_);
}

bool DataWindow::Close() {
  if (closing_) return false;
  closingByCode_ = true;
  close();
  return true;
}

void DataWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  closing_ = true;
  const bool byCloseBox = !closingByCode_ && !ProgramEnding();
  BeginClose(this);
  // Closes the window inside and takes this child out of the area's list. A
  // data window cannot refuse its close.
  QMdiSubWindow::closeEvent(event);
  event->accept();
  if (closeHook_) RunHandler(closeHook_);
  // Gone from the screen before anything is shown after it.
  hide();
  if (byCloseBox && closeBoxHook_) RunHandler(closeBoxHook_);
}

bool DataWindow::HandOver(QWidget* command, const std::function<void()>& write,
                          const std::function<void()>& showNext) {
  if (closing_ || ProgramEnding()) return false;
  if (command != nullptr && !CommitFocus(command)) return false;
  // The focused control's handler may have closed the window.
  if (closing_ || ProgramEnding()) return false;
  if (write) write();
  Close();
  if (showNext && !ProgramEnding()) showNext();
  return true;
}

}  // namespace forms
