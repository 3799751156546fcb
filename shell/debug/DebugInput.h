#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Parsing and checking of what testers type into the debug menu.
struct DebugInput {
  static inline const std::string ChessLengthError = "The chess should be 15 digits";
  static inline const std::string ChessRangeError = "The chess should be in range 0-5";
  static inline const std::string ChessSet = "Chesses are set";
  static inline const std::string NotAnInteger = "The new level should be an integer";

  // A whole number in the type's range, surrounding blanks allowed.
  static std::optional<std::int32_t> ParseInt(std::string_view text);
  static std::optional<std::int64_t> ParseLong(std::string_view text);

  // The message for a typed loadout; ChessSet when it may be saved.
  static std::string CheckChess(std::string_view text);

  // Percent typed as 0-100, as the saved fraction; nothing outside 0..1.
  static std::optional<float> MetaProgress(std::string_view text);
};

}  // namespace shell
