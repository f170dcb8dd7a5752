#include "dao/collation.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace dao {

namespace {

// Primary weights: letters fold to their lower-case base letter, Ñ sits
// between N and O, every other character weighs by its code point. Combining
// accents weigh nothing. Weight 0 marks the end of a text.
constexpr uint32_t WeightOf(uint32_t cp) { return 2u * cp + 2u; }
constexpr uint32_t W(char c) { return WeightOf(static_cast<unsigned char>(c)); }
constexpr uint32_t WeightEnye = W('n') + 1;

// Latin-1 letters U+00C0..U+00FF: the base letter (or two for ligatures),
// 0 for the two signs in that block (× and ÷), '~' for Ñ/ñ.
constexpr const char* Latin1Base[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // C0-CF
    "d", "~", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // D0-DF
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // E0-EF
    "d", "~", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0-FF
};

// Reads one code point; a byte that starts no valid UTF-8 sequence is taken
// as a Latin-1 character on its own.
uint32_t DecodeUtf8(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return c;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (size_t i = 1; i < len; ++i) {
    unsigned char cc = byte(pos + i);
    if ((cc & 0xC0) != 0x80) {
      ++pos;
      return c;
    }
    cp = (cp << 6) | (cc & 0x3Fu);
  }
  static constexpr uint32_t Min[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < Min[len] || cp > 0x10FFFF) {  // overlong or out of range
    ++pos;
    return c;
  }
  pos += len;
  return cp;
}

bool IsCombiningMark(uint32_t cp) { return cp >= 0x300 && cp <= 0x36F; }

// Produces the weights of a text one at a time.
class Weights {
 public:
  explicit Weights(std::string_view s) : s_(s) {}

  // The bytes weighed so far, and whether a weight of them is still to come.
  size_t position() const { return pos_; }
  bool pending() const { return pending_ != 0; }

  // The next weight, or 0 at the end of the text.
  uint32_t next() {
    if (pending_ != 0) return std::exchange(pending_, 0);
    while (pos_ < s_.size()) {
      // An ASCII byte is a character of its own.
      const auto b = static_cast<unsigned char>(s_[pos_]);
      uint32_t cp = b;
      if (b < 0x80)
        ++pos_;
      else
        cp = DecodeUtf8(s_, pos_);
      if (IsCombiningMark(cp)) continue;
      if (cp < 0x80) {
        char c = static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
        // N followed by a combining tilde is Ñ written in two characters.
        if (c == 'n' && nextIsCombiningTilde()) return WeightEnye;
        return W(c);
      }
      if (cp == 0xA0) return W(' ');
      if (cp >= 0xC0 && cp <= 0xFF) {
        const char* base = Latin1Base[cp - 0xC0];
        if (base[0] == '~') return WeightEnye;
        if (base[0] == '\0') return WeightOf(cp);
        if (base[1] != '\0') pending_ = W(base[1]);
        return W(base[0]);
      }
      return WeightOf(cp);
    }
    return 0;
  }

 private:
  bool nextIsCombiningTilde() {
    size_t p = pos_;
    if (p >= s_.size()) return false;
    if (DecodeUtf8(s_, p) != 0x303) return false;
    pos_ = p;
    return true;
  }
  std::string_view s_;
  size_t pos_ = 0;
  uint32_t pending_ = 0;
};

}  // namespace

int CompareSpanish(std::string_view a, std::string_view b) {
  // Texts of one list often share a long beginning, which weighs the same in
  // both. Weighing starts at the last ASCII character of the identical
  // beginning: an ASCII byte is always a character of its own, so both texts
  // are read from a character boundary, and that character is weighed again
  // with what follows it (N followed by a combining tilde is Ñ).
  const size_t shorter = std::min(a.size(), b.size());
  size_t same = 0;
  while (same < shorter && a[same] == b[same]) ++same;
  while (same > 0 && static_cast<unsigned char>(a[same - 1]) >= 0x80) --same;
  const size_t start = same > 0 ? same - 1 : 0;
  Weights wa(a.substr(start)), wb(b.substr(start));
  for (;;) {
    uint32_t x = wa.next();
    uint32_t y = wb.next();
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

void AppendSpanishSortKey(std::string& key, std::string_view text) {
  // Each weight in three bytes, the highest first: every weight is below
  // 2^24 (twice the highest code point, plus 2), and none is 0, the mark of
  // the end of a text, which the end of the key stands for.
  // A character gives two weights at most (a ligature).
  const size_t start = key.size();
  key.resize(start + 6 * text.size());
  char* out = key.data() + start;
  auto put = [&out](uint32_t x) {
    *out++ = static_cast<char>((x >> 16) & 0xFF);
    *out++ = static_cast<char>((x >> 8) & 0xFF);
    *out++ = static_cast<char>(x & 0xFF);
  };
  size_t pos = 0;
  while (pos < text.size()) {
    // A plain ASCII byte is weighed here as Weights would weigh it: its
    // lower case; but an N before a byte CC (a combining tilde, U+0303,
    // begins with it, and makes the N an Ñ), and every other character, go
    // through Weights.
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80 && !((c == 'n' || c == 'N') && pos + 1 < text.size() &&
                      static_cast<unsigned char>(text[pos + 1]) == 0xCC)) {
      put(W(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)));
      ++pos;
      continue;
    }
    // One character (the marks that follow it weigh nothing), then back.
    Weights w(text.substr(pos));
    const uint32_t x = w.next();
    if (x == 0) break;
    put(x);
    if (w.pending()) put(w.next());
    pos += w.position();
  }
  key.resize(static_cast<size_t>(out - key.data()));
}

namespace detail {

namespace {

int CollateSpanish(void*, int na, const void* a, int nb, const void* b) {
  return CompareSpanish(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                        std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

}  // namespace

int RegisterSpanishCollation(sqlite3* db) {
  return sqlite3_create_collation_v2(db, SpanishCollation, SQLITE_UTF8, nullptr, CollateSpanish, nullptr);
}

}  // namespace detail

}  // namespace dao
