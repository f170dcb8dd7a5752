// The text box of the data windows, a line edit with the notifications and
// limits the windows rely on.
//
// Typing. Every character the user types reaches KeyPress first, by
// reference: the handler may change it, or set it to 0 to drop it. Backspace
// (8), Enter (13) and Escape (27) reach it too; other keys (arrows, Delete,
// shortcuts) do not. A character that gets through is inserted only while
// the result keeps the box's limits (here the length limit; CifraBox adds its
// own), otherwise it is dropped. A paste (keys, context menu, middle button)
// or an input method's text is typed one character at a time by the same
// rules, so it brings in nothing that typing could not; control characters
// in it are dropped. The box takes no drag and drop.
//
// Length limit. maxLength limits what the user types and pastes only: a text
// written by code (SetText, setText) is kept whole, however long. This class
// hides QLineEdit's own maxLength, which would cut it.
//
// Focus. GotFocus and LostFocus follow the control focus of the box's window
// (see focus.h), not Qt's keyboard focus: LostFocus only when the focus moves
// to another control of the same window, never on a deactivation, a pop-up,
// a message box or a closing window. A handler may move the focus itself
// (back to the box, to refuse the move); a message box it shows fires no
// second LostFocus.
// A read-only (locked) box never keeps the focus: however it arrives (click,
// Tab, or set by code) it passes it on to the next tab stop of the window
// (the previous one for Shift+Tab), and raises neither notification.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <cstdint>

namespace forms {

class TextBox : public QLineEdit {
  Q_OBJECT
  // The names the windows reach by name.
  Q_PROPERTY(QString Text READ Text WRITE SetText)
  Q_PROPERTY(int SelStart READ SelStart WRITE SetSelStart)
  Q_PROPERTY(int SelLength READ SelLength WRITE SetSelLength)
  Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
  // Shadows QLineEdit's property, so that a form's maxLength is the typing limit.
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

 public:
  explicit TextBox(QWidget* parent = nullptr);
  TextBox(const QString& name, QWidget* parent);

  QString Text() const { return text(); }
  // Never cut; raises Change when the text differs.
  void SetText(const QString& text) { setText(text); }

  // The most characters the user may type or paste; 0 for no limit.
  int maxLength() const { return maxLength_; }
  void setMaxLength(int length);

  // Start and length of the selection; without one, the cursor and 0.
  int SelStart() const;
  void SetSelStart(int start);  // moves the cursor and clears the selection
  int SelLength() const;
  void SetSelLength(int length);  // selects from SelStart

  bool TabStop() const;
  void SetTabStop(bool tabStop);

 public slots:
  // Pastes as the user does: one character at a time through the hook and the limits.
  void paste();

 signals:
  void GotFocus();
  void LostFocus();
  void KeyPress(int16_t& keyAscii);
  // A key released: Qt's key code and the modifiers held.
  void KeyUp(int key, Qt::KeyboardModifiers shift);
  // The text changed, typed or written by code.
  void Change();

 protected:
  // Whether the text may become `candidate` by typing the character at `pos`.
  virtual bool admits(const QString& candidate, qsizetype pos) const;
  // The characters a key types into this box.
  virtual QString typedText(const QKeyEvent& event) const;

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QString offerToHook(const QString& characters);
  void insertTyped(const QString& characters);
  void passFocusOn(bool backwards);

  int maxLength_ = 0;
};

}  // namespace forms
