/*
 * Runs the SDK's start-up against a plug-in that records its calls as text, then compares that
 * record with expected lists in which order counts. Most tests go through SetupSdk, varying the
 * mode, the consent, the extra parameters and the saved switches, and then read the calls, the
 * executor or the log. The preferences, the executor, the logger's level and the initialized flag
 * are reached through static functions, so what one pass sets can show in the next. That is why
 * loops install the SDK again, remove the executor or put the log level back.
 */
#include "advertising/OrvEventExecutor.h"
#include "advertising/OrvLogger.h"
#include "advertising/OrvPreferences.h"
#include "advertising/OrvSdk.h"
#include "advertising/OrvSdkInitializer.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "shell/saved/Stores.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace advertising {
namespace {

using Calls = std::vector<std::string>;

class StartUp : public testing::AdvertLibraryFixture {
 protected:
  // The assertion returns from this helper only: a failed save marks the test as failed, but the
  // test body goes on.
  void Save(const char* key, int value) { ASSERT_TRUE(shell::Prefs().SetInt(key, value).ok()); }

  // The plug-in's calls, the full signals document (its own tests read it) named as such.
  Calls PluginCalls() const {
    // Works on a copy, so the plug-in's own record keeps the real text. Only a signals call that
    // holds "plugin_version" is shortened; the small document sent without consent lacks that key
    // and is compared word for word.
    Calls calls = Plugin().Calls();
    for (std::string& call : calls)
      if (call.rfind("setPublisherSignals(", 0) == 0 && call.find("\"plugin_version\"") != std::string::npos)
        call = "setPublisherSignals(full document)";
    return calls;
  }
};

// Consent decides two entries: with it the full document and tcf_mode 1, without it the short
// document and tcf_mode 2. Extras land between the self-attribution parameter and tcf_mode, and
// zeta stays before alpha, which a sorted container would swap.
TEST_F(StartUp, CallsReachThePlugInInTheirOrderWithAndWithoutConsent) {
  const struct {
    const char* name;
    OrvSdkInitializationMode mode;
    bool consent;
    bool withExtras;
    Calls expected;
  } cases[] = {
      {"standalone with consent",
       OrvSdkInitializationMode::Standalone,
       true,
       true,
       {"setPublisherSignals(full document)", "setSdkParameter(enable_self_attribution_tracking, true)",
        "setSdkParameter(zeta, 1)", "setSdkParameter(alpha, 2)", "setSdkParameter(tcf_mode, 1)",
        "setTestMode(false)", "setVerboseLogging(false)", "initialize"}},
      {"standalone without consent",
       OrvSdkInitializationMode::Standalone,
       false,
       false,
       {"setPublisherSignals({\"brask_version\":\"1.0.0-desktop\"})",
        "setSdkParameter(enable_self_attribution_tracking, true)", "setSdkParameter(tcf_mode, 2)",
        "setTestMode(false)", "setVerboseLogging(false)", "initialize"}},
      // A mediation SDK owns the plug-in: no executor, no "initialize".
      {"with mediation",
       OrvSdkInitializationMode::WithMediation,
       true,
       false,
       {"setPublisherSignals(full document)", "setSdkParameter(enable_self_attribution_tracking, true)",
        "setSdkParameter(tcf_mode, 1)", "setTestMode(false)", "setVerboseLogging(false)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects the one-time calls as well, and a second start on the same SDK leaves
    // those out, so the SDK is installed again on every pass.
    InstallSdk(true);
    const OrvExtraParameters extras{{"zeta", "1"}, {"alpha", "2"}};  // kept in their own order
    OrvSdkInitializer::SetupSdk(c.mode, c.consent, c.withExtras ? &extras : nullptr);
    EXPECT_EQ(PluginCalls(), c.expected);
    const bool standalone = c.mode == OrvSdkInitializationMode::Standalone;
    EXPECT_EQ(OrvEventExecutor::Exists(), standalone);
    EXPECT_EQ(OrvSdk::IsSdkInitialized(), standalone);
    // The executor of a standalone case has to be gone before the mediation case, which expects
    // none to exist.
    if (OrvEventExecutor::Exists()) world.Destroy(world.Find(OrvEventExecutor::ObjectName));
    world.Step(0.01f);
  }
}

// The values 2 and -1 are the edge cases: both are non-zero yet read as off. Debug mode also adds
// a sampling parameter between the verbose switch and "initialize".
TEST_F(StartUp, SavedSwitchesReadOnlyAnExactOneAsOn) {
  const struct {
    int testAds;
    int debug;
    Calls expected;
  } cases[] = {
      {1,
       1,
       {"setTestMode(true)", "setVerboseLogging(true)",
        "setSdkParameter(diagnostic_sampling_percentage, 100)", "initialize"}},
      {2, 0, {"setTestMode(false)", "setVerboseLogging(false)", "initialize"}},
      {0, -1, {"setTestMode(false)", "setVerboseLogging(false)", "initialize"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.testAds) + "/" + std::to_string(c.debug));
    InstallSdk(true);
    // The switches are saved before SetupSdk because the start reads them while it makes its
    // calls.
    Save(OrvPreferences::TestAdsKey, c.testAds);
    Save(OrvPreferences::DebugModeKey, c.debug);
    OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
    Calls calls = Plugin().Calls();
    calls.erase(calls.begin(), calls.begin() + 3);  // the signals document and the two start-up parameters
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(StartUp, NothingSavedMeansBothSwitchesOffAndSettingWritesOneOrZero) {
  EXPECT_FALSE(OrvPreferences::IsTestAdsEnabled());
  EXPECT_FALSE(OrvPreferences::IsDebugModeEnabled());
  EXPECT_TRUE(OrvPreferences::GetBool("orv_other", true)) << "the default stands for a missing key";
  OrvPreferences::SetTestAdsEnabled(true);
  OrvPreferences::SetDebugModeEnabled(false);
  // The fallback -5 is a value neither setter writes, so a missing key cannot pass for a stored 0.
  EXPECT_EQ(shell::Prefs().GetInt(OrvPreferences::TestAdsKey, -5), 1);
  EXPECT_EQ(shell::Prefs().GetInt(OrvPreferences::DebugModeKey, -5), 0);
  EXPECT_TRUE(OrvPreferences::IsTestAdsEnabled());
}

// The two starts differ in consent, so the second list shows tcf_mode going from 1 to 2, while the
// signals document, both switches and "initialize" are not sent again.
TEST_F(StartUp, ASecondStartSetsTheParametersAgainButNotTheOneTimeStart) {
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  Plugin().ClearCalls();
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, false, nullptr);
  EXPECT_EQ(Plugin().Calls(), (Calls{"setSdkParameter(enable_self_attribution_tracking, true)",
                                     "setSdkParameter(tcf_mode, 2)"}));
}

TEST_F(StartUp, WithoutThePlugInEveryCallIsSilent) {
  // Capturing begins before the install, so an error logged at any point from there on counts
  // towards the single one allowed at the end.
  engine::LogCapture log;
  InstallSdk(false);
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, true, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OrvBraskPlugin"));
  EXPECT_FALSE(OrvSdk::IsSdkInitialized());
  EXPECT_EQ(OrvSdk::LogSdkStateSnapshot(), std::nullopt);
  EXPECT_FALSE(OrvSdk::IsInterstitialReady());
  EXPECT_FALSE(OrvSdk::IsRewardedAdReady());
  OrvSdk::LoadInterstitial();
  OrvSdk::ShowRewardedAd();
  // A second of world time gives delayed work the chance to log before the errors are counted.
  world.RunFor(1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "only the missing class is reported";
}

TEST_F(StartUp, TheStateSnapshotIsThePlugInsDump) {
  OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::Standalone, false, nullptr);
  const auto dump = OrvSdk::LogSdkStateSnapshot();
  ASSERT_TRUE(dump.has_value());
  const auto state = nlohmann::json::parse(*dump);
  // The parameter is compared with the text "2", not the number, while the initialized flag is a
  // real JSON boolean.
  EXPECT_EQ(state["sdkParameters"]["tcf_mode"], "2");
  EXPECT_EQ(state["initialized"], true);
  EXPECT_EQ(std::string(OrvSdk::PluginVersion), "2.0.2");
}

// Lines of the library at each level, with and without the SDK's logger.
TEST_F(StartUp, TheLoggerDropsLinesAboveItsLevelAndRoutesTheRestToTheSdkLog) {
  // The last case leaves the level at None, which would mute the logger for tests that follow in
  // the same process. The destructor puts Debug back however the test body ends.
  struct Restore {
    ~Restore() { OrvLogger::SetCurrentLogLevel(OrvLogger::LogLevel::Debug); }
  } restore;
  const struct {
    OrvLogger::LogLevel level;
    std::size_t errors, warnings, infos;
  } cases[] = {
      {OrvLogger::LogLevel::Debug, 1, 1, 1},
      {OrvLogger::LogLevel::Warning, 1, 1, 0},
      {OrvLogger::LogLevel::Error, 1, 0, 0},
      {OrvLogger::LogLevel::None, 0, 0, 0},
  };
  // The pass without the SDK's logger has to come first, because SetupSdk switches the route and
  // nothing here switches it back. It also runs before a capture exists, so its own lines are not
  // counted.
  for (bool sdkLogger : {false, true}) {
    if (sdkLogger) OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::WithMediation, true, nullptr);
    for (const auto& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.level));
      OrvLogger::SetCurrentLogLevel(c.level);
      engine::LogCapture log;
      OrvLogger::LogError("e");
      OrvLogger::LogWarning("w");
      OrvLogger::LogDebug("d");
      EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
      // A level lets through its own lines and the more severe ones: Warning keeps "e" and "w" and
      // drops "d". Debug lines arrive in the engine's log as Info.
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
      EXPECT_EQ(log.Count(engine::LogLevel::Info), c.infos);
      for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.tag, sdkLogger ? "QuenlooTavelle Ads" : "OrvSdk");
        if (sdkLogger) {
          EXPECT_EQ(line.text.rfind("[OrvSdk] ", 0), 0u) << line.text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace advertising
