/*
 * Checks a pool of particle effects: how it fills, that a single pool registers itself, and how
 * effects return. The fixture hands the pool four inactive templates and calls Init, which makes
 * the copies. Star and merge effects go back by themselves after two seconds of game time, while
 * an upgrade effect stays out until its caller returns it.
 */
#include "shell/pools/VfxPool.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

class VfxPoolTest : public ::testing::Test {
 protected:
  VfxPoolTest() {
    GameObject& root = world.CreateObject("Vfx");
    pool = &root.AddComponent<shell::VfxPool>();
    pool->starVfx = &Template("Star", root);
    pool->openVfx = &Template("Open", root);
    pool->upgradeVfx = &Template("Upgrade", root);
    pool->mergeImpactVfx = &Template("MergeImpact", root);
    // Must follow the assignments above, since the copies are made from these templates.
    pool->Init();
  }

  ParticleSystem& Template(const char* name, GameObject& parent) {
    GameObject& object = world.CreateObject(name, &parent.transform());
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    object.SetActive(false);
    return effect;
  }

  engine::World world;
  shell::VfxPool* pool = nullptr;
};

}  // namespace

TEST_F(VfxPoolTest, FillsItsPoolsAndRegistersOnce) {
  EXPECT_EQ(shell::VfxPool::Agent.Get(), pool);
  // The four templates are children too, next to the 24 copies.
  EXPECT_EQ(pool->gameObject().childCount(), 4u + 10 + 10 + 2 + 2);
  GameObject& second = world.CreateObject("SecondVfx");
  auto& newcomer = second.AddComponent<shell::VfxPool>();
  newcomer.Init();
  // The surplus pool component is gone after a step; its object stays and the first pool remains
  // registered.
  world.Step(0.016f);
  EXPECT_EQ(shell::VfxPool::Agent.Get(), pool);
  EXPECT_EQ(second.GetComponent<shell::VfxPool>(), nullptr);
}

TEST_F(VfxPoolTest, TimedEffectsGoBackAfterTwoSecondsOfGameTime) {
  ParticleSystem* star = pool->GetStarVfx();
  ParticleSystem* merge = pool->GetMergeImpactVfx();
  ParticleSystem* upgrade = pool->GetUpgradeVfx();
  ASSERT_TRUE(star && merge && upgrade);
  for (ParticleSystem* effect : {star, merge, upgrade}) {
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_EQ(effect->transform().position(), engine::Vector3::zero());
  }
  // Started so that the later isEmitting check shows that the return also stops the effect.
  merge->Play();
  world.RunFor(1.9f, 10.0f);
  EXPECT_TRUE(star->gameObject().activeSelf());
  // 2.2 s in total, past the two-second limit.
  world.RunFor(0.3f, 10.0f);
  EXPECT_FALSE(star->gameObject().activeSelf());
  EXPECT_FALSE(merge->gameObject().activeSelf());
  EXPECT_FALSE(merge->isEmitting());
  EXPECT_TRUE(upgrade->gameObject().activeSelf());  // only its caller returns it

  upgrade->Play();
  pool->ReturnUpgradeVfx(upgrade);
  EXPECT_FALSE(upgrade->gameObject().activeSelf());
  EXPECT_FALSE(upgrade->isEmitting());
  pool->ReturnUpgradeVfx(upgrade);  // twice: ignored
  // Had the double return stored the effect twice, both calls would hand out the same one.
  EXPECT_NE(pool->GetUpgradeVfx(), pool->GetUpgradeVfx());
}
