#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/piggybank/PiggyBankManager.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/PublisherSdk.h"
#include "progression/DailyRewardEvent.h"
#include "progression/daily/DailyRewardGridItem.h"
#include "progression/daily/DailyRewardMainWindow.h"
#include "progression/daily/DailyRewardMgr.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::DailyReward {
namespace {

using K = DailyRewardItemToPassType;
constexpr std::int64_t Hour = engine::TimeSpan::TicksPerHour;

// Tasks: 1 chess, 2 chess (gold crown), 1 level.
DailyRewardsSO ThreeTasks() {
  return {{{K::Chess, 1, CrownType::None}, {K::Chess, 2, CrownType::Gold}, {K::Level, 1, CrownType::Bronze}}};
}

// The window and its manager over a wallet and a piggy bank, under a wall clock
// that moves only when told: 2025-01-01 (a Wednesday) at 10:00, local time UTC+2.
class DailyRewards : public progression::testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::WallClock::Set(clock);
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 0).ok());
    engine::GameObject& canvasObject = world.CreateUIObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvas = &canvasObject.transform();
    piggy = &economy::PiggyBankManager::Build(world, *canvas);
    piggy->Init();
  }
  void TearDown() override {
    engine::WallClock::Set(nullptr);
    ProgressionFixture::TearDown();
  }

  // A start of the game: a new window and manager over the saved values.
  DailyRewardMgr& Start(int launches = 2) {
    if (mgr) {
      engine::Destroy(mgr->gameObject());
      engine::Destroy(window->gameObject());
      Step();
    }
    EXPECT_TRUE(shell::Prefs().SetInt(shell::GameSystem::PlayedGameCountKey, launches).ok());
    window = &DailyRewardMainWindow::Build(world, *canvas);
    window->so = ThreeTasks();
    mgr = &world.CreateObject("DailyRewardMgr").AddComponent<DailyRewardMgr>();
    mgr->DailyRewardsSo = ThreeTasks();
    mgr->dailyRewardMainWindow = window;
    mgr->Init();
    return *mgr;
  }
  void Open() {
    mgr->Show();
    Step();
  }
  void NextDay(int days = 1) { clock->Advance(engine::TimeSpan(days * 24 * Hour)); }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }
  bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2025, 1, 1, 8).Ticks(), engine::TimeSpan(2 * Hour));
  shell::ResourcesMgr* wallet = nullptr;
  engine::Transform* canvas = nullptr;
  economy::PiggyBankManager* piggy = nullptr;
  DailyRewardMainWindow* window = nullptr;
  DailyRewardMgr* mgr = nullptr;
};

TEST_F(DailyRewards, ADaysTaskIsCountedClaimedAndMarked) {
  Start();
  Open();
  EXPECT_EQ(mgr->GetTaskNumber(), 1);
  EXPECT_EQ(window->taskText->text(), "Collect 1 chess");
  EXPECT_EQ(window->progressText->text(), "0/1");
  EXPECT_TRUE(Shown(window->progressRoot));
  DailyRewardEvent::UpdateReward(K::Level, 5);  // not today's kind
  EXPECT_EQ(mgr->GetProgress(), 0);
  DailyRewardEvent::UpdateReward(K::Chess, 3);
  EXPECT_EQ(mgr->GetProgress(), 3);
  EXPECT_EQ(window->progressText->text(), "1/1");  // the smaller value first
  EXPECT_TRUE(Shown(window->buttonsRoot));
  EXPECT_FALSE(Shown(window->progressRoot));
  EXPECT_EQ(window->amountText->text(), "50");
  EXPECT_EQ(window->amountTextWithAds->text(), "75");

  window->GetRewardBtn->onClick.Invoke();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(piggy->GetCurrentCoins(), 50);
  EXPECT_FALSE(window->gameObject().activeSelf());
  EXPECT_EQ(mgr->LoadTaskStatuses(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(mgr->GetProgress(), 0);
  EXPECT_TRUE(Shown(window->completedObj) && Shown(window->nextTaskText));
  ASSERT_NE(window->Cell(1), nullptr);
  EXPECT_TRUE(window->Cell(1)->IsCompleted());
  // A second press pays nothing more.
  window->GetRewardBtn->onClick.Invoke();
  EXPECT_EQ(Coins(), 50);
  // Opened again: done for today, with the time left until the next task (10:00 now).
  Open();
  const auto* timer = window->nextTaskText->transform().Find("Timer");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->GetComponent<engine::Label>()->text(), "14:00:00");
  clock->Advance(engine::TimeSpan(engine::TimeSpan::TicksPerSecond * 61));
  RunFor(1.5f);
  EXPECT_EQ(timer->GetComponent<engine::Label>()->text(), "13:58:59");
}

TEST_F(DailyRewards, TheClaimPanelOpensOnceAndTheVideoPaysHalfAsMuchAgain) {
  NextDay(-1);  // the feature starts on 31 December: 1 January is task 2, the gold one
  Start();
  NextDay();
  Start();
  Open();
  EXPECT_EQ(mgr->GetTaskNumber(), 2);
  DailyRewardEvent::UpdateReward(K::Chess, 2);
  EXPECT_TRUE(window->TaskReadyToClaim());
  window->buttonsRoot->SetActive(false);
  DailyRewardEvent::UpdateReward(K::Chess, 1);
  EXPECT_FALSE(Shown(window->buttonsRoot));  // entered only the first time

  platform::PublisherSdk::Instance().Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Close);
  window->GetRewardWithAdsBtn->onClick.Invoke();
  RunFor(40);
  EXPECT_EQ(Coins(), 0);  // a video left early grants nothing
  platform::PublisherSdk::Instance().Ads().Script(platform::AdKind::RewardedVideo, platform::AdScript::Watch);
  window->GetRewardWithAdsBtn->onClick.Invoke();
  RunFor(40);
  EXPECT_EQ(Coins(), 150);
  EXPECT_EQ(piggy->GetCurrentCoins(), 150);
}

TEST_F(DailyRewards, ProgressSurvivesARestartTheSameDayAndNotTheNextDay) {
  Start();
  DailyRewardEvent::UpdateReward(K::Chess, 0);
  NextDay();
  Start();
  DailyRewardEvent::UpdateReward(K::Chess, 1);
  EXPECT_EQ(mgr->GetProgress(), 1);
  clock->Advance(engine::TimeSpan(5 * Hour));
  Start();
  EXPECT_EQ(mgr->GetProgress(), 1);  // same day
  NextDay();
  Start();
  EXPECT_EQ(mgr->GetProgress(), 0);  // reset, though task 2 was never claimed
  EXPECT_EQ(mgr->GetTaskNumber(), 3);
  EXPECT_EQ(window->taskText->text(), "Complete 1 levels");
}

TEST_F(DailyRewards, WhenTheListComesRoundItsTasksCanBeClaimedAgain) {
  Start();
  DailyRewardEvent::UpdateReward(K::Chess, 1);
  window->ClaimReward(false);
  EXPECT_EQ(Coins(), 50);
  NextDay(3);  // task 1 again, in the list's second cycle
  Start();
  Open();
  EXPECT_EQ(mgr->GetTaskNumber(), 1);
  EXPECT_EQ(mgr->LoadTaskStatuses(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Shown(window->progressRoot));
  DailyRewardEvent::UpdateReward(K::Chess, 1);
  window->ClaimReward(false);
  EXPECT_EQ(Coins(), 100);
  // The calendar still shows the first cycle's claim.
  EXPECT_TRUE(window->Cell(1)->IsCompleted());
  EXPECT_TRUE(window->Cell(4)->IsCompleted());
  EXPECT_FALSE(window->Cell(2)->IsCompleted());
}

TEST_F(DailyRewards, AClaimAfterMidnightMarksTheTaskTheWindowShowed) {
  clock->Advance(engine::TimeSpan(13 * Hour));  // 23:00 local
  Start();
  Open();
  DailyRewardEvent::UpdateReward(K::Chess, 1);
  clock->Advance(engine::TimeSpan(2 * Hour));  // 01:00 the next day, window still open
  EXPECT_EQ(mgr->GetTaskNumber(), 2);
  window->GetRewardBtn->onClick.Invoke();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(mgr->LoadTaskStatuses(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(window->Cell(1)->IsCompleted());
  EXPECT_FALSE(window->Cell(2)->IsCompleted());
}

TEST_F(DailyRewards, UnreadableSavedValuesReadAsAbsentAndShortFlagsArePadded) {
  struct Case {
    const char* key;
    const char* text;
  };
  for (const Case c :
       {Case{DailyRewardMgr::TaskStatusKey, "{\"Statuses\": [true"},
        Case{DailyRewardMgr::TaskStatusKey, "[1, 2]"}, Case{DailyRewardMgr::StartDateKey, "yesterday"},
        Case{DailyRewardMgr::LastResetDateKey, "31/31/2025"}}) {
    SCOPED_TRACE(c.text);
    Start();
    DailyRewardEvent::UpdateReward(K::Chess, 1);
    EXPECT_TRUE(shell::Prefs().SetString(c.key, c.text).ok());
    Start();
    EXPECT_EQ(mgr->LoadTaskStatuses().size(), 3u);
    EXPECT_EQ(mgr->GetTaskNumber(), 1);
  }
  EXPECT_TRUE(shell::Prefs().SetString(DailyRewardMgr::TaskStatusKey, "{\"Statuses\": [true]}").ok());
  Start();
  EXPECT_EQ(mgr->LoadTaskStatuses(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(Shown(window->completedObj));
}

TEST_F(DailyRewards, TheWindowIsDueOnTheFirstRunOfADayFromTheSecondLaunch) {
  Start(1);
  EXPECT_FALSE(mgr->NeedToOpenDailyReward);
  Start(2);
  EXPECT_TRUE(mgr->NeedToOpenDailyReward);
  mgr->Show();
  EXPECT_FALSE(mgr->NeedToOpenDailyReward);
  Start(3);
  EXPECT_FALSE(mgr->NeedToOpenDailyReward);
  NextDay();
  Start(4);
  EXPECT_TRUE(mgr->NeedToOpenDailyReward);
}

TEST_F(DailyRewards, TheCalendarLaysOutTheMonthFromMonday) {
  Start();
  Open();
  EXPECT_EQ(window->DaysInMonth(), 31);
  EXPECT_EQ(window->titleText->text(), "January");
  EXPECT_EQ(window->itemsRoot->childCount(), 2 + 31);  // 1 January 2025 is a Wednesday
  ASSERT_NE(window->Cell(1), nullptr);
  EXPECT_TRUE(window->Cell(1)->IsCurrentDay());
  EXPECT_TRUE(window->Cell(2)->lockedObj->activeSelf());
  EXPECT_TRUE(window->Cell(2)->crown->gameObject().activeSelf());   // task 2's gold crown
  EXPECT_TRUE(window->Cell(3)->crown->gameObject().activeSelf());   // task 3's bronze one
  EXPECT_FALSE(window->Cell(4)->crown->gameObject().activeSelf());  // task 1, no crown
  NextDay(2);
  Start();
  Open();
  EXPECT_TRUE(window->Cell(1)->failedIcon->activeSelf());  // a playable day gone by undone
  EXPECT_FALSE(window->Cell(1)->lockedObj->activeSelf());
}

}  // namespace
}  // namespace progression::DailyReward
