/*
 * Fills the debug screen from the context wrapper's static getters, so it needs no wrapper
 * instance and works before one is started.
 */
#include "advertising/OrvContextSDKDebuggerScreen.h"

#include "advertising/OrvContextSDK.h"
#include "advertising/OrvSignalsJson.h"

#include "shell/utilities/StringExtension.h"

#include "platform/DebugScreen.h"

namespace advertising {

namespace {
const char* YesNo(bool value) { return value ? "Yes" : "No"; }
}  // namespace

void OrvContextSDKDebuggerScreen::SetupScreen(platform::debugger::Screen& screen) {
  screen.Label("Status");
  screen.Label("Initialized", YesNo(OrvContextSDK::IsSdkInitialized()));
  screen.Label("QuenlooDialwick Settings");
  // Before the first start there are no settings, and both rows are left out under their heading.
  if (const auto config = OrvContextSDK::LoadedContextSDKConfiguration()) {
    screen.Label("Enabled", YesNo(config->enabled));
    screen.Label("Delay", std::to_string(config->delay) + " ms");
  }
  screen.Label("Infos");
  screen.Label("SDK Version", OrvContextSDK::SDKVersion());
  screen.Label("Golden Signals", OrvSignalsJson::Dump(OrvContextSDK::LatestSignals()));
  // Reads the signals again when pressed, so the copied text may be newer than the label above.
  screen.Button("Copy Golden Signals",
                [] { shell::StringExtension::CopyToClipboard(OrvContextSDK::LatestSignals().dump(2)); });
}

}  // namespace advertising
