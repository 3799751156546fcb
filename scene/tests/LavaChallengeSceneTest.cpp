// The lava challenge inside the whole game, from the money room, on the manual frame
// clock and a manual calendar: a run won, a run timed out, and the cooldown across a
// restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/text/DateTime.h"
#include "engine/text/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/lava/LavaChallengeButton.h"
#include "scene/GameSystemRoot.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace scene {
namespace {

using progression::LavaChallenge::LavaChallengeMgr;
using State = progression::LavaChallengeRules::EntryState;
using engine::TimeSpan;

constexpr const char* Entry = "Canvas/MoneyRoom/UI/LavaChallengeEntry/LavaChallengeButton";
// Ends in a slash so that a screen's name can be appended directly; Entry has none, so its
// children are reached by adding "/CoolDown" or "/Go".
constexpr const char* Screens = "Canvas/LavaChallenge/LavaChallengeUI/";
const std::int64_t TenOClock = engine::DateTime(2026, 6, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();

class LavaChallengeScene : public testing::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    // Installed before a test boots the game, so the first reading of the date already gives ten
    // o'clock. TearDown removes it only after the base class has taken the game down.
    engine::WallClock::Set(clock);
  }
  void TearDown() override {
    GameWorldFixture::TearDown();
    engine::WallClock::Set(nullptr);
  }

  // A returning player at level 20, with `more` saved beside it.
  void BootAtLevelTwenty(const std::function<void(engine::PrefsStore&)>& more = {}) {
    // The saved values must be in place before Boot reads them. `more` runs last, so a test can
    // also overwrite the gender or level set here.
    Preset([&](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
      EXPECT_TRUE(prefs.SetInt("PlayerLevel", 20).ok());
      if (more) more(prefs);
    });
    Boot();
    // A failed ASSERT leaves only this helper, not the test that called it; the test's own checks
    // then fail as well.
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn() && !Room().IsUpdating(); }));
  }
  // Frames and the calendar move together.
  void Pass(float seconds) {
    // Runs whole frames while t is below `seconds`, so a wait that is no multiple of Dt ends
    // slightly late. The calendar moves before the frame, which lets that frame's code see the new
    // time.
    for (float t = 0; t < seconds; t += Dt) {
      clock->Advance(TimeSpan::FromSeconds(Dt));
      Step();
    }
  }
  // Tests the condition before each frame, so one that already holds costs no time, and once more
  // after the last frame, so a change in that frame still counts.
  bool PassUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += Dt) {
      if (done()) return true;
      clock->Advance(TimeSpan::FromSeconds(Dt));
      Step();
    }
    return done();
  }
  // Holds the key for one frame and releases it for another, so that a repeated press of the same
  // key arrives as a new one. The calendar stands still for both frames.
  void Press(engine::KeyCode key) {
    world->System<engine::Input>().PressKey(key);
    Step();
    world->System<engine::Input>().ReleaseKey(key);
    Step();
  }
  // False both for an object that does not exist and for one that is inactive, itself or through a
  // parent.
  bool On(const std::string& path) const {
    const engine::GameObject* object = world->Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  // The path must name an existing object with a Label, since neither lookup is tested for null.
  std::string Text(const std::string& path) const {
    return world->Find(path)->GetComponent<engine::Label>()->text();
  }
  economy::MoneyRoomMgr& Room() const { return *scene.root->MoneyRoomMgr; }
  LavaChallengeMgr& Lava() const { return *scene.root->LavaChallengeMgr; }
  State EntryState() const { return Lava().LavaChallengeBtn->CurrentState(); }
  int Coins() const { return shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins); }
  // The fallback of -100 keeps a missing key from passing for a saved 0, which is what the tests
  // expect once a run has ended.
  static int Saved(const char* key) { return shell::Prefs().GetInt(key, -100); }

  // From the room's entry through the preview and the gathering to the tower.
  void ClimbOnTheTower() {
    Click(Entry);
    Step();
    ASSERT_TRUE(On("Canvas/LavaChallenge/LavaPreview"));
    Click("Canvas/LavaChallenge/LavaPreview/Card/StartButton");
    // Gathering the players takes time, so this waits up to eight seconds for the continue button.
    // By then the room's own object is switched off and the count is full.
    ASSERT_TRUE(PassUntil([&] { return On(std::string(Screens) + "LavaStartScreen/ContinueButton"); }, 8));
    EXPECT_FALSE(Room().gameObject().activeSelf());
    EXPECT_EQ(Text(std::string(Screens) + "LavaStartScreen/FindPlayers/Count"), "100/100");
    Click(std::string(Screens) + "LavaStartScreen/ContinueButton");
    Pass(0.6f);
    ASSERT_TRUE(On(std::string(Screens) + "LavaMainScreen"));
  }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(TenOClock);
};

TEST_F(LavaChallengeScene, ARunWonFromTheMoneyRoomPaysAndLeavesTheCooldown) {
  BootAtLevelTwenty();
  EXPECT_EQ(EntryState(), State::Ready);
  // Taken before the run starts, so the later checks measure the reward alone.
  const int coins = Coins();
  ClimbOnTheTower();
  const std::string main = std::string(Screens) + "LavaMainScreen/";
  EXPECT_EQ(Text(main + "TopRibbon/LevelsValue"), "0/7");
  EXPECT_EQ(Text(main + "TopRibbon/PlayersValue"), "100/100");
  // Rounds by the debug keys and by the debug buttons alike.
  for (int level = 1; level <= 7; ++level) {
    // Odd levels use the W key and even ones the button: 1, 3, 5 and 7 by key, 2, 4 and 6 by
    // click.
    if (level % 2 == 1)
      Press(engine::KeyCode::W);
    else
      Click(main + "DebugButtons/WinRoundButton");
    Pass(1.5f);
    EXPECT_EQ(Text(main + "TopRibbon/LevelsValue"), std::to_string(level) + "/7");
    // Each round gets two seconds in all before the next one is played. After the seventh the
    // extra half second is left out, and the player count is read before the wait for the final
    // screen.
    if (level < 7) Pass(0.5f);
  }
  EXPECT_EQ(Text(main + "TopRibbon/PlayersValue"), "6/100");
  ASSERT_TRUE(PassUntil([&] { return On(std::string(Screens) + "LavaFinalScreen/CloseButton"); }, 6));
  EXPECT_FALSE(On(main));
  // The reward is in the wallet as soon as the final screen offers its close button. The same sum
  // is checked again back in the room, so closing the screen must not pay twice.
  EXPECT_EQ(Coins(), coins + 166);
  Click(std::string(Screens) + "LavaFinalScreen/CloseButton");
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !Room().IsUpdating(); }, 10));
  EXPECT_FALSE(Lava().gameObject().activeSelf());
  EXPECT_EQ(Saved(LavaChallengeMgr::LavaActiveKey), 0);
  EXPECT_EQ(Saved(LavaChallengeMgr::LavaLevelKey), 0);
  Pass(1.1f);
  EXPECT_EQ(EntryState(), State::CoolDown);
  EXPECT_EQ(Coins(), coins + 166);
}

TEST_F(LavaChallengeScene, ARunLeftToPlayTimesOutAfterItsHour) {
  BootAtLevelTwenty();
  ClimbOnTheTower();
  // The tower's play button takes the player back to the room, the run still on.
  ASSERT_TRUE(PassUntil([&] { return On(std::string(Screens) + "LavaMainScreen/PlayButton"); }, 3));
  Click(std::string(Screens) + "LavaMainScreen/PlayButton");
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !Room().IsUpdating(); }, 10));
  Pass(1.1f);
  EXPECT_EQ(EntryState(), State::RunActive);
  const std::string timer = Text(std::string(Entry) + "/CoolDown");
  EXPECT_EQ(timer.size(), 5u);
  // Only seconds of the hour have gone by since the start, so the minutes must read 59. The
  // seconds depend on how many frames the climb took and are left open; the length of 5 fixes the
  // form as "59:" and two digits.
  EXPECT_EQ(timer.substr(0, 3), "59:");
  // One jump with no frames in between. With the seconds already spent, the run is now past its
  // hour, and the next frames must notice it.
  clock->Advance(TimeSpan(1, 0, 0));
  ASSERT_TRUE(PassUntil([&] { return On("Canvas/LavaChallenge/LavaTimeout"); }, 1.5f));
  // The run is already saved as over while the timeout card is still open, before the player
  // closes it.
  EXPECT_EQ(Saved(LavaChallengeMgr::LavaActiveKey), 0);
  Click("Canvas/LavaChallenge/LavaTimeout/Card/CloseButton");
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !Room().IsUpdating(); }, 10));
  EXPECT_FALSE(On("Canvas/LavaChallenge"));
  Pass(1.1f);
  EXPECT_EQ(EntryState(), State::CoolDown);
}

TEST_F(LavaChallengeScene, TheCooldownRunsOnAcrossARestartAndEndsADayAfterTheStart) {
  // The start lies 23:59:58.5 back, which leaves 1.5 seconds of the day's cooldown. The label
  // therefore begins "00:00:", and the 2.5 seconds passed below carry the entry over the end to
  // Ready.
  const std::int64_t yesterday = TenOClock - TimeSpan(0, 23, 59, 58, 500).Ticks();
  BootAtLevelTwenty([&](engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetString(LavaChallengeMgr::LastLavaStartedKey, std::to_string(yesterday)).ok());
  });
  EXPECT_EQ(EntryState(), State::CoolDown);
  EXPECT_EQ(Text(std::string(Entry) + "/CoolDown").substr(0, 6), "00:00:");
  Pass(2.5f);
  EXPECT_EQ(EntryState(), State::Ready);
  EXPECT_TRUE(On(std::string(Entry) + "/Go"));
}

TEST_F(LavaChallengeScene, AFinishedRunFoundAtStartUpIsPaidBeforeTheRoomShows) {
  // The saved state of a run with all seven levels won but its reward not yet paid: still active,
  // at level 7.
  BootAtLevelTwenty([&](engine::PrefsStore& prefs) {
    EXPECT_TRUE(
        prefs.SetString(LavaChallengeMgr::LastLavaStartedKey, std::to_string(TenOClock - 600'000'000)).ok());
    EXPECT_TRUE(prefs.SetInt(LavaChallengeMgr::LavaActiveKey, 1).ok());
    EXPECT_TRUE(prefs.SetInt(LavaChallengeMgr::LavaLevelKey, 7).ok());
  });
  EXPECT_EQ(Coins(), 300 + 166);  // the first launch's coins and the run's reward
  // The level is cleared along with the payment, so the second boot finds no finished run and the
  // coins stay at 466.
  EXPECT_EQ(Saved(LavaChallengeMgr::LavaLevelKey), 0);
  Boot();  // once
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(Coins(), 300 + 166);
}

}  // namespace
}  // namespace scene
