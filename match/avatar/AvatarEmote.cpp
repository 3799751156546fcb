/*
 * Moves a face's blend shape weights in answer to slaps. Start looks up the shape indices, a slap
 * call sets the goals to full, and Update fades the goals and then pulls the weights after them.
 * Without a face, or before Start has found its mesh, the indices stay at -1, weights read as 0
 * and nothing is driven.
 */
#include "match/avatar/AvatarEmote.h"

#include "engine/math/Mathf.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace match {

engine::SkinnedMeshRenderer* AvatarEmote::Face() const { return GetComponent<engine::SkinnedMeshRenderer>(); }

void AvatarEmote::Start() {
  _targetAngry = _targetSlapLeft = _targetSlapRight = _targetSlapDelta = 0.0f;
  const engine::SkinnedMeshRenderer* face = Face();
  if (!face || !face->sharedMesh()) return;
  const engine::Mesh& mesh = *face->sharedMesh();
  const engine::Transform* parent = transform().parent();
  // Tests the start of the name, so "FemaleBody" does not match; without a parent the shapes are
  // swapped as well.
  const bool male = parent && parent->gameObject().name().starts_with("Male");
  _slapLeftId = mesh.GetBlendShapeIndex(male ? SlapLeftShape : SlapRightShape);
  _slapRightId = mesh.GetBlendShapeIndex(male ? SlapRightShape : SlapLeftShape);
  _angryId = mesh.GetBlendShapeIndex(AngryShape);
}

void AvatarEmote::AnimateSlapLeft() {
  // The sign carries the side: negative for left, positive for right. A new slap overwrites it, so
  // the other cheek's goal drops to 0 at once.
  _targetSlapDelta = -100.0f;
  _targetAngry = 100.0f;
  _targetSlapLeft = 100.0f;
}

void AvatarEmote::AnimateSlapRight() {
  _targetAngry = 100.0f;
  _targetSlapRight = 100.0f;
  _targetSlapDelta = 100.0f;
}

float AvatarEmote::Weight(int shape) const {
  const engine::SkinnedMeshRenderer* face = Face();
  return face && shape >= 0 ? face->GetBlendShapeWeight(shape) : 0.0f;
}

float AvatarEmote::SlapLeftWeight() const { return Weight(_slapLeftId); }
float AvatarEmote::SlapRightWeight() const { return Weight(_slapRightId); }
float AvatarEmote::AngryWeight() const { return Weight(_angryId); }

void AvatarEmote::Chase(int shape, float goal, float step) const {
  engine::SkinnedMeshRenderer* face = Face();
  if (!face || shape < 0) return;
  face->SetBlendShapeWeight(shape, engine::Mathf::MoveTowards(face->GetBlendShapeWeight(shape), goal, step));
}

void AvatarEmote::Update() {
  const float dt = engine::Time::deltaTime();
  _targetSlapLeft = engine::Mathf::MoveTowards(_targetSlapLeft, 0.0f, kSlapFade * dt);
  _targetSlapRight = engine::Mathf::MoveTowards(_targetSlapRight, 0.0f, kSlapFade * dt);
  _targetSlapDelta = engine::Mathf::MoveTowards(_targetSlapDelta, 0.0f, kSlapFade * dt);
  _targetAngry = engine::Mathf::MoveTowards(_targetAngry, 0.0f, kAngryFade * dt);
  const float step = kWeightSpeed * dt;
  // One cheek at a time: the delta's sign says which was slapped last.
  const bool fromLeft = _targetSlapDelta < 0.0f;
  // After a left slap the goal falls from 100 at about 67 a second while the weight climbs at 500,
  // so they meet near 88 after some 0.18 s.
  Chase(_slapLeftId, fromLeft ? -_targetSlapDelta : 0.0f, step);
  Chase(_slapRightId, fromLeft ? 0.0f : _targetSlapDelta, step);
  Chase(_angryId, _targetAngry, step);
}

}  // namespace match
