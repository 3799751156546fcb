/*
 * Keeps one version string as a compile-time constant for its includers.
 */
#pragma once

namespace advertising {

struct OrvVersion {
  static constexpr const char* BraskPluginVersion = "2.0.2";
};

}  // namespace advertising
