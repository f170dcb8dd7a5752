// The characters a key press types, as the controls' key-press hooks see
// them: a character is a 16-bit code (its UTF-16 unit), and a hook that sets
// it to 0 drops the key.
#pragma once

#include <QString>
#include <cstdint>

class QKeyEvent;

namespace forms {

// Character codes of the keys that type no printable character but still
// reach a key-press hook.
inline constexpr int16_t kBackspaceCode = 8;
inline constexpr int16_t kEnterCode = 13;
inline constexpr int16_t kEscapeCode = 27;

// What the key types: its printable text, or one of Backspace (8), Enter or
// Return (13) and Escape (27). Empty for any other key and for a key pressed
// with Ctrl, Alt or Meta (shortcuts and access keys type nothing).
QString TypedCharacters(const QKeyEvent& event);

// The key to keep for a typed character (its code, as the platform's code
// page and Unicode share it for every accepted character): digits, letters
// A-Z and Ñ, the blank and !$%&()*+,-./:;<=>?\_ºª¿¡çÇ, with lower-case letters
// (ñ and ç included) raised to upper case, and backspace (8). Any other key
// gives 0: accented vowels, the apostrophe, quotes, # and @ among them.
int16_t FiltrarCaracter(int16_t tecla);
// Sets to 0 a key that is neither a digit nor backspace.
void SoloNumeros(int16_t& tecla);

}  // namespace forms
