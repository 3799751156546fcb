/*
 * Builds a block hand of jointed fingers and moves it between poses by tweening the local rotation
 * of its bones. Each show call picks a stored pose and passes it down from hand to finger to bone,
 * where one tween per bone is started and the call returns at once. The open pose is not a
 * constant: Awake captures it from the bones, so they must be assigned and turned before the
 * object becomes active.
 */
#include "match/minigames/FingerGestureController.h"

#include <string>

#include "engine/render/PrimitiveType.h"
#include "engine/render/Primitives.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TransformTweens.h"

namespace match {
namespace {

engine::Vector3 Read(const engine::Ref<engine::Transform>& bone) {
  return bone ? bone->localEulerAngles() : engine::Vector3::zero();
}

void RemapFinger(const engine::CloneMap& map, FingerBones& bones) {
  map.Remap(bones.proximal);
  map.Remap(bones.middle);
  map.Remap(bones.distal);
}

// One finger of three bones along +z from `base`, each a thin block.
FingerBones MakeFinger(engine::World& world, engine::Transform& palm, const std::string& name,
                       engine::Vector3 base, float boneLength) {
  FingerBones bones;
  engine::Transform* parent = &palm;
  engine::Vector3 at = base;
  // Runs in step with the part names below, from the knuckle out, so index i fills the bone named
  // by parts[i].
  engine::Ref<engine::Transform>* slots[] = {&bones.proximal, &bones.middle, &bones.distal};
  const char* parts[] = {"Proximal", "Middle", "Distal"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& bone = world.CreateObject(name + parts[i], parent);
    bone.transform().SetLocalPosition(at);
    engine::GameObject& look =
        engine::Primitives::Create(world, engine::PrimitiveType::Cube, "Look", &bone.transform());
    // Puts the block's centre halfway along the bone so that it turns about the joint. The 0.9 in
    // its length leaves a small gap at each joint.
    look.transform().SetLocalPosition({0, 0, boneLength * 0.5f});
    look.transform().SetLocalScale({0.18f, 0.18f, boneLength * 0.9f});
    *slots[i] = &bone.transform();
    // Each bone hangs from the one before, so turning the proximal bone carries the rest of the
    // finger. Only the first sits at the base; the others start one bone length further along.
    parent = &bone.transform();
    at = {0, 0, boneLength};
  }
  return bones;
}

}  // namespace

FingerGestureController& FingerGestureController::Build(engine::World& world, engine::Transform* parent) {
  engine::GameObject& hand = world.CreateObject("FingerGestureHand", parent);
  // Built inactive so the idle pose is taken once the fingers stand.
  hand.SetActive(false);
  auto& controller = hand.AddComponent<FingerGestureController>();
  engine::GameObject& palm =
      engine::Primitives::Create(world, engine::PrimitiveType::Cube, "Palm", &hand.transform());
  palm.transform().SetLocalScale({1.0f, 0.25f, 1.0f});
  engine::Transform& root = hand.transform();
  controller.thumb = MakeFinger(world, root, "Thumb", {-0.6f, 0, 0.1f}, 0.25f);
  controller.index = MakeFinger(world, root, "Index", {-0.36f, 0, 0.5f}, 0.3f);
  controller.middle = MakeFinger(world, root, "Middle", {-0.12f, 0, 0.5f}, 0.33f);
  controller.ring = MakeFinger(world, root, "Ring", {0.12f, 0, 0.5f}, 0.3f);
  controller.pinky = MakeFinger(world, root, "Pinky", {0.36f, 0, 0.5f}, 0.24f);
  // The open hand's thumb stands out to the side.
  controller.thumb.proximal->SetLocalEulerAngles({0, -35, 0});
  // Activation leads to Awake, so the thumb's -35 degrees must be set by now to be part of the
  // idle pose that paper returns to.
  hand.SetActive(true);
  return controller;
}

void FingerGestureController::Awake() { _idlePose = CapturePose(); }

void FingerGestureController::ShowRock() { AnimateToPose(rockPose); }
void FingerGestureController::ShowPaper() { AnimateToPose(_idlePose); }
void FingerGestureController::ShowScissors() { AnimateToPose(scissorsPose); }
void FingerGestureController::ShowIdle() { AnimateToPose(_idlePose); }

void FingerGestureController::ShowSign(int signId) {
  switch (signId) {
    case Rock:
      ShowRock();
      break;
    case Paper:
      ShowPaper();
      break;
    case Scissors:
      ShowScissors();
      break;
    default:
      break;
  }
}

// Reads the angles as they are at this moment, so a call made during a tween captures a pose
// partway. The values are positional and must follow the field order of HandPose.
HandPose FingerGestureController::CapturePose() const {
  return {CaptureFingerPose(thumb), CaptureFingerPose(index), CaptureFingerPose(middle),
          CaptureFingerPose(ring), CaptureFingerPose(pinky)};
}

FingerPose FingerGestureController::CaptureFingerPose(const FingerBones& bones) {
  return {Read(bones.proximal), Read(bones.middle), Read(bones.distal)};
}

void FingerGestureController::AnimateToPose(const HandPose& pose) {
  AnimateFinger(thumb, pose.thumb);
  AnimateFinger(index, pose.index);
  AnimateFinger(middle, pose.middle);
  AnimateFinger(ring, pose.ring);
  AnimateFinger(pinky, pose.pinky);
}

void FingerGestureController::AnimateFinger(const FingerBones& bones, const FingerPose& pose) {
  Rotate(bones.proximal, pose.proximal);
  Rotate(bones.middle, pose.middle);
  Rotate(bones.distal, pose.distal);
}

void FingerGestureController::Rotate(const engine::Ref<engine::Transform>& bone, engine::Vector3 euler) {
  // Skipping an absent bone lets the others still move, and the zero angles captured for it are
  // not applied to anything.
  if (!bone) return;
  // A full hand starts fifteen of these together. The shortest path matters because one rotation
  // can be written as -35 or 325 degrees, and the bone should not swing the long way round.
  // Duration and ease are read here, so changing them affects later poses only.
  engine::DoLocalRotate(*bone, euler, animDuration, engine::RotateMode::ShortestPath).SetEase(animEase);
}

// Only the bones are references. The stored poses hold plain angles and need no remapping.
void FingerGestureController::RemapReferences(const engine::CloneMap& map) {
  RemapFinger(map, thumb);
  RemapFinger(map, index);
  RemapFinger(map, middle);
  RemapFinger(map, ring);
  RemapFinger(map, pinky);
}

}  // namespace match
