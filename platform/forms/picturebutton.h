// A small picture beside a command button (the 16 x 16 pictures at the left
// of Accept, Cancel, Next...) that acts for its button, which is its buddy
// (QLabel::setBuddy, or the buddy of the form in Designer).
//
// A click on the picture does what a click on the button does, in the same
// order: the focus first moves to the button, so that the focused box's
// LostFocus runs (it may store its text, or refuse by taking the focus back
// or disabling the button); then the button is clicked (QAbstractButton::
// click, which emits pressed, released and clicked), unless it is no longer
// enabled and visible or the focus did not stay on it. While the button is
// disabled or hidden the picture does nothing.
#pragma once

#include <QAbstractButton>
#include <QLabel>

namespace forms {

class PictureButton : public QLabel {
  Q_OBJECT
 public:
  explicit PictureButton(QWidget* parent = nullptr);
  PictureButton(const QString& name, QAbstractButton* button, QWidget* parent);

  QAbstractButton* Button() const;
  void SetButton(QAbstractButton* button) { setBuddy(button); }
  // The picture, shown at 16 x 16.
  void SetPicture(const QPixmap& picture);

  // What a click on the picture does.
  void Act();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace forms
