/*
 * Keeps the registered debuggers sorted and pairs each with a screen that is built on first show
 * and then reused.
 */
#include "platform/DebugMenu.h"

#include <algorithm>

namespace platform::debugger {

DebugMenu& DebugMenu::Instance() {
  static DebugMenu menu;
  return menu;
}

void DebugMenu::Register(Factory factory) {
  entries.push_back({factory(), nullptr});
  Sort();
}

void DebugMenu::Sort() {
  // Stable, so debuggers with equal indices stay in the order they were registered.
  std::ranges::stable_sort(entries, {}, [](const Entry& e) { return e.debugger->GetOrderIndex(); });
}

std::vector<std::string> DebugMenu::Titles() {
  std::vector<std::string> titles;
  for (const Entry& e : entries) titles.push_back(e.debugger->GetTitle());
  return titles;
}

Screen* DebugMenu::Show(const std::string& title) {
  for (Entry& e : entries) {
    if (e.debugger->GetTitle() != title) continue;
    // A rebuild destroys the old screen and the pointers handed out for it; otherwise only the
    // values are refreshed.
    if (!e.screen || e.debugger->ReSetupScreenOnShown()) {
      e.screen = std::make_unique<Screen>();
      e.debugger->SetupScreen(*e.screen);
    } else {
      e.screen->RefreshWidgets();
    }
    return e.screen.get();
  }
  return nullptr;
}

void DebugMenu::Clear() { entries.clear(); }

}  // namespace platform::debugger
