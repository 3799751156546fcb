#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}

namespace match {

// A seat's right hand: carries pieces (grab), makes a fist and shows the
// rock-paper-scissors signs (0 rock, 1 paper, 2 scissors). Its animator holds
// the pose as booleans; the fingers follow it each frame:
//   a sign shown -> that sign's fingers; else fist -> all folded;
//   else holding -> half folded round the piece; else open.
class PlayerRightHand : public engine::Component {
 public:
  static constexpr int Rock = 0;
  static constexpr int Paper = 1;
  static constexpr int Scissors = 2;
  static constexpr const char* IsHolding = "IsHolding";
  static constexpr const char* IsFistEnabled = "IsFistEnabled";
  static constexpr const char* IsRock = "IsRock";
  static constexpr const char* IsPaper = "IsPaper";
  static constexpr const char* IsScissors = "IsScissors";
  static constexpr const char* IdleState = "IdleAnimation";
  // Thumb, index, middle, ring, little.
  static constexpr int kFingers = 5;
  using Curl = std::array<float, kFingers>;  // 0 straight, 1 folded
  // The node near each finger's root that a ring of the hand customisation follows;
  // the hand screen names its finger spots after them.
  static constexpr std::array<const char*, kFingers> RingBones{
      "Thumb_Proximal", "Index_Proximal", "Middle_Proximal", "Ring_Proximal", "Little_Proximal"};

  engine::Ref<engine::Animator> HandAnimator;
  // The palm; the fingers share its material.
  engine::Ref<engine::MeshRenderer> visual;
  std::vector<engine::Ref<engine::Transform>> fingers;
  bool isMainPlayer = false;

  // A hand of palm and five fingers under `parent`, at rest and open.
  static PlayerRightHand& Build(engine::World& world, engine::Transform* parent, const std::string& name);
  static std::shared_ptr<const engine::AnimatorController> Controller();
  // How far each finger folds for a pose (-1: no sign).
  static Curl PoseFor(bool holding, bool fist, int sign);

  void Init();
  // The rings put on the hand by the hand customisation.
  void AddCustomizationObject(engine::GameObject* item);
  void CleanCustomizationObjects();
  void PutFist();
  void RemoveFist();  // also clears a shown sign
  // Ids outside 0 to 2 change nothing and log an error.
  void ShowSign(int signId);
  void ShowRock();
  void ShowPaper();
  void ShowScissors();
  void HideSign();
  void PutGrab();
  void ReleaseGrab();
  // Turns the hand about the vertical a little as it moves off the line it
  // rested on (toward the table's side it reaches into).
  void UpdateRotation();

  bool IsFist() const { return Get(IsFistEnabled); }
  bool IsGrabbing() const { return Get(IsHolding); }
  int Sign() const;  // -1 while none is shown
  engine::Vector3 InitialPosition() const { return _initialPosition; }
  std::size_t CustomizationCount() const { return _handItems.size(); }

  void LateUpdate() override { ApplyPose(); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool Get(const char* parameter) const { return HandAnimator && HandAnimator->GetBool(parameter); }
  void Set(const char* parameter, bool value);
  void ApplyPose();

  engine::Vector3 _initialPosition;
  float _a = 0.0f;
  float _b = 0.0f;
  float _c = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> _handItems;
};

}  // namespace match
