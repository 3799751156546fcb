#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "platform/PublisherSdk.h"
#include "scene/AdvertNetworkHandover.h"
#include "scene/GameScene.h"

namespace scene {
namespace {

platform::PublisherSdk& Sdk() { return platform::PublisherSdk::Instance(); }

// The SDK lives to the end of the process; a network left in it would be shut down
// among the static objects at exit, after the analytics events its collectors hang on.
TEST(AdvertNetworkHandover, TheGamesWorldTakesItsNetworkBackWhenItEnds) {
  {
    engine::World world;
    engine::World::Scope scope(world);
    BuildGameScene(world);
    ASSERT_NE(Sdk().Adapter(), nullptr) << "the game serves its adverts through the network";
  }
  EXPECT_EQ(Sdk().Adapter(), nullptr);
}

TEST(AdvertNetworkHandover, AnEndingWorldLeavesALaterWorldsNetworkInPlace) {
  auto first = std::make_unique<engine::World>();
  {
    engine::World::Scope scope(*first);
    AdvertNetworkHandover::Build(*first);
  }
  engine::World second;
  engine::World::Scope scope(second);
  AdvertNetworkHandover::Build(second);
  const platform::AdsAdapter* secondsNetwork = Sdk().Adapter();
  first.reset();
  EXPECT_NE(Sdk().Adapter(), nullptr);
  EXPECT_EQ(Sdk().Adapter(), secondsNetwork);
}

}  // namespace
}  // namespace scene
