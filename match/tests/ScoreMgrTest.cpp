#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "match/ScoreMgr.h"
#include "shell/saved/PlayerPrefsX.h"

namespace match {
namespace {

class Score : public ::testing::Test {
 protected:
  void SetUp() override { world.System<engine::Prefs>(); }
  ScoreMgr& Make() {
    auto& mgr = world.CreateObject("ScoreMgr").AddComponent<ScoreMgr>();
    mgr.Init();
    return mgr;
  }
  engine::World world;
  engine::World::Scope scope{world};
};

TEST_F(Score, FreshInstallHasNothing) {
  ScoreMgr& score = Make();
  EXPECT_EQ(score.GetTotal(), 0);
  EXPECT_EQ(score.GetFreeCash(), 0);
}

TEST_F(Score, BetsAndCashKeepTheirSavedForm) {
  ScoreMgr& score = Make();
  score.AddScore(5'000'000'000LL);  // beyond 32 bits
  score.UseCash(1000);
  score.LoseBet(0);
  score.LoseBet(-5);
  EXPECT_EQ(score.GetFreeCash(), 4'999'999'000LL);
  score.WinBet(1000, 2000);
  EXPECT_EQ(score.GetFreeCash(), 5'000'002'000LL);
  score.LoseBet(500);
  EXPECT_EQ(shell::PlayerPrefsX::GetLong(ScoreMgr::TotalNetWorthPref), 5'000'002'000LL);
  EXPECT_EQ(shell::PlayerPrefsX::GetLong(ScoreMgr::UsedCashPref), -500);
  // A manager that starts later reads the same values.
  auto& again = world.CreateObject("Again").AddComponent<ScoreMgr>();
  again.Init();
  EXPECT_EQ(again.GetFreeCash(), 5'000'002'500LL);
}

TEST_F(Score, FreeCashMayGoNegative) {
  ScoreMgr& score = Make();
  score.UseCash(250);
  EXPECT_EQ(score.GetFreeCash(), -250);
}

TEST_F(Score, SumsStopAtTheLimitInsteadOfWrapping) {
  ScoreMgr& score = Make();
  score.AddScore(INT64_MAX - 10);
  score.AddScore(100);
  EXPECT_EQ(score.GetTotal(), INT64_MAX);
  EXPECT_EQ(shell::PlayerPrefsX::GetLong(ScoreMgr::TotalNetWorthPref), INT64_MAX);
  score.UseCash(-50);  // cash handed back leaves the free cash at the limit
  EXPECT_EQ(score.GetFreeCash(), INT64_MAX);
}

}  // namespace
}  // namespace match
