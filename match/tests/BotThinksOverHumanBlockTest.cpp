/*
 * Plays a human Divide through a whole match scene and watches the thinking overlay on each frame
 * until the move is counted. The overlay is built under its own canvas and handed to the human
 * seat, which opens it while the bot decides. The saved block count steers the outcome, so it is
 * written before the match starts and compared afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/tutorial/TutorialOperations.h"
#include "engine/ui/Canvas.h"
#include "match/BotThinkMenu.h"
#include "match/tests/MatchSceneFixture.h"
#include "shell/saved/Stores.h"

namespace match::testing {
namespace {

// The human's Divide in a bot match: the human seat shows the bot thinking
// while it decides, and the blocked panel only when it blocks.
class BotThinksScene : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    engine::GameObject& canvas = world->CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    think = &BotThinkMenu::Build(*world, canvas.transform());
    human->thinkMenu = think;
  }
  BotThinkMenu* think = nullptr;
};

TEST_F(BotThinksScene, TheHumansDivideShowsTheOverlayForAsLongAsTheBotDecides) {
  struct Case {
    const char* name;
    int totalBlockBefore;
    bool mayBlock;
  };
  // Below three counted placements the bot never blocks; from then on, with
  // equal stacks, it draws.
  const Case cases[] = {{"first counted placement", 0, false}, {"from the third on", 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh scene, and the test framework has already run SetUp once, so that
    // scene is taken down first. SetUp also points `think` at the new overlay.
    TearDown();
    SetUp();
    EXPECT_TRUE(shell::Prefs().SetInt(Player::TotalBlockPref, c.totalBlockBefore).ok());
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 3.0f));
    const auto line = PrepareLine(User::Player, {{OperationType::Divide, 2}});
    ASSERT_TRUE(line);
    const int played = mgr->MovesPlayed();
    DrawByFinger(*line);

    float shownFor = 0.0f;
    bool sawBlocked = false;
    int openings = 0;
    bool wasShown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          const bool shown = think->IsShown();
          // Counts changes from hidden to shown, not frames, so an overlay that flickered would
          // give more than one opening.
          if (shown && !wasShown) ++openings;
          wasShown = shown;
          if (shown) shownFor += Dt;
          sawBlocked = sawBlocked || think->ShowsBlocked();
          return mgr->MovesPlayed() > played;
        },
        20.0f));
    EXPECT_EQ(openings, 1);
    EXPECT_FALSE(think->IsShown());
    // The placement is counted whether or not the bot blocked it.
    EXPECT_EQ(shell::Prefs().GetInt(Player::TotalBlockPref, 0), c.totalBlockBefore + 1);
    // With a count of 10 the bot's choice is a draw, so the outcome is read here and the expected
    // time and money follow from it.
    const bool blocked = menu->MoveBlocked;
    if (!c.mayBlock) {
      EXPECT_FALSE(blocked);
    }
    EXPECT_EQ(sawBlocked, blocked);
    EXPECT_NEAR(shownFor, blocked ? 3.8f : 2.3f, 3 * Dt);
    // A blocked Divide leaves the bot's money alone.
    if (blocked) {
      EXPECT_EQ(mgr->lastOpponentScore, 100);
    } else {
      // Halving the starting 100 leaves 50 at most.
      EXPECT_LE(mgr->lastOpponentScore, 50);
    }
  }
}

TEST_F(BotThinksScene, BeforeItsExplainerWasSeenTheHumansDivideIsNeitherWeighedNorCounted) {
  // Without this key the Divide explainer counts as unseen. The count of 10 set next would
  // otherwise allow a block, so it cannot be a low count that keeps the bot from deciding.
  shell::Prefs().DeleteKey(
      board::TutorialOperations::PrefKey(OperationType::Divide, board::CenterStrength::Low));
  EXPECT_TRUE(shell::Prefs().SetInt(Player::TotalBlockPref, 10).ok());
  StartMatch();
  ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 3.0f));
  const auto line = PrepareLine(User::Player, {{OperationType::Divide, 2}});
  ASSERT_TRUE(line);
  const int played = mgr->MovesPlayed();
  DrawByFinger(*line);
  bool shown = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        shown = shown || think->IsShown();
        return mgr->MovesPlayed() > played;
      },
      20.0f));
  EXPECT_FALSE(shown);
  EXPECT_FALSE(menu->MoveBlocked);
  EXPECT_EQ(shell::Prefs().GetInt(Player::TotalBlockPref, 0), 10);
  EXPECT_LE(mgr->lastOpponentScore, 50);  // the Divide went through
}

}  // namespace
}  // namespace match::testing
