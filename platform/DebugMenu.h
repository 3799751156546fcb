#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CustomDebugger.h"
#include "platform/DebugScreen.h"

namespace platform::debugger {

// The SDK's debug menu: one screen per registered debugger class, ordered by
// GetOrderIndex, built when first shown (and again when the debugger asks).
class DebugMenu {
 public:
  using Factory = std::function<std::unique_ptr<CustomDebugger>()>;

  static DebugMenu& Instance();

  template <typename T>
  void Register() {
    Register([] { return std::make_unique<T>(); });
  }
  void Register(Factory factory);
  // Registers T unless a screen with its title is listed already.
  template <typename T>
  void RegisterOnce() {
    auto debugger = std::make_unique<T>();
    for (const auto& title : Titles()) {
      if (title == debugger->GetTitle()) return;
    }
    Register([] { return std::make_unique<T>(); });
  }

  std::vector<std::string> Titles();
  // The screen with that title, set up on first show; nullptr when none.
  Screen* Show(const std::string& title);
  void Clear();

 private:
  struct Entry {
    std::unique_ptr<CustomDebugger> debugger;
    std::unique_ptr<Screen> screen;
  };
  void Sort();

  std::vector<Entry> entries;
};

}  // namespace platform::debugger
