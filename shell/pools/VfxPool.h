#pragma once

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/pools/SimplePool.h"

namespace shell {

// The single owner of the particle-effect pools: star, open, upgrade and
// merge impact. Star, open and merge-impact effects go back to their pools
// by themselves 2 seconds (game time) after they were taken; upgrade effects
// stay out until ReturnUpgradeVfx.
class VfxPool : public engine::Component {
 public:
  static inline engine::Ref<VfxPool> Agent;

  // Registers this instance (a second one is destroyed) and fills the pools.
  void Init();

  // Active, at the origin with its template's rotation; the caller places it.
  engine::ParticleSystem* GetStarVfx();
  engine::ParticleSystem* GetOpenVfx();
  engine::ParticleSystem* GetUpgradeVfx();
  engine::ParticleSystem* GetMergeImpactVfx();
  // Stops the effect and takes it back.
  void ReturnUpgradeVfx(engine::ParticleSystem* effect);

  engine::Ref<engine::ParticleSystem> starVfx;
  engine::Ref<engine::ParticleSystem> openVfx;
  engine::Ref<engine::ParticleSystem> upgradeVfx;
  engine::Ref<engine::ParticleSystem> mergeImpactVfx;

 private:
  using Pool = SimplePool<engine::ParticleSystem>;

  engine::Routine ReturnStarVfx(engine::Ref<engine::ParticleSystem> effect);
  engine::Routine ReturnOpenVfx(engine::Ref<engine::ParticleSystem> effect);
  engine::Routine ReturnMergeImpactVfx(engine::Ref<engine::ParticleSystem> effect);
  static std::unique_ptr<Pool> MakePool(const engine::Ref<engine::ParticleSystem>& effect, int size,
                                        engine::Transform& parent);
  static engine::ParticleSystem* Take(const std::unique_ptr<Pool>& pool);

  std::unique_ptr<Pool> starPool;
  std::unique_ptr<Pool> openVfxPool;
  std::unique_ptr<Pool> upgradeVfxPool;
  std::unique_ptr<Pool> mergeImpactPool;
  static constexpr float wait = 2.0f;  // seconds of game time before an automatic return
};

}  // namespace shell
