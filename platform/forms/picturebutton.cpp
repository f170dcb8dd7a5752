/*
 * A left press and release inside a fixed 16 x 16 label call Act, which commits the focused box
 * through CommitFocus and clicks the buddy button only when that succeeds.
 */
#include "forms/picturebutton.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>

#include "forms/focus.h"

namespace forms {

namespace {

constexpr int kPictureSize = 16;

bool CanAct(const QAbstractButton* button) {
  return button != nullptr && button->isEnabled() && button->isVisible();
}

}  // namespace

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
  // The picture takes no focus, so clicking it leaves the focus where it was for CommitFocus to
  // move.
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kPictureSize, kPictureSize);
  setScaledContents(true);
}

PictureButton::PictureButton(const QString& name, QAbstractButton* button, QWidget* parent)
    : PictureButton(parent) {
  setObjectName(name);
  SetButton(button);
}

QAbstractButton* PictureButton::Button() const { return qobject_cast<QAbstractButton*>(buddy()); }

void PictureButton::SetPicture(const QPixmap& picture) { setPixmap(picture); }

void PictureButton::Act() {
  // The QPointer turns null if the button is destroyed during CommitFocus, so the click below is
  // then skipped.
  QPointer<QAbstractButton> button = Button();
  if (!CanAct(button)) return;
  // As a click on the button: the focused box hands over its text first.
  if (!CommitFocus(button) || !button) return;
  button->click();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  // Pressing, dragging off the picture and releasing there is no click.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) Act();
}

}  // namespace forms
