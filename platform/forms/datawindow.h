// The behaviour every data window shares, kept in one place:
// - Enter moves the focus on as Tab does, unless a pop-up list of the window
//   is open (a combo box's drop-down, or a list marked with MarkPopupList).
//   The focused control still receives the Enter first, so that its own
//   Enter handling runs before the focus moves; a focused command button's
//   own Enter is to press it, and the focus then stays where its command
//   leaves it.
// - A read-only box passes the focus on when it is clicked.
// - An editable box, or a combo box with typed text, selects its whole text
//   when it gets the focus (not when the focus comes back to it from a
//   pop-up, the menu bar or another window): once the focus change is done,
//   and before the first key that reaches it, so that keys typed ahead of a
//   slow machine replace the text as they would have.
// - An Alt+character that presses no command of the window (nor opens a
//   menu of the main window) types nothing.
// - A combo box with typed text takes what is typed (SetTypedChoice, combo.h).
// - An access key (Alt+letter) that one button of the window has presses that
//   button (accesskeys.h), also when a menu title of the main window has the
//   same key; held down, once. A key that several controls of the window
//   share keeps Qt's rule (each press focuses the next of them).
// A box is any control with a "readOnly" property (line edits, CifraBox,
// spin boxes); SetReadOnlyBox gives it the look and tab stop of its state.
#pragma once

#include <QObject>
#include <QPointer>

class QColor;
class QLineEdit;
class QWidget;

namespace forms {

class DataWindowBehaviour : public QObject {
  Q_OBJECT
 public:
  // Owned by the window; works on the window and every control in it.
  explicit DataWindowBehaviour(QWidget* window);
  ~DataWindowBehaviour() override;

  // True while a combo box's drop-down or a marked pop-up list of the window is shown.
  bool popupListOpen() const;
  // Whether Enter typed in `control`, a control of the window, does nothing
  // but move the focus on.
  bool enterOnlyMovesOn(const QWidget& control) const;

  // Enter on a focused command button presses it (the default); off, Enter
  // moves on from it as from any other control.
  void setEnterPressesButtons(bool on) { enterPressesButtons_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool belongs(QWidget* widget) const;
  bool handleEnter(QWidget* widget, QEvent* event);
  bool handleReadOnlyPress(QWidget* widget);
  void handleFocusIn(QWidget* widget, Qt::FocusReason reason);
  // Selects the whole text of the control just entered, once.
  void selectOnEntry();

  // The text of the control the menu bar took the keyboard from.
  struct KeptText {
    QPointer<QLineEdit> edit;
    int cursor = 0;
    int start = -1;
    int length = 0;
    void keep(QLineEdit* text);
    void restore() const;
  };

  // The control just entered whose text is still to be selected, and
  // whether a mouse press gave it the focus (that press is still to come).
  struct Entry {
    QPointer<QWidget> control;
    bool byPress = false;
  };

  QPointer<QWidget> window_;
  Entry entry_;
  KeptText kept_;
  bool delivering_ = false;
  bool enterPressesButtons_ = true;
};

// Installs the behaviour on a data window; the window owns it.
DataWindowBehaviour* InstallDataWindowBehaviour(QWidget* window);

// Whether Enter typed in `control` does nothing but move the focus on, as
// Tab: a box, check box or option button of a data window with no pop-up
// list open. Not so for a command button Enter presses, nor for a grid or a
// list, whose own Enter acts, nor for a control of any other window.
bool EnterOnlyMovesOn(const QWidget& control);

// Marks a list as one of the window's pop-up lists: while it is visible the
// Enter key belongs to it.
void MarkPopupList(QWidget* list, bool popup = true);
bool IsPopupList(const QWidget* list);

// A read-only box: pale yellow, locked, not a tab stop. An editable box:
// white, editable, a tab stop.
void SetReadOnlyBox(QWidget* box, bool readOnly);

// Tab stop on or off; a control that is not a tab stop still takes a click.
void SetTabStop(QWidget* widget, bool tabStop);
bool TabStop(const QWidget* widget);

// The background of a box, list or combo box.
void SetBackColor(QWidget* widget, const QColor& color);
QColor BackColor(const QWidget* widget);

// The next control after `from` that Tab would reach inside `window`, or
// nullptr when there is none.
QWidget* NextTabStop(QWidget* window, QWidget* from);

}  // namespace forms
