/*
 * Checks the static device services: which URLs get opened, when haptic pulses are recorded, and
 * how overrides and hooks stand in for the system. The services hold state that outlives a single
 * test, so a test that sets a hook, an opener or an override puts the default back before it ends.
 * The locale functions simply map text to text and need no such cleanup.
 */
#include "platform/Clipboard.h"
#include "platform/DeviceInfo.h"
#include "platform/Haptics.h"
#include "platform/Reachability.h"
#include "platform/WebBrowser.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(OpenUrl, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
      {"  https://example.org", false},
  };
  WebBrowser::ClearRecord();
  std::vector<std::string> opened;
  WebBrowser::SetOpener([&](const std::string& url) { opened.push_back(url); });
  engine::LogCapture log;
  int allowedCount = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(WebBrowser::OpenURL(c.url), c.allowed) << c.url;
    allowedCount += c.allowed ? 1 : 0;
  }
  // The opener captures the local vector by reference, so it has to be removed before that vector
  // goes out of scope.
  WebBrowser::SetOpener({});
  // Of the 12 cases 3 are allowed, so the opener must have run 3 times and the log must hold 9
  // warnings, one for each refusal.
  EXPECT_EQ(static_cast<int>(opened.size()), allowedCount);
  EXPECT_EQ(static_cast<int>(log.Count(engine::LogLevel::Warning)),
            static_cast<int>(std::size(cases)) - allowedCount);
  EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

TEST(Haptics, PulsesAreRecordedOnlyWhileSwitchedOn) {
  Haptics::ClearRecord();
  Haptics::SetEnabled(false);
  Haptics::Pulse(engine::HapticType::Light);
  EXPECT_TRUE(Haptics::Pulses().empty());
  Haptics::SetEnabled(true);
  Haptics::Pulse(engine::HapticType::Success);
  Haptics::Pulse(engine::HapticType::Heavy);
  // The Light pulse made while switched off was dropped, not held back: only the two later pulses
  // appear, in call order.
  EXPECT_EQ(Haptics::Pulses(),
            (std::vector<engine::HapticType>{engine::HapticType::Success, engine::HapticType::Heavy}));
  Haptics::SetEnabled(false);
  Haptics::ClearRecord();
}

TEST(Reachability, OnlineUnlessOverridden) {
  Reachability::SetOverride(false);
  EXPECT_FALSE(Reachability::IsReachable());
  Reachability::SetOverride(true);
  EXPECT_TRUE(Reachability::IsReachable());
  // An empty optional lifts the override, so a forced answer does not leak into later tests.
  Reachability::SetOverride(std::nullopt);
}

TEST(Clipboard, HoldsTextAndTellsTheHook) {
  std::string copied;
  Clipboard::SetHook([&](const std::string& text) { copied = text; });
  Clipboard::SetText("ROOM42");
  EXPECT_EQ(Clipboard::GetText(), "ROOM42");
  EXPECT_EQ(copied, "ROOM42");
  Clipboard::SetHook({});
}

// Hooked to a desktop, a read gives what the desktop holds (another program may have copied
// it), and a copy hands the hook the text copied, not what the desktop held before.
TEST(Clipboard, ReadsThroughItsReadHookAndCopiesWhatWasCopied) {
  std::string desktop = "from another game";
  Clipboard::SetHook([&](const std::string& text) { desktop = text; });
  Clipboard::SetReadHook([&] { return desktop; });
  EXPECT_EQ(Clipboard::GetText(), "from another game");
  Clipboard::SetText("ROOM42");
  EXPECT_EQ(desktop, "ROOM42");
  EXPECT_EQ(Clipboard::GetText(), "ROOM42");
  Clipboard::SetHook({});
  Clipboard::SetReadHook({});
  // With both hooks gone, a read falls back to the text last given to SetText.
  EXPECT_EQ(Clipboard::GetText(), "ROOM42");
}

TEST(DeviceInfo, LocaleAndLanguageFromTheSystem) {
  // The encoding after the dot and the modifier after the at sign are cut off, and the underscore
  // becomes a hyphen. "C" and an empty name carry no language and fall back to en-US.
  EXPECT_EQ(LocaleFromPosix("fr_FR.UTF-8"), "fr-FR");
  EXPECT_EQ(LocaleFromPosix("pt_BR@euro"), "pt-BR");
  EXPECT_EQ(LocaleFromPosix("C"), "en-US");
  EXPECT_EQ(LocaleFromPosix(""), "en-US");
  EXPECT_EQ(LanguageNameOfLocale("pt-BR"), "Portuguese");
  EXPECT_EQ(LanguageNameOfLocale("zh-TW"), "ChineseTraditional");
  EXPECT_EQ(LanguageNameOfLocale("zh-CN"), "ChineseSimplified");
  // For Chinese a script tag decides first, in either letter case; without one the region does, TW
  // and HK giving Traditional and CN Simplified. A bare "zh" has neither and stays plain Chinese.
  EXPECT_EQ(LanguageNameOfLocale("zh-Hant-TW"), "ChineseTraditional");
  EXPECT_EQ(LanguageNameOfLocale("zh-hant"), "ChineseTraditional");
  EXPECT_EQ(LanguageNameOfLocale("zh-HK"), "ChineseTraditional");
  EXPECT_EQ(LanguageNameOfLocale("zh-Hans-HK"), "ChineseSimplified") << "the script wins over the region";
  EXPECT_EQ(LanguageNameOfLocale("zh-Hans-CN"), "ChineseSimplified");
  EXPECT_EQ(LanguageNameOfLocale("zh"), "Chinese");
  EXPECT_EQ(LanguageNameOfLocale("nl-NL"), "Dutch");
  EXPECT_EQ(LanguageNameOfLocale("xx-YY"), "Unknown");
}

TEST(DeviceInfo, OverrideWins) {
  DeviceInfo fake;
  fake.processorType = "Apple A15";
  fake.systemMemorySize = 4000;
  DeviceInfo::SetOverride(fake);
  EXPECT_EQ(DeviceInfo::Current().processorType, "Apple A15");
  DeviceInfo::SetOverride(std::nullopt);
  // With the override lifted the real machine answers, so only a positive size can be expected.
  EXPECT_GT(DeviceInfo::Current().systemMemorySize, 0);
}

}  // namespace
}  // namespace platform
