/*
 * Turns a loadout into its saved text and back, with one strict reader per mode. Each reader
 * checks the text as it fills the slots, and the first mismatch ends the read with an error, so a
 * partly filled loadout is never returned.
 */
#include "progression/rules/LoadoutText.h"

#include <charconv>

namespace progression {
namespace {

constexpr int MaxPuzzleDigit = 5;
constexpr int MaxMergeValue = 12;

base::Error Unreadable(const char* key, const std::string& why) { return {std::string(key) + ": " + why}; }

}  // namespace

base::Result<Loadout> LoadoutText::Read(LoadoutMode mode, std::string_view text) {
  return mode == LoadoutMode::Merge ? ReadNewChessPos(text) : ReadChessPos(text);
}

base::Result<Loadout> LoadoutText::ReadChessPos(std::string_view text) {
  if (text.size() != LoadoutSlots) {
    return Unreadable(ChessPosKey, std::to_string(text.size()) + " characters, " +
                                       std::to_string(LoadoutSlots) + " expected");
  }
  Loadout slots{};
  for (std::size_t i = 0; i < LoadoutSlots; ++i) {
    // The subtraction is done in int, so characters below '0' come out negative and the range
    // check catches them.
    const int digit = text[i] - '0';
    if (digit < 0 || digit > MaxPuzzleDigit) {
      return Unreadable(ChessPosKey, "slot " + std::to_string(i) + " holds '" + std::string(1, text[i]) +
                                         "', not a digit 0-5");
    }
    slots[i] = digit;
  }
  return slots;
}

base::Result<Loadout> LoadoutText::ReadNewChessPos(std::string_view text) {
  Loadout slots{};
  std::size_t count = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    // Tested before the entry is stored, as a sixteenth value would be written past the array's
    // end.
    if (count == LoadoutSlots) {
      return Unreadable(NewChessPosKey, "more than " + std::to_string(LoadoutSlots) + " entries");
    }
    int value = -1;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    // from_chars stops at the first character it can't use, so "3x" parses as 3 and only the end
    // check rejects it. An empty entry, as a doubled or trailing comma leaves, is refused too.
    if (entry.empty() || error != std::errc() || end != entry.data() + entry.size() || value < 0 ||
        value > MaxMergeValue) {
      return Unreadable(NewChessPosKey, "slot " + std::to_string(count) + " holds '" + std::string(entry) +
                                            "', not a value 0-12");
    }
    slots[count++] = value;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (count != LoadoutSlots) {
    return Unreadable(NewChessPosKey,
                      std::to_string(count) + " entries, " + std::to_string(LoadoutSlots) + " expected");
  }
  return slots;
}

std::string LoadoutText::Write(LoadoutMode mode, const Loadout& loadout) {
  std::string text;
  for (std::size_t i = 0; i < LoadoutSlots; ++i) {
    // Merge values can have two digits, so they need the separator; puzzle digits are one
    // character each.
    if (mode == LoadoutMode::Merge && i > 0) text += ',';
    text += std::to_string(loadout[i]);
  }
  return text;
}

}  // namespace progression
