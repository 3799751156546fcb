#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {
std::vector<std::string> gTicks;

struct Early : WorldSystem {
  void Tick(FramePhase phase) override {
    gTicks.push_back("early" + std::to_string(static_cast<int>(phase)));
  }
};
struct Late : WorldSystem {
  explicit Late(World& w) : made(&w) {}
  World* made;
  void Tick(FramePhase phase) override { gTicks.push_back("late" + std::to_string(static_cast<int>(phase))); }
};
struct Updater : Component {
  void Update() override { gTicks.push_back("update"); }
  void LateUpdate() override { gTicks.push_back("lateUpdate"); }
};
}  // namespace

TEST(WorldSystem, MadeOncePerWorldAndTickedInPhaseAndCreationOrder) {
  gTicks.clear();
  World world;
  World other;
  Early& e = world.System<Early>();
  EXPECT_EQ(&world.System<Early>(), &e);
  EXPECT_EQ(&e.world(), &world);
  EXPECT_EQ(world.System<Late>().made, &world);
  EXPECT_NE(&other.System<Early>(), &e);
  EXPECT_EQ(other.FindSystem<Late>(), nullptr);
  world.CreateObject("u").AddComponent<Updater>();
  world.Step(0.1f);
  EXPECT_EQ(gTicks, (std::vector<std::string>{"early0", "late0", "update", "early1", "late1", "lateUpdate",
                                              "early2", "late2"}));
}
