/*
 * Builds the screen from the saved switches and wires each toggle to three places: the member the
 * toggle reads back, the saved preference and the running SDK. The callbacks hold this object's
 * address, so it must outlive the controls it sets up.
 */
#include "advertising/OrvDebuggerScreen.h"

#include "advertising/OrvPreferences.h"
#include "advertising/OrvSdk.h"

#include "shell/utilities/StringExtension.h"

#include "platform/DebugScreen.h"

namespace advertising {

void OrvDebuggerScreen::SetupScreen(platform::debugger::Screen& screen) {
  // Read again at each set-up, so a preference changed elsewhere replaces the member's old value.
  _isTestAdsEnabled = OrvPreferences::IsTestAdsEnabled();
  _isDebugModeEnabled = OrvPreferences::IsDebugModeEnabled();
  screen.Label("Status");
  screen.Label("ORV Initialized", OrvSdk::IsSdkInitialized() ? "Yes" : "No");
  screen.Label("Debug Settings");
  screen.Toggle(
      "Enable Test Ads", _isTestAdsEnabled,
      [this](bool value) {
        _isTestAdsEnabled = value;
        OrvPreferences::SetTestAdsEnabled(value);
        OrvSdk::SetTestAdsEnabled(value);
      },
      [this] { return _isTestAdsEnabled; });
  screen.Toggle(
      "Enable Debug Mode", _isDebugModeEnabled,
      [this](bool value) {
        _isDebugModeEnabled = value;
        OrvPreferences::SetDebugModeEnabled(value);
        OrvSdk::SetDebugModeEnabled(value);
      },
      [this] { return _isDebugModeEnabled; });
  screen.Button("Copy SDK Info", [] {
    // Without a snapshot the clipboard keeps what it had.
    if (const auto info = OrvSdk::LogSdkStateSnapshot()) shell::StringExtension::CopyToClipboard(*info);
  });
}

}  // namespace advertising
