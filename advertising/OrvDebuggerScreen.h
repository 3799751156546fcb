#pragma once

#include "platform/CustomDebugger.h"

#include <string>

namespace advertising {

// The advert network's screen in the SDK's debug menu: whether the network
// started, the two saved test switches (applied at once and kept for the
// next start) and a copy of the plug-in's state. Rebuilt at every showing.
class OrvDebuggerScreen : public platform::debugger::CustomDebugger {
 public:
  bool ReSetupScreenOnShown() const override { return true; }
  std::string GetTitle() const override { return "ORV Debugger"; }
  int GetOrderIndex() const override { return 0; }
  void SetupScreen(platform::debugger::Screen& screen) override;

 private:
  bool _isTestAdsEnabled = false;
  bool _isDebugModeEnabled = false;
};

}  // namespace advertising
