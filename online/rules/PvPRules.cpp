/*
 * Stateless rules that turn a stored level, a roll, a typed name or a slide time into what the
 * pre-game page uses, bending odd input into range.
 */
#include "online/rules/PvPRules.h"

#include <algorithm>

namespace online {

std::size_t OpponentIndex(int pvpLevel, std::size_t count) {
  if (count == 0) return 0;
  const long long n = static_cast<long long>(count);
  // The second % n lifts a negative remainder: with n = 23, level 0 gives 22 and level 24 wraps to
  // 0.
  const long long index = ((static_cast<long long>(pvpLevel) - 1) % n + n) % n;
  return static_cast<std::size_t>(index);
}

int OpponentLevel(int playerLevel, int roll) {
  const long long sum = static_cast<long long>(playerLevel) + roll;
  const long long capped = std::min<long long>(sum, kOpponentLevelCap);
  return capped < 7 ? kOpponentLevelFloor : static_cast<int>(capped);
}

std::string NameFieldText(std::string_view typed) {
  // Counted in characters, not bytes, so a cut never splits a letter.
  std::string name;
  std::size_t characters = 0;
  for (char c : typed) {
    const bool continues = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    // Only a lead byte counts, so the tenth letter keeps its continuation bytes and the eleventh
    // lead byte stops the copy.
    if (!continues && characters++ == kPlayerNameMax) break;
    name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return name;
}

std::string ShownPlayerName(std::string_view stored) {
  return stored.empty() ? std::string("PLAYER") : std::string(stored);
}

PanelSlide SlideAt(float t) {
  const float k = std::clamp(t, 0.0f, 1.0f);
  return {100.0f * k, 1800.0f - 900.0f * k, k};
}

}  // namespace online
