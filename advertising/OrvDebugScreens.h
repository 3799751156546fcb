#pragma once

namespace advertising {

// Lists the advert network's two screens in the SDK's debug menu, once.
struct OrvDebugScreens {
  static void Register();
};

}  // namespace advertising
