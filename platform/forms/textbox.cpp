#include "forms/textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <limits>

#include "forms/datawindow.h"
#include "forms/focus.h"
#include "forms/keys.h"

namespace forms {

namespace {

bool IsReadOnlyBox(const QWidget* widget) {
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  return edit != nullptr && edit->isReadOnly();
}

// The tab stop after (or before) `from` inside `form` that would keep the
// focus: read-only boxes are passed over, since they pass it on themselves.
QWidget* TabStopBeside(QWidget* form, QWidget* from, bool backwards) {
  for (QWidget* w = from;;) {
    w = backwards ? w->previousInFocusChain() : w->nextInFocusChain();
    if (w == nullptr || w == from) return nullptr;
    if (!form->isAncestorOf(w) || !TabStop(w) || w->focusProxy() != nullptr) continue;
    if (!w->isVisibleTo(form) || !w->isEnabled() || IsReadOnlyBox(w)) continue;
    return w;
  }
}

// A character that a line of text can hold: no control character, and
// nothing outside the 16-bit range of a key code.
bool Insertable(QChar c) { return c.unicode() >= 0x20 && !c.isSurrogate(); }

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // No limit of Qt's own: a text written by code is never cut.
  QLineEdit::setMaxLength(std::numeric_limits<int>::max());
  // A drop would bring in text past the hook and the limits.
  setAcceptDrops(false);
  connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
  FocusEvents* focus = Focus(this);
  connect(focus, &FocusEvents::GotFocus, this, &TextBox::GotFocus);
  connect(focus, &FocusEvents::LostFocus, this, &TextBox::LostFocus);
}

TextBox::TextBox(const QString& name, QWidget* parent) : TextBox(parent) { setObjectName(name); }

void TextBox::setMaxLength(int length) { maxLength_ = qMax(0, length); }

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::SetSelStart(int start) { setCursorPosition(qBound(0, start, static_cast<int>(text().size()))); }

int TextBox::SelLength() const { return selectionLength(); }

void TextBox::SetSelLength(int length) {
  const int start = SelStart();
  setSelection(start, qBound(0, length, static_cast<int>(text().size()) - start));
}

bool TextBox::TabStop() const { return forms::TabStop(this); }

void TextBox::SetTabStop(bool tabStop) { forms::SetTabStop(this, tabStop); }

bool TextBox::admits(const QString& candidate, qsizetype) const {
  return maxLength_ == 0 || candidate.size() <= maxLength_;
}

QString TextBox::typedText(const QKeyEvent& event) const { return TypedCharacters(event); }

QString TextBox::offerToHook(const QString& characters) {
  QString kept;
  for (const QChar c : characters) {
    if (!Insertable(c)) continue;
    auto code = static_cast<int16_t>(c.unicode());
    emit KeyPress(code);
    if (code != 0) kept += QChar(static_cast<char16_t>(code));
  }
  return kept;
}

void TextBox::insertTyped(const QString& characters) {
  if (isReadOnly()) return;
  const QString current = text();
  const qsizetype start = SelStart();
  const qsizetype end = start + SelLength();
  // Each character as if typed in turn: the first one that fits replaces the
  // selection, the others follow it; one that does not fit is dropped.
  QString accepted;
  for (const QChar c : characters) {
    if (!Insertable(c)) continue;
    if (admits(current.left(start) + accepted + c + current.mid(end), start + accepted.size())) accepted += c;
  }
  if (accepted.isEmpty()) return;
  setSelection(static_cast<int>(start), static_cast<int>(end - start));
  insert(accepted);
}

void TextBox::paste() {
  if (isReadOnly()) return;
  QPointer<TextBox> self(this);
  const QString typed = offerToHook(QGuiApplication::clipboard()->text());
  if (self) insertTyped(typed);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    paste();
    event->accept();
    return;
  }
  const QString typed = typedText(*event);
  if (typed.isEmpty()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  QPointer<TextBox> self(this);
  if (typed.size() == 1 && !Insertable(typed.front())) {
    // Backspace, Enter or Escape: the hook may drop it or turn it into a character.
    const auto original = static_cast<int16_t>(typed.front().unicode());
    int16_t code = original;
    emit KeyPress(code);
    if (!self || code == 0) return;
    if (code == original) {
      QLineEdit::keyPressEvent(event);
    } else {
      insertTyped(QString(QChar(static_cast<char16_t>(code))));
    }
    return;
  }
  const QString kept = offerToHook(typed);
  if (self) insertTyped(kept);
}

void TextBox::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) emit KeyUp(event->key(), event->modifiers());
  QLineEdit::keyReleaseEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // The composition ends as QLineEdit would end it; the committed text is typed.
  QInputMethodEvent composition(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&composition);
  QPointer<TextBox> self(this);
  const QString kept = offerToHook(event->commitString());
  if (self) insertTyped(kept);
  event->accept();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection clipboard where the platform has one.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly() && rect().contains(event->position().toPoint())) {
      QPointer<TextBox> self(this);
      const QString kept = offerToHook(QGuiApplication::clipboard()->text(QClipboard::Selection));
      if (self) insertTyped(kept);
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();  // a child of this box
  // Its Paste item, known by QLineEdit's own (translated) text, pastes as the user types.
  const QString pasteText = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (action->text().section(u'\t', 0, 0) != pasteText) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, &TextBox::paste);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (isReadOnly()) passFocusOn(event->reason() == Qt::BacktabFocusReason);
}

void TextBox::passFocusOn(bool backwards) {
  QWidget* form = FormOf(this);
  if (form == nullptr) return;
  if (QWidget* to = TabStopBeside(form, this, backwards)) {
    to->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  }
}

}  // namespace forms
