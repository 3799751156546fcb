#pragma once

#include <cstdint>

namespace shell {

// The bot's starting difficulty mode, a setting of the scene root.
enum class DifficultyLevel : std::int32_t { Default = 0, Medium = 1, Hard = 2 };

}  // namespace shell
