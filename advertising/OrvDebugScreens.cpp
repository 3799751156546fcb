/*
 * Adds both debug screens to the shared menu through RegisterOnce, so calling Register again is
 * meant to be harmless.
 */
#include "advertising/OrvDebugScreens.h"

#include "advertising/OrvContextSDKDebuggerScreen.h"
#include "advertising/OrvDebuggerScreen.h"

#include "platform/DebugMenu.h"

namespace advertising {

void OrvDebugScreens::Register() {
  auto& menu = platform::debugger::DebugMenu::Instance();
  menu.RegisterOnce<OrvDebuggerScreen>();
  menu.RegisterOnce<OrvContextSDKDebuggerScreen>();
}

}  // namespace advertising
