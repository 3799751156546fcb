/*
 * Builds four effect pools from template particle systems and lends effects out of them. The
 * getters go through Take, and three of them then start a routine that waits and hands the effect
 * back to the pool it came from; upgrade effects start no routine. Init must run before the
 * getters are of use, since until then the pools are null and Take returns null.
 */
#include "shell/pools/VfxPool.h"

#include "engine/scene/World.h"

namespace shell {
namespace {
// Not a valid rotation, so it can serve as a marker that SimplePool::Get replaces with the
// template's own.
constexpr engine::Quaternion kTemplateRotation{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void VfxPool::Init() {
  if (Agent && Agent.Get() != this) {
    engine::Destroy(this);
    return;
  }
  Agent = this;
  starPool = MakePool(starVfx, 10, transform());
  openVfxPool = MakePool(openVfx, 10, transform());
  upgradeVfxPool = MakePool(upgradeVfx, 2, transform());
  mergeImpactPool = MakePool(mergeImpactVfx, 2, transform());
}

std::unique_ptr<VfxPool::Pool> VfxPool::MakePool(const engine::Ref<engine::ParticleSystem>& effect, int size,
                                                 engine::Transform& parent) {
  // An unset template leaves its pool null, which Take and ReturnUpgradeVfx check for.
  if (!effect) return nullptr;
  return std::make_unique<Pool>(*effect, size, &parent);
}

engine::ParticleSystem* VfxPool::Take(const std::unique_ptr<Pool>& pool) {
  return pool ? pool->Get(engine::Vector3::zero(), kTemplateRotation) : nullptr;
}

engine::ParticleSystem* VfxPool::GetStarVfx() {
  engine::ParticleSystem* effect = Take(starPool);
  if (effect) StartRoutine(ReturnStarVfx(effect));
  return effect;
}

engine::ParticleSystem* VfxPool::GetOpenVfx() {
  engine::ParticleSystem* effect = Take(openVfxPool);
  if (effect) StartRoutine(ReturnOpenVfx(effect));
  return effect;
}

engine::ParticleSystem* VfxPool::GetUpgradeVfx() { return Take(upgradeVfxPool); }

engine::ParticleSystem* VfxPool::GetMergeImpactVfx() {
  engine::ParticleSystem* effect = Take(mergeImpactPool);
  if (effect) StartRoutine(ReturnMergeImpactVfx(effect));
  return effect;
}

void VfxPool::ReturnUpgradeVfx(engine::ParticleSystem* effect) {
  if (effect == nullptr || upgradeVfxPool == nullptr) return;
  effect->Stop();
  upgradeVfxPool->Return(effect);
}

// Holds a Ref, not a raw pointer: if the effect is destroyed during the wait, Get() gives null and
// the pool's Return ignores it. starPool needs no check, as the routine starts only after Take got
// an effect from it.
engine::Routine VfxPool::ReturnStarVfx(engine::Ref<engine::ParticleSystem> effect) {
  co_await engine::Wait(wait);
  starPool->Return(effect.Get());
}

engine::Routine VfxPool::ReturnOpenVfx(engine::Ref<engine::ParticleSystem> effect) {
  co_await engine::Wait(wait);
  openVfxPool->Return(effect.Get());
}

engine::Routine VfxPool::ReturnMergeImpactVfx(engine::Ref<engine::ParticleSystem> effect) {
  co_await engine::Wait(wait);
  if (effect) effect->Stop();
  mergeImpactPool->Return(effect.Get());
}

}  // namespace shell
