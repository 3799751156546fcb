#pragma once

#include <string_view>

namespace engine {

// Placeholder until the engine core lands.
void LogInfo(std::string_view message);

}  // namespace engine
