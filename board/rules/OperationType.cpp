/*
 * Converts operation types to names and back by scanning one table of pairs; the enum values start
 * at 1, so they are not table positions.
 */
#include "board/rules/OperationType.h"

#include <array>
#include <utility>

namespace board {

namespace {
constexpr std::array<std::pair<OperationType, std::string_view>, 6> kNames{{
    {OperationType::Add, "Add"},
    {OperationType::Multiply, "Multiply"},
    {OperationType::Divide, "Divide"},
    {OperationType::Steal, "Steal"},
    {OperationType::AdditionalMove, "AdditionalMove"},
    {OperationType::AdditionalChess, "AdditionalChess"},
}};
}  // namespace

std::string_view ToString(OperationType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  // Reached for a value that is no enumerator; parsing "?" gives nullopt, so it does not convert
  // back.
  return "?";
}

std::optional<OperationType> ParseOperationType(std::string_view name) {
  // The match is exact and case-sensitive: "add" is not found.
  for (const auto& [value, text] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace board
