// The top-three panel: transparent until scores come, the best three in its rows, the
// player's own score in its own row only when it ranks below them, each row naming the
// player whose score it shows.

#include "online/OnlineLeaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "online/LeaderboardItem.h"
#include "platform/GameServices.h"
#include "shell/SceneKit.h"

namespace online {
namespace {

using platform::LeaderboardScore;

class LeaderboardPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::GameServices::Install(std::make_unique<platform::GameServices>());
    engine::GameObject& root = world.CreateUIObject("OnlineLeaderboard");
    // The panel is kept inactive while its parts are attached, so it is first switched on with its
    // canvas group and rows already in place.
    root.SetActive(false);
    panel = &root.AddComponent<OnlineLeaderboard>();
    panel->canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    for (int row = 0; row < 3; ++row) panel->leaderboardItems.emplace_back(&Row("Row", true));
    panel->myScoreItem = &Row("MyScore", true);
    root.SetActive(true);
  }
  // Needs the panel to exist, since the row is placed under it. With `named` false the name and
  // rank labels stay unset.
  LeaderboardItem& Row(const char* name, bool named) {
    engine::GameObject& object = world.CreateUIObject(name, &panel->transform());
    auto& item = object.AddComponent<LeaderboardItem>();
    item.scoreText = &shell::SceneKit::Text(world, "Score", object.transform(), "");
    if (named) {
      item.nameText = &shell::SceneKit::Text(world, "Name", object.transform(), "");
      item.rankText = &shell::SceneKit::Text(world, "Rank", object.transform(), "");
    }
    return item;
  }
  void Run(float seconds) {
    // The half rounds to the nearest frame, so a product falling just under a whole number does
    // not lose one: 0.2 s gives 12.5, cut to 12 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) world.Step(1.0f / 60);
  }
  // Gives "rank name score", or "hidden" for a row switched off. Use it only on rows built with a
  // name and rank, as both labels are read unchecked.
  static std::string Texts(const LeaderboardItem& item) {
    if (!item.gameObject().activeSelf()) return "hidden";
    return item.rankText->text() + " " + item.nameText->text() + " " + item.scoreText->text();
  }
  // At most five, the length of the name list. Scores fall by 100 from 900 and ranks start at 1,
  // so the third entry is id-2, Cy, 700, rank 3.
  static std::vector<LeaderboardScore> Scores(int count) {
    const char* names[] = {"Ana", "Bo", "Cy", "Di", "Ed"};
    std::vector<LeaderboardScore> scores;
    for (int i = 0; i < count; ++i)
      scores.push_back({"id-" + std::to_string(i), names[i], 900 - 100 * i, i + 1});
    return scores;
  }

  engine::World world;
  // Declared after the world so that it closes before the world is destroyed; it stays open
  // through SetUp and the test body.
  engine::World::Scope scope{world};
  OnlineLeaderboard* panel = nullptr;
};

TEST_F(LeaderboardPanel, ItIsTransparentUntilScoresComeAndAskingForThemFillsNothing) {
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.0f);
  panel->UpdateScores();
  Run(1);
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.0f);
  EXPECT_EQ(panel->leaderboardItems[0]->scoreText->text(), "");
  panel->Updateboard(Scores(3));
  Run(0.2f);
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1.0f);
  // Switched off and on again, it starts transparent.
  panel->gameObject().SetActive(false);
  panel->gameObject().SetActive(true);
  // Read with no frame in between, so switching on must itself reset the alpha rather than leave
  // it to a later step.
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 0.0f);
}

TEST_F(LeaderboardPanel, TheTopRowsShowOnlyTheScoresThereAre) {
  // All cases run on one panel, so a row hidden for too few scores has to come back when a later
  // case fills it. With five scores the fourth and fifth get no row.
  const struct {
    int scores;
    std::vector<std::string> rows;
  } cases[] = {
      {0, {"hidden", "hidden", "hidden"}},
      {1, {"1 Ana 900", "hidden", "hidden"}},
      {2, {"1 Ana 900", "2 Bo 800", "hidden"}},
      {5, {"1 Ana 900", "2 Bo 800", "3 Cy 700"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scores);
    panel->Updateboard(Scores(c.scores));
    std::vector<std::string> rows;
    for (const auto& item : panel->leaderboardItems) rows.push_back(Texts(*item));
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(LeaderboardPanel, ThePlayersOwnRowTakesTheirScoreOnlyBelowTheTopThree) {
  const std::string me = platform::GameServices::Instance().UserId();
  std::vector<LeaderboardScore> scores = Scores(5);
  scores[1].userId = me;  // second: already in the top rows
  panel->Updateboard(scores);
  EXPECT_EQ(panel->myScoreItem->scoreText->text(), "");
  // Gives second place back to its first owner, so the player appears only once in the list, at
  // fifth place.
  scores[1].userId = "id-1";
  scores[4] = {me, "Me", 12, 5};
  panel->Updateboard(scores);
  EXPECT_EQ(Texts(*panel->myScoreItem), "5 Me 12");
  // Another player's fifth place is not the player's.
  LeaderboardItem& mine = *panel->myScoreItem;
  // Clears the 12 written by the update before; otherwise the old text would still be there and
  // the last check could not tell whether the row was filled again.
  mine.scoreText->SetText("");
  scores[4].userId = "someone-else";
  panel->Updateboard(scores);
  EXPECT_EQ(mine.scoreText->text(), "");
}

TEST_F(LeaderboardPanel, ARowWithoutNameAndRankShowsTheScoreAlone) {
  LeaderboardItem& bare = Row("Bare", false);
  // The score is above 2147483647, so it also shows that the value is not cut down to a signed
  // 32-bit number on its way to the label.
  bare.SetValues({"id-9", "Zed", 4200000000, 9});
  EXPECT_EQ(bare.scoreText->text(), "4200000000");
}

}  // namespace
}  // namespace online
