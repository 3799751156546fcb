#pragma once

#include <string>

#include "platform/CustomDebugger.h"

namespace scene {

// The debug menu's switch for the new meta: the world map in place of the
// upgrade board on the first tab, at once (the staged start reads the switch
// only once, and the desktop game starts with it off).
class MetaWorldDebugger : public platform::debugger::CustomDebugger {
 public:
  std::string GetTitle() const override { return "World Map"; }
  int GetOrderIndex() const override { return 40; }
  void SetupScreen(platform::debugger::Screen& screen) override;

  static void SetNewMeta(bool enabled);
};

}  // namespace scene
