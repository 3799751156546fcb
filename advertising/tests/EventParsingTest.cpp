/*
 * Hands JSON event texts to OrvSdkBase::HandleEventBackgroundCallback and checks which handler
 * list answers and with which field values. The fixture subscribes handlers that turn each raise
 * into a line of text in heard, and Forward sends one text, steps the world by a frame and returns
 * those lines. The frame is needed because handlers meant for the main thread wait in
 * OrvEventExecutor until the world steps. Tests that count or order their own handlers call
 * UnsubscribeAll first, so that the fixture's handlers don't mix in. The number test does without
 * the fixture and calls the readers of OrvSdkUtils directly.
 */
#include "advertising/OrvEventExecutor.h"
#include "advertising/OrvSdkBase.h"
#include "advertising/OrvSdkCallbacks.h"
#include "advertising/OrvSdkUtils.h"

#include "advertising/tests/AdvertLibraryFixture.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace advertising {
namespace {

using Inter = OrvSdkCallbacks::Interstitial;
using Rewarded = OrvSdkCallbacks::Rewarded;

// Every list of the hub, heard as one line per raise.
class EventParsing : public testing::AdvertLibraryFixture {
 protected:
  void SetUp() override {
    AdvertLibraryFixture::SetUp();
    // The executor has to exist before Forward steps the world, since queued handlers stay queued
    // while there is none.
    OrvEventExecutor::InitializeIfNeeded();
    OrvSdkCallbacks::OnSdkInitialized.Subscribe(
        [this](bool ok) { heard.push_back(std::string("initialised ") + (ok ? "true" : "false")); });
    Info(Inter::OnAdLoaded, "inter loaded");
    Error(Inter::OnAdLoadFailed, "inter load failed");
    Info(Inter::OnAdDisplayed, "inter displayed");
    Info(Inter::OnAdClicked, "inter clicked");
    Info(Inter::OnAdImpression, "inter impression");
    Info(Inter::OnAdHidden, "inter hidden");
    Info(Rewarded::OnAdLoaded, "rewarded loaded");
    Error(Rewarded::OnAdLoadFailed, "rewarded load failed");
    Info(Rewarded::OnAdDisplayed, "rewarded displayed");
    Info(Rewarded::OnAdClicked, "rewarded clicked");
    Info(Rewarded::OnAdImpression, "rewarded impression");
    // This list passes the reward flag besides the advert's fields, so it can't go through Info.
    // The flag is written ahead of the fields, as in "rewarded hidden true [OrvAdInfo: ...]".
    Rewarded::OnAdHidden.Subscribe([this](bool reward, const OrvAdInfo& info) {
      heard.push_back(std::string("rewarded hidden ") + (reward ? "true " : "false ") + info.ToString());
    });
  }

  // The label is copied into the handler because the handler runs long after this call has
  // returned.
  void Info(OrvEventList<const OrvAdInfo&>& list, std::string what) {
    list.Subscribe([this, what](const OrvAdInfo& info) { heard.push_back(what + " " + info.ToString()); });
  }
  void Error(OrvEventList<const OrvErrorInfo&>& list, std::string what) {
    list.Subscribe(
        [this, what](const OrvErrorInfo& error) { heard.push_back(what + " " + error.ToString()); });
  }

  // As the plug-in's thread hands it over, then the frame that runs the main thread's part.
  std::vector<std::string> Forward(const std::string& text) {
    // Clearing first makes the result the lines of this one text, so a case can't pass on what an
    // earlier case left behind.
    heard.clear();
    OrvSdkBase::HandleEventBackgroundCallback(text);
    // Handlers queued for the main thread run in this step. Impression handlers don't wait for it:
    // they have already run inside the call above.
    world.Step(1.0f / 60.0f);
    return heard;
  }

  std::vector<std::string> heard;
};

// The rows also fix what a missing or odd field turns into. An absent success flag reads as false,
// but an absent rewardUser reads as true, and so does "maybe", which is no boolean. An absent
// errorCode gives -1, a numeric id of 7 becomes the text 7, and revenue may come as a number or as
// text, with "lots" falling back to 0.
TEST_F(EventParsing, EachNameRaisesItsListWithItsFieldsAndDefaults) {
  const struct {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {R"({"name":"OnSdkInitializedEvent","isSuccessfullyInitialized":true})", {"initialised true"}},
      {R"({"name":"OnSdkInitializedEvent"})", {"initialised false"}},
      {R"({"name":"OnSdkInitializedEvent","isSuccessfullyInitialized":"TRUE"})", {"initialised true"}},
      {R"({"name":"OnInterstitialLoadedEvent","id":"a1","adFormat":"INTER","revenue":0.0015,"creativeId":"c9"})",
       {"inter loaded [OrvAdInfo: name=OnInterstitialLoadedEvent, id=a1, adFormat=INTER, revenue=0.0015, "
        "creativeId=c9]"}},
      {R"({"name":"OnInterstitialLoadedEvent","revenue":"0.0015"})",
       {"inter loaded [OrvAdInfo: name=OnInterstitialLoadedEvent, id=, adFormat=, revenue=0.0015, "
        "creativeId=]"}},
      {R"({"name":"OnInterstitialLoadedEvent","revenue":"lots"})",
       {"inter loaded [OrvAdInfo: name=OnInterstitialLoadedEvent, id=, adFormat=, revenue=0, creativeId=]"}},
      {R"({"name":"OnInterstitialLoadFailedEvent"})", {"inter load failed [ErrorInfo code: -1, message: ]"}},
      {R"({"name":"OnInterstitialLoadFailedEvent","errorCode":"12","errorMessage":"No fill"})",
       {"inter load failed [ErrorInfo code: 12, message: No fill]"}},
      {R"({"name":"OnRewardedAdLoadFailedEvent","errorCode":204})",
       {"rewarded load failed [ErrorInfo code: 204, message: ]"}},
      {R"({"name":"OnInterstitialDisplayedEvent","id":"d"})",
       {"inter displayed [OrvAdInfo: name=OnInterstitialDisplayedEvent, id=d, adFormat=, revenue=0, "
        "creativeId=]"}},
      {R"({"name":"OnRewardedAdClickedEvent","id":7})",
       {"rewarded clicked [OrvAdInfo: name=OnRewardedAdClickedEvent, id=7, adFormat=, revenue=0, "
        "creativeId=]"}},
      {R"({"name":"OnRewardedAdHiddenEvent"})",
       {"rewarded hidden true [OrvAdInfo: name=OnRewardedAdHiddenEvent, id=, adFormat=, revenue=0, "
        "creativeId=]"}},
      {R"({"name":"OnRewardedAdHiddenEvent","rewardUser":"false"})",
       {"rewarded hidden false [OrvAdInfo: name=OnRewardedAdHiddenEvent, id=, adFormat=, revenue=0, "
        "creativeId=]"}},
      {R"({"name":"OnRewardedAdHiddenEvent","rewardUser":"maybe"})",
       {"rewarded hidden true [OrvAdInfo: name=OnRewardedAdHiddenEvent, id=, adFormat=, revenue=0, "
        "creativeId=]"}},
      {R"({"name":"OnInterstitialHiddenEvent"})",
       {"inter hidden [OrvAdInfo: name=OnInterstitialHiddenEvent, id=, adFormat=, revenue=0, creativeId=]"}},
  };
  // Comparing the whole list of lines also proves that no second list was raised by the same text.
  for (const auto& c : cases) EXPECT_EQ(Forward(c.text), c.expected) << c.text;
}

// Three kinds of failure are told apart by their log line. The text null parses but holds no
// event, text that can't be parsed and an array end in the callback's failure line, and an object
// without a usable name gets the missing-name line. Names match by exact case, so a lower-case
// first letter makes a name unknown, which is a warning and not an error.
TEST_F(EventParsing, BadTextIsLoggedAndDroppedWithoutRaisingAnything) {
  const struct {
    const char* text;
    engine::LogLevel level;
    const char* line;
  } cases[] = {
      {"null", engine::LogLevel::Error, "Failed to forward event due to invalid event data"},
      {R"({"name":"OnInterstitialLoadedEvent")", engine::LogLevel::Error,
       "Publisher callback execution failed: "},
      {"", engine::LogLevel::Error, "Publisher callback execution failed: "},
      {"[1, 2]", engine::LogLevel::Error, "Publisher callback execution failed: "},
      {"{}", engine::LogLevel::Error, "Event name is missing in the forwarded event data"},
      {R"({"name":""})", engine::LogLevel::Error, "Event name is missing in the forwarded event data"},
      {R"({"name":null})", engine::LogLevel::Error, "Event name is missing in the forwarded event data"},
      {R"({"name":"onInterstitialLoadedEvent"})", engine::LogLevel::Warning,
       "Unknown ORV Ads event fired: onInterstitialLoadedEvent"},
      {R"({"name":"OnInterstitialDisplayFailedEvent"})", engine::LogLevel::Warning,
       "Unknown ORV Ads event fired: OnInterstitialDisplayFailedEvent"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps a line logged by one case from satisfying the next, as
    // several rows expect the same line.
    engine::LogCapture log;
    EXPECT_TRUE(Forward(c.text).empty()) << c.text;
    EXPECT_TRUE(log.Contains(c.level, c.line)) << c.text;
  }
}

TEST_F(EventParsing, AListWithoutHandlersQueuesAndLogsNothing) {
  OrvSdkCallbacks::UnsubscribeAll();
  engine::LogCapture log;
  bool ran = false;
  OrvSdkBase::HandleEventBackgroundCallback(R"({"name":"OnRewardedAdHiddenEvent"})");
  OrvSdkBase::HandleEventBackgroundCallback(R"({"name":"OnInterstitialLoadedEvent"})");
  // This action is queued behind the two events. That it runs proves the frame did work through
  // the queue, so the empty log can't come from a frame that ran nothing.
  OrvEventExecutor::ExecuteOnMainThread([&] { ran = true; });
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventParsing, SixHandlersWarnOnEveryRaiseAndAllSixRun) {
  OrvSdkCallbacks::UnsubscribeAll();
  int calls = 0;
  // Six is one more than the five allowed without a warning. The names run from Clicks0 to
  // Clicks5, and the warning carries the name of the sixth.
  for (int i = 0; i < 6; ++i)
    Inter::OnAdClicked.Subscribe([&](const OrvAdInfo&) { ++calls; }, "Clicks" + std::to_string(i));
  engine::LogCapture log;
  // Both raises are queued before the single frame below: 2 raises of 6 handlers make 12 calls,
  // with one warning for each raise. The warning doesn't keep the sixth handler from running.
  for (int raise = 0; raise < 2; ++raise)
    OrvSdkBase::HandleEventBackgroundCallback(R"({"name":"OnInterstitialClickedEvent"})");
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Event Clicks5 has too many subscribers (>5)"));
}

TEST_F(EventParsing, UnsubscribingLeavesTheOtherHandlers) {
  OrvSdkCallbacks::UnsubscribeAll();
  std::vector<int> order;
  Inter::OnAdClicked.Subscribe([&](const OrvAdInfo&) { order.push_back(1); });
  // Handlers are removed by the id that Subscribe returns, so only the one to be removed needs its
  // id kept.
  const int second = Inter::OnAdClicked.Subscribe([&](const OrvAdInfo&) { order.push_back(2); });
  Inter::OnAdClicked.Subscribe([&](const OrvAdInfo&) { order.push_back(3); });
  Inter::OnAdClicked.Unsubscribe(second);
  Inter::OnAdClicked.Unsubscribe(second);  // twice changes nothing
  OrvSdkBase::HandleEventBackgroundCallback(R"({"name":"OnInterstitialClickedEvent"})");
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

// The readers take any number style, as the network's texts may carry one.
TEST(OrvSdkUtilsNumbers, TextsParseInEveryNumberStyleOrGiveTheDefault) {
  // Signs may be written as "-3", "+3" or in brackets, so "(1,234.5)" is -1234.5, while "(-1)" has
  // two signs and is refused. Commas may group digits before the point but not after it, as
  // "1.5,0" shows. The literal ending in 7 is split in two because C++ would otherwise read the 7
  // as one more digit of the hex escape.
  const struct {
    nlohmann::json value;
    // An empty optional means that the reader must hand back the caller's default.
    std::optional<double> asDouble;
    // Whole values count as integers however they are written: "12.0" gives 12 and "2E3" gives
    // 2000. A fraction gives the default, and so does 3000000000, which a double holds but a
    // 32-bit int, ending at 2147483647, doesn't.
    std::optional<int> asInt;
  } cases[] = {
      {0.0015, 0.0015, std::nullopt},
      {"0.0015", 0.0015, std::nullopt},
      {12, 12.0, 12},
      {"12", 12.0, 12},
      {" 12 ", 12.0, 12},
      {"-3", -3.0, -3},
      {"+3", 3.0, 3},
      {"(1,234.5)", -1234.5, std::nullopt},
      {"1,234", 1234.0, 1234},
      {"1e-5", 0.00001, std::nullopt},
      {"2E3", 2000.0, 2000},
      {"\xC2\xA4"
       "7",
       7.0, 7},
      {".5", 0.5, std::nullopt},
      {"12.0", 12.0, 12},
      {"3000000000", 3000000000.0, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"(-1)", std::nullopt, std::nullopt},
      {"1.5,0", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {true, std::nullopt, std::nullopt},
      {nlohmann::json::array({1}), std::nullopt, std::nullopt},
      {nullptr, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const nlohmann::json object{{"v", c.value}};
    // No row parses to -99, so that result can only be the default.
    EXPECT_DOUBLE_EQ(OrvSdkUtils::GetDoubleFromDictionary(object, "v", -99.0), c.asDouble.value_or(-99.0))
        << c.value.dump();
    EXPECT_EQ(OrvSdkUtils::GetIntFromDictionary(object, "v", -99), c.asInt.value_or(-99)) << c.value.dump();
  }
  // A default-constructed json is null, not an empty object, and the reader must accept it.
  EXPECT_EQ(OrvSdkUtils::GetIntFromDictionary(nlohmann::json(), "v", 5), 5) << "no object at all";
  // A boolean read as text is spelt with a capital letter, unlike JSON's own true.
  EXPECT_EQ(OrvSdkUtils::GetStringFromDictionary(nlohmann::json{{"v", true}}, "v", ""), "True");
  EXPECT_EQ(OrvSdkUtils::GetStringFromDictionary(nlohmann::json{{"v", nullptr}}, "v", "d"), "d");
  // The default is the opposite of the text's value, so false proves that the text was parsed with
  // its spaces and capital letter.
  EXPECT_FALSE(OrvSdkUtils::GetBoolFromDictionary(nlohmann::json{{"v", " False "}}, "v", true));
  EXPECT_TRUE(OrvSdkUtils::GetBoolFromDictionary(nlohmann::json{{"v", 0}}, "v", true))
      << "a number is no boolean";
}

}  // namespace
}  // namespace advertising
