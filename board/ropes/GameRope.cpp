/*
 * Carries a rope through its life. While it is free, Update turns the end pivots to each other and
 * UpdateSecondPivot moves the loose end and resizes the strands. After that, TweenPivot sends the
 * rope back to GameRopePool, or Initialize pins it between two points and starts Appear, which
 * shows the tubes, animates the rings and destroys the strands. BuildCaches looks the tube
 * renderers up once for the coloring and showing code.
 */
#include "board/ropes/GameRope.h"

#include "board/ropes/GameRopePool.h"
#include "engine/render/MeshShape.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

namespace board {

void GameRope::Awake() { BuildCaches(); }

// SetColor and Initialize call this too, so they do not depend on Awake having run. A missing
// strand or tube leaves a null entry, which the loops over the cache skip.
void GameRope::BuildCaches() {
  if (cachesBuilt_) return;
  cachesBuilt_ = true;
  _ropeMeshes.clear();
  for (const auto& strand : ropes)
    _ropeMeshes.emplace_back(strand ? strand->GetComponent<engine::RopeMesh>() : nullptr);
}

void GameRope::Update() {
  if (needToUpdate) FacePivots();
}

void GameRope::FacePivots() {
  if (!firstPivot || !secondPivot) return;
  const engine::Vector3 a = firstPivot->position();
  const engine::Vector3 b = secondPivot->position();
  // Ends closer than 0.00001 (the limit is squared) give no usable direction, so the pivots keep
  // their rotation.
  if ((a - b).sqrMagnitude() < 1e-10f) return;
  firstPivot->LookAt(b);
  secondPivot->LookAt(a);
}

void GameRope::SetRopeLength(float length) {
  for (const auto& strand : ropes)
    if (strand) strand->SetRestLength(length);
}

void GameRope::UpdateSecondPivot(engine::Vector3 hitPoint) {
  if (!firstPivot || !secondPivot) return;
  secondPivot->SetPosition(hitPoint);
  // The strands rest 2 units shorter than the gap: ends 5 apart give a length of 3.
  SetRopeLength(engine::Vector3::Distance(firstPivot->position(), secondPivot->position()) - 2.0f);
}

void GameRope::SetColor(bool isAIColor) {
  BuildCaches();
  const auto& material = UseColoredVersion ? (isAIColor ? aiColorMaterial : playerColorMaterial)
                                           : (isAIColor ? aiMaterial : playerMaterial);
  for (const auto& mesh : _ropeMeshes)
    if (mesh) mesh->SetSharedMaterial(material);
  for (const auto& ring : toruses)
    if (ring) ring->SetSharedMaterial(material);
}

void GameRope::TweenPivot(engine::Vector3 targetPoint, float time) {
  if (!firstPivot || !secondPivot) return;
  const engine::Ref<GameRope> self(this);
  // The rope may be destroyed before the tween ends, so the callback holds a Ref and does nothing
  // once the rope or the pool is gone.
  engine::DoMove(*secondPivot, targetPoint, time).OnComplete([self] {
    if (self && GameRopePool::Instance) GameRopePool::Instance->Return(self.Get());
  });
  SetRopeLength(engine::Vector3::Distance(firstPivot->position(), secondPivot->position()) - 2.0f);
}

void GameRope::Initialize(engine::Vector3 node1, engine::Vector3 node2, User user) {
  BuildCaches();
  // Any user but Player, None included, gets the AI material.
  SetColor(user != User::Player);
  SetRopeLength(engine::Vector3::Distance(node1, node2));
  if (firstPivot) firstPivot->SetPosition(node1);
  if (secondPivot) secondPivot->SetPosition(node2);
  FacePivots();
  needToUpdate = false;
  // The tubes stay hidden until Appear has passed its first wait.
  for (const auto& mesh : _ropeMeshes)
    if (mesh) mesh->SetEnabled(false);
  StartRoutine(Appear());
}

engine::Routine GameRope::Appear() {
  // Initialize set the full distance, so the 2 units come off here: nodes 5 apart end at 3.
  // Starting Appear again without a new SetRopeLength would shorten the strands twice.
  for (const auto& strand : ropes)
    if (strand) strand->SetRestLength(strand->restLength() - 2.0f);
  co_await engine::EndOfFrame();
  for (const auto& mesh : _ropeMeshes)
    if (mesh) mesh->SetEnabled(true);
  const std::pair<const engine::Ref<engine::Transform>*, engine::Vector3> anchors[] = {
      {&leftTorusPivot, _pivotLeftA},
      {&leftTorusPivot2, _pivotLeftB},
      {&rightTorusPivot, _pivotRightA},
      {&rightTorusPivot2, _pivotRightB}};
  for (const auto& [anchor, place] : anchors)
    if (*anchor) engine::DoLocalMove(**anchor, place, AnimTime);
  for (const auto& ring : {leftTorus, rightTorus}) {
    if (!ring) continue;
    auto& torus = ring->shape<engine::TorusShape>();
    torus.sliceFrom = 15.0f;
    torus.sliceTo = 345.0f;
    ring->Rebuild();
    // Scaled to zero before the tween, so the ring grows from nothing.
    ring->transform().SetLocalScale(_zeroScale);
    engine::DoScale(ring->transform(), _oneScale, AnimTime);
  }
  // This wait matches the length of the anchor and ring tweens started above.
  co_await engine::Wait(AnimTime);
  // The strands stop simulating: a tube without its strand stays as it was
  // built, drawn but never rebuilt.
  for (const auto& strand : ropes)
    if (strand) engine::Destroy(strand.Get());
  settled_ = true;
}

void GameRope::ResetForPool() {
  for (const auto& mesh : _ropeMeshes)
    if (mesh) mesh->SetEnabled(true);
  settled_ = false;
}

void GameRope::RemapReferences(const engine::CloneMap& map) {
  for (auto* pivot :
       {&firstPivot, &secondPivot, &leftTorusPivot, &leftTorusPivot2, &rightTorusPivot, &rightTorusPivot2})
    map.Remap(*pivot);
  for (auto& strand : ropes) map.Remap(strand);
  for (auto& ring : toruses) map.Remap(ring);
  map.Remap(leftTorus);
  map.Remap(rightTorus);
  // The tube cache is dropped, not remapped, so the next BuildCaches gathers it from the copy's
  // own strands.
  cachesBuilt_ = false;
  _ropeMeshes.clear();
}

}  // namespace board
