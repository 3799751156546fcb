/*
 * Numbers the operations a center can carry and declares their conversion to and from text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace board {

// No enumerator is 0, so a zero-initialized value names no operation.
enum class OperationType : std::uint8_t {
  Add = 1,
  Multiply = 2,
  Divide = 3,
  Steal = 4,
  AdditionalMove = 5,
  AdditionalChess = 6,
};

std::string_view ToString(OperationType type);
std::optional<OperationType> ParseOperationType(std::string_view name);

}  // namespace board
