#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Haptics.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "match/avatar/PlayerRightHand.h"
#include "match/screens/RPSActionTextContainer.h"
#include "match/screens/RPSContainer.h"
#include "match/screens/RPSGameMgr.h"
#include "match/screens/tests/ScreensFixture.h"
#include "shell/localisation/Localization.h"
#include "shell/localisation/LocalizationLanguageCode.h"

namespace match::testing {
namespace {

constexpr int Rock = PlayerRightHand::Rock;
constexpr int Paper = PlayerRightHand::Paper;
constexpr int Scissors = PlayerRightHand::Scissors;

constexpr const char* Intro = "Winner goes first!";
constexpr const char* Draw = "Draw!";
constexpr const char* YouFirst = "You go first!";
constexpr const char* OpponentFirst = "Opponent goes first!";

// What the game showed at one moment: the banner (empty while hidden) and
// the two hands' signs (-1 for none).
struct Shown {
  std::string banner;
  int playerSign;
  int otherSign;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "{\"" << s.banner << "\", " << s.playerSign << ", " << s.otherSign << "}";
}

class RPSGame : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    shell::Localization::forcedLanguage = shell::LocalizationLanguageCode::englishLanguageCode;
    table = BuildTable();
    mgr = &RPSGameMgr::Build(world, canvas->transform());
    AtLevel(1);
  }
  void TearDown() override {
    shell::Localization::forcedLanguage.clear();
    ScreensFixture::TearDown();
  }

  PlayerRightHand& PlayerHand() const { return *table.human->PlayerRightHand; }
  PlayerRightHand& OtherHand() const { return *table.bot->PlayerRightHand; }
  // The panel in use (the new look's, unless the scene root says otherwise).
  RPSContainer& Panel() const { return *mgr->RPSContainer; }
  bool PanelReady() const { return Panel().gameObject().activeInHierarchy() && Panel().IsAppeared(); }
  bool RunUntilReady() {
    return world.RunUntil([this] { return PanelReady(); }, 5);
  }
  float Now() const { return engine::Time::unscaledTime(); }

  Shown Current() const {
    const RPSActionTextContainer& banner = *mgr->RPSActionTextContainer;
    return {banner.gameObject().activeSelf() ? banner.actionText->text() : "", PlayerHand().Sign(),
            OtherHand().Sign()};
  }

  void Run(int winnerId) {
    startedAt = Now();
    mgr->Run(
        *table.human, *table.bot, [this](int winner) { winners.push_back(winner); }, winnerId);
    seen = {Current()};
  }

  // Steps until the game has called back (at most 20 s), noting every change
  // of what is shown; `each` runs before every frame.
  void PlayOut(const std::function<void()>& each) {
    for (int frame = 0; frame < 1200 && winners.empty(); ++frame) {
      each();
      Step();
      if (Current() != seen.back()) {
        seen.push_back(Current());
        shownAt.push_back(Now() - startedAt);
      }
    }
    ASSERT_FALSE(winners.empty()) << "the game never finished";
  }
  // Picks `sign` whenever a throw's panel has arrived and waits for a pick.
  void PlayPicking(int sign) {
    PlayOut([&] {
      if (PanelReady() && mgr->SelectedMoveId() == -1) mgr->HandleMove(sign);
    });
  }

  MatchTable table;
  RPSGameMgr* mgr = nullptr;
  std::vector<int> winners;
  std::vector<Shown> seen;
  std::vector<float> shownAt;  // real seconds from Run, one per change after the first
  float startedAt = 0;
};

TEST_F(RPSGame, LevelOneIsASingleThrowPickedOnThePanelThatThePlayerWins) {
  PlayerHand().Init();
  const engine::Vector3 playerRest = PlayerHand().transform().position();
  const engine::Vector3 otherRest = OtherHand().transform().position();
  Run(0);
  EXPECT_TRUE(mgr->gameObject().activeSelf());
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  bool clicked = false;
  PlayOut([&] {
    if (!clicked && PanelReady()) clicked = Click("Canvas/RPSGameMgr/NewRPSContainer/Paper");
  });
  EXPECT_TRUE(clicked);
  // Paper beats rock; one reveal, no draw before it.
  EXPECT_EQ(seen, (std::vector<Shown>{{Intro, -1, -1}, {YouFirst, Paper, Rock}, {"", -1, -1}}));
  EXPECT_EQ(winners, std::vector<int>{0});
  EXPECT_EQ(mgr->LastWinnerId, 0);
  EXPECT_EQ(engine::Haptics::Current().requests().back(), engine::HapticType::Success);
  // The hands are open and back where they rest; the screen is gone.
  EXPECT_FALSE(PlayerHand().IsFist());
  EXPECT_FALSE(OtherHand().IsFist());
  EXPECT_NEAR(engine::Vector3::Distance(PlayerHand().transform().position(), playerRest), 0, 1e-4);
  EXPECT_NEAR(engine::Vector3::Distance(OtherHand().transform().position(), otherRest), 0, 1e-4);
  EXPECT_FALSE(mgr->gameObject().activeSelf());
  EXPECT_FALSE(mgr->RPSContainer->gameObject().activeSelf());
}

TEST_F(RPSGame, TheBannerAndTheSignsAreInTheLanguageOfTheMomentAndFollowItsChange) {
  shell::Localization::forcedLanguage = "RU";
  Run(0);
  EXPECT_EQ(Current().banner, "Победитель ходит первым!");
  ASSERT_TRUE(RunUntilReady());
  const auto caption = [&](const char* sign) {
    engine::GameObject* label =
        world.Find(std::string("Canvas/RPSGameMgr/NewRPSContainer/") + sign + "/Label");
    return label ? label->GetComponent<engine::Label>()->text() : std::string("(none)");
  };
  EXPECT_EQ(caption("Rock"), "КАМЕНЬ");
  EXPECT_EQ(caption("Paper"), "БУМАГА");
  EXPECT_EQ(caption("Scissors"), "НОЖНИЦЫ");
  // A change of language while the game is up reaches the banner and the signs at once.
  shell::Localization::forcedLanguage = "DE";
  shell::Localization::TranslateAll();
  EXPECT_EQ(Current().banner, "Der Gewinner beginnt!");
  EXPECT_EQ(caption("Scissors"), "SCHERE");
}

TEST_F(RPSGame, TheOtherHandShowsTheSignThatGivesTheFixedWinner) {
  struct Case {
    int winnerId;
    int pick;
    int otherSign;
    const char* banner;
  };
  const Case cases[] = {
      {0, Rock, Scissors, YouFirst},       {0, Paper, Rock, YouFirst},
      {0, Scissors, Paper, YouFirst},      {1, Rock, Paper, OpponentFirst},
      {1, Paper, Scissors, OpponentFirst}, {1, Scissors, Rock, OpponentFirst},
  };
  for (const Case& c : cases) {
    winners.clear();
    Run(c.winnerId);
    PlayPicking(c.pick);
    const std::string label = std::to_string(c.winnerId) + " picking " + std::to_string(c.pick);
    ASSERT_EQ(seen.size(), 3u) << label;
    EXPECT_EQ(seen[1], (Shown{c.banner, c.pick, c.otherSign})) << label;
    EXPECT_EQ(winners, std::vector<int>{c.winnerId}) << label;
    EXPECT_EQ(engine::Haptics::Current().requests().back(),
              c.winnerId == 0 ? engine::HapticType::Success : engine::HapticType::Failure)
        << label;
  }
}

TEST_F(RPSGame, TheLevelChoosesTheWinnerWhenTheMatchLeavesItOpen) {
  const std::pair<int, int> levels[] = {{1, 0}, {2, 0}, {3, 0},  {4, 1}, {5, 0},
                                        {6, 0}, {7, 1}, {10, 1}, {12, 0}};
  for (const auto& [level, winner] : levels) EXPECT_EQ(RPSGameMgr::WinnerForLevel(level), winner) << level;

  AtLevel(4);
  Run(-1);
  PlayPicking(Rock);
  EXPECT_EQ(winners, std::vector<int>{1});
  EXPECT_EQ(seen.back(), (Shown{"", -1, -1}));
  EXPECT_EQ(seen[seen.size() - 2], (Shown{OpponentFirst, Rock, Paper}));
}

// A seed under which the first draw of the game gives two throws.
int SeedForTwoThrows() {
  for (int seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(1, 3) == 2) return seed;
  }
}

TEST_F(RPSGame, TwoThrowsOpenWithADrawShowingThePlayersPick) {
  AtLevel(5);
  engine::Random::InitState(SeedForTwoThrows());
  Run(1);
  int throwsPicked = 0;
  bool tappedDuringDraw = false;
  PlayOut([&] {
    if (Current().banner == Draw && !tappedDuringDraw) {
      mgr->HandleMove(Rock);  // the panel has gone: this counts for nothing
      tappedDuringDraw = true;
    }
    if (PanelReady() && mgr->SelectedMoveId() == -1) mgr->HandleMove(throwsPicked++ == 0 ? Paper : Scissors);
  });
  EXPECT_EQ(throwsPicked, 2);
  EXPECT_EQ(seen, (std::vector<Shown>{{Intro, -1, -1},
                                      {Draw, Paper, Paper},
                                      {Intro, -1, -1},
                                      {OpponentFirst, Scissors, Rock},
                                      {"", -1, -1}}));
  // The draw stays up for 2 s of game time: 1 s on the clock.
  ASSERT_EQ(shownAt.size(), 4u);
  EXPECT_NEAR(shownAt[1] - shownAt[0], 1.0f, 2 * Dt);
  EXPECT_EQ(winners, std::vector<int>{1});
}

TEST_F(RPSGame, TheRevealComesWithTheDownMovementAfterThePumpThatFollowsThePick) {
  // Game time: 1 s wait, 0.3 s hands down, then pumps of 0.42 s up and 0.28 s
  // down; the clock runs at half that. The first up runs from 0.65 s to 0.86 s
  // on the clock, the first down to 1 s, the second up to 1.21 s.
  struct Case {
    float pickAt;
    int ups;
    float revealAt;
  };
  const Case cases[] = {
      {0.75f, 2, 1.21f},  // during the first up: that pump ends, one more, the reveal
      {0.95f, 2, 1.21f},  // during the first down: the same
      {1.10f, 3, 1.56f},  // during the second up: it counts once that pump is down
  };
  const engine::Vector3 up = mgr->hand1UpTargetPosition;
  for (const Case& c : cases) {
    winners.clear();
    Run(0);
    // An up movement ends where the hand stops rising and starts down.
    int ups = 0;
    bool rising = false;
    float lastY = PlayerHand().transform().position().y;
    float revealAt = -1;
    PlayOut([&] {
      const float y = PlayerHand().transform().position().y;
      if (y > lastY + 1e-5f) rising = true;
      if (y < lastY - 1e-5f && rising) {
        ++ups;
        rising = false;
      }
      lastY = y;
      if (Now() - startedAt >= c.pickAt) mgr->HandleMove(Paper);
      if (revealAt < 0 && Current().banner == YouFirst) {
        revealAt = Now() - startedAt;
        // The hands are only now heading down from the raised pose.
        EXPECT_LT(engine::Vector3::Distance(PlayerHand().transform().position(), up), 0.5f) << c.pickAt;
      }
    });
    EXPECT_EQ(ups, c.ups) << c.pickAt;
    EXPECT_NEAR(revealAt, c.revealAt, 3 * Dt) << c.pickAt;
  }
}

TEST_F(RPSGame, OnlyTheFirstTapOfAThrowCounts) {
  Run(0);
  int taps = 0;
  PlayOut([&] {
    if (!PanelReady() || taps == 2) return;
    EXPECT_TRUE(Click(taps++ == 0 ? "Canvas/RPSGameMgr/NewRPSContainer/Rock"
                                  : "Canvas/RPSGameMgr/NewRPSContainer/Scissors"));
  });
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(seen[1], (Shown{YouFirst, Rock, Scissors}));

  engine::LogCapture log;
  winners.clear();
  Run(0);
  PlayOut([&] {
    if (!PanelReady() || mgr->SelectedMoveId() != -1) return;
    mgr->HandleMove(3);  // no such sign
    mgr->HandleMove(Scissors);
  });
  EXPECT_EQ(seen[1], (Shown{YouFirst, Scissors, Paper}));
  EXPECT_TRUE(log.Contains("unknown sign id 3"));
}

TEST_F(RPSGame, TheGameRunsAtDoubleSpeedAndGivesTheFormerScaleBack) {
  world.SetTimeScale(0.5f);
  Run(0);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
  PlayPicking(Paper);
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f);

  // Cut short: the screen is hidden in the middle of a game.
  winners.clear();
  Run(0);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(world.time().timeScale, 2.0f);
  mgr->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f);
  RunFor(5.0f);
  EXPECT_TRUE(winners.empty());
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f);
}

TEST_F(RPSGame, TheOldLookPlaysOnItsOwnPanel) {
  root->IsNewVisualEnabled = false;
  Run(0);
  ASSERT_TRUE(RunUntilReady());
  EXPECT_TRUE(mgr->RPSContainer->gameObject().activeSelf());
  EXPECT_FALSE(mgr->NewRPSContainer->gameObject().activeSelf());
  EXPECT_TRUE(Click("Canvas/RPSGameMgr/RPSContainer/Scissors"));
  PlayOut([] {});
  EXPECT_EQ(seen[1], (Shown{YouFirst, Scissors, Paper}));
}

}  // namespace
}  // namespace match::testing
