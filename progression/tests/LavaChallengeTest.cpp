// The lava run on a manual clock and a manual calendar: its states, timers, screens and
// the reward, with the challenge's screens built as the game builds them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/DateTime.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "platform/PublisherSdk.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/lava/LavaChallengeButton.h"
#include "progression/lava/LavaChallengeFinalScreen.h"
#include "progression/lava/LavaChallengeMainScreen.h"
#include "progression/lava/LavaChallengePreviewScreen.h"
#include "progression/lava/LavaChallengeStartScreen.h"
#include "progression/lava/LavaChallengeTimeoutScreen.h"
#include "progression/lava/LavaChallengeUI.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::LavaChallenge {
namespace {

using Mgr = LavaChallengeMgr;
using State = LavaChallengeRules::EntryState;
using engine::TimeSpan;

// Takes the lava run from the entry button through preview, start screen, tower and final or
// timeout screen, with frames and calendar both moved by hand. StartUp builds the challenge from
// the saved prefs, StartRun clicks through to the tower, and WinRound and FailRound then stand in
// for matches. A run has one hour from its start, and the next may begin 24 hours after that same
// start. The start time, active flag, level and outcome live in prefs, so destroying the manager
// and calling StartUp again plays a quit and restart.
const std::int64_t TenOClock = engine::DateTime(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();

class LavaChallenge : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // The manual clock goes in before anything reads the time. The 300 coins and level 20, the
    // first at which the entry shows, are the baseline the tests count from.
    engine::WallClock::Set(clock);
    wallet = &Make<shell::ResourcesMgr>("ResourcesMgr");
    ASSERT_TRUE(wallet->Set(shell::ResourceType::Coins, 300).ok());
    canvas = &world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    room = &world.CreateUIObject("MoneyRoomWidgets", &canvas->transform());
    AtLevel(20);
  }
  void TearDown() override {
    // The wall clock is set statically and outlives the fixture, so it is released here; otherwise
    // a later test could read this calendar.
    engine::WallClock::Set(nullptr);
    ProgressionFixture::TearDown();
  }

  // The challenge as the game sets it up (its entry on the room, which is showing).
  Mgr& StartUp(const std::function<void()>& saved = {}) {
    // The presets must be written before Build and Init, which take up the saved run. A test that
    // calls this again first destroys the earlier manager.
    if (saved) saved();
    mgr = &Mgr::Build(world, canvas->transform(), room->transform());
    mgr->Init();
    Step();
    return *mgr;
  }
  // Ticks run on both clocks: the frames' and the calendar's.
  void Pass(float seconds) {
    // The calendar moves before each frame, so code run in that frame sees the new time. Both
    // clocks advance by the same 1/Fps.
    for (float t = 0; t < seconds; t += 1 / Fps) {
      clock->Advance(TimeSpan::FromSeconds(1.0 / Fps));
      Step();
    }
  }
  // Moves the calendar without running a frame, so timers notice the jump only at the next Pass or
  // ShowRoom.
  void At(std::int64_t ticks) { clock->SetTicks(ticks); }
  // The room shown again, as after a match: its entry looks at the run at once.
  void ShowRoom() {
    room->SetActive(false);
    room->SetActive(true);
  }
  void Open() {
    mgr->LavaChallengeBtn->button->onClick.Invoke();
    Step();
  }
  // From the entry button through the preview and the start screen to the tower.
  void StartRun() {
    // The entry must be ready, so after an earlier run the cooldown has to be over and seen by the
    // entry. The 7 seconds let the start screen reach its tap button. A failed ASSERT leaves this
    // helper but not the calling test.
    Open();
    ASSERT_TRUE(Shown(*mgr->PreviewScreen));
    mgr->PreviewScreen->StartBtn->onClick.Invoke();
    Pass(7);
    ASSERT_TRUE(Shown(*mgr->ChallengeUI->StartScreen->tapToContinueBtn));
    mgr->ChallengeUI->StartScreen->tapToContinueBtn->onClick.Invoke();
    Pass(0.1f);
    ASSERT_TRUE(Shown(Main()));
  }
  LavaChallengeMainScreen& Main() const { return *mgr->ChallengeUI->MainScreen; }
  LavaChallengeFinalScreen& Final() const { return *mgr->ChallengeUI->FinalScreen; }
  // A component under a hidden parent counts as hidden, which activeSelf alone would miss.
  static bool Shown(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }
  // The default of -100 is a value no test expects, so a missing key cannot pass for a saved 0.
  static int Saved(const char* key) { return shell::Prefs().GetInt(key, -100); }
  static std::string SavedText(const char* key) { return shell::Prefs().GetString(key, "absent"); }
  // Other coin movements may use the same event name, so the placement picks out the lava reward.
  static std::vector<nlohmann::json> Rewards() {
    std::vector<nlohmann::json> rewards;
    for (auto& record : platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction"))
      if (record["placement"] == "complete_lava_challenge") rewards.push_back(record);
    return rewards;
  }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }
  std::string ButtonTime() const { return mgr->LavaChallengeBtn->coolDownText->text(); }
  // The start is stored as text, which lets tests save a value that is not a number.
  static void Preset(const std::string& started, int active, int level, int outcome = 0) {
    auto& prefs = shell::Prefs();
    EXPECT_TRUE(prefs.SetString(Mgr::LastLavaStartedKey, started).ok());
    EXPECT_TRUE(prefs.SetInt(Mgr::LavaActiveKey, active).ok());
    EXPECT_TRUE(prefs.SetInt(Mgr::LavaLevelKey, level).ok());
    EXPECT_TRUE(prefs.SetInt(Mgr::LavaRunOutcomeKey, outcome).ok());
  }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(TenOClock);
  shell::ResourcesMgr* wallet = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* room = nullptr;
  Mgr* mgr = nullptr;
};

// A saved start of "0" stands for never started, so there is no cooldown to wait for. At level 19
// the entry is hidden, and reaching 20 opens it without a new set-up.
TEST_F(LavaChallenge, AFreshInstallIsNeverStartedAndTheEntryShowsFromLevelTwenty) {
  AtLevel(19);
  StartUp();
  EXPECT_EQ(SavedText(Mgr::LastLavaStartedKey), "0");
  EXPECT_EQ(mgr->LavaChallengeBtn->CurrentState(), State::Hidden);
  EXPECT_FALSE(mgr->LavaChallengeBtn->body->activeSelf());
  AtLevel(20);
  Pass(1.1f);  // the entry looks again every second
  EXPECT_EQ(mgr->LavaChallengeBtn->CurrentState(), State::Ready);
  EXPECT_TRUE(mgr->LavaChallengeBtn->startObj->activeSelf());
  EXPECT_TRUE(mgr->LavaChallengeBtn->notification->activeSelf());
  EXPECT_FALSE(mgr->LavaChallengeBtn->coolDownText->gameObject().activeSelf());
  EXPECT_FALSE(mgr->IsCoolDownActive());
}

// Seven wins take the crowd from 100 to 6 players and the icons from 20 to 6. The final screen
// shows first and pays a little later, so the coins are still 300 when it appears and 466 after
// the wait. Closing it resets the run and pays nothing more.
TEST_F(LavaChallenge, AWonRunClimbsSevenLevelsAndPaysOnceOnTheFinalScreen) {
  StartUp();
  StartRun();
  EXPECT_EQ(Saved(Mgr::LavaActiveKey), 1);
  EXPECT_EQ(SavedText(Mgr::LastLavaStartedKey), std::to_string(mgr->LastLavaStarted));
  // A range is used because a few frames pass on the calendar before the start button is clicked.
  EXPECT_GE(mgr->LastLavaStarted, TenOClock);
  EXPECT_LT(mgr->LastLavaStarted, TenOClock + TimeSpan(0, 0, 1).Ticks());
  EXPECT_EQ(Main().Icons().size(), 20u);
  EXPECT_EQ(Main().playersLeft->text(), "100/100");
  const int players[] = {75, 52, 40, 31, 19, 10, 6};
  for (int level = 1; level <= 7; ++level) {
    mgr->WinRound();
    EXPECT_EQ(Main().levelsPassed->text(), std::to_string(level) + "/7");
    EXPECT_EQ(Main().playersLeft->text(), std::to_string(players[level - 1]) + "/100");
    Pass(1.9f);
  }
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 7);
  EXPECT_EQ(Main().Icons().size(), 6u);  // two fell at every level
  mgr->WinRound();                       // the tower has no eighth level
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 7);
  Pass(0.3f);  // two seconds after the seventh level
  EXPECT_FALSE(Shown(Main()));
  ASSERT_TRUE(Shown(Final()));
  EXPECT_EQ(Coins(), 300);
  Pass(4);
  EXPECT_EQ(Final().userAvatarsRoot->childCount(), 5);
  EXPECT_EQ(Coins(), 466);
  const auto rewards = Rewards();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["nbUnits"], 166);
  EXPECT_EQ(rewards[0]["item"]["itemName"], "Coin");
  EXPECT_EQ(rewards[0]["item"]["itemType"], "soft_currency");
  EXPECT_EQ(rewards[0]["transactionType"], "In");
  EXPECT_EQ(rewards[0]["currencyUsed"], "coins");
  EXPECT_EQ(rewards[0]["unitCost"], 1);
  EXPECT_EQ(rewards[0]["balance"], 466);
  EXPECT_EQ(rewards[0]["level"], "20");
  ASSERT_TRUE(Shown(*Final().CloseBtn));
  Final().CloseBtn->onClick.Invoke();
  Step();
  EXPECT_FALSE(mgr->gameObject().activeSelf());
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 0);
  EXPECT_EQ(Saved(Mgr::LavaActiveKey), 0);
  EXPECT_EQ(Coins(), 466);
}

// Remaining time is cut down to whole seconds, as mm:ss for the run and hh:mm:ss for the cooldown.
// A tenth of a second after the start, 59:59.9 is left and the label reads 59:59.
TEST_F(LavaChallenge, TheEntryCountsTheRunDownThenTheCooldownToTenTheNextDay) {
  StartUp();
  Open();
  mgr->PreviewScreen->StartBtn->onClick.Invoke();
  const std::int64_t start = mgr->LastLavaStarted;
  mgr->OnCloseLavaChallenge();  // the player leaves to play
  Pass(0.1f);
  ShowRoom();
  EXPECT_EQ(mgr->LavaChallengeBtn->CurrentState(), State::RunActive);
  EXPECT_EQ(ButtonTime(), "59:59");
  EXPECT_FALSE(mgr->LavaChallengeBtn->startObj->activeSelf());
  EXPECT_TRUE(mgr->LavaChallengeBtn->button->interactable());
  // The five arguments are days, hours, minutes, seconds and milliseconds: 59:30.5 has passed, so
  // 29.5 seconds are left and the label reads 00:29.
  At(start + TimeSpan(0, 0, 59, 30, 500).Ticks());
  ShowRoom();
  EXPECT_EQ(ButtonTime(), "00:29");
  // Past 11:00 the entry's timer finds the run out of time: the timeout screen, a reset run.
  At(start + TimeSpan(1, 0, 1).Ticks());
  Pass(1.05f);
  EXPECT_TRUE(Shown(*mgr->TimeoutScreen));
  EXPECT_EQ(Saved(Mgr::LavaActiveKey), 0);
  mgr->TimeoutScreen->closeBtn->onClick.Invoke();
  Step();
  EXPECT_FALSE(mgr->gameObject().activeSelf());
  EXPECT_FALSE(Shown(*mgr->TimeoutScreen));
  // The next run may start 24 hours after this one started, whatever its end.
  At(start + TimeSpan(0, 23, 0, 0, 500).Ticks());
  ShowRoom();
  EXPECT_EQ(mgr->LavaChallengeBtn->CurrentState(), State::CoolDown);
  EXPECT_FALSE(mgr->LavaChallengeBtn->button->interactable());
  EXPECT_FALSE(mgr->LavaChallengeBtn->notification->activeSelf());
  EXPECT_TRUE(mgr->LavaChallengeBtn->coolDownText->gameObject().activeSelf());
  EXPECT_EQ(ButtonTime(), "00:59:59");
  // Half a second is left, so the label already reads zero while the state is still CoolDown. The
  // state follows the exact time, not the text.
  At(start + TimeSpan(0, 23, 59, 59, 500).Ticks());
  ShowRoom();
  EXPECT_EQ(ButtonTime(), "00:00:00");
  EXPECT_EQ(mgr->LavaChallengeBtn->CurrentState(), State::CoolDown);
  // With four arguments the first is days, so this is 24 hours; the three-argument form used
  // elsewhere starts with hours.
  At(start + TimeSpan(1, 0, 0, 0).Ticks());
  Pass(1.05f);  // its countdown notices by itself
  EXPECT_EQ(mgr->LavaChallengeBtn->CurrentState(), State::Ready);
  EXPECT_TRUE(mgr->LavaChallengeBtn->button->interactable());
}

// A run started 1:00:01 ago is reset during set-up, but its timeout screen waits for the next
// click on the entry. Showing it clears the flag, so it comes up once.
TEST_F(LavaChallenge, ARunPastItsHourAtSetUpOrOnTheTowerEndsInATimeout) {
  StartUp([] { Preset(std::to_string(TenOClock - TimeSpan(1, 0, 1).Ticks()), 1, 3); });
  EXPECT_TRUE(mgr->NeedToShowTimeoutScreen);
  EXPECT_EQ(Saved(Mgr::LavaActiveKey), 0);
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 0);
  Open();
  EXPECT_TRUE(Shown(*mgr->TimeoutScreen));
  EXPECT_FALSE(Shown(*mgr->PreviewScreen));
  EXPECT_FALSE(mgr->NeedToShowTimeoutScreen);

  // On the tower, the screen's own timer closes the challenge once the hour is over.
  mgr->TimeoutScreen->closeBtn->onClick.Invoke();
  // The old run began just before nine, so a day later its cooldown is over. The short Pass lets
  // the entry notice that before StartRun clicks it.
  clock->Advance(TimeSpan(24, 0, 0));
  Pass(1.1f);
  StartRun();
  mgr->WinRound();
  // The run is already some seconds old, so one more hour takes it past its limit and the tower's
  // timer ends it.
  clock->Advance(TimeSpan(1, 0, 0));
  Pass(2.1f);
  EXPECT_FALSE(mgr->gameObject().activeSelf());
  EXPECT_EQ(Saved(Mgr::LavaActiveKey), 0);
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 0);
}

// A lost round also moves the saved level on, from 1 to 2, so the level alone does not tell a win
// from a loss. After the loss further rounds are ignored, and closing resets the run while the
// cooldown still counts from its start.
TEST_F(LavaChallenge, ALostRoundDropsThePlayerAndLeavesOnlyClosing) {
  StartUp();
  StartRun();
  mgr->WinRound();
  Pass(2);
  mgr->FailRound();
  EXPECT_TRUE(mgr->isFail);
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 2);
  EXPECT_FALSE(Shown(*Main().startBtn));
  Pass(3.1f);
  EXPECT_TRUE(Main().failImg->gameObject().activeSelf());
  ASSERT_TRUE(Shown(*Main().closeBtn));
  mgr->WinRound();  // nothing counts after a lost round
  mgr->FailRound();
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 2);
  Main().closeBtn->onClick.Invoke();
  Step();
  EXPECT_FALSE(mgr->gameObject().activeSelf());
  EXPECT_EQ(Saved(Mgr::LavaActiveKey), 0);
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 0);
  Pass(1.1f);
  EXPECT_EQ(mgr->LavaChallengeBtn->CurrentState(), State::CoolDown);
}

// Six wins and a loss save level 7, the same number as a full win. The saved outcome is what keeps
// the reward back, both now and after a restart. The 6 seconds are well beyond the 2 after which a
// won run shows its final screen.
TEST_F(LavaChallenge, ALostSeventhRoundIsNoWin) {
  StartUp();
  StartRun();
  for (int level = 1; level <= 6; ++level) {
    mgr->WinRound();
    Pass(1.9f);
  }
  mgr->FailRound();
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 7);
  Pass(6);
  EXPECT_FALSE(Shown(Final()));
  EXPECT_TRUE(Shown(*Main().closeBtn));
  EXPECT_EQ(Coins(), 300);
  // Nor after a quit: the next set-up finds a lost run at the top.
  world.Destroy(&mgr->gameObject());
  Step();
  StartUp();
  EXPECT_EQ(Coins(), 300);
  EXPECT_TRUE(Rewards().empty());
  EXPECT_EQ(Saved(Mgr::LavaLevelKey), 0);
}

// A start that is not wholly a number, such as 12abc, or is negative, such as -5, makes the whole
// saved run void. Active flag and level are cleared with it even where they look usable, and
// nothing is paid.
TEST_F(LavaChallenge, SavedStateThatCannotBeReadStartsClean) {
  struct Case {
    const char* started;
    int active;
    int level;
  };
  const Case cases[] = {{"yesterday", 1, 3}, {"-5", 1, 2}, {"", 0, 4}, {"12abc", 1, 0}};
  for (const Case& c : cases) {
    StartUp([&] { Preset(c.started, c.active, c.level); });
    EXPECT_EQ(SavedText(Mgr::LastLavaStartedKey), "0") << c.started;
    EXPECT_EQ(Saved(Mgr::LavaActiveKey), 0) << c.started;
    EXPECT_EQ(Saved(Mgr::LavaLevelKey), 0) << c.started;
    EXPECT_EQ(mgr->LastLavaStarted, 0) << c.started;
    EXPECT_FALSE(mgr->IsCoolDownActive()) << c.started;
    EXPECT_FALSE(mgr->NeedToShowTimeoutScreen) << c.started;
    world.Destroy(&mgr->gameObject());
    Step();
  }
  EXPECT_TRUE(Rewards().empty());
}

// Payment needs an active run, a level of at least 7 and an outcome still Open. The wallet lives
// on through the cases, so the coins go 300, 466, 632 and then stay. The reset after each case is
// what stops the second start-up from paying again.
TEST_F(LavaChallenge, AFinishedRunFoundAtSetUpIsPaidOnceThenReset) {
  struct Case {
    int level;
    int active;
    int outcome;
    bool paid;
  };
  const Case cases[] = {
      {7, 1, Mgr::Open, true},     // quit before the final screen paid
      {9, 1, Mgr::Open, true},     // past the top counts as the top
      {7, 1, Mgr::Paid, false},    // quit after the final screen paid, before its close
      {7, 1, Mgr::Failed, false},  // the last round was lost
      {7, 0, Mgr::Open, false},    // no run
      {-3, 1, Mgr::Open, false},   // no level a run can be at
  };
  // Started two hours ago: the reward does not wait on the hour.
  const std::string started = std::to_string(TenOClock - TimeSpan(2, 0, 0).Ticks());
  int coins = 300;
  std::size_t rewards = 0;
  for (const Case& c : cases) {
    StartUp([&] { Preset(started, c.active, c.level, c.outcome); });
    coins += c.paid ? 166 : 0;
    rewards += c.paid ? 1 : 0;
    EXPECT_EQ(Coins(), coins) << c.level << "/" << c.outcome;
    EXPECT_EQ(Rewards().size(), rewards) << c.level << "/" << c.outcome;
    EXPECT_EQ(Saved(Mgr::LavaLevelKey), 0) << c.level;
    EXPECT_EQ(Saved(Mgr::LavaActiveKey), 0) << c.level;
    world.Destroy(&mgr->gameObject());
    Step();
    // A second start-up pays nothing more.
    StartUp();
    EXPECT_EQ(Coins(), coins) << c.level;
    world.Destroy(&mgr->gameObject());
    Step();
  }
}

// Three wins drop two icons each, leaving 14 of 20. Closing empties the tower at once, without
// waiting for a frame, so the next run gathers 20 again with no failure picture left over.
TEST_F(LavaChallenge, ANewRunGathersAFreshCrowdOnTheTower) {
  StartUp();
  StartRun();
  for (int level = 1; level <= 3; ++level) {
    mgr->WinRound();
    Pass(2);
  }
  EXPECT_EQ(Main().Icons().size(), 14u);
  mgr->FailRound();
  Pass(3.5f);
  Main().closeBtn->onClick.Invoke();
  EXPECT_TRUE(Main().Icons().empty());
  EXPECT_EQ(Main().currentLevel, 0);
  clock->Advance(TimeSpan(24, 0, 0));
  Pass(1.1f);
  StartRun();
  EXPECT_EQ(Main().Icons().size(), 20u);
  EXPECT_FALSE(Main().failImg->gameObject().activeSelf());
  EXPECT_EQ(Main().levelsPassed->text(), "0/7");
}

TEST_F(LavaChallenge, EachShowingOfTheTowerKeepsOneRunTimer) {
  StartUp();
  StartRun();
  Pass(3);
  // The count is taken after 3 seconds, when the opening animations have ended and just the
  // lasting routines remain. A timer started anew without stopping the old one would raise it
  // after a level.
  const std::size_t running = world.routines().runningCount();
  for (int level = 1; level <= 4; ++level) {
    mgr->WinRound();
    Pass(3);
    EXPECT_EQ(world.routines().runningCount(), running) << "after level " << level;
  }
}

// The argument works as an off switch: true hides the buttons and false shows them again.
TEST_F(LavaChallenge, TheDebugButtonsShowUnlessSwitchedOff) {
  StartUp();
  ASSERT_TRUE(mgr->DebugButtons);
  EXPECT_TRUE(mgr->DebugButtons->activeSelf());
  mgr->ShowDebug(true);
  EXPECT_FALSE(mgr->DebugButtons->activeSelf());
  mgr->ShowDebug(false);
  EXPECT_TRUE(mgr->DebugButtons->activeSelf());
}

}  // namespace
}  // namespace progression::LavaChallenge
