/*
 * Follows advert events through the context collector to a context SDK, and checks how its
 * settings and text values are read. A recording SDK notes each call in order, and can call back,
 * so tests compare whole call lists. The collector owns that SDK but the Recorder stays with the
 * test, which reads it afterwards. The loaded settings and the last answer are shared between
 * collectors and therefore reset after each test.
 */
#include "advertising/OrvContextSDK.h"
#include "advertising/OrvContextSDKConfiguration.h"
#include "advertising/OrvContextSDKSignalsCollector.h"
#include "advertising/OrvDictionaryConverter.h"
#include "advertising/OrvPublisherSignals.h"
#include "advertising/OrvSdkInitializer.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "shell/analytics/AnalyticsManager.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace advertising {
namespace {

// A context SDK that writes down what it is asked; "answer" makes it call back.
struct Recorder {
  std::vector<std::string> calls;
  // While this is false the callback is not run, so no signals arrive.
  bool answer = false;
};

class RecordingContextSDK : public IOrvContextSDK {
 public:
  // Keeps a reference only, so the Recorder has to outlive the collector that owns this object;
  // the tests declare it first.
  explicit RecordingContextSDK(Recorder& recorder) : recorder_(recorder) {}
  void Initialize(std::uint32_t delay) override {
    recorder_.calls.push_back("init " + std::to_string(delay));
  }
  void GetSignals(const std::string& trigger, const std::string& adId,
                  std::function<void(const OrvContextSignals&)> callback) override {
    recorder_.calls.push_back(trigger + " " + adId);
    // Answers before GetSignals returns, so the tests need not wait, and echoes the trigger to
    // show which request was answered last.
    if (recorder_.answer) callback(OrvContextSignals{{"trigger", trigger}});
  }
  // Differs from the callback's answer on purpose, so a test can tell which of the two a value
  // came from.
  OrvContextSignals GetLatestSignals() override { return OrvContextSignals{{"latest", true}}; }

 private:
  Recorder& recorder_;
};

class ContextSignals : public testing::AdvertLibraryFixture {
 protected:
  void TearDown() override {
    OrvContextSDK::ResetShared();
    AdvertLibraryFixture::TearDown();
  }
};

TEST_F(ContextSignals, DisabledSettingsLeaveTheWrapperStoppedAndNoTriggerReachesThePlatform) {
  engine::LogCapture log;
  Recorder recorder;
  OrvContextSDKConfiguration config;
  config.enabled = false;
  // The warning is logged while the collector is being made, so the log capture has to exist
  // before this line.
  OrvContextSDKSignalsCollector collector(std::make_unique<RecordingContextSDK>(recorder), config);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "ContextSDK could not be initialized because the configuration is disabled."));
  EXPECT_FALSE(collector.ContextSDK().IsInitialized());
  collector.OnAdLoadedEvent("a");
  collector.OnAdClosedEvent("a");
  // An empty list also proves that Initialize was not called, as that would have left an "init"
  // entry.
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(collector.GetLatestSignals(), OrvContextSignals::object());
  ASSERT_TRUE(OrvContextSDK::LoadedContextSDKConfiguration().has_value()) << "the screen still shows them";
  EXPECT_FALSE(OrvContextSDK::LoadedContextSDKConfiguration()->enabled);
}

TEST_F(ContextSignals, EachAdvertStepAsksForSignalsAndACloseAsksTwice) {
  Recorder recorder;
  recorder.answer = true;
  OrvContextSDKConfiguration config;
  // Not the default of 150, so "init 90" shows that the given settings are passed on.
  config.delay = 90;
  OrvContextSDKSignalsCollector collector(std::make_unique<RecordingContextSDK>(recorder), config);
  collector.OnAdLoadRequestEvent("a");
  collector.OnAdLoadedEvent("a");
  collector.OnAdShownEvent("a");
  collector.OnAdShowFailedEvent("b");
  collector.OnAdClickedEvent("a");
  collector.OnAdClosedEvent("a");
  // Starting up asks for bid signals at once, with the id "unknown" as no advert exists yet. The
  // close asks for its own advert and then again for the next bid, which makes nine entries from
  // six events.
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"init 90", "before_bid_request unknown", "ad_load_request a",
                                      "ad_loaded a", "ad_shown a", "ad_show_failed b", "ad_clicked a",
                                      "ad_closed a", "before_bid_request unknown"}));
  EXPECT_EQ(OrvContextSDK::LatestSignals(), (OrvContextSignals{{"trigger", "before_bid_request"}}))
      << "the platform's last answer";
  EXPECT_EQ(collector.GetLatestSignals(), (OrvContextSignals{{"latest", true}}))
      << "the document asks the platform";
}

TEST_F(ContextSignals, OnThisPlatformTheWrapperStartsButThereAreNoSignals) {
  // No SDK is passed in, so the collector uses the platform's own; the default settings are
  // enabled.
  OrvContextSDKSignalsCollector collector{OrvContextSDKConfiguration{}};
  EXPECT_TRUE(collector.ContextSDK().IsInitialized());
  collector.OnAdClosedEvent("a");
  EXPECT_EQ(collector.GetLatestSignals(), OrvContextSignals::object());
  // The wrapper having started and the platform's SDK being initialized are separate states: the
  // first is true here, the second false.
  EXPECT_FALSE(OrvContextSDK::IsSdkInitialized());
  EXPECT_EQ(OrvContextSDK::SDKVersion(), "");
}

TEST_F(ContextSignals, TheSettingsComeFromTheNewerRemoteItemElseTheOlderOne) {
  const struct {
    const char* name;
    const char* remote;
    bool enabled;
    std::uint32_t delay;
  } cases[] = {
      {"none", "{}", true, 150},
      {"older only", R"({"ContextSDKConfiguration": {"enabled": false, "delay": 300}})", false, 300},
      {"newer wins", R"({"OrvContextSDKConfiguration": {"delay": 50},
                         "ContextSDKConfiguration": {"enabled": false, "delay": 300}})",
       true, 50},
      {"a negative delay keeps its default", R"({"OrvContextSDKConfiguration": {"delay": -5}})", true, 150},
  };
  const auto folder =
      std::filesystem::temp_directory_path() /
      ("zelvanor-context-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening the file empties what the case before wrote, and the temporary stream closes it at
    // the end of the statement, before the SDK is installed.
    std::ofstream(folder / "remote-config.json") << c.remote;
    // The library is shut down before the publisher SDK under it is replaced. InstallSdk is not
    // used because it sets no data folder.
    OrvSdk::Shutdown();
    platform::PublisherSdkSettings settings;
    settings.dataFolder = folder;
    settings.storeCatalogue = engine::Resources::Root() / "store.json";
    platform::PublisherSdk::Install(std::make_unique<platform::PublisherSdk>(settings));
    const OrvContextSDKConfiguration config = OrvContextSDKConfiguration::Load();
    // The items are not merged: in "newer wins" the newer one gives only a delay of 50, and
    // enabled keeps its default of true although the older item says false.
    EXPECT_EQ(config.enabled, c.enabled);
    EXPECT_EQ(config.delay, c.delay);
    // The start-up passes them on to the wrapper.
    OrvSdkInitializer::SetupSdk(OrvSdkInitializationMode::WithMediation, true, nullptr);
    ASSERT_TRUE(OrvContextSDK::LoadedContextSDKConfiguration().has_value());
    EXPECT_EQ(OrvContextSDK::LoadedContextSDKConfiguration()->delay, c.delay);
  }
  std::filesystem::remove_all(folder);
}

TEST(ContextSignalValues, TextsBecomeBooleansIntegersNumbersOrStayTexts) {
  const nlohmann::ordered_json converted = OrvDictionaryConverter::ConvertValues({
      {"a", "TRUE"},
      {"b", " false "},
      {"c", "42"},
      {"d", " -7 "},
      {"e", "+3"},
      {"f", "2147483648"},  // past 32 bits: a number
      {"g", "1.5"},
      {"h", "1e3"},
      {"i", "0x10"},
      {"j", "yes"},
      {"k", ""},
      {"l", "1.2.3"},
      {"m", "nan"},
  });
  EXPECT_EQ(converted["a"], true);
  // Case and surrounding spaces do not matter for booleans.
  EXPECT_EQ(converted["b"], false);
  EXPECT_EQ(converted["c"], 42);
  EXPECT_EQ(converted["d"], -7);
  EXPECT_EQ(converted["e"], 3);
  // One more than the largest 32-bit integer, 2147483647, so it becomes a floating value; as a
  // power of two it is exact even as a float.
  ASSERT_TRUE(converted["f"].is_number_float());
  EXPECT_FLOAT_EQ(converted["f"].get<float>(), 2147483648.0f);
  EXPECT_FLOAT_EQ(converted["g"].get<float>(), 1.5f);
  EXPECT_FLOAT_EQ(converted["h"].get<float>(), 1000.0f);
  // The whole text has to be a plain decimal number: "0x10" and "1.2.3" are not cut down to the
  // part that parses, and "nan" stays a text, since JSON has no such number.
  for (const char* key : {"i", "j", "k", "l", "m"}) EXPECT_TRUE(converted[key].is_string()) << key;
}

}  // namespace
}  // namespace advertising
