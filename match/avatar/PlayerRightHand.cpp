/*
 * Builds a hand out of cubes and poses its fingers from booleans kept in an animator. The put,
 * show, hide and release calls only write those booleans. LateUpdate then reads them back through
 * PoseFor and overwrites the finger rotations, so a finger turned from elsewhere does not stay
 * turned. Init must run once the hand stands at its rest place, because UpdateRotation measures
 * from the line stored there.
 */
#include "match/avatar/PlayerRightHand.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace match {
namespace {

// The fold at curl 1. A holding finger at 0.6 bends 66 degrees, a resting one at 0.1 bends 11.
constexpr float kFoldDegrees = 110.0f;
// Needed by Build and ApplyPose alike: ApplyPose replaces the thumb's whole local rotation and
// would lose the spread without it.
constexpr float kThumbSpread = -45.0f;
constexpr engine::Color kBareSkin{0.93f, 0.76f, 0.64f, 1.0f};

}  // namespace

std::shared_ptr<const engine::AnimatorController> PlayerRightHand::Controller() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = engine::AnimatorController::Create("RightHand");
    for (const char* parameter : {IsHolding, IsFistEnabled, IsRock, IsPaper, IsScissors})
      c->AddParameter(parameter, engine::AnimatorParameterType::Bool);
    c->AddState(IdleState);
    return c;
  }();
  return controller;
}

PlayerRightHand& PlayerRightHand::Build(engine::World& world, engine::Transform* parent,
                                        const std::string& name) {
  engine::GameObject& root = world.CreateObject(name, parent);
  auto& hand = root.AddComponent<PlayerRightHand>();
  engine::GameObject& model = world.CreateObject(name + "Model", &root.transform());
  hand.HandAnimator = &model.AddComponent<engine::Animator>(Controller());
  engine::GameObject& palm =
      engine::Primitives::Create(world, engine::PrimitiveType::Cube, name + "Palm", &model.transform());
  palm.transform().SetLocalScale({0.7f, 0.22f, 0.8f});
  hand.visual = palm.GetComponent<engine::MeshRenderer>();
  hand.visual->material().SetColor(kBareSkin);
  // Fingers hinge at the palm's front edge and point forward; the thumb at its side.
  for (int f = 0; f < kFingers; ++f) {
    const bool thumb = f == 0;
    engine::GameObject& hinge = world.CreateObject(name + "Finger" + std::to_string(f), &model.transform());
    hinge.transform().SetLocalPosition(
        thumb ? engine::Vector3{-0.38f, 0.0f, 0.05f}
              : engine::Vector3{-0.27f + 0.18f * static_cast<float>(f - 1), 0.0f, 0.4f});
    if (thumb) hinge.transform().SetLocalEulerAngles({0.0f, kThumbSpread, 0.0f});
    engine::GameObject& bone =
        engine::Primitives::Create(world, engine::PrimitiveType::Cube, name + "Bone", &hinge.transform());
    const float length = thumb ? 0.35f : (f == 2 ? 0.5f : 0.42f);
    // The cube is centred on its origin, so moving it half its length forward puts its near end on
    // the hinge and the finger folds from there.
    bone.transform().SetLocalPosition({0.0f, 0.0f, length * 0.5f});
    bone.transform().SetLocalScale({0.14f, 0.16f, length});
    bone.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(hand.visual->sharedMaterial());
    // Created after the bone so that the cube stays the hinge's first child, where the avatar
    // tests look for the finger's material.
    world.CreateObject(RingBones[static_cast<std::size_t>(f)], &hinge.transform())
        .transform()
        .SetLocalPosition({0.0f, 0.0f, length * 0.3f});
    hand.fingers.emplace_back(&hinge.transform());
  }
  return hand;
}

// The order of the checks is the priority. With holding and fist both set and Paper shown, the
// result is five zeros; with sign -1 the same flags give a full fist.
PlayerRightHand::Curl PlayerRightHand::PoseFor(bool holding, bool fist, int sign) {
  switch (sign) {
    case Rock:
      return {1, 1, 1, 1, 1};
    case Paper:
      return {0, 0, 0, 0, 0};
    case Scissors:
      return {1, 0, 0, 1, 1};
    default:
      break;
  }
  if (fist) return {1, 1, 1, 1, 1};
  if (holding) return {0.5f, 0.6f, 0.6f, 0.6f, 0.6f};
  return {0, 0.1f, 0.1f, 0.1f, 0.1f};
}

void PlayerRightHand::Init() {
  _handItems.clear();
  if (isMainPlayer && HandAnimator) HandAnimator->gameObject().SetActive(true);
  _initialPosition = transform().position();
  const engine::Quaternion turn =
      HandAnimator ? HandAnimator->transform().localRotation() : engine::Quaternion::identity();
  // The horizontal line through the rest position along v is a * x + b * z + c = 0. With no turn v
  // is (0, 0, -1), so a = -1, b = 0 and c is the rest x: at rest x = 2 the sum is 2 - x.
  const engine::Vector3 v = turn * engine::Vector3{0.0f, 0.0f, -1.0f};
  _a = v.z;
  _b = -v.x;
  _c = -(v.z * _initialPosition.x - v.x * _initialPosition.z);
  if (HandAnimator) HandAnimator->Play(IdleState);
}

void PlayerRightHand::AddCustomizationObject(engine::GameObject* item) {
  if (item) _handItems.emplace_back(item);
}

void PlayerRightHand::CleanCustomizationObjects() {
  for (const auto& item : _handItems)
    if (item) {
      item->transform().SetParent(nullptr, true);
      item->SetActive(false);
    }
  _handItems.clear();
}

void PlayerRightHand::Set(const char* parameter, bool value) {
  if (HandAnimator) HandAnimator->SetBool(parameter, value);
}

void PlayerRightHand::PutFist() { Set(IsFistEnabled, true); }

void PlayerRightHand::RemoveFist() {
  Set(IsFistEnabled, false);
  HideSign();
}

// Sets one flag and leaves the others alone. Sign reads rock before paper before scissors, so call
// HideSign before changing from one sign to another.
void PlayerRightHand::ShowSign(int signId) {
  switch (signId) {
    case Rock:
      ShowRock();
      return;
    case Paper:
      ShowPaper();
      return;
    case Scissors:
      ShowScissors();
      return;
    default:
      engine::Log::Error("unknown sign id " + std::to_string(signId));
  }
}

void PlayerRightHand::ShowRock() { Set(IsRock, true); }
void PlayerRightHand::ShowPaper() { Set(IsPaper, true); }
void PlayerRightHand::ShowScissors() { Set(IsScissors, true); }

void PlayerRightHand::HideSign() {
  for (const char* sign : {IsRock, IsPaper, IsScissors}) Set(sign, false);
}

void PlayerRightHand::PutGrab() { Set(IsHolding, true); }
void PlayerRightHand::ReleaseGrab() { Set(IsHolding, false); }

int PlayerRightHand::Sign() const {
  if (Get(IsRock)) return Rock;
  if (Get(IsPaper)) return Paper;
  if (Get(IsScissors)) return Scissors;
  return -1;
}

void PlayerRightHand::UpdateRotation() {
  const float norm = std::sqrt(_a * _a + _b * _b);
  // A hand turned straight up or down at Init has no line to measure from.
  if (norm < 1e-6f) return;
  const engine::Vector3 p = transform().position();
  // Dividing by the norm gives a signed distance in world units. Four units to one side give 0.5
  // and a turn of -12.5 degrees; the clamp limits the turn to between -25 and 6.25 degrees.
  const float d = (_c + _a * p.x + _b * p.z) / norm * -0.125f;
  transform().SetLocalRotation(
      engine::Quaternion::Euler(0.0f, engine::Mathf::Clamp(d, -0.25f, 1.0f) * -25.0f, 0.0f));
}

void PlayerRightHand::ApplyPose() {
  const Curl curl = PoseFor(IsGrabbing(), IsFist(), Sign());
  for (std::size_t f = 0; f < fingers.size() && f < curl.size(); ++f) {
    if (!fingers[f]) continue;
    const float spread = f == 0 ? kThumbSpread : 0.0f;
    // The fold is applied first and the spread around it, so the thumb bends about its own
    // sideways hinge and not the palm's.
    fingers[f]->SetLocalRotation(engine::Quaternion::Euler(0.0f, spread, 0.0f) *
                                 engine::Quaternion::Euler(curl[f] * kFoldDegrees, 0.0f, 0.0f));
  }
}

void PlayerRightHand::RemapReferences(const engine::CloneMap& map) {
  map.Remap(HandAnimator);
  map.Remap(visual);
  for (auto& finger : fingers) map.Remap(finger);
  for (auto& item : _handItems) map.Remap(item);
}

}  // namespace match
