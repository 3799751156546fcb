/*
 * Drives the win and lose screens, the retry popup and the confetti through the fixture's world,
 * and checks what they show and what a press does to adverts, lives, attempts and rating. SetUp
 * builds one finish menu; a test then sets prefs, level and game type, opens a result with
 * ShowResult and moves time with Run. Finishes and retries are read from the counters of the
 * recording root, so no real match is started. An advert is scripted before the press that asks
 * for it, and its completion needs further frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/GameMgr.h"
#include "match/results/FinishAnimationPart.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/LoseScreen.h"
#include "match/results/OpenRetryPopup.h"
#include "match/results/RetryLvlMgr.h"
#include "match/results/WinFXMgr.h"
#include "match/results/WinScreen.h"
#include "match/results/tests/ResultsFixture.h"
#include "online/RatingMgr.h"
#include "online/StatsVisual.h"
#include "platform/AdKind.h"
#include "shell/SceneKit.h"
#include "shell/localisation/Localization.h"
#include "shell/pools/PartsPool.h"

namespace match {
namespace {

using shell::GameType;

class ResultScreens : public testing::ResultsScene {
 protected:
  void SetUp() override {
    // The base goes first, because the menu is built into the world and canvas that it prepares.
    ResultsScene::SetUp();
    menu = &FinishMenuMgr::Build(world, *canvas);
    // The streaks are static and outlive a test, so each test starts them from zero.
    online::RatingMgr::winStreak = 0;
    online::RatingMgr::loseStreak = 0;
  }
  // May be called again on the same menu; the tests that loop over cases rely on it.
  void ShowResult(bool isWin, std::int64_t score) {
    menu->gameObject().SetActive(true);
    menu->Init(isWin, score);
  }
  const std::string& ScoreText() const { return menu->winMenu->scoreText->text(); }
  bool WinOn() const { return menu->winMenu->gameObject().activeSelf(); }
  bool LoseOn() const { return menu->loseMenu->gameObject().activeSelf(); }
  // The interstitial a press asked for: closed by the player at once, so its
  // completion follows on the next frames.
  std::optional<std::string> PressAndReadAdvert(const std::string& button) {
    Sdk().Ads().Script(platform::AdKind::Interstitial, platform::AdScript::Close);
    EXPECT_TRUE(Press(button));
    // Read straight after the press, before any frame runs and the scripted close takes the
    // overlay away. An empty result means that the press asked for no advert.
    const auto& overlay = Sdk().Ads().Overlay();
    std::optional<std::string> placement;
    if (overlay) placement = overlay->placement;
    return placement;
  }

  FinishMenuMgr* menu = nullptr;
};

TEST_F(ResultScreens, TheWinCountsTheAmountUpInDollars) {
  ShowResult(true, 1234567);
  EXPECT_TRUE(WinOn());
  EXPECT_FALSE(LoseOn());
  EXPECT_EQ(ScoreText(), "1$");
  Run(0.45f);
  EXPECT_EQ(ScoreText(), "1$");  // the count waits half a second
  // Now 0.95 s in, which is 0.45 s into the one-second count, so the label must show neither the
  // first nor the last amount.
  Run(0.5f);
  EXPECT_NE(ScoreText(), "1$");
  EXPECT_NE(ScoreText(), "1,234,567$");
  EXPECT_EQ(ScoreText().back(), '$');
  // 1.55 s in all, just past the 0.5 s pause plus the 1 s count.
  Run(0.6f);
  EXPECT_EQ(ScoreText(), "1,234,567$");
}

TEST_F(ResultScreens, AWinBeyondThirtyTwoBitsIsShownWhole) {
  // 5,000,000,000,123 keeps only 658,067,579 in its low 32 bits.
  ShowResult(true, 5'000'000'000'123);
  // Longer than the 1.5 s that pause and count take together.
  Run(1.6f);
  EXPECT_EQ(ScoreText(), "5,000,000,000,123$");
}

TEST_F(ResultScreens, ADollarCounterRunsItsActionWhenItEnds) {
  menu->gameObject().SetActive(true);
  int done = 0;
  menu->winMenu->StartDollarCounterWithDoCounter(12500, [&] { ++done; });
  // The two runs bracket the end at 1.5 s: no call by 1.45 s, one by 1.55 s. A counter instead of
  // a flag also catches a second call.
  Run(1.45f);
  EXPECT_EQ(done, 0);
  Run(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ScoreText(), "12,500$");
}

TEST_F(ResultScreens, ALossShowsTheLoseScreenAndLeavesTheRatingOfABotMatchAlone) {
  engine::Label& rank = shell::SceneKit::Text(world, "Rank", menu->loseMenu->transform(), "");
  auto& badge = menu->loseMenu->gameObject().AddComponent<online::StatsVisual>();
  badge.ratingText = &rank;
  menu->loseMenu->statsVisual = &badge;
  EXPECT_TRUE(shell::Prefs().SetInt(online::RatingMgr::RatingKey, 7).ok());
  // Marks a loss as pending, so the test can tell that showing the lose screen settles it even in
  // a match that is not rated.
  EXPECT_TRUE(shell::Prefs().SetInt(online::RatingMgr::PendingLossKey, 1).ok());
  root->GameType = GameType::Default;
  ShowResult(false, 0);
  EXPECT_TRUE(LoseOn());
  EXPECT_FALSE(WinOn());
  // The fallback of -1 tells a written 0 from a key that is absent.
  EXPECT_EQ(shell::Prefs().GetInt(online::RatingMgr::PendingLossKey, -1), 0);
  EXPECT_EQ(online::RatingMgr::TotalPoints(), 7);
  EXPECT_EQ(online::RatingMgr::PlayerElo(), 1200);
  EXPECT_EQ(shell::Prefs().GetInt(online::RatingMgr::TotalGamesKey, 0), 0);
  // The label was created empty, so any text here would mean that the badge had been drawn.
  EXPECT_EQ(rank.text(), "");
}

TEST_F(ResultScreens, AnOnlineLossCostsRatingOnTheBadge) {
  auto& badge = menu->loseMenu->gameObject().AddComponent<online::StatsVisual>();
  engine::Image& bar = shell::SceneKit::Picture(world, "Progress", menu->loseMenu->transform(), {300, 30});
  badge.progressImg = &bar;
  menu->loseMenu->statsVisual = &badge;
  EXPECT_TRUE(shell::Prefs().SetInt(online::RatingMgr::RatingKey, 7).ok());  // rank 0, level II, 2 points in
  // The same as the player's own 1200, which is what makes the odds even.
  EXPECT_TRUE(shell::Prefs().SetInt(online::RatingMgr::PendingLossOpponentEloKey, 1200).ok());
  root->GameType = GameType::FakeOnline;
  ShowResult(false, 0);
  EXPECT_EQ(online::RatingMgr::TotalPoints(), 6);
  // Even odds: the 40 of a new player's factor, halved.
  EXPECT_EQ(online::RatingMgr::PlayerElo(), 1180);
  EXPECT_EQ(shell::Prefs().GetInt(online::RatingMgr::TotalGamesKey, 0), 1);
  EXPECT_EQ(badge.Shown().TotalPoints, 6);
  Run(0.3f);  // the badge drains the point away
  // 7 points were 2 into the level, so it starts at 5; 6 points are 1 into it, and 1 of 5 gives
  // 0.2.
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.2f);
}

TEST_F(ResultScreens, AnOnlineLoseScreenWithoutABadgeChangesNoRating) {
  EXPECT_TRUE(shell::Prefs().SetInt(online::RatingMgr::RatingKey, 7).ok());
  root->GameType = GameType::Online;
  ShowResult(false, 0);
  EXPECT_TRUE(LoseOn());
  // Both are the values from before the loss: 7 as stored above, and the 1200 a player starts
  // with.
  EXPECT_EQ(online::RatingMgr::TotalPoints(), 7);
  EXPECT_EQ(online::RatingMgr::PlayerElo(), 1200);
}

TEST_F(ResultScreens, ConfettiFliesFromTheLowerCornersAndASecondWinRecallsTheFirst) {
  ShowResult(true, 100);
  WinFXMgr& fx = *menu->winFX;
  shell::PartsPool& pool = *fx.finishAnimationParts;
  // Init recalls pieces before it sends any, so the count below is 200 whether or not showing the
  // win has already started a burst.
  fx.Init();
  ASSERT_EQ(pool.GetActive().size(), 200u);
  int fromLeft = 0;
  // No frame has run since the burst, so the pieces still stand exactly on their starting corners.
  for (const auto& piece : pool.GetActive()) {
    ASSERT_TRUE(piece->activeSelf());
    const engine::Vector3 p = piece->transform().localPosition();
    EXPECT_FLOAT_EQ(p.y, -800.0f);
    fromLeft += p.x == -800.0f ? 1 : 0;
    const auto& part = *piece->GetComponent<FinishAnimationPart>();
    EXPECT_EQ(part._dir, p.x < 0 ? 1 : -1);
    // The power lies in a range open at the top, [1500, 4000), while the scale below may reach
    // both of its ends.
    EXPECT_GE(part._power, 1500.0f);
    EXPECT_LT(part._power, 4000.0f);
    EXPECT_GE(piece->transform().localScale().x, 1.0f);
    EXPECT_LE(piece->transform().localScale().x, 1.25f);
  }
  EXPECT_EQ(fromLeft, 100);

  Run(0.1f);
  // Init bursts from the left corner first, so the front of the active list is a left piece and
  // the back a right one.
  const engine::Transform& left = pool.GetActive().front()->transform();
  const engine::Transform& right = pool.GetActive().back()->transform();
  EXPECT_GT(left.localPosition().x, -800.0f);  // towards the middle and up
  EXPECT_GT(left.localPosition().y, -800.0f);
  EXPECT_LT(right.localPosition().x, 800.0f);
  // Angles read from 0 to 360, so a small clockwise turn shows up high: -20 degrees reads as 340.
  EXPECT_GT(left.localEulerAngles().z, 180.0f);  // a right-flier turns clockwise
  EXPECT_LT(right.localEulerAngles().z, 180.0f);

  // By 2.1 s the pieces have switched themselves off, yet the pool still lists them as active,
  // because only a recall takes them back.
  Run(2.0f);
  for (const auto& piece : pool.GetActive()) EXPECT_FALSE(piece->activeSelf());
  EXPECT_EQ(pool.GetActive().size(), 200u);  // out until the next win recalls them

  fx.Init();
  EXPECT_EQ(pool.GetActive().size(), 200u);
  EXPECT_TRUE(pool.AvailableParts().empty());
  int made = 0;
  // Counts by component, so other children of the pool object do not matter. A second burst that
  // created pieces instead of reusing them would push the total past 201.
  for (std::size_t i = 0; i < pool.gameObject().childCount(); ++i)
    made += pool.gameObject().child(i).GetComponent<FinishAnimationPart>() ? 1 : 0;
  EXPECT_EQ(made, 201);  // the 200 pieces of the first win and the template
  for (const auto& piece : pool.GetActive()) EXPECT_TRUE(piece->activeSelf());
}

TEST_F(ResultScreens, FinishingShowsAnInterstitialPastTheFirstLevelsOrAfterAnOnlineWin) {
  struct Case {
    GameType type;
    // The stored level is one above the level just won: 4 means that level 3 was won, the first to
    // bring an advert when LevelToStartAds is 3. The online cases use 1 and 2 to show that this
    // limit does not hold for them.
    int levelAfterWin;
    std::optional<std::string> advert;
  };
  const std::vector<Case> cases = {
      {GameType::Default, 3, std::nullopt},  // level 2 just won, adverts from level 3
      {GameType::Default, 4, "FS_LEVEL_COMPLETED"}, {GameType::Default, 30, "FS_LEVEL_COMPLETED"},
      {GameType::Online, 1, "FS_ONLINE_MATCH_WIN"}, {GameType::FakeOnline, 2, "FS_ONLINE_MATCH_WIN"},
  };
  for (const Case& c : cases) {
    // Packs both values into one number: a type of value 1 at level 30 reads 1030.
    SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.levelAfterWin);
    root->GameType = c.type;
    root->LevelToStartAds = 3;
    // The root is shared by all cases, so its count has to start again for each.
    root->finishes = 0;
    AtLevel(c.levelAfterWin);
    ShowResult(true, 500);
    const std::optional<std::string> advert = PressAndReadAdvert("CONTINUE");
    EXPECT_EQ(advert, c.advert);
    EXPECT_EQ(root->finishes, c.advert ? 0 : 1);  // after the advert, or at once
    // Lets the advert's completion arrive; in the case without an advert it shows that the finish
    // is not repeated.
    Run(0.2f);
    EXPECT_EQ(root->finishes, 1);
    EXPECT_EQ(root->retries, 0);
  }
}

TEST_F(ResultScreens, RetryShowsAnInterstitialThenPlaysTheLevelAgainOrClosesAnOnlineMatch) {
  struct Case {
    GameType type;
    std::string advert;
    int finishes, retries, attemptsAdded;
  };
  const std::vector<Case> cases = {
      {GameType::Default, "FS_LEVEL_FAILED", 0, 1, 1},
      {GameType::Online, "FS_ONLINE_MATCH_FAILED", 1, 0, 0},
      {GameType::FakeOnline, "FS_ONLINE_MATCH_FAILED", 1, 0, 0},
  };
  AtLevel(2);  // below the adverts' level: retry has no such condition
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    root->GameType = c.type;
    root->finishes = root->retries = 0;
    // A retry in an earlier case leaves this flag raised, which would spoil the check for the
    // online cases.
    root->IsGameIsRetry = false;
    // Attempts add up over the cases, so each case compares with its own starting value.
    const int attempts = level->GetAttempt();
    ShowResult(false, 0);
    EXPECT_EQ(PressAndReadAdvert("RETRY"), c.advert);
    // The overlay is still open here, and the retry has to wait for it to close.
    EXPECT_EQ(root->retries, 0);
    Run(0.2f);
    EXPECT_EQ(root->finishes, c.finishes);
    EXPECT_EQ(root->retries, c.retries);
    EXPECT_EQ(root->IsGameIsRetry, c.retries == 1);
    EXPECT_EQ(level->GetAttempt(), attempts + c.attemptsAdded);
  }
}

TEST_F(ResultScreens, RetryWithoutLivesOpensTheLivesPanelAndChangesNothingElse) {
  lives->SetLives(0);
  const int attempts = level->GetAttempt();
  ShowResult(false, 0);
  // The advert comes even with no lives left; the lives only decide what happens after it.
  EXPECT_EQ(PressAndReadAdvert("RETRY"), "FS_LEVEL_FAILED");
  Run(0.2f);
  // An assertion, not an expectation, since the next line dereferences the panel.
  ASSERT_NE(lives->OpenPanel(), nullptr);
  EXPECT_TRUE(lives->OpenPanel()->gameObject().activeInHierarchy());
  EXPECT_EQ(root->retries, 0);
  EXPECT_EQ(root->finishes, 0);
  EXPECT_EQ(level->GetAttempt(), attempts);
  // The lose screen has to stay up, as its button is pressed again below.
  EXPECT_TRUE(LoseOn());

  // Lives back: the same button retries, after an interstitial again.
  lives->OpenPanel()->gameObject().SetActive(false);
  lives->SetLives(5);
  EXPECT_EQ(PressAndReadAdvert("RETRY"), "FS_LEVEL_FAILED");
  Run(0.2f);
  EXPECT_EQ(root->retries, 1);
  EXPECT_EQ(level->GetAttempt(), attempts + 1);
}

// A running match with nothing but its retry popup.
class PopupMatch : public GameMgr {
 public:
  // The bare co_return makes this a coroutine that ends without doing anything; an empty body
  // would return no Routine at all.
  engine::Routine FinishCoroutine() override { co_return; }
};

TEST_F(ResultScreens, TheRetryPopupOpensAndClosesOnTheRunningMatch) {
  auto& match = world.CreateObject("Match").AddComponent<PopupMatch>();
  match.retryPopup = &FinishMenuMgr::BuildRetryPopup(world, *canvas);
  match.Init();
  engine::Button& open = shell::SceneKit::Button(world, "RetryIcon", *canvas, "RESTART?", {200, 2400});
  // The component is handed no reference to the match, so the press must find the running one by
  // itself.
  open.gameObject().AddComponent<OpenRetryPopup>();
  EXPECT_FALSE(match.retryPopup->activeSelf());
  ASSERT_TRUE(Press("RESTART?"));
  EXPECT_TRUE(match.retryPopup->activeSelf());
  ASSERT_TRUE(Press("KEEP PLAYING"));
  EXPECT_FALSE(match.retryPopup->activeSelf());
  // Opened a second time, to show that closing leaves the popup usable.
  ASSERT_TRUE(Press("RESTART?"));
  // Scripted only now, because of the presses in this test RESTART is the one that leads to an
  // advert.
  Sdk().Ads().Script(platform::AdKind::Interstitial, platform::AdScript::Close);
  ASSERT_TRUE(Press("RESTART"));
  Run(0.2f);
  EXPECT_EQ(root->retries, 1);
}

TEST_F(ResultScreens, TheResultRetryAndReviveScreensSpeakEveryLanguage) {
  const char* keys[] = {"Ui.result.youwin",   "Ui.result.continue",     "Ui.result.youlose",
                        "Ui.result.retry",    "Ui.result.exit",         "Ui.retry.title",
                        "Ui.retry.restart",   "Ui.retry.keepplaying",   "Ui.revive.title",
                        "Ui.revive.loselife", "Ui.revive.loseboosters", "Ui.revive.losegold",
                        "Ui.revive.playon",   "Ui.revive.nothanks"};
  const std::vector<std::string> codes = shell::Localization::LanguageCodes();
  // Guards the loop below, which would pass without checking anything if the list came back empty.
  ASSERT_EQ(codes.size(), 12u);
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    shell::Localization::SetLanguage(code);
    // Each language gets screens of its own, built after the switch, so that texts of the language
    // before cannot satisfy the search.
    engine::GameObject& screens = world.CreateUIObject("Screens", canvas);
    FinishMenuMgr::Build(world, screens.transform());
    FinishMenuMgr::BuildRetryPopup(world, screens.transform());
    RetryLvlMgr::Build(world, screens.transform());
    std::vector<std::string> shown;
    // `true` takes in inactive objects too, which is needed because the revive offer is built
    // hidden.
    for (const engine::Label* label : screens.GetComponentsInChildren<engine::Label>(true))
      shown.push_back(label->text());
    for (const char* key : keys) {
      const std::string text = shell::Localization::GetTranslation(key, code);
      // An empty translation would match any empty label and hide a gap.
      ASSERT_FALSE(text.empty()) << key;
      EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << key << ": " << text;
    }
    engine::Destroy(&screens);
    // Gives the destroyed screens a frame to go before the next language builds its own.
    Step();
  }
  // The language is static, so later tests would otherwise run in the last one tried.
  shell::Localization::SetLanguage("EN");
}

}  // namespace
}  // namespace match
