/*
 * Plays the opponent-search screen through on a manual clock and checks when it hands over to the
 * match and what its cards show. Each test builds a fresh menu on the fixture's canvas, calls Show
 * with a completion callback and two flags, the finder and online play, then steps the world and
 * compares callback times and widget state. Names and countries go in through the preferences
 * before Show, which reads them as it opens. Several tests call Show repeatedly on one menu, so
 * they also check that nothing leaks from one search into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Haptics.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/screens/SearchPlayerMenu.h"
#include "match/screens/tests/ScreensFixture.h"
#include "online/MatchmakingManager.h"
#include "progression/AvatarSelectMgr.h"

namespace match::testing {
namespace {

class OpponentSearch : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    menu = &SearchPlayerMenu::Build(world, canvas->transform());
  }
  void TearDown() override {
    // The online test points this static at a component of its own world, so it must be cleared
    // before that world goes, or the next test would find a dangling pointer.
    online::MatchmakingManager::Instance = nullptr;
    ScreensFixture::TearDown();
  }

  static bool OneOf(const std::string& value, const std::vector<std::string>& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
  }
  static void SelectName(const std::string& name) {
    EXPECT_TRUE(shell::Prefs().SetString(progression::AvatarSelectMgr::SelectedNameKey, name).ok());
  }
  static void Country(const std::string& code) {
    EXPECT_TRUE(shell::Prefs().SetString(shell::GameSystem::PlayerCountryKey, code).ok());
  }

  SearchPlayerMenu* menu = nullptr;
};

TEST_F(OpponentSearch, TheFinderRunsExceptOnARetryAndTheMatchStartsOnce) {
  struct Case {
    bool finder;
    float seconds;
  };
  // 0.5 divider + 0.2 pop [+ 2 finder + 0.4 opening] + 0.5 divider + 0.5 icon + 1.5 pause.
  const Case cases[] = {{true, 5.4f}, {false, 3.2f}, {true, 5.4f}};
  // All three cases share one menu. The first leaves the finder image at scale 6, so the second,
  // which expects 1, passes only if Show resets it; the third proves the finder still works after
  // a run without it.
  for (const Case& c : cases) {
    std::vector<float> completedAt;
    const float shownAt = engine::Time::time();
    menu->Show([&] { completedAt.push_back(engine::Time::time()); }, c.finder, false);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_FALSE(menu->botBackground->activeSelf());
    EXPECT_FLOAT_EQ(menu->battleIcon->alpha(), 0.0f);
    // Longer than the slowest case, so a callback fired twice would show up in the size check
    // below.
    RunFor(8.0f);
    ASSERT_EQ(completedAt.size(), 1u) << c.finder;
    EXPECT_NEAR(completedAt[0] - shownAt, c.seconds, 2 * Dt) << c.finder;

    // The end of the search: both sides up, the battle icon on the divider.
    EXPECT_TRUE(menu->botBackground->activeSelf());
    EXPECT_NEAR(menu->playerDivideCenter->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(menu->battleIcon->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(menu->battleIcon->alpha(), 1.0f, 1e-3f);
    EXPECT_NEAR(menu->botSearchPanel->alpha(), 0.0f, 1e-3f);
    EXPECT_NEAR(menu->finderImg->transform().localScale().x, c.finder ? 6.0f : 1.0f, 1e-3f);
    // The player's card stayed up top when the divider came back.
    EXPECT_EQ(menu->playerSearchPanel->parent(), &menu->transform());
    EXPECT_NEAR(menu->playerSearchPanel->anchoredPosition().y, SearchPlayerMenu::DividerUpY - 672.0f, 1.0f);
  }

  // Read after the loop, so that only the request made by Hide is counted.
  const int before = engine::Haptics::Current().requestCount();
  menu->Hide();
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_EQ(engine::Haptics::Current().requestCount(), before + 1);
}

TEST_F(OpponentSearch, AShowDuringASearchStartsItOver) {
  // Shared by both searches that get replaced; it must stay 0, as an abandoned search may not
  // start the match.
  int first = 0;
  std::vector<float> completedAt;
  menu->Show([&] { ++first; }, true, false);
  menu->Show([&] { ++first; }, true, false);  // twice in one frame
  RunFor(1.0f);
  const float againAt = engine::Time::time();
  // Comes 1 s into a search of 5.4 s, which would have 4.4 s left. The 8 s run below outlasts
  // that, so a survivor of the old search would be caught calling back.
  menu->Show([&] { completedAt.push_back(engine::Time::time()); }, false, false);
  RunFor(8.0f);
  EXPECT_EQ(first, 0);
  ASSERT_EQ(completedAt.size(), 1u);
  // Measured from the latest Show: the new search takes its full 3.2 s and inherits no progress
  // from the old one.
  EXPECT_NEAR(completedAt[0] - againAt, 3.2f, 2 * Dt);
  // The tweens of the screen still run as they should afterwards.
  std::vector<float> laterAt;
  const float laterShownAt = engine::Time::time();
  menu->Show([&] { laterAt.push_back(engine::Time::time()); }, true, false);
  RunFor(8.0f);
  ASSERT_EQ(laterAt.size(), 1u);
  EXPECT_NEAR(laterAt[0] - laterShownAt, 5.4f, 2 * Dt);
  EXPECT_NEAR(menu->battleIcon->alpha(), 1.0f, 1e-3f);
}

TEST_F(OpponentSearch, OfflineTheBotGetsADrawnNameAndFlagAndThePlayerKeepsTheirOwn) {
  Country("FR");
  SelectName("Rook99");
  const std::vector<std::string> names = menu->BotNames();
  ASSERT_FALSE(names.empty());
  // The draw is random, so each of the twenty rounds checks membership in the lists instead of one
  // fixed value. No frame is stepped, so Show must fill the cards before it returns.
  for (int i = 0; i < 20; ++i) {
    menu->Show([] {}, false, false);
    EXPECT_TRUE(OneOf(menu->aiName->text(), names)) << menu->aiName->text();
    EXPECT_TRUE(OneOf(menu->aiFlag->sprite(), menu->flagData.Flags)) << menu->aiFlag->sprite();
  }
  EXPECT_EQ(menu->playerFlag->sprite(), "FR");
  EXPECT_EQ(menu->playerNameText->text(), "Rook99");
  EXPECT_FALSE(menu->playerRank->activeSelf());
  EXPECT_FALSE(menu->opponentRank->activeSelf());

  // No name chosen: the card keeps what it shows. An unknown country: the first flag.
  SelectName("");
  Country("XX");
  menu->playerNameText->SetText("Guest");
  menu->Show([] {}, false, false);
  EXPECT_EQ(menu->playerNameText->text(), "Guest");
  EXPECT_EQ(menu->playerFlag->sprite(), menu->flagData.Flags.front());
}

TEST_F(OpponentSearch, OnlineShowsBothRanksAndAFriendsOwnName) {
  auto& matchmaking = world.CreateObject("Matchmaking").AddComponent<online::MatchmakingManager>();
  online::MatchmakingManager::Instance = &matchmaking;
  menu->playerNameText->SetText("Guest");

  menu->Show([] {}, false, true);
  EXPECT_TRUE(menu->playerRank->activeSelf());
  EXPECT_TRUE(menu->opponentRank->activeSelf());
  // With no name chosen, online play replaces the "Guest" that an offline search would have left
  // on the card.
  EXPECT_EQ(menu->playerNameText->text(), "You");
  EXPECT_TRUE(OneOf(menu->aiName->text(), menu->BotNames())) << "a public opponent wears a bot's name";

  // A private room shows the friend's card; without one, the service's stand-ins.
  matchmaking._isPrivateLobby = true;
  SelectName("Rook99");
  menu->Show([] {}, false, true);
  EXPECT_EQ(menu->aiName->text(), "Player");
  EXPECT_EQ(menu->aiFlag->sprite(), "US");
  // A chosen name takes precedence over "You".
  EXPECT_EQ(menu->playerNameText->text(), "Rook99");

  // The private-lobby flag is still set here, so the ranks must follow the online argument alone.
  menu->Show([] {}, false, false);
  EXPECT_FALSE(menu->playerRank->activeSelf());
  EXPECT_FALSE(menu->opponentRank->activeSelf());
}

TEST_F(OpponentSearch, TheBotNamesAreTheWordsOfTheirText) {
  // The double space and the trailing one must not yield empty names: three words come out, not
  // five.
  menu->playerName = "Ann  Bo Cy ";
  EXPECT_EQ(menu->BotNames(), (std::vector<std::string>{"Ann", "Bo", "Cy"}));

  engine::LogCapture log;
  menu->playerName = "";
  menu->aiName->SetText("Earlier");
  // With neither names nor flags to draw from, the search must still run its course; the 6 s below
  // cover its 5.4 s.
  menu->flagData.Flags.clear();
  int completed = 0;
  menu->Show([&] { ++completed; }, true, false);
  EXPECT_EQ(menu->aiName->text(), "Earlier");
  EXPECT_TRUE(log.Contains("no bot names"));
  EXPECT_TRUE(log.Contains("no flag"));
  RunFor(6.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(OpponentSearch, AScreenMissingItsPartsStartsTheMatchAtOnce) {
  engine::LogCapture log;
  // Added directly instead of through Build, so none of its parts are wired.
  auto& bare = world.CreateObject("Bare").AddComponent<SearchPlayerMenu>();
  int completed = 0;
  bare.Show([&] { ++completed; }, true, false);
  // No time has passed since Show, so the callback must have run inside the call itself.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.Contains("missing parts"));
}

}  // namespace
}  // namespace match::testing
