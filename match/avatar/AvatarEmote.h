#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace match {

// The face of a head with the blend shapes "Slap_L", "Slap_R" and "Angry".
// A slap sets goals that fade by themselves (the slap in 1.5 s, the anger in
// 2.5 s); the weights chase their goals at 500 a second, so a slapped cheek
// rises quickly, meets the fading goal and follows it down. A slap from the
// left drives the left cheek on a "Male..." figure, the right one otherwise
// (the female heads are mirrored).
class AvatarEmote : public engine::Component {
 public:
  static constexpr const char* SlapLeftShape = "Slap_L";
  static constexpr const char* SlapRightShape = "Slap_R";
  static constexpr const char* AngryShape = "Angry";
  static constexpr float kSlapFade = 100.0f / 1.5f;
  static constexpr float kAngryFade = 100.0f / 2.5f;
  static constexpr float kWeightSpeed = 100.0f / 0.2f;

  void AnimateSlapLeft();
  void AnimateSlapRight();

  float SlapLeftWeight() const;
  float SlapRightWeight() const;
  float AngryWeight() const;
  int SlapLeftId() const { return _slapLeftId; }
  int SlapRightId() const { return _slapRightId; }

  void Start() override;
  void Update() override;

 private:
  engine::SkinnedMeshRenderer* Face() const;
  void Chase(int shape, float goal, float step) const;
  float Weight(int shape) const;

  float _targetAngry = 0.0f;
  float _targetSlapLeft = 0.0f;
  float _targetSlapRight = 0.0f;
  float _targetSlapDelta = 0.0f;
  int _slapLeftId = -1;
  int _slapRightId = -1;
  int _angryId = -1;
};

}  // namespace match
