#pragma once

#include "platform/DebugScreen.h"

namespace platform::debugger {

struct WidgetUtility {
  // An empty gap of height units at the end of the screen's content.
  static void CreateSpace(float height, Screen& parent) { parent.AddSpace(height); }
};

}  // namespace platform::debugger
