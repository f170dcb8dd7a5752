/*
 * Applies a window's caption table: each entry's control is found by objectName, with the window
 * itself matched first, and gets its prefix followed by text(id) through SetCaption or SetToolTip.
 * Both setters pick the Qt setter by the control's class and throw std::logic_error for a class
 * they do not handle.
 */
#include "forms/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <stdexcept>

namespace forms {

namespace {

// The window is tested before any class, so it gets its title even when it is itself a label,
// button or frame.
void SetCaption(QWidget* window, QObject* control, const QString& text) {
  if (control == window) {
    window->setWindowTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    frame->setTitle(text);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(text);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(text);
  } else {
    throw std::logic_error("no caption to set on " + control->objectName().toStdString() + " (" +
                           control->metaObject()->className() + ")");
  }
}

void SetToolTip(QObject* control, const QString& text) {
  if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setToolTip(text);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setToolTip(text);
  } else {
    throw std::logic_error("no tooltip to set on " + control->objectName().toStdString());
  }
}

}  // namespace

void ApplyCaptions(QWidget* window, std::span<const Caption> captions,
                   const std::function<QString(int)>& text) {
  for (const Caption& c : captions) {
    const QString name = QLatin1String(c.control);
    // findChild searches descendants recursively and returns the first match, so a menu or action
    // that is a child of the window is found too.
    QObject* control = window->objectName() == name ? window : window->findChild<QObject*>(name);
    if (control == nullptr)
      throw std::logic_error("no control " + name.toStdString() + " in " +
                             window->objectName().toStdString());
    // A prefix "&" and a text(id) of "Sí" give "&Sí".
    const QString shown = QLatin1String(c.prefix) + text(c.id);
    if (c.property == Property::Caption)
      SetCaption(window, control, shown);
    else
      SetToolTip(control, shown);
  }
}

}  // namespace forms
