/*
 * Checks the two finish-him meters, FinishHimMgr and FinishHimMgrV2, from opening to the reported
 * choice. The fixture gives each test its own world, canvas and publisher SDK. A test advances
 * frames with Step or RunUntil, clicks buttons directly and reads the meter's public parts. The
 * callbacks passed to Init record their results in `chosen` and `skipped`, so a test can tell a
 * slap from a skip and see that neither came too early.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/PointerEvent.h"
#include "match/slaps/FinishHimDebug.h"
#include "match/slaps/FinishHimMgr.h"
#include "match/slaps/FinishHimMgrV2.h"
#include "platform/PublisherSdk.h"
#include "shell/localisation/Localization.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace match {
namespace {

// The finish-him meters on a canvas, on the manual clock, with a publisher
// SDK whose rewarded videos the test scripts.
class FinishHim : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    platform::PublisherSdkSettings settings;
    settings.dataFolder = folder.path();
    settings.storeCatalogue = engine::Resources::Root() / "store.json";
    platform::PublisherSdk::Install(std::make_unique<platform::PublisherSdk>(settings));
    canvas = &world->CreateUIObject("Canvas").transform();
  }
  // The forced language and the installed SDK are static, so they are cleared here or they would
  // leak into the next test. The scope was made from the world and therefore goes before it.
  void TearDown() override {
    shell::Localization::forcedLanguage.clear();
    platform::PublisherSdk::Install(nullptr);
    scope.reset();
    world.reset();
  }

  // Scripts how the next rewarded video ends; the tests call it before clicking the video button.
  // The kind is made available first, so a failure comes from the script.
  void Video(platform::AdScript script) {
    auto& ads = shell::QuenlooTavelle::Sdk().Ads();
    ads.SetAvailable(platform::AdKind::RewardedVideo, true);
    ads.Script(platform::AdKind::RewardedVideo, script);
  }
  static void Click(engine::Button& button) { button.OnPointerClick(engine::PointerEvent{}); }
  // Stricter than being active: the player must be able to see the button, with its parents active
  // too, and to press it.
  static bool Offered(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->interactable();
  }
  // Whole frames, as many as fit in `seconds` (rounded).
  void Step(float seconds) {
    // Rounding keeps a float error from losing a frame: 0.25 s gives 15 frames and 1.5 s less one
    // frame gives 89.
    for (long frame = std::lround(seconds / Dt); frame > 0; --frame) world->Step(Dt);
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    return world->RunUntil(done, seconds, 60.0f);
  }

  // Declared first and so destroyed last, after the world and its scope.
  TempFolder folder;
  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  engine::Transform* canvas = nullptr;
  std::vector<int> chosen;
  int skipped = 0;
};

TEST_F(FinishHim, TheNeedleSwingsDownAndBackInACycleAndSkipComesAfterThreeSeconds) {
  FinishHimMgr& meter = FinishHimMgr::Build(*world, *canvas);
  meter.Init(
      true, [&](int level) { chosen.push_back(level); }, [&] { ++skipped; });
  EXPECT_EQ(meter.finishHimText->text(), "FINISH HER");
  EXPECT_FALSE(meter.finishHimButton->interactable()) << "not while sliding in";
  ASSERT_TRUE(RunUntil([&] { return meter.IsArrowActive(); }, 1.0f));
  EXPECT_EQ(meter.container->localPosition().y, 0.0f);
  EXPECT_TRUE(meter.finishHimButton->interactable());
  EXPECT_EQ(meter.ArrowValue(), 90.0f);
  EXPECT_EQ(meter.HighlightedLabel(), 0);
  // 90 at 0 s, -2 at 0.75 s, 90 again at 1.5 s.
  const struct {
    // Seconds since the row before, not since the start; the rows fall at 0.25, 0.75, 1.25 and 1.5
    // s. The swing covers 92 degrees in 0.75 s, so after 0.25 s it has dropped 184 / 6, about
    // 30.7.
    float after;
    float value;
  } swing[] = {{0.25f, 90.0f - 184.0f / 6.0f}, {0.5f, -2.0f}, {0.5f, 184.0f / 3.0f - 2.0f}, {0.25f, 90.0f}};
  for (const auto& s : swing) {
    Step(s.after);
    EXPECT_NEAR(meter.ArrowValue(), s.value, 0.05f);
  }
  EXPECT_FALSE(meter.skipButton->gameObject().activeSelf());
  // The swing above took 1.5 s, so this stops one frame short of 3 s, and the two frames after it
  // step past the mark.
  Step(1.5f - Dt);
  EXPECT_FALSE(meter.skipButton->gameObject().activeSelf()) << "before 3 s of swinging";
  Step(2.0f * Dt);
  EXPECT_TRUE(Offered(meter.skipButton));
  Click(*meter.skipButton);
  EXPECT_EQ(skipped, 1);
  // Skipping must close the meter without reporting a slap as well.
  EXPECT_TRUE(chosen.empty());
  EXPECT_FALSE(meter.gameObject().activeSelf());
}

TEST_F(FinishHim, TheTitleNamesTheOpponentInTheLanguageOfTheMomentAndFollowsItsChange) {
  FinishHimMgr& meter = FinishHimMgr::Build(*world, *canvas);
  shell::Localization::forcedLanguage = "RU";
  meter.Init(
      true, [](int) {}, [] {});
  EXPECT_EQ(meter.finishHimText->text(), "ДОБЕЙ ЕЁ");
  shell::Localization::forcedLanguage = "FR";
  // The meter is not opened again: TranslateAll alone has to bring the new title.
  shell::Localization::TranslateAll();
  EXPECT_EQ(meter.finishHimText->text(), "ACHÈVE-LA");
}

TEST_F(FinishHim, AFailedVideoGivesTheMeterBackAndAWatchedOneSlaps) {
  FinishHimMgr& meter = FinishHimMgr::Build(*world, *canvas);
  meter.Init(
      false, [&](int level) { chosen.push_back(level); }, [&] { ++skipped; });
  ASSERT_TRUE(RunUntil([&] { return meter.IsArrowActive(); }, 1.0f));
  // Both failures run on the same meter, so the second also shows that the first left it usable.
  for (const platform::AdScript failure : {platform::AdScript::Close, platform::AdScript::Unavailable}) {
    Video(failure);
    Click(*meter.finishHimButton);
    EXPECT_FALSE(meter.IsArrowActive());
    EXPECT_FALSE(meter.finishHimButton->interactable()) << "no second request while one is out";
    // The time is an upper limit that leaves room for the video; the wait ends as soon as the
    // needle swings again.
    ASSERT_TRUE(RunUntil([&] { return meter.IsArrowActive(); }, 15.0f));
    EXPECT_TRUE(Offered(meter.finishHimButton));
    EXPECT_TRUE(Offered(meter.skipButton)) << "a way out without a video";
    EXPECT_TRUE(chosen.empty());
  }
  // Stop the needle high: 0.1 s after the top it reads 90 - 184 x 0.1 / 1.5.
  ASSERT_TRUE(RunUntil([&] { return meter.ArrowValue() > 89.0f; }, 2.0f));
  // At about 123 degrees per second the needle moves 12.3 in 0.1 s. Even from 89 on its way down
  // it is then near 76.7, still above the label's lower edge at 70.
  Step(0.1f);
  const float stopped = meter.ArrowValue();
  ASSERT_GT(stopped, 70.0f) << "within the first label (90 to 70)";
  Video(platform::AdScript::Watch);
  Click(*meter.finishHimButton);
  ASSERT_TRUE(RunUntil([&] { return !chosen.empty(); }, 20.0f));
  EXPECT_EQ(chosen, std::vector<int>{1});
  // The needle must stay where the click stopped it all through the video, as the level is read
  // from that place.
  EXPECT_EQ(meter.ArrowValue(), stopped);
  EXPECT_EQ(meter.levelTexts[0]->fontSize(), 100.0f);
  EXPECT_FALSE(meter.gameObject().activeSelf());
}

// The chosen label grows to full size over 0.5 s, then rests there 0.7 s
// before the meter closes and reports the choice.
TEST_F(FinishHim, TheChosenLabelRestsBeforeTheChoiceIsReported) {
  FinishHimMgr& meter = FinishHimMgr::Build(*world, *canvas);
  meter.Init(
      false, [&](int level) { chosen.push_back(level); }, [&] { ++skipped; });
  ASSERT_TRUE(RunUntil([&] { return meter.IsArrowActive(); }, 1.0f));
  Video(platform::AdScript::Watch);
  Click(*meter.finishHimButton);
  float growing = -1.0f;  // frame time since the label started to grow
  float full = -1.0f;     // and since it reached full size
  float elapsed = 0.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The condition doubles as a probe that adds a frame's time whenever it is asked. Just the
        // difference between two of its readings is compared later, so a constant offset in the
        // count cancels out.
        elapsed += Dt;
        for (const auto& label : meter.levelTexts)
          if (label && growing < 0.0f && label->fontSize() > 80.0f && label->fontSize() < 100.0f)
            growing = elapsed;
        for (const auto& label : meter.levelTexts)
          if (label && full < 0.0f && label->fontSize() == 100.0f) full = elapsed;
        return !chosen.empty();
      },
      20.0f));
  // Both times start at -1, meaning not seen. Without these checks the difference below could be
  // taken from a moment that never came.
  ASSERT_GE(growing, 0.0f);
  ASSERT_GE(full, 0.0f);
  // Two and a half frames, about 0.04 s, allow for the phases starting and ending on whole frames.
  EXPECT_NEAR(elapsed - full, 0.7f, 2.5f * Dt);
  EXPECT_FALSE(meter.gameObject().activeSelf());
}

TEST_F(FinishHim, BelowLevelThreeTheSlapIsFreeWithoutSkipAndTheChoiceIsRemembered) {
  FinishHimMgrV2& meter = FinishHimDebug::Open(*world, *canvas, 1);
  EXPECT_EQ(&FinishHimDebug::Open(*world, *canvas, 1), &meter) << "built once";
  // Init is called on the already opened meter to put the test's own callbacks in place.
  meter.Init(
      1, false, [&](int value) { chosen.push_back(value); }, [&] { ++skipped; });
  // The first lock (below level 5) opens three labels: the needle swings
  // from 90 down to just above the fourth label's top (30).
  ASSERT_NE(meter.CurrentLock(), nullptr);
  EXPECT_EQ(meter.CurrentLock()->textId, 3);
  EXPECT_FLOAT_EQ(meter.MinAngle(), 30.1f);
  const std::vector<bool> shown{true, true, true, false, false};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(meter.levelTexts[i]->gameObject().activeSelf(), shown[i]) << i;
    EXPECT_EQ(meter.newLevelOutputs[i]->activeInHierarchy(), shown[i]) << i;
  }
  EXPECT_FALSE(meter.finishHimButton->gameObject().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return meter.IsArrowActive(); }, 1.0f));
  // Same angular speed over the shorter range: the bottom after
  // 0.75 x 59.9 / 90 s.
  Step(0.75f * 59.9f / 90.0f);
  // The step of 0.499 s rounds to 30 frames, or 0.5 s. At 120 degrees per second that is a travel
  // of 60 for a range of 59.9, and the tolerance covers the 0.1 between them.
  EXPECT_NEAR(meter.ArrowValue(), 30.1f, 0.1f);
  // Far longer than the 3 s after which the skip button would otherwise come.
  Step(10.0f);
  EXPECT_FALSE(meter.skipButton->gameObject().activeSelf()) << "no skip below level 3";
  // Stop near the bottom: the third label (50 to 30).
  ASSERT_TRUE(RunUntil([&] { return meter.ArrowValue() < 40.0f; }, 2.0f));
  ASSERT_TRUE(Offered(meter.finishHimButtonNoAds));
  Click(*meter.finishHimButtonNoAds);
  ASSERT_TRUE(RunUntil([&] { return !chosen.empty(); }, 2.0f));
  // This meter adds an offset to the label's number, counted from 1, where the first meter reports
  // the plain number.
  EXPECT_EQ(chosen, std::vector<int>{FinishHimMgrV2::ANIMATIONS_V2_OFFSET + 3});
  // SelectedSlap counts from 0, so the third label is index 2.
  EXPECT_TRUE(FinishHimMgrV2::SelectedSlap(2));
  EXPECT_FALSE(FinishHimMgrV2::SelectedSlap(0));

  // From level 3 the video button is back, and the chosen label is no
  // longer new.
  meter.Init(
      3, false, [&](int value) { chosen.push_back(value); }, [&] { ++skipped; });
  EXPECT_TRUE(meter.finishHimButton->gameObject().activeSelf());
  EXPECT_FALSE(meter.finishHimButtonNoAds->gameObject().activeSelf());
  // The first label was not chosen and still counts as new; the third was chosen above and has
  // lost its mark.
  EXPECT_TRUE(meter.newLevelOutputs[0]->activeInHierarchy());
  EXPECT_FALSE(meter.newLevelOutputs[2]->activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return meter.IsArrowActive(); }, 1.0f));
  Step(3.0f + Dt);
  EXPECT_TRUE(Offered(meter.skipButton));
}

TEST_F(FinishHim, OpenedAgainTheChosenLabelIsBackInItsPlaceAndSize) {
  // Places and sizes are noted before any label is chosen, as the state to which the second
  // opening must return.
  FinishHimMgrV2& meter = FinishHimDebug::Open(*world, *canvas, 1);
  std::vector<engine::Vector3> places;
  std::vector<float> sizes;
  for (const auto& label : meter.levelTexts) {
    places.push_back(label->transform().localPosition());
    sizes.push_back(label->fontSize());
  }
  ASSERT_TRUE(RunUntil([&] { return meter.IsArrowActive(); }, 1.0f));
  Click(*meter.finishHimButtonNoAds);  // level 1: free; the label under the needle flies up and grows
  ASSERT_TRUE(RunUntil([&] { return !meter.gameObject().activeSelf(); }, 3.0f));
  bool moved = false;
  for (std::size_t i = 0; i < places.size(); ++i)
    moved = moved || meter.levelTexts[i]->fontSize() != sizes[i];
  // Guards the comparison below, which would pass without proving anything if no label had
  // changed.
  ASSERT_TRUE(moved) << "a label was chosen";
  // Opening again returns the same meter, so `meter` still refers to the one under test.
  FinishHimDebug::Open(*world, *canvas, 1);
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 at = meter.levelTexts[i]->transform().localPosition();
    EXPECT_NEAR((at - places[i]).magnitude(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(meter.levelTexts[i]->fontSize(), sizes[i]);
  }
}

}  // namespace
}  // namespace match
