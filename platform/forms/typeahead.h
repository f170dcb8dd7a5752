// Keys typed (and clicks made) ahead of a slow machine reach the control
// the user aimed them at, in the order they were made.
//
// The display hands each key to the window that had the keyboard when the
// key was typed. By the time the program reads it that window may be gone:
// a drop-down list that the key before closed (Enter takes an item, Esc
// closes it), or a message box closed by Enter. Qt would give such a key to
// the hidden window, and it would be lost. Instead:
//  - a key for a hidden window goes to the window that has the keyboard now
//    (an open pop-up, else the window of the focused control, else the
//    active window), unless that window took the key itself before it hid
//    (the Enter that closed a list);
//  - a click for a hidden window goes to the window shown where the user
//    clicked;
//  - a key read while no window of the program has the keyboard (a box has
//    closed and the window behind is not active yet) is kept. Kept keys are
//    typed once a window has the keyboard and the code that showed the box
//    has finished (it may send the focus back to the control to correct),
//    and always before any key read after them.
#pragma once

namespace forms {

// Starts following the keys of the application; calling it again does
// nothing. The data-window behaviour and the dialog seam call it.
void FollowTypedKeys();

// Held while the code of a modal window gives the activation back to the
// window behind it and waits for it: kept keys are not typed meanwhile, and
// when the last hold ends they are typed as soon as the program is idle.
class HoldTypedKeys {
 public:
  HoldTypedKeys();
  ~HoldTypedKeys();
  HoldTypedKeys(const HoldTypedKeys&) = delete;
  HoldTypedKeys& operator=(const HoldTypedKeys&) = delete;
};

}  // namespace forms
