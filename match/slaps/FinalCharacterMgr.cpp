/*
 * Runs the character that takes the slaps after a match. Init picks and tints a body variant and
 * remembers its head, which the other methods then rely on: particles attach to the variant, the
 * final animation plays on it and redness is blended into the head's material. Delayed sounds and
 * reddening run as routines over several frames, so they check their references again after
 * waiting.
 */
#include "match/slaps/FinalCharacterMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "match/avatar/AvatarSkinElement.h"

namespace match {
namespace {

// Gives null for an empty reference as well as for an index outside the list. Negative values are
// ruled out before the cast, which would turn -1 into a huge index.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size()
             ? list[static_cast<std::size_t>(index)].Get()
             : nullptr;
}

// Walks everything below root, depth first, but not root itself. Only objects carrying both
// components are tinted; if several are named as the head, the last one visited wins, and if none
// is, head keeps its former value.
void SkinParts(engine::Transform& root, engine::Color colour,
               engine::Ref<engine::SkinnedMeshRenderer>& head) {
  for (engine::Transform* child : root.children()) {
    if (child->gameObject().GetComponent<AvatarSkinElement>())
      if (auto* skin = child->gameObject().GetComponent<engine::SkinnedMeshRenderer>()) {
        skin->material().SetColor(colour);
        if (child->gameObject().name() == FinalCharacterMgr::HeadName) head = skin;
      }
    SkinParts(*child, colour, head);
  }
}

}  // namespace

void FinalCharacterMgr::Init(int characterId, engine::Color colour) {
  engine::Animator* variant = At(CharacterVariants, characterId);
  if (!variant) {
    engine::Log::Error("no character variant " + std::to_string(characterId));
    return;
  }
  _characterVariant = variant;
  variant->gameObject().SetActive(true);
  SkinParts(variant->transform(), colour, _head);
}

void FinalCharacterMgr::AddSlapParticles() {
  if (!SlapParticles || !_characterVariant) return;
  const engine::Transform& from = SlapParticles->transform();
  // The copy starts at the template's world pose but hangs under the variant, so it moves with the
  // body.
  engine::GameObject& copy =
      world().Instantiate(*SlapParticles, from.position(), from.rotation(), &_characterVariant->transform());
  copy.SetActive(true);
}

void FinalCharacterMgr::PlayFinalAnimation(int animationId) {
  engine::Time::SetTimeScale(1.0f);
  if (engine::Animator* variant = _characterVariant.Get()) {
    variant->SetApplyRootMotion(true);
    variant->SetInteger(FinalAnimationId, animationId);
  }
  // Ids count from 1: id 3 uses entry 2 of each list, and id 0 becomes -1, for which At finds
  // nothing.
  const int index = animationId - 1;
  if (engine::GameObject* shown = At(FinalAnimations, index)) shown->SetActive(true);
  engine::AudioSource* sound = At(FinalSounds, index);
  if (!sound) return;
  // The index is known to be non-negative here, since At found a sound. A delay list shorter than
  // the sounds means no delay.
  const float delay = static_cast<std::size_t>(index) < FinalSoundsTimeDelay.size()
                          ? FinalSoundsTimeDelay[static_cast<std::size_t>(index)]
                          : 0.0f;
  StartRoutine(PlaySoundLater(sound, delay));
}

engine::Routine FinalCharacterMgr::PlaySoundLater(engine::Ref<engine::AudioSource> sound, float delay) {
  co_await engine::Wait(delay);
  if (!sound) co_return;
  sound->gameObject().SetActive(true);
  sound->SetTime(0.0f);
  sound->Play();
}

void FinalCharacterMgr::AnimateRedness(float mx) { StartRoutine(Redden(mx)); }

engine::Routine FinalCharacterMgr::Redden(float mx) {
  if (!_head) co_return;
  const engine::Color from = _head->material().color();
  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / kRednessTime) {
    if (!_head) co_return;
    _head->material().SetColor(engine::Color::LerpUnclamped(from, red, engine::Mathf::Clamp01(mx * t)));
    co_await engine::NextFrame();
  }
  // The loop ends once t reaches 1 without drawing that step, so the exact end colour is set here.
  if (_head) _head->material().SetColor(engine::Color::LerpUnclamped(from, red, engine::Mathf::Clamp01(mx)));
}

// Every reference held must be listed here, or a clone would go on driving the original's objects.
void FinalCharacterMgr::RemapReferences(const engine::CloneMap& map) {
  for (auto& variant : CharacterVariants) map.Remap(variant);
  for (auto& shown : FinalAnimations) map.Remap(shown);
  for (auto& sound : FinalSounds) map.Remap(sound);
  map.Remap(SlapParticles);
  map.Remap(_characterVariant);
  map.Remap(_head);
}

}  // namespace match
