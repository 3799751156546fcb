/*
 * Runs the simulator component for a small range of levels and checks its pace, its results and
 * its log lines. The log capture is in place before the first step, so it sees the whole run.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/GameSimulator.h"

namespace match {
namespace {

TEST(GameSimulatorComponent, PlaysOneGameAFrameAndLogsEachLevel) {
  engine::World world;
  engine::World::Scope scope(world);
  engine::LogCapture log;
  auto& simulator = world.CreateObject("GameSimulator").AddComponent<GameSimulator>();
  simulator.settings.levelToStartSimulate = 20;
  simulator.settings.simulationsPerLevel = 3;
  simulator.lastLevel = 22;
  world.Step(1.0f / 60.0f);  // Start runs the first game up to its frame wait
  EXPECT_TRUE(simulator.IsRunning());
  EXPECT_EQ(simulator.GamesPlayed(), 1);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(simulator.GamesPlayed(), 2);  // one game a frame: the frame stays short
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
  EXPECT_FALSE(simulator.IsRunning());
  // The start level itself is not played: from 20 up to 22 gives results for 21 and 22. That is 2
  // x 3 = 6 games, well within the 22 frames stepped.
  ASSERT_EQ(simulator.Results().size(), 2u);
  EXPECT_EQ(simulator.Results()[0].level, 21);
  EXPECT_EQ(simulator.Results()[1].games, 3);
  EXPECT_TRUE(log.Contains("Simulation complete. Level Number : 21"));
  EXPECT_TRUE(log.Contains("Simulation complete. Level Number : 22"));
}

}  // namespace
}  // namespace match
