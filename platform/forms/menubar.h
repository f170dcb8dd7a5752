// The main window's menu bar while some of its menus are locked (disabled).
// Qt's menu bar takes the Alt+letter of every title, enabled or not: a
// disabled title would take the access key of a button of the window that
// has the same one (the button is then only focused, as for a key two
// controls share), and pressing it would leave the keyboard in the menu bar
// on a menu that cannot open.
#pragma once

#include <QString>

class QAction;
class QMenuBar;

namespace forms {

// From now on a disabled title of `bar` takes no access key: its caption
// shows without the key while it is disabled and gets it back when it is
// enabled again. A caption set while the title is disabled is the one it
// gets back. And while a title is disabled, Alt alone leaves the keyboard
// where it was instead of taking it to the bar. Giving it again to the same
// bar does nothing.
void DisabledTitlesTakeNoAccessKey(QMenuBar* bar);

// A title's caption with its access key, also while it shows without it.
QString TitleCaption(const QAction* title);

// The caption without its access key marks ("&&", a shown "&", stays).
QString WithoutAccessKey(const QString& caption);

}  // namespace forms
