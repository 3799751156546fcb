#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace match {

// The character slapped after a won match: one of several body variants in
// the skin colour of the beaten seat, with a final animation per slap level
// (its objects shown, its sound after a delay), slap particles and a face
// that reddens a little more with every hit.
class FinalCharacterMgr : public engine::Component {
 public:
  static constexpr const char* FinalAnimationId = "FinalAnimationId";
  static constexpr const char* HeadName = "Head";
  static constexpr float kRednessTime = 0.3f;

  std::vector<engine::Ref<engine::Animator>> CharacterVariants;
  // Per final animation id - 1.
  std::vector<engine::Ref<engine::GameObject>> FinalAnimations;
  std::vector<engine::Ref<engine::AudioSource>> FinalSounds;
  std::vector<float> FinalSoundsTimeDelay;
  engine::Ref<engine::GameObject> SlapParticles;

  void Init(int characterId, engine::Color colour);
  void AddSlapParticles();
  engine::SkinnedMeshRenderer* GetHead() const { return _head.Get(); }
  void PlayFinalAnimation(int animationId);
  void AnimateRedness(float mx);

  engine::Animator* Variant() const { return _characterVariant.Get(); }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine PlaySoundLater(engine::Ref<engine::AudioSource> sound, float delay);
  engine::Routine Redden(float mx);

  engine::Ref<engine::Animator> _characterVariant;
  engine::Ref<engine::SkinnedMeshRenderer> _head;
};

}  // namespace match
