#pragma once

namespace shell {

// The build's platform, as the SDK sees it: the stand-ins behave like the
// Android build (the advert network's plug-in is the Android one).
struct PlatformUtils {
  static constexpr bool BRASK_ANDROID = true;
  static constexpr bool BRASK_IOS = false;
};

struct QuenlooConfig {
  static constexpr const char* Version = "1.0.0-desktop";
};

}  // namespace shell
