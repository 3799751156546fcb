/*
 * Turns a bool into 1 or 0, and an optional bool likewise, keeping an empty one empty.
 */
#pragma once

#include <optional>

namespace shell {

struct BoolExtensions {
  static constexpr int ToInt(bool value) { return value ? 1 : 0; }
  static constexpr std::optional<int> ToInt(std::optional<bool> value) {
    return value ? std::optional<int>(ToInt(*value)) : std::nullopt;
  }
};

}  // namespace shell
