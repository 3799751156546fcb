#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/bonus/RVGetRicherBtn.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "platform/PublisherSdk.h"
#include "shell/saved/Stores.h"

namespace economy {
namespace {

using platform::AdKind;
using platform::AdScript;

// Whoever shows the button: runs Show in its own routine.
class Caller : public engine::Component {
 public:
  engine::Routine Offer(RVGetRicherBtn& button, std::vector<std::string>& heard) {
    co_await button.Show([&heard] { heard.push_back("click"); }, [&heard] { heard.push_back("close"); });
    endedAt = engine::Time::time();
  }
  float endedAt = -1;
};

class BonusButton : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    platform::PublisherSdk::Install(
        std::make_unique<platform::PublisherSdk>(platform::PublisherSdkSettings{}));
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    button = &RVGetRicherBtn::Build(world, canvas.transform());
    caller = &world.CreateObject("Caller").AddComponent<Caller>();
  }
  void TearDown() override { platform::PublisherSdk::Install(nullptr); }

  void Show() {
    heard.clear();
    caller->endedAt = -1;
    startedAt = engine::Time::time();
    caller->StartRoutine(caller->Offer(*button, heard));
  }
  void Run(float seconds) { world.RunFor(seconds, 60); }
  void Press() { button->actionButton->onClick.Invoke(); }
  float Lasted() const { return caller->endedAt - startedAt; }
  platform::AdOverlayService& Ads() const { return platform::PublisherSdk::Instance().Ads(); }

  engine::World world;
  engine::World::Scope scope{world};
  RVGetRicherBtn* button = nullptr;
  Caller* caller = nullptr;
  std::vector<std::string> heard;
  float startedAt = 0;
};

TEST_F(BonusButton, TheOfflinePressIsFreeOnceThenNeedsAVideo) {
  ASSERT_TRUE(button->isFree());
  Show();
  EXPECT_TRUE(button->freeObj->activeSelf());
  EXPECT_FALSE(button->adsObj->activeSelf());
  Run(1.0f);
  Press();
  EXPECT_EQ(heard, std::vector<std::string>{"click"});
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(shell::Prefs().GetInt("RVGetRicher", 0), 1);
  Run(5.0f);
  EXPECT_NEAR(Lasted(), 4.5f, 0.05f);  // scale-in and the whole countdown, though pressed early
  EXPECT_EQ(heard, std::vector<std::string>{"click"});

  Show();
  EXPECT_FALSE(button->isFree());
  EXPECT_TRUE(button->adsObj->activeSelf());
  Run(3.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"close"});
  EXPECT_NEAR(Lasted(), 2.5f, 0.05f);  // a spent free use drains in 2 s
  EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(BonusButton, APaidPressRunsWhatTheVideoDecides) {
  button->isOnline = true;
  const struct {
    AdScript video;
    std::string outcome;
  } cases[] = {{AdScript::Watch, "click"}, {AdScript::Close, "close"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    Ads().Script(AdKind::RewardedVideo, c.video);
    Show();
    EXPECT_FALSE(button->freeObj->activeSelf());
    Run(1.0f);
    Press();
    Press();  // the button is gone: a second press does nothing
    Run(4.0f);
    EXPECT_GT(caller->endedAt, 0.0f);    // the caller's wait is over, whatever the video does
    EXPECT_NEAR(Lasted(), 4.5f, 0.05f);  // online buttons always drain over 4 s
    Run(40.0f);
    EXPECT_EQ(heard, std::vector<std::string>{c.outcome});
  }
  EXPECT_EQ(shell::Prefs().GetInt("RVGetRicher", 0), 0);  // online presses never use the free one
}

TEST_F(BonusButton, WithoutAVideoTheCountdownEndsInTheCloseAction) {
  button->isOnline = true;
  Ads().SetAvailable(AdKind::RewardedVideo, false);
  Show();
  EXPECT_FALSE(button->actionButton->gameObject().activeSelf());
  Run(5.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"close"});
  EXPECT_NEAR(Lasted(), 4.5f, 0.05f);
}

// The line about a returned stake belongs to the button after an online loss: the offline
// win's button says nothing about getting money back.
TEST_F(BonusButton, OnlyTheStakeReturningButtonSaysWhatComesBack) {
  EXPECT_TRUE(button->afterGameReturnTexts.empty());
  Show();
  Run(0.6f);
  EXPECT_EQ(button->transform().Find("ReturnBet"), nullptr);
  engine::GameObject& canvas = world.CreateUIObject("OnlineCanvas");
  canvas.AddComponent<engine::Canvas>();
  RVGetRicherBtn& lossButton = RVGetRicherBtn::Build(world, canvas.transform(), true);
  ASSERT_EQ(lossButton.afterGameReturnTexts.size(), 1u);
  EXPECT_NE(lossButton.transform().Find("ReturnBet"), nullptr);
}

}  // namespace
}  // namespace economy
