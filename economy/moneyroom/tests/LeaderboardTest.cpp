/*
 * Checks the leaderboard through a real board built on a canvas in a small world: the places and
 * amounts in its rows, the achievements, the check mark, the fading cover and the source of the
 * surnames. The tests call Init first, since it loads the names, and then SetMoneyAmount, whose
 * flag decides whether the neighbouring rows are refreshed too. The resource root and the game
 * services are shared by the whole process, so a test that replaces them has to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "economy/moneyroom/LeaderboardMgr.h"
#include "economy/moneyroom/LeaderboardRow.h"
#include "economy/rules/NetWorthLeaderboard.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/GameServices.h"
#include "progression/AchievementMgr.h"

namespace economy {
namespace {

class Leaderboard : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    board = &LeaderboardMgr::Build(world, canvas.transform(), 0);
  }
  // The root outlives the fixture, so a folder set by NamesFile would otherwise be used by the
  // next test.
  void TearDown() override { engine::Resources::SetRoot({}); }

  // The built-in resources of a folder holding only the given surname list.
  void NamesFile(const char* text) {
    // Binary mode keeps "\r\n" as written on every platform, which the line ending cases rely on.
    std::ofstream(folder.path() / "LastNames.txt", std::ios::binary) << text;
    engine::Resources::SetRoot(folder.path());
  }

  LeaderboardRow& Row(int k) const { return *board->otherRows[static_cast<std::size_t>(k)]; }
  static std::string PlaceText(const LeaderboardRow& row) { return row.placeAndNameOutput->text(); }
  static std::string MoneyText(const LeaderboardRow& row) { return row.netWorthOutput->text(); }
  static bool Checked(const LeaderboardRow& row) { return row.Checkmark->gameObject().activeSelf(); }

  engine::World world;
  // Declared after the world, so it is destroyed before it.
  engine::World::Scope scope{world};
  TempFolder folder;
  LeaderboardMgr* board = nullptr;
};

TEST_F(Leaderboard, APoorPlayerSitsAmongTheCrowd) {
  board->Init();
  board->SetMoneyAmount(0, true);
  EXPECT_EQ(PlaceText(*board->mainRow), "#297,000,000   " + LeaderboardMgr::PlayerName());
  EXPECT_EQ(MoneyText(*board->mainRow), "$0");
  const struct {
    int place;
    const char* money;
  } expected[] = {{296'999'998, "$0"}, {296'999'999, "$0"}, {297'000'001, "$0"}, {297'000'002, "-$1"}};
  // Rows 0 and 1 are the two places above the player, rows 2 and 3 the two below; the player's own
  // place is left out of the list.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Row(k).gameObject().activeSelf());
    EXPECT_EQ(Row(k).place(), expected[k].place);
    EXPECT_EQ(MoneyText(Row(k)), expected[k].money);
    // A starts-with test: both places of a pair share all digits but the last, and the name after
    // them is not checked.
    EXPECT_EQ(PlaceText(Row(k)).rfind("#" + std::string(k < 2 ? "296,999,99" : "297,000,00"), 0), 0u);
  }
  EXPECT_FALSE(Checked(*board->mainRow));
}

TEST_F(Leaderboard, AtTheTopTheRowsAboveGo) {
  board->Init();
  // More than the $200,000,000,000 of the richest rival, so the player is first and there are no
  // places for the two rows above.
  board->SetMoneyAmount(250'000'000'000, true);
  EXPECT_EQ(board->mainRow->place(), 1);
  EXPECT_FALSE(Row(0).gameObject().activeSelf());
  EXPECT_FALSE(Row(1).gameObject().activeSelf());
  EXPECT_EQ(PlaceText(Row(2)), "#2   Liam");
  EXPECT_EQ(MoneyText(Row(2)), "$200,000,000,000");
  EXPECT_EQ(PlaceText(Row(3)), "#3   Olivia");
  EXPECT_EQ(MoneyText(Row(3)), "$185,555,555,555");
  EXPECT_TRUE(Checked(Row(2)));  // the top thousand are all verified
  // Coming back down, the rows above return.
  board->SetMoneyAmount(150'000'000'000, true);
  EXPECT_TRUE(Row(0).gameObject().activeSelf());
  // The player is now fifth, so the upper row shows the place two above, the third.
  EXPECT_EQ(PlaceText(Row(0)), "#3   Noah");
  EXPECT_EQ(MoneyText(Row(0)), "$171,111,111,111");
}

TEST_F(Leaderboard, WhileCountingOnlyThePlayersRowChanges) {
  board->Init();
  board->SetMoneyAmount(0, true);
  const std::string above = PlaceText(Row(0));
  // With false the player's amount and place move on, but the neighbours keep the text of the last
  // full update.
  board->SetMoneyAmount(1'000'000, false);
  EXPECT_EQ(MoneyText(*board->mainRow), "$1,000,000");
  EXPECT_EQ(board->mainRow->place(), 20'200'000);
  EXPECT_EQ(PlaceText(Row(0)), above);
}

TEST_F(Leaderboard, EveryPlaceShownUnlocksTheRankAchievementsItEarns) {
  platform::GameServices::Install(std::make_unique<platform::GameServices>());
  auto& achievements = world.CreateObject("AchievementMgr").AddComponent<progression::AchievementMgr>();
  achievements.Init();
  // A reference to the live list, so later unlocks show up in it without asking again.
  const auto& unlocked = platform::GameServices::Instance().UnlockedAchievements();
  board->Init();
  board->SetMoneyAmount(1'000'000, true);  // place 20,200,000: no rank yet
  EXPECT_TRUE(unlocked.empty());
  // A count step updates only the player's row, and that place counts too.
  board->SetMoneyAmount(150'000'000'000, false);  // place 5
  // Place 5 earns every rank from 10 up to 10,000,000 in one step. The comparison also fixes their
  // order, the hardest first.
  EXPECT_EQ(unlocked, (std::vector<std::string>{"Top10", "Top100", "Top1000", "Top10000", "Top100000",
                                                "Top1000000", "Top10000000"}));
  board->SetMoneyAmount(250'000'000'000, true);  // place 1
  // Exactly one more than the seven before: ranks already earned are not listed twice.
  ASSERT_EQ(unlocked.size(), 8u);
  EXPECT_EQ(unlocked.back(), "Top1");
  engine::Destroy(achievements.gameObject());
  // The step lets the destruction finish while the services are still installed.
  world.Step(0.0f);
  platform::GameServices::Install(nullptr);
}

TEST_F(Leaderboard, TheCheckMarkSitsAfterTheName) {
  board->Init();
  board->SetMoneyAmount(0, true);
  const LeaderboardRow& row = Row(2);
  // The mark follows the width of the text: a text 300 wide puts it at 300 - 402.5 + 40 = -62.5.
  EXPECT_FLOAT_EQ(row.Checkmark->transform().localPosition().x,
                  row.placeAndNameOutput->preferredWidth() - 402.5f + 40);
  EXPECT_FLOAT_EQ(row.Checkmark->transform().localPosition().y, 5);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Checked(Row(k)), NetWorthLeaderboard::CheckmarkShown(Row(k).place()));
}

TEST_F(Leaderboard, TheCoverFadesInHalfASecond) {
  board->Init();
  EXPECT_FLOAT_EQ(board->fader->color().a, 0);
  board->StartRoutine(board->ChangeFaderCoroutine(0, 1));
  world.RunFor(0.25f, 60);
  // Half the time gives half the opacity; the tolerance of 0.05 equals 0.025 s of the fade, about
  // a frame and a half.
  EXPECT_NEAR(board->fader->color().a, 0.5f, 0.05f);
  world.RunFor(0.3f, 60);
  EXPECT_FLOAT_EQ(board->fader->color().a, 1);
  EXPECT_EQ(board->fader->color().r, 1);  // white all along
}

TEST_F(Leaderboard, SurnamesComeFromTheBuiltInList) {
  // Kimura, with six letters, is dropped, and no carriage return may be left on the names that
  // stay.
  NamesFile("Abe\r\nKimura\r\nXu");
  board->Init();
  EXPECT_EQ(board->lastNames(), (std::vector<std::string>{"Abe", "Xu"}));
  EXPECT_EQ(board->GetNameByPlace(21), "Xu");  // 21 mod 2
}

TEST_F(Leaderboard, WithoutSurnamesTheFixedNamesServe) {
  // Three ways to end up with no surname: an empty file, a blank line, and names that are all too
  // long.
  for (const char* text : {"", "\r\n", "Montgomery\nKowalczyk"}) {
    SCOPED_TRACE(text);
    NamesFile(text);
    board->Init();
    EXPECT_TRUE(board->lastNames().empty());
    board->SetMoneyAmount(0, true);
    EXPECT_NE(PlaceText(Row(0)).find("   ") + 3, PlaceText(Row(0)).size());  // a name follows the place
  }
  // A folder that does not exist must also clear the names and lead to the fixed ones.
  engine::Resources::SetRoot(folder.path() / "missing");
  board->Init();
  EXPECT_TRUE(board->lastNames().empty());
  EXPECT_EQ(board->GetNameByPlace(20), "Olivia");
}

TEST_F(Leaderboard, TheAuthoredListGivesEveryNameOnce) {
  board->Init();
  const std::vector<std::string>& names = board->lastNames();
  // Stops the test here if the list failed to load, since the checks below would pass on an empty
  // one.
  ASSERT_GT(names.size(), 100u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const std::string& name : names) EXPECT_LE(name.size(), 5u) << name;
}

}  // namespace
}  // namespace economy
