#pragma once

namespace engine {

// The engine's own version, as reports about the running app name it.
struct EngineVersion {
  static constexpr const char* Text = "0.1.0";
};

}  // namespace engine
