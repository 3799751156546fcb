/*
 * Computes the win share, bounds the picture index and filters typed names. CleanName decodes the
 * text one UTF-8 sequence at a time and copies the original bytes of each accepted letter, so the
 * length limit never splits a letter.
 */
#include "progression/rules/ProfileRules.h"

#include <algorithm>
#include <cstdint>

namespace progression {
namespace {

// The length of the UTF-8 sequence starting at `i`, or 0 when the bytes there are none.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0)
    length = 2, code = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, code = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, code = lead & 0x07;
  else
    return 0;
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not letters.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // The minimum is looked up by length: C0 80 decodes to 0, below the 0x80 that two bytes require.
  if (code < kMin[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

}  // namespace

int ProfileRules::WinPercent(int level, int totalLose) {
  const std::int64_t played = std::max(level, 1);
  // Level 3 with 1 loss gives 200 / 3 = 66. The 64-bit type keeps the product from overflowing.
  const std::int64_t percent = (played - totalLose) * 100 / played;
  return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

int ProfileRules::ClampIndex(int saved, int tableSize) {
  if (saved < 0 || tableSize <= 0) return -1;
  return std::min(saved, tableSize - 1);
}

std::string ProfileRules::CleanName(std::string_view typed) {
  std::string clean;
  std::size_t letters = 0;
  for (std::size_t i = 0; i < typed.size() && letters < MaxNameLength;) {
    char32_t code = 0;
    const std::size_t length = SequenceLength(typed, i, code);
    if (length == 0) {
      // Skipping a single byte lets decoding resume at the next valid lead byte.
      ++i;
      continue;
    }
    // Dropped control characters don't count towards the limit.
    if (!IsControl(code)) {
      clean.append(typed.substr(i, length));
      ++letters;
    }
    i += length;
  }
  return clean;
}

}  // namespace progression
