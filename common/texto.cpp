#include "common/texto.h"

#include <cstdint>

namespace {

// Appends the code point as UTF-8; only the two-byte range is needed here.
void AnadirDosBytes(std::string& s, char32_t cp) {
  s += static_cast<char>(0xC0 | (cp >> 6));
  s += static_cast<char>(0x80 | (cp & 0x3F));
}

// The capital of a small letter of U+0080..U+07FF that has one, else the
// letter itself.
char32_t Mayuscula(char32_t cp) {
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;  // à..þ but ÷
  switch (cp) {
    case 0xFF:
      return 0x178;  // ÿ -> Ÿ
    case 0x153:
      return 0x152;  // œ -> Œ
    case 0x161:
      return 0x160;  // š -> Š
    case 0x17E:
      return 0x17D;  // ž -> Ž
    default:
      return cp;
  }
}

}  // namespace

std::string MayusculasUtf8(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    auto b = static_cast<unsigned char>(texto[i]);
    if (b >= 'a' && b <= 'z') {
      r += static_cast<char>(b - 'a' + 'A');
      continue;
    }
    // A well-formed two-byte sequence (lead C2..DF, one continuation byte).
    if (b >= 0xC2 && b <= 0xDF && i + 1 < texto.size()) {
      auto c = static_cast<unsigned char>(texto[i + 1]);
      if ((c & 0xC0) == 0x80) {
        char32_t cp = (static_cast<char32_t>(b & 0x1F) << 6) | (c & 0x3F);
        AnadirDosBytes(r, Mayuscula(cp));
        ++i;
        continue;
      }
    }
    r += static_cast<char>(b);
  }
  return r;
}
