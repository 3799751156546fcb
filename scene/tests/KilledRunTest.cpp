// The game killed at the worst moments (kill -9: no quit handler, no final
// save), then started again over the same data folder: what was decided before
// the kill is there, and a match that was under way costs what quitting it
// would have.
//
// Each run to be killed plays in a child process: it boots the game, drives it
// to the moment (a line in the game's log, or a state the player sees) and
// reports; the test kills it there, boots the game afresh and reads what it saved.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board/pieces/PregameChess.h"
#include "economy/bonus/ChessRandomizer.h"
#include "economy/bonus/RVGetRicherBtn.h"
#include "economy/lives/LivesMgr.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "match/LevelMgr.h"
#include "match/ScoreMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/UnfinishedMatch.h"
#include "match/results/RetryLvlMgr.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "scene/GameSystemRoot.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using match::LevelMgr;
using progression::BoosterStreakMgr;
using progression::GoldStreakMgr;

class KilledRun : public testing::BotMatchFixture {
 protected:
  static int Saved(const std::string& key, int fallback = -1) { return shell::Prefs().GetInt(key, fallback); }

  // Runs `play` in a child process and kills it (SIGKILL) when it reports the
  // moment; `play` returns the number the child reports with it (what the test
  // expects to find saved), or nothing when the moment never came.
  std::optional<std::int64_t> KillAtMoment(const std::function<std::optional<std::int64_t>()>& play) {
    int report[2];
    if (::pipe(report) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
      ::close(report[0]);
      ::alarm(120);  // never outlives a test that went wrong
      const std::optional<std::int64_t> moment = play();
      if (!moment || ::testing::Test::HasFailure()) ::_exit(3);
      if (::write(report[1], &*moment, sizeof *moment) != static_cast<ssize_t>(sizeof *moment)) ::_exit(4);
      for (;;) ::pause();  // frozen at the moment, as the kill finds it
    }
    ::close(report[1]);
    std::int64_t value = 0;
    const bool reported = ::read(report[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
    ::close(report[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(reported) << "the child did not reach the moment (exit "
                          << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    if (!reported) return std::nullopt;
    return value;
  }

  // Steps the game until its log holds `fragment`.
  bool StepUntilLogged(const engine::LogCapture& log, const char* fragment, float seconds = 30) {
    return RunUntil([&] { return log.Contains(fragment); }, seconds);
  }

  // The next start over the same folder, up to the money room.
  void Restart() {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  }

  static void Streaks(engine::PrefsStore& prefs) {
    EXPECT_TRUE(prefs.SetInt("CollectionTutorial", 1).ok());
    EXPECT_TRUE(prefs.SetInt(GoldStreakMgr::StreakKey, 1).ok());
    EXPECT_TRUE(prefs.SetInt(BoosterStreakMgr::StreakKey, 7).ok());
  }
};

// The level's achievement is the first thing the win unlocks; killed right
// there, the level, the net worth and the streaks are saved already, and no
// life is lost.
TEST_F(KilledRun, AWinKilledBeforeItsScreensIsBookedWhole) {
  BootAtLevel(25, Streaks);
  const int lives = economy::LivesMgr::Agent->GetLives();
  world.reset();
  const auto won = KillAtMoment([&]() -> std::optional<std::int64_t> {
    BootAtLevel(25, Streaks);
    const engine::LogCapture log;
    StartMatch();
    PressKey(engine::KeyCode::W);
    if (!StepUntilLogged(log, "achievement unlocked: LevelComplete1Level")) return std::nullopt;
    return Match()->lastPlayerScore;  // both stacks, as the take-over will show them
  });
  ASSERT_TRUE(won.has_value());
  Restart();
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 26);
  EXPECT_GT(*won, 10000);
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), *won);
  // From level 20 a win adds to the booster streak, from level 10 to the gold streak.
  EXPECT_EQ(Saved(BoosterStreakMgr::StreakKey), 8);
  EXPECT_EQ(Saved(GoldStreakMgr::StreakKey), 2);
  EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives);
  EXPECT_FALSE(match::UnfinishedMatch::IsUnderWay());
}

// The bonus chip's payout is booked when it comes: killed just after the chip
// is added to the stack, the net worth holds the win and the chip.
TEST_F(KilledRun, TheBonusChipsPayoutIsBookedWhenItComes) {
  const auto paid = KillAtMoment([&]() -> std::optional<std::int64_t> {
    BootAtLevel(2, Streaks);
    StartMatch();
    PressKey(engine::KeyCode::W);
    economy::RVGetRicherBtn& offer = *Match()->RvPostGameMultiply;
    const bool offered = RunUntil(
        [&] {
          CloseNewItemsTutorial();
          return offer.actionButton && offer.actionButton->gameObject().activeInHierarchy() &&
                 offer.actionButton->interactable();
        },
        15);
    if (!offered) return std::nullopt;
    world->RunFor(0.6f, Fps);  // a tap counts once the countdown runs
    if (!RunUntil([&] { return !CloseNewItemsTutorial(); }, 10)) return std::nullopt;
    const std::int64_t beforeChip = Match()->lastPlayerScore;
    engine::UiSystem::Of(*world).Click(offer.actionButton->gameObject());
    economy::ChessRandomizer& chips = *Match()->ChessRandomizer;
    if (!RunUntil([&] { return chips.allowToSelectChess; }, 20)) return std::nullopt;
    const engine::Vector3 p =
        engine::Camera::main()->WorldToScreenPoint(chips.pregameChesses[0]->transform().position());
    world->System<engine::Input>().PressPointer({p.x, p.y});
    world->System<engine::Input>().ReleasePointer({p.x, p.y});
    if (!RunUntil([&] { return Match()->lastPlayerScore > beforeChip; }, 10)) return std::nullopt;
    return Match()->lastPlayerScore;
  });
  ASSERT_TRUE(paid.has_value());
  Restart();
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 3);
  EXPECT_EQ(match::ScoreMgr::Agent->GetTotal(), *paid);
}

// A match killed while it runs costs what quitting it costs: a life and both
// streaks (at level 25 a loss empties both), settled at the next start, once. After a refused revive (which
// took the life already) the kill costs no second life.
TEST_F(KilledRun, AMatchKilledWhileItRunsIsSettledAtTheNextStartAsAQuit) {
  struct Case {
    const char* what;
    bool refuseRevive;
  };
  for (const Case c : {Case{"on the board", false}, Case{"after the refused revive", true}}) {
    SCOPED_TRACE(c.what);
    BootAtLevel(25, Streaks);
    const int lives = economy::LivesMgr::Agent->GetLives();
    world.reset();
    const auto killed = KillAtMoment([&]() -> std::optional<std::int64_t> {
      BootAtLevel(25, Streaks);
      StartMatch();
      if (!Match()->IsLoopRunning()) return std::nullopt;
      if (c.refuseRevive) {
        PressKey(engine::KeyCode::F);
        if (!RunUntil([&] { return RefuseRevive(); }, 20)) return std::nullopt;
        if (!RunUntil([&] { return !Match()->RetryLvlMgr->IsOpened(); }, 5)) return std::nullopt;
        if (!Match()->IsPlaying()) return std::nullopt;  // the loss is not booked yet
      }
      return economy::LivesMgr::Agent->GetLives();
    });
    ASSERT_TRUE(killed.has_value());
    EXPECT_EQ(*killed, c.refuseRevive ? lives - 1 : lives);
    const engine::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains("left unfinished at level 25 is settled as a quit"));
    EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives - 1);
    EXPECT_EQ(Saved(GoldStreakMgr::StreakKey), 0);
    EXPECT_EQ(Saved(BoosterStreakMgr::StreakKey), 0);
    EXPECT_EQ(Saved(LevelMgr::LevelPref), 25);
    EXPECT_FALSE(match::UnfinishedMatch::IsUnderWay());
    // Settled once: the start after it costs nothing.
    Restart();
    EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives - 1);
    world.reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

// A finished match leaves nothing to settle: the next start costs nothing.
TEST_F(KilledRun, AFinishedMatchLeavesNothingToSettle) {
  BootAtLevel(3, Streaks);
  const int lives = economy::LivesMgr::Agent->GetLives();
  PlayMatchEndedBy(engine::KeyCode::W);
  EXPECT_FALSE(match::UnfinishedMatch::IsUnderWay());
  const engine::LogCapture log;
  Restart();
  EXPECT_FALSE(log.Contains("settled as a quit"));
  EXPECT_EQ(economy::LivesMgr::Agent->GetLives(), lives);
  EXPECT_EQ(Saved(LevelMgr::LevelPref), 4);
}

// The first run's character choice is saved when it is made: killed a frame
// later, the next start does not ask again.
TEST_F(KilledRun, TheFirstRunsCharacterChoiceSurvivesAKill) {
  const auto chosen = KillAtMoment([&]() -> std::optional<std::int64_t> {
    Boot();
    const bool asked = RunUntil([&] {
      const GameSystemRoot* root = scene.root.Get();
      return root && root->CharacterSelectionMgr &&
             root->CharacterSelectionMgr->gameObject().activeInHierarchy() && !LoadingScreenOn();
    });
    if (!asked) return std::nullopt;
    Click("Canvas/CharacterSelection/Visual/Container1/ManButton");
    Step();
    return 0;  // the man
  });
  ASSERT_TRUE(chosen.has_value());
  Boot();
  EXPECT_EQ(Saved(progression::CharacterSelectionMgr::GenderIdPref), *chosen);
  EXPECT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }))
      << "the character choice was asked again";
}

}  // namespace
}  // namespace scene
