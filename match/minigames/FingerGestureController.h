#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "match/minigames/FingerBones.h"
#include "match/minigames/HandPose.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace match {

// Poses the fingers of a rigged hand as rock, paper or scissors with short
// tweens of each bone's local rotation. Paper is the hand as it stood when its
// object first became active (its idle pose), so the bones must be set before
// that. A pose asked for during another simply takes over the same bones.
class FingerGestureController : public engine::Component {
 public:
  static constexpr int Rock = 0;
  static constexpr int Paper = 1;
  static constexpr int Scissors = 2;

  FingerBones thumb;
  FingerBones index;
  FingerBones middle;
  FingerBones ring;
  FingerBones pinky;
  float animDuration = 0.18f;
  engine::Ease animEase = engine::Ease::OutQuad;
  HandPose rockPose = HandPose::Rock();
  HandPose scissorsPose = HandPose::Scissors();

  // A rigged hand (five fingers of three bones, open) with its controller,
  // under `parent`.
  static FingerGestureController& Build(engine::World& world, engine::Transform* parent = nullptr);

  void ShowRock();
  void ShowPaper();
  void ShowScissors();
  void ShowIdle();
  // 0 rock, 1 paper, 2 scissors; any other id does nothing.
  void ShowSign(int signId);

  HandPose CapturePose() const;
  // A missing bone reads as (0, 0, 0).
  static FingerPose CaptureFingerPose(const FingerBones& bones);
  void AnimateToPose(const HandPose& pose);
  void AnimateFinger(const FingerBones& bones, const FingerPose& pose);
  void Rotate(const engine::Ref<engine::Transform>& bone, engine::Vector3 euler);

  const HandPose& IdlePose() const { return _idlePose; }

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  HandPose _idlePose;
};

}  // namespace match
