/*
 * Checks that actions given to BraskThreadExecutor run on the thread of the world: at once when
 * called from it, otherwise at the next World::Step. The tests create the system in the world
 * before any Execute call. They join their worker threads before stepping, so everything is queued
 * by then.
 */
#include "shell/utilities/BraskThreadExecutor.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace shell {
namespace {

TEST(BraskThreadExecutor, MainThreadRunsAtOnce) {
  engine::World world;
  world.System<BraskThreadExecutor>();
  std::vector<int> order;
  BraskThreadExecutor::Execute([&] { order.push_back(1); });
  EXPECT_EQ(order, std::vector<int>{1});
}

TEST(BraskThreadExecutor, OtherThreadsQueueUntilTheNextFrameInOrder) {
  engine::World world;
  world.System<BraskThreadExecutor>();
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      // i is captured by value because the action runs long after the loop has ended.
      BraskThreadExecutor::Execute([&, i] {
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
    }
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  world.Step(1.0f / 60.0f);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(BraskThreadExecutor, ManyThreadsLoseNothingAndQueuedActionsMayQueueMore) {
  engine::World world;
  world.System<BraskThreadExecutor>();
  // A plain int is enough, since the workers only queue the increments and the stepping thread
  // performs them.
  int count = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 250; ++i) BraskThreadExecutor::Execute([&] { ++count; });
    });
  }
  for (auto& worker : workers) worker.join();
  bool nested = false;
  // The outer action is queued by another thread, but the inner Execute is called during the step,
  // so a single step completes both.
  std::thread([&] {
    BraskThreadExecutor::Execute([&] { BraskThreadExecutor::Execute([&] { nested = true; }); });
  }).join();
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(count, 1000);
  EXPECT_TRUE(nested) << "an action queued from the main thread runs at once";
}

}  // namespace
}  // namespace shell
