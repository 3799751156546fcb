/*
 * Sizes and swings the two flaps over the box's opening. UpdateSize rebuilds both slabs and sets
 * their hinges on the opening's long edges; the open and close methods then turn them about those
 * hinges. Each of these first stops a swing still under way, and a missing flap is skipped.
 */
#include "economy/moneyroom/MoneyBoxDoors.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace economy {
namespace {

// pivotX shifts the slab by half its width from the transform, which puts the hinge on the slab's
// edge. The world z is kept.
void FitSlab(engine::ProceduralMesh& door, float half, float length, float thickness, float rounding,
             float pivotX, float worldX, float worldY) {
  auto& slab = door.shape<engine::RoundedSlabShape>();
  slab.size = {half, thickness, length};
  slab.radius = rounding;
  door.SetPivotOffset({pivotX, 0, 0});
  door.Rebuild();
  const engine::Vector3 at = door.transform().position();
  door.transform().SetPosition({worldX, worldY, at.z});
}

// A swing still running would fight the new one.
engine::Transform* Still(const engine::Ref<engine::ProceduralMesh>& door) {
  if (!door) return nullptr;
  engine::Tweens::Kill(&door->transform());
  return &door->transform();
}

}  // namespace

void MoneyBoxDoors::UpdateSize(float holeWidth, float holeLength, float topWorldY) {
  const float half = holeWidth / 2;
  // The radius stays below half of the slab's shorter side: with a half width of 0.04 it is 0.45 *
  // 0.04 = 0.018 in place of the default 0.025.
  const float rounding = std::min(fillet, 0.45f * std::min(half, holeLength));
  // An opening 2 wide gives flaps 1 wide: A hinged at x = -1 and reaching to 0, B hinged at 1 and
  // reaching back to 0.
  if (doorA) FitSlab(*doorA, half, holeLength, thickness, rounding, half / 2, -holeWidth / 2, topWorldY);
  if (doorB) FitSlab(*doorB, half, holeLength, thickness, rounding, -half / 2, holeWidth / 2, topWorldY);
}

engine::Tween MoneyBoxDoors::Open() {
  engine::Tween last;
  if (engine::Transform* a = Still(doorA))
    engine::DoRotate(*a, {0, 0, -openAngle}, openDuration).SetEase(openEase);
  if (engine::Transform* b = Still(doorB))
    last = engine::DoRotate(*b, {0, 0, openAngle}, openDuration).SetEase(openEase);
  // Empty when doorB is missing, even if doorA swings.
  return last;
}

void MoneyBoxDoors::Close() {
  if (engine::Transform* a = Still(doorA)) engine::DoRotate(*a, {0, 0, 0}, closeDuration).SetEase(closeEase);
  if (engine::Transform* b = Still(doorB)) engine::DoRotate(*b, {0, 0, 0}, closeDuration).SetEase(closeEase);
}

void MoneyBoxDoors::CloseImmediate() {
  if (engine::Transform* a = Still(doorA)) a->SetRotation(engine::Quaternion::identity());
  if (engine::Transform* b = Still(doorB)) b->SetRotation(engine::Quaternion::identity());
}

void MoneyBoxDoors::OpenImmediate() {
  if (engine::Transform* a = Still(doorA)) a->SetRotation(engine::Quaternion::Euler(0, 0, -openAngle));
  if (engine::Transform* b = Still(doorB)) b->SetRotation(engine::Quaternion::Euler(0, 0, openAngle));
}

void MoneyBoxDoors::RemapReferences(const engine::CloneMap& map) {
  map.Remap(doorA);
  map.Remap(doorB);
}

}  // namespace economy
