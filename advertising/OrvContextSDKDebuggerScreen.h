#pragma once

#include "platform/CustomDebugger.h"

#include <string>

namespace advertising {

// The context signals' screen in the SDK's debug menu: the context SDK's
// state, the settings it was started with, its version and latest signals,
// and a copy of those signals. Rebuilt at every showing.
class OrvContextSDKDebuggerScreen : public platform::debugger::CustomDebugger {
 public:
  bool ReSetupScreenOnShown() const override { return true; }
  std::string GetTitle() const override { return "ContextSDK Debugger"; }
  int GetOrderIndex() const override { return 0; }
  void SetupScreen(platform::debugger::Screen& screen) override;
};

}  // namespace advertising
