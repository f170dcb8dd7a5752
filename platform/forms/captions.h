// A window's captions, tooltips and headings as data: one table of the
// window's controls, which of their texts each entry sets and from which
// string id, applied by one call when the window loads and again on Qt's
// LanguageChange. Texts that depend on the window's state are set by its
// code after the table.
#pragma once

#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace forms {

// Which text of a control an entry sets.
enum class Property {
  // The text the control shows: a label's, a button's (check and option
  // boxes included), a menu item's; a frame's or a menu's title; for the
  // window itself (its own objectName), its title.
  Caption,
  ToolTip,
};

// One text of a window: the control by its objectName, which of its texts,
// the string id (in the Spanish range: the text function adds the language)
// and what goes before the text (the blanks that leave room for a button's
// picture, the "&" of an access key).
struct Caption {
  const char* control;
  Property property;
  int id;
  const char* prefix = "";
};

// Sets every text of the table on `window` and its controls (menu items
// included), each read as text(id) with its prefix. An entry whose control the
// window does not hold (a misspelt name), or whose control shows no such
// text, is a programming error (std::logic_error naming it).
void ApplyCaptions(QWidget* window, std::span<const Caption> captions,
                   const std::function<QString(int)>& text);

}  // namespace forms
