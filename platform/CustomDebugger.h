#pragma once

#include <string>

namespace platform::debugger {

class Screen;

// A screen of the publisher SDK's debug menu. The menu lists one screen per
// registered subclass, titled by GetTitle, ordered by GetOrderIndex, and
// fills it with SetupScreen when it is shown.
class CustomDebugger {
 public:
  virtual ~CustomDebugger() = default;
  virtual bool ReSetupScreenOnShown() const { return false; }
  virtual std::string GetTitle() const = 0;
  virtual int GetOrderIndex() const = 0;
  virtual void SetupScreen(Screen& screen) = 0;
};

}  // namespace platform::debugger
