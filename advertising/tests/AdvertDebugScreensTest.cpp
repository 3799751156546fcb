/*
 * Builds the two debug screens into Screen objects, flattens their widgets to text lines, and
 * presses or ticks them by label. The fixture installs a publisher SDK with the network's plug-in,
 * whose recorded calls show what a switch or a start sent to it. Tests that expect changed state
 * set up a second Screen after SetupSdk and compare it with the first. The clipboard and the
 * shared context SDK state outlive a test, so they are reset between tests.
 */
#include "advertising/OrvContextSDK.h"
#include "advertising/OrvContextSDKDebuggerScreen.h"
#include "advertising/OrvDebugScreens.h"
#include "advertising/OrvDebuggerScreen.h"
#include "advertising/OrvPreferences.h"
#include "advertising/OrvSdkInitializer.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "platform/Clipboard.h"
#include "platform/DebugMenu.h"
#include "platform/DebugScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace advertising {
namespace {

using platform::debugger::Screen;
using platform::debugger::Widget;

// What a screen shows, one line per widget: labels with their values, toggles ticked or not.
std::vector<std::string> Lines(const Screen& screen) {
  std::vector<std::string> lines;
  for (const Widget& w : screen.Widgets()) {
    std::string line = w.label;
    // The separator is added even when the value is empty, so an unset version reads "SDK Version:
    // " with a trailing space.
    if (w.kind == Widget::Kind::LabelPair) line += ": " + w.value;
    if (w.kind == Widget::Kind::Toggle) line += w.ticked ? " [x]" : " [ ]";
    // The brackets keep a button from being mistaken for a plain label with the same text.
    if (w.kind == Widget::Kind::Button) line = "(" + line + ")";
    lines.push_back(line);
  }
  return lines;
}

class AdvertDebugScreens : public testing::AdvertLibraryFixture {
 protected:
  void TearDown() override {
    // Both resets touch process-wide state, which would otherwise carry signals or copied text
    // into the next test.
    OrvContextSDK::ResetShared();
    platform::Clipboard::SetText("");
    AdvertLibraryFixture::TearDown();
  }
};

TEST_F(AdvertDebugScreens, TheNetworksScreenShowsItsStateAndSavedSwitches) {
  // Saved before the screen is built, so the tick can only come from the stored switch.
  OrvPreferences::SetTestAdsEnabled(true);
  OrvDebuggerScreen debugger;
  EXPECT_TRUE(debugger.ReSetupScreenOnShown());
  EXPECT_EQ(debugger.GetOrderIndex(), 0);
  Screen before;
  debugger.SetupScreen(before);
  EXPECT_EQ(Lines(before),
            (std::vector<std::string>{"Status", "ORV Initialized: No", "Debug Settings",
                                      "Enable Test Ads [x]", "Enable Debug Mode [ ]", "(Copy SDK Info)"}));
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  Screen after;
  debugger.SetupScreen(after);
  // Index 1 is the line right under the "Status" heading.
  EXPECT_EQ(Lines(after)[1], "ORV Initialized: Yes");
}

TEST_F(AdvertDebugScreens, DebugModeSwitchedOnReachesThePlugInAtOnceAndIsKeptForTheNextStart) {
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  // The start makes plug-in calls of its own; they are dropped so that the exact comparison below
  // sees only what the switch sends.
  Plugin().ClearCalls();
  OrvDebuggerScreen debugger;
  Screen screen;
  debugger.SetupScreen(screen);
  ASSERT_TRUE(screen.SetTicked("Enable Debug Mode", true));
  EXPECT_EQ(Plugin().Calls(),
            (std::vector<std::string>{"setVerboseLogging(true)",
                                      "setSdkParameter(diagnostic_sampling_percentage, 100)"}));
  EXPECT_TRUE(OrvPreferences::IsDebugModeEnabled());
  Plugin().ClearCalls();
  ASSERT_TRUE(screen.SetTicked("Enable Test Ads", true));
  ASSERT_TRUE(screen.SetTicked("Enable Test Ads", false));
  // Each tick reaches the plug-in separately and in order, and the last one is what stays saved.
  EXPECT_EQ(Plugin().Calls(), (std::vector<std::string>{"setTestMode(true)", "setTestMode(false)"}));
  EXPECT_FALSE(OrvPreferences::IsTestAdsEnabled());

  // The next start applies the kept switch.
  InstallSdk(true);
  // InstallSdk has shut the library down and put a new publisher SDK in place, so the calls read
  // next belong to this start.
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  const auto calls = Plugin().Calls();
  // Searched for rather than compared as a whole list, because a start sends other calls too.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "setVerboseLogging(true)"), calls.end());
}

TEST_F(AdvertDebugScreens, CopySdkInfoCopiesThePlugInsStateAndNothingWithoutThePlugIn) {
  // A marker text: if it is still there after the press, nothing was copied, not even an empty
  // string.
  platform::Clipboard::SetText("before");
  InstallSdk(false);
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  OrvDebuggerScreen debugger;
  Screen screen;
  debugger.SetupScreen(screen);
  ASSERT_TRUE(screen.Press("Copy SDK Info"));
  EXPECT_EQ(platform::Clipboard::GetText(), "before");

  InstallSdk(true);
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  // The same Screen is pressed again without being set up anew, so the button has to find the
  // plug-in when pressed, not when built.
  ASSERT_TRUE(screen.Press("Copy SDK Info"));
  // With exceptions off, text that is not JSON gives a discarded value, which fails the is_object
  // check and prints the clipboard.
  const auto state = nlohmann::json::parse(platform::Clipboard::GetText(), nullptr, false);
  ASSERT_TRUE(state.is_object()) << platform::Clipboard::GetText();
  EXPECT_EQ(state["sdkParameters"]["tcf_mode"], "1");
}

TEST_F(AdvertDebugScreens, TheContextScreenShowsTheSettingsVersionAndSignals) {
  OrvContextSDKDebuggerScreen debugger;
  EXPECT_TRUE(debugger.ReSetupScreenOnShown());
  EXPECT_EQ(debugger.GetOrderIndex(), 0);
  Screen before;
  debugger.SetupScreen(before);
  EXPECT_EQ(Lines(before),
            (std::vector<std::string>{"Status", "Initialized: No", "QuenlooDialwick Settings", "Infos",
                                      "SDK Version: ", "Golden Signals: {}", "(Copy Golden Signals)"}))
      << "no settings loaded yet";
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  Screen after;
  debugger.SetupScreen(after);
  // The start adds the Enabled and Delay lines from the loaded settings, while the platform itself
  // still reports that it is not initialized.
  EXPECT_EQ(Lines(after), (std::vector<std::string>{"Status", "Initialized: No", "QuenlooDialwick Settings",
                                                    "Enabled: Yes", "Delay: 150 ms", "Infos", "SDK Version: ",
                                                    "Golden Signals: {}", "(Copy Golden Signals)"}));
  ASSERT_TRUE(after.Press("Copy Golden Signals"));
  EXPECT_EQ(platform::Clipboard::GetText(), "{}");
}

TEST_F(AdvertDebugScreens, BothScreensAreListedOnceAndOpen) {
  auto& menu = platform::debugger::DebugMenu::Instance();
  OrvDebugScreens::Register();
  OrvDebugScreens::Register();
  const auto titles = menu.Titles();
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "ORV Debugger"), 1);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "ContextSDK Debugger"), 1);
  ASSERT_NE(menu.Show("ORV Debugger"), nullptr);
  ASSERT_NE(menu.Show("ContextSDK Debugger"), nullptr);
  // The menu is a singleton, so the entries made here are removed for later tests.
  menu.Clear();
}

}  // namespace
}  // namespace advertising
