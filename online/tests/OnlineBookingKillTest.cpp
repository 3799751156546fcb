// The game killed (kill -9: no quit handler, no final save) at the moments of an online
// match's end, then started again over the same saved data: what was decided before
// the kill is there once, and a match that was under way costs what losing it would.
//
// Each run to be killed plays in a child process, which drives the match to the moment
// and reports; the test kills it there and reads what a new start finds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "online/tests/OnlineFinishFixture.h"
#include "shell/saved/Stores.h"

namespace online {
namespace {

using testing::OnlineEndTable;

class OnlineBookingKilled : public testing::OnlineEndFixture {
 protected:
  void SetUp() override {
    OnlineEndFixture::SetUp();
    file = std::filesystem::path(::testing::TempDir()) /
           ("killed_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    std::filesystem::remove(file);
  }
  void TearDown() override {
    OnlineEndFixture::TearDown();
    std::filesystem::remove(file);
  }

  // Runs `play` in a child process and kills it when `play` has reached its moment.
  bool KillAtMoment(const std::function<bool()>& play) {
    int report[2];
    if (::pipe(report) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      ::close(report[0]);
      ::alarm(120);  // never outlives a test that went wrong
      if (!play() || ::testing::Test::HasFailure()) ::_exit(3);
      const char done = 1;
      if (::write(report[1], &done, 1) != 1) ::_exit(4);
      for (;;) ::pause();  // frozen at the moment, as the kill finds it
    }
    ::close(report[1]);
    char done = 0;
    const bool reported = ::read(report[0], &done, 1) == 1;
    ::close(report[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(reported) << "the child did not reach the moment";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return reported;
  }

  // A 10k private match, the player ahead at the board's end (or still playing).
  bool PlayTo(const std::function<bool(OnlineEndTable&)>& moment, bool end = true) {
    OnlineEndTable t(StakeTier::K10, shell::GameType::Online, file);
    t.Start(9000, 500);
    if (end) t.Do([&] { t.mgr->EndWith({}); });
    return t.RunUntil([&] { return moment(t); }, 40);
  }

  std::filesystem::path file;
};

TEST_F(OnlineBookingKilled, AWinKilledAsItsBannerShowsIsBookedOnceAtTheNextStart) {
  ASSERT_TRUE(KillAtMoment([&] {
    return PlayTo([](OnlineEndTable& t) {
      return t.mgr->winnerGroup && t.mgr->winnerGroup->gameObject().activeSelf();
    });
  }));
  OnlineEndTable next(StakeTier::K10, shell::GameType::Online, file);
  engine::World::Scope in(next.world);
  OnlineMatchBooking::SettleAtStart();
  EXPECT_EQ(next.FreeCashChange(), 10000);
  EXPECT_EQ(RatingMgr::TotalPoints(), 8);
  EXPECT_EQ(RatingMgr::PlayerElo(), 1220);
  EXPECT_FALSE(RatingMgr::HasPendingLoss());
  EXPECT_FALSE(OnlineMatchBooking::IsUnderWay());
  EXPECT_EQ(shell::Prefs().GetInt(RatingMgr::TotalGamesKey, 0), 1);
}

TEST_F(OnlineBookingKilled, AWinKilledRightAfterItsScreenOpensIsThereWholeAndNotTwice) {
  ASSERT_TRUE(KillAtMoment([&] { return PlayTo([](OnlineEndTable& t) { return t.WinOn(); }); }));
  OnlineEndTable next(StakeTier::K10, shell::GameType::Online, file);
  engine::World::Scope in(next.world);
  OnlineMatchBooking::SettleAtStart();
  OnlineMatchBooking::SettleAtStart();
  EXPECT_EQ(next.FreeCashChange(), 10000);
  EXPECT_EQ(RatingMgr::TotalPoints(), 8);
  EXPECT_EQ(shell::Prefs().GetInt(RatingMgr::TotalGamesKey, 0), 1);
}

TEST_F(OnlineBookingKilled, AMatchKilledWhileItRunsIsOneLossAtTheNextStart) {
  ASSERT_TRUE(
      KillAtMoment([&] { return PlayTo([](OnlineEndTable& t) { return t.mgr->IsStarted(); }, false); }));
  OnlineEndTable next(StakeTier::K10, shell::GameType::Online, file);
  engine::World::Scope in(next.world);
  EXPECT_TRUE(RatingMgr::HasPendingLoss());
  OnlineMatchBooking::SettleAtStart();
  OnlineMatchBooking::SettleAtStart();
  EXPECT_EQ(next.FreeCashChange(), -10000);  // the stake went with the match
  EXPECT_EQ(RatingMgr::TotalPoints(), 6);
  EXPECT_EQ(RatingMgr::PlayerElo(), 1180);
  EXPECT_FALSE(RatingMgr::HasPendingLoss());
  EXPECT_FALSE(OnlineMatchBooking::IsUnderWay());
  EXPECT_EQ(shell::Prefs().GetInt(RatingMgr::TotalGamesKey, 0), 1);
}

}  // namespace
}  // namespace online
