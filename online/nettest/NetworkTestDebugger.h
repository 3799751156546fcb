#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/net/wire/Transport.h"
#include "platform/CustomDebugger.h"

namespace online {

// The debug menu's way into the network test scene: it replaces the running scene
// with the test scene, as the host or as the joiner, over the transport the
// front end makes (the desktop game's goes through the online services).
class NetworkTestDebugger : public platform::debugger::CustomDebugger {
 public:
  // Set by the front end; without it the buttons say that it has no network.
  static inline std::function<std::unique_ptr<net::Transport>()> MakeTransport;

  std::string GetTitle() const override { return "Network Test"; }
  int GetOrderIndex() const override { return 50; }
  void SetupScreen(platform::debugger::Screen& screen) override;

  // Why the last button did nothing; empty when the scene was opened.
  static std::string Open(bool host);
};

}  // namespace online
