#include <gtest/gtest.h>

#include <memory>

#include "economy/LivesMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/WallClock.h"
#include "shell/Stores.h"

namespace economy {
namespace {

class Lives : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set(clock);
    world.System<engine::Prefs>();
  }
  void TearDown() override { engine::WallClock::Set(nullptr); }

  LivesMgr& Make() {
    auto& mgr = world.CreateObject("LivesMgr").AddComponent<LivesMgr>();
    mgr.Init();
    return mgr;
  }
  void Advance(double minutes) { clock->Advance(engine::TimeSpan::FromMinutes(minutes)); }
  std::string Clock() const { return shell::Prefs().GetString(LivesMgr::RestoreStartTimeKey); }
  engine::DateTime Now() const { return engine::DateTime::UtcNow(); }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(
      engine::DateTime(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).Ticks());
  engine::World world;
  engine::World::Scope scope{world};
};

TEST_F(Lives, ALossFromFullStartsTheClockAndALifeComesBackAfterTheInterval) {
  LivesMgr& lives = Make();
  EXPECT_EQ(lives.GetLives(), 5);
  lives.LoseLife();
  EXPECT_EQ(lives.GetLives(), 4);
  EXPECT_EQ(Clock(), "2026-03-01T12:00:00.0000000Z");
  Advance(5);
  lives.LoseLife();
  EXPECT_EQ(Clock(), "2026-03-01T12:00:00.0000000Z");  // not restarted by later losses
  Advance(10);
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(lives.GetLives(), 4);
  Advance(15);
  lives.UpdateLivesBasedOnTime();
  EXPECT_EQ(lives.GetLives(), 5);
  EXPECT_EQ(Clock(), "");
}

TEST_F(Lives, ReturningAfterFortyMinutesGivesTwoBackAndKeepsTheRest) {
  shell::Prefs().SetInt(LivesMgr::LivesKey, 2);
  shell::Prefs().SetString(LivesMgr::RestoreStartTimeKey, LivesMgr::FormatTime(Now().AddMinutes(-40)));
  LivesMgr& lives = Make();
  EXPECT_EQ(lives.GetLives(), 4);
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now().AddMinutes(-10)));
  Advance(5);
  world.RunFor(31, 10);  // the 30-second check
  EXPECT_EQ(lives.GetLives(), 5);
}

TEST_F(Lives, NothingIsLostWithoutLivesOrDuringAnUnlimitedPeriod) {
  shell::Prefs().SetInt(LivesMgr::LivesKey, 0);
  LivesMgr& lives = Make();
  lives.LoseLife();
  EXPECT_EQ(lives.GetLives(), 0);
  lives.SetLives(3);
  shell::Prefs().SetString(LivesMgr::EndFreeLiveTimeKey, LivesMgr::FormatTime(Now().AddMinutes(60)));
  lives.LoseLife();
  EXPECT_EQ(lives.GetLives(), 3);
  Advance(61);
  EXPECT_FALSE(lives.IsFreeHeartTime());
  EXPECT_EQ(lives.GetLives(), 5);  // the period ends with full lives
  EXPECT_FALSE(shell::Prefs().HasKey(LivesMgr::EndFreeLiveTimeKey));
}

TEST_F(Lives, UnreadableTimesCountAsNoTimeAndLeaveTheLivesFull) {
  shell::Prefs().SetInt(LivesMgr::LivesKey, 3);
  shell::Prefs().SetString(LivesMgr::RestoreStartTimeKey, "yesterday-ish");
  shell::Prefs().SetString(LivesMgr::EndFreeLiveTimeKey, "soon");
  LivesMgr& lives = Make();
  EXPECT_FALSE(shell::Prefs().HasKey(LivesMgr::EndFreeLiveTimeKey));
  EXPECT_EQ(Clock(), "");  // nothing is owed, so no clock runs
  EXPECT_EQ(lives.GetLives(), 5);
  EXPECT_FALSE(lives.TimeUntilNextLife());
}

TEST_F(Lives, AClockInTheFutureRestartsFromNow) {
  shell::Prefs().SetInt(LivesMgr::LivesKey, 3);
  shell::Prefs().SetString(LivesMgr::RestoreStartTimeKey, LivesMgr::FormatTime(Now().AddMinutes(90)));
  LivesMgr& lives = Make();
  EXPECT_EQ(lives.GetLives(), 3);
  EXPECT_EQ(Clock(), LivesMgr::FormatTime(Now()));
}

TEST_F(Lives, WritesClampAndAnnounce) {
  LivesMgr& lives = Make();
  int changes = 0;
  const auto token = LivesMgr::OnLivesChanged.Subscribe([&] { ++changes; });
  lives.SetLives(9);
  EXPECT_EQ(changes, 0);  // already at the maximum
  lives.SetLives(-3);
  EXPECT_EQ(lives.GetLives(), 0);
  EXPECT_EQ(changes, 1);
  LivesMgr::OnLivesChanged.Unsubscribe(token);
}

}  // namespace
}  // namespace economy
