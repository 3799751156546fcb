// The online win screen on its own, over a match under way, on the manual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "online/OnlineMatchBooking.h"
#include "online/RatingMgr.h"
#include "online/StatsVisual.h"
#include "online/WinScreenOnline.h"
#include "shell/saved/PlayerPrefsX.h"

namespace online {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr std::int64_t kCash = 100000;
constexpr std::int64_t kStake = 10000;

class WinScreenOnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file =
        std::filesystem::path(::testing::TempDir()) /
        ("winscreen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    std::filesystem::remove(file);
    auto opened = engine::PrefsStore::Open(file);
    ASSERT_TRUE(opened.ok());
    world.System<engine::Prefs>().Use(std::move(opened).value(), nullptr);
    RatingMgr::winStreak = 0;
    RatingMgr::loseStreak = 0;
    OnlineMatchBooking::ForgetThisRun();
    score = &world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
    score->Init();
    match::ScoreMgr::Agent = score;
    score->BookScore(kCash);
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    screen = &WinScreenOnline::Build(world, canvas.transform());
    badgeRest = Badge().anchoredPosition().y;
  }
  void TearDown() override {
    match::ScoreMgr::Agent = nullptr;
    std::filesystem::remove(file);
  }
  // A match under way at 4 points (rank 0, level III, one point short of the next level).
  void BeginMatch() {
    RatingMgr::SetTotalPoints(4);
    RatingMgr::MarkMatchStarted(RatingMgr::DefaultElo, 0, kStake);
    OnlineMatchBooking::BeginMatch(kStake);
  }
  // What a run of the game started now would read.
  std::int64_t Committed(const char* key) {
    auto other = engine::PrefsStore::Open(file);
    if (!other.ok()) return -999;
    return other.value()->GetInt(key, -1);
  }
  engine::RectTransform& Badge() {
    return static_cast<engine::RectTransform&>(screen->statsVisual->transform());
  }
  const std::string& Money() const { return screen->scoreText->text(); }
  void Run(float seconds) { world.RunFor(seconds, 60); }

  std::filesystem::path file;
  engine::World world;
  engine::World::Scope scope{world};
  match::ScoreMgr* score = nullptr;
  WinScreenOnline* screen = nullptr;
  float badgeRest = 0;
};

TEST_F(WinScreenOnlineTest, TheWinIsSavedTheMomentTheScreenOpensAndTheBadgeShowsItFromOneAndAHalfSeconds) {
  BeginMatch();
  ASSERT_EQ(Committed(RatingMgr::PendingLossKey), 1);
  screen->Show(2 * kStake);
  // Saved before a single frame: a game that ends now keeps the win.
  EXPECT_EQ(Committed(RatingMgr::RatingKey), 5);
  EXPECT_EQ(Committed(RatingMgr::PendingLossKey), 0);
  EXPECT_EQ(Committed(RatingMgr::PlayerEloKey), 1220);
  EXPECT_EQ(score->GetFreeCash(), kCash + kStake);
  EXPECT_FALSE(OnlineMatchBooking::IsUnderWay());
  // The badge, lifted off the screen, still shows the rating before the win.
  EXPECT_EQ(screen->statsVisual->Shown().TotalPoints, 4);
  EXPECT_FLOAT_EQ(Badge().anchoredPosition().y, WinScreenOnline::BadgeLift);
  Run(1.0f);
  EXPECT_FLOAT_EQ(Badge().anchoredPosition().y, WinScreenOnline::BadgeLift);
  Run(0.45f);
  EXPECT_FALSE(screen->BadgeShowsTheWin());
  EXPECT_EQ(screen->statsVisual->Shown().TotalPoints, 4);
  Run(0.1f);
  EXPECT_FLOAT_EQ(Badge().anchoredPosition().y, badgeRest);
  EXPECT_TRUE(screen->BadgeShowsTheWin());
  EXPECT_TRUE(screen->statsVisual->IsPlaying());
  Run(1.0f);  // the level fills, the badge pops into level II
  EXPECT_EQ(screen->statsVisual->Shown().TotalPoints, 5);
  EXPECT_FALSE(screen->statsVisual->IsPlaying());
}

TEST_F(WinScreenOnlineTest, TheMoneyFadesInThenCountsUpWithItsDollarSignAndOffersToContinue) {
  BeginMatch();
  screen->Show(24000);
  EXPECT_EQ(Money(), "0$");
  EXPECT_FLOAT_EQ(screen->scoreText->alpha(), 0.0f);
  EXPECT_FALSE(screen->continueButton->activeSelf());
  Run(0.5f);
  EXPECT_NEAR(screen->scoreText->alpha(), 0.0f, 0.05f);
  Run(0.25f);
  EXPECT_GT(screen->scoreText->alpha(), 0.2f);  // half way through the fade
  EXPECT_LT(screen->scoreText->alpha(), 0.95f);
  bool counted = false;
  for (float t = 0.75f; t < 2.3f; t += kFrame) {
    Run(kFrame);
    ASSERT_FALSE(Money().empty());
    EXPECT_EQ(Money().back(), '$') << Money();
    if (Money() != "0$" && Money() != "1$" && Money() != "24,000$") counted = true;
    if (t < 1.9f) {
      EXPECT_FALSE(screen->continueButton->activeSelf()) << t;
    }
  }
  EXPECT_TRUE(counted);
  EXPECT_FLOAT_EQ(screen->scoreText->alpha(), 1.0f);
  EXPECT_EQ(Money(), "24,000$");
  EXPECT_TRUE(screen->continueButton->activeSelf());
}

TEST_F(WinScreenOnlineTest, AnAmountBeyondThirtyTwoBitsIsCountedWhole) {
  BeginMatch();
  // 5,000,000,000,123 keeps only 658,067,579 in its low 32 bits.
  screen->Show(5'000'000'000'123);
  Run(2.2f);
  EXPECT_EQ(Money(), "5,000,000,000,123$");
  EXPECT_EQ(screen->_score, 5'000'000'000'123);
}

TEST_F(WinScreenOnlineTest, ShownAgainItBooksNothingMoreAndWithoutAMatchItMovesNoMoney) {
  BeginMatch();
  screen->Show(2 * kStake);
  Run(2.5f);
  screen->Show(2 * kStake);
  Run(2.5f);
  EXPECT_EQ(RatingMgr::TotalPoints(), 5);
  EXPECT_EQ(score->GetFreeCash(), kCash + kStake);
  EXPECT_EQ(screen->statsVisual->Shown().TotalPoints, 5);

  // A screen with no match behind it (nothing under way, nothing booked in this run).
  OnlineMatchBooking::ForgetThisRun();
  screen->Show(999999);
  EXPECT_EQ(score->GetFreeCash(), kCash + kStake);
}

}  // namespace
}  // namespace online
