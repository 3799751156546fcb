#include "match/minigames/SpinnerGameMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/ExpectNear.h"
#include "shell/sound/Haptic.h"

namespace match {
namespace {

constexpr float Dt = 1.0f / 60.0f;

TEST(SpinnerLaw, StopAnglesPointAtEachSeatAfterWholeTurns) {
  const struct {
    int winnerId;
    float angle;
  } cases[] = {{0, 1620.0f}, {1, 1755.0f}, {2, 1845.0f}, {-1, 1845.0f}, {7, 1845.0f}};
  for (const auto& c : cases) EXPECT_EQ(SpinnerGameMgr::StopAngle(c.winnerId), c.angle) << c.winnerId;
}

TEST(SpinnerLaw, SpeedFallsWithTheTurnLeftDownTo500) {
  const struct {
    float current;
    float speed;
  } cases[] = {
      {0.0f, 7200.0f},    // the whole turn left: 2 x 360 x 10
      {810.0f, 3600.0f},  // half of it
      {1458.0f, 720.0f},  // a tenth
      {1530.0f, 500.0f},  // 1/18 left would give 400: held at the floor
      {1619.0f, 500.0f},  //
      {1700.0f, 500.0f},  // past the stop
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SpinnerGameMgr::SpinSpeed(1620.0f, c.current), c.speed, 0.05f) << c.current;
}

TEST(SpinnerLaw, SlidesTowardsTheSeatItPointsAt) {
  const float d = 1.4f * 0.70710678f;
  engine::ExpectNear(SpinnerGameMgr::SlideTarget(1620.0f), {0.0f, 0.0f, -1.4f}, 1e-5f, "180: the human");
  engine::ExpectNear(SpinnerGameMgr::SlideTarget(1755.0f), {-d, 0.0f, d}, 1e-5f, "315");
  engine::ExpectNear(SpinnerGameMgr::SlideTarget(1845.0f), {d, 0.0f, d}, 1e-5f, "45");
}

class Spinner : public ::testing::Test {
 protected:
  void SetUp() override { shell::Haptic::Reset(); }

  // Runs the spinner for `winnerId` to the end at 60 frames a second, keeping
  // the angle turned each frame and where the spinner stood at the report.
  void RunToEnd(int winnerId) {
    mgr.Run({}, winnerId, [this](int id) {
      reports.push_back(id);
      atReport = mgr.spinner->localPosition();
      angleAtReport = turned;
    });
    float last = mgr.spinner->localEulerAngles().y;
    for (int frame = 0; frame < 60 * 10 && mgr.IsRunning(); ++frame) {
      world.Step(Dt);
      const float now = mgr.spinner->localEulerAngles().y;
      const float step = engine::Mathf::DeltaAngle(last, now);
      turned += step;
      steps.push_back(step);
      last = now;
    }
  }

  engine::World world;
  engine::World::Scope scope{world};
  SpinnerGameMgr& mgr = SpinnerGameMgr::Build(world);
  std::vector<int> reports;
  std::vector<float> steps;  // degrees turned in each frame
  float turned = 0.0f;
  float angleAtReport = 0.0f;
  engine::Vector3 atReport;
};

TEST_F(Spinner, StopsOnTheHumanAndSlidesTowardsIt) {
  engine::ExpectNear(mgr.spinner->localPosition(), {0.0f, -2.0f, 0.0f}, 1e-5f, "waits under the table");
  RunToEnd(0);
  EXPECT_FALSE(mgr.IsRunning());
  EXPECT_EQ(reports, std::vector<int>{0});
  // Half a turn past four whole turns, by the frames' own steps.
  EXPECT_NEAR(angleAtReport, 1620.0f, 0.01f);
  EXPECT_NEAR(mgr.spinner->localEulerAngles().y, 180.0f, 0.01f);
  engine::ExpectNear(atReport, {0.0f, 0.0f, -1.4f}, 1e-4f, "reported from the slide");
  engine::ExpectNear(mgr.spinner->localPosition(), {0.0f, -2.0f, 0.0f}, 1e-5f, "sunk back");
}

TEST_F(Spinner, AnyOtherWinnerStopsAt1845) {
  RunToEnd(2);
  EXPECT_EQ(reports, std::vector<int>{2});
  EXPECT_NEAR(angleAtReport, 1845.0f, 0.01f);
  EXPECT_NEAR(mgr.spinner->localEulerAngles().y, 45.0f, 0.01f);
  engine::ExpectNear(atReport, {0.98995f, 0.0f, 0.98995f}, 1e-4f, "towards 45 degrees");
}

TEST_F(Spinner, SlowsTowardsTheStopButNeverBelow500DegreesASecond) {
  RunToEnd(1);
  EXPECT_NEAR(angleAtReport, 1755.0f, 0.01f);
  // The spin's frames: every step forward, from the first one past the wind-up
  // to the one that lands on the stop.
  std::vector<float> spin;
  for (float step : steps)
    if (step > 1.0f) spin.push_back(step);
  ASSERT_GT(spin.size(), 20u);
  // Starting fast: (1755 + 25) / 1755 of 7200 degrees a second.
  EXPECT_NEAR(spin.front() / Dt, 7200.0f * 1780.0f / 1755.0f, 1.0f);
  for (std::size_t i = 1; i + 1 < spin.size(); ++i) EXPECT_LE(spin[i], spin[i - 1] + 1e-3f) << i;
  // The last step lands on the stop and may be short; the ones before it are
  // held at the floor.
  for (std::size_t i = 0; i + 1 < spin.size(); ++i) EXPECT_GE(spin[i] / Dt, 500.0f - 0.5f) << i;
  EXPECT_NEAR(spin[spin.size() - 2] / Dt, 500.0f, 0.5f);
}

TEST_F(Spinner, ASecondRunReplacesTheFirst) {
  mgr.Run({}, 0, [this](int id) { reports.push_back(id); });
  world.RunFor(1.0f);
  RunToEnd(1);
  EXPECT_EQ(reports, std::vector<int>{1});
  EXPECT_NEAR(mgr.spinner->localEulerAngles().y, 315.0f, 0.01f);
}

}  // namespace
}  // namespace match
