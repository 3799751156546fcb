/*
 * Shows a suggested move as a line that grows from its start to its end. SetPivots places both
 * ends at the start and tweens the second one; each tween step copies its position into the line,
 * while Update scrolls the texture.
 */
#include "board/service/HintTarget.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace board {

namespace {
constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void HintTarget::SetPivots(engine::Vector3 first, engine::Vector3 second) {
  if (!firstPivot || !secondPivot) return;
  // Ends an earlier growth, which would otherwise go on pulling the second pivot towards the old
  // end.
  engine::Tweens::Kill(secondPivot.Get());
  firstPivot->SetPosition(first + Lift * kUp);
  secondPivot->SetPosition(first + Lift * kUp);
  if (lineRenderer) lineRenderer->SetPositions({firstPivot->position(), firstPivot->position()});
  gameObject().SetActive(true);
  // The tween can outlive this component, so its callback holds a checked reference instead of a
  // bare pointer.
  const engine::Ref<HintTarget> self(this);
  engine::DoMove(*secondPivot, second + Lift * kUp, GrowTime).OnUpdate([self] {
    if (self) self->FollowSecondPivot();
  });
}

void HintTarget::FollowSecondPivot() {
  if (lineRenderer && secondPivot && lineRenderer->positionCount() > 1)
    lineRenderer->SetPosition(1, secondPivot->position());
}

void HintTarget::Update() {
  if (!lineMaterial) return;
  engine::Vector2 offset = lineMaterial->mainTextureOffset();
  offset.x -= engine::Time::deltaTime() * updateSpeed;
  lineMaterial->SetMainTextureOffset(offset);
}

void HintTarget::RemapReferences(const engine::CloneMap& map) {
  map.Remap(firstPivot);
  map.Remap(secondPivot);
  map.Remap(lineRenderer);
}

}  // namespace board
