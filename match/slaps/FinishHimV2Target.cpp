/*
 * Places a marker on the canvas over a world object and animates its corners. Init restarts
 * CloseIn, which owns the corners until it sets _isPulsing; after that Update drives them. Update
 * refreshes position and rotation in both phases. Build does not set worldTarget, and the marker
 * is not placed until it is given.
 */
#include "match/slaps/FinishHimV2Target.h"

#include <cmath>
#include <numbers>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "shell/SceneKit.h"

namespace match {

FinishHimV2Target& FinishHimV2Target::Build(engine::World& world, engine::Transform& canvas) {
  using shell::SceneKit;
  engine::GameObject& object = SceneKit::Panel(world, "FinishHimV2Target", canvas);
  auto& target = object.AddComponent<FinishHimV2Target>();
  target.Group = &object.AddComponent<engine::CanvasGroup>();
  // The panel spans the canvas, so it must not take the touches meant for what lies beneath.
  target.Group->blocksRaycasts = false;
  target.targetCanvas = static_cast<engine::RectTransform*>(&canvas);
  engine::GameObject& marker = SceneKit::Panel(world, "Point", object.transform(), {40, 40});
  target.point = static_cast<engine::RectTransform*>(&marker.transform());
  target.lt = &SceneKit::Picture(world, "LT", marker.transform(), {60, 60});
  target.lb = &SceneKit::Picture(world, "LB", marker.transform(), {60, 60});
  target.rt = &SceneKit::Picture(world, "RT", marker.transform(), {60, 60});
  target.rb = &SceneKit::Picture(world, "RB", marker.transform(), {60, 60});
  object.SetActive(false);
  return target;
}

void FinishHimV2Target::Init() {
  gameObject().SetActive(true);
  StopAllRoutines();
  // Both resets matter on a restart: Update would otherwise overwrite the corners CloseIn sets,
  // and the pulse would not start from zero.
  _isPulsing = false;
  _plusingTl = 0.0f;
  StartRoutine(CloseIn());
}

engine::Routine FinishHimV2Target::CloseIn() {
  if (Group) Group->SetAlpha(1.0f);
  PlaceOverTarget();
  engine::Color clear = targetColor;
  clear.a = 0.0f;
  for (float elapsed = 0.0f; elapsed < kCloseInTime; elapsed += engine::Time::deltaTime()) {
    const float t = elapsed / kCloseInTime;
    SetCorners(engine::Mathf::Lerp(farDist, closeDist, t), engine::Color::Lerp(clear, targetColor, t));
    co_await engine::NextFrame();
  }
  SetCorners(closeDist, targetColor);
  _isPulsing = true;
}

void FinishHimV2Target::Update() {
  const float dt = engine::Time::deltaTime();
  PlaceOverTarget();
  if (point)
    point->SetLocalRotation(point->localRotation() *
                            engine::Quaternion::Euler(0.0f, 0.0f, rotationSpeed * dt));
  if (!_isPulsing) return;
  _plusingTl += dt;
  // The sine is zero when the pulse starts, so it takes over near the distance CloseIn ended on:
  // 130 at 0 s, 145 at 0.5 s and 130 again at 1 s.
  SetCorners(closeDist + closeDistInterval * std::fabs(std::sin(std::numbers::pi_v<float> * _plusingTl)),
             targetColor);
}

void FinishHimV2Target::PlaceOverTarget() const {
  engine::Camera* camera = engine::Camera::main();
  if (!point || !worldTarget || !targetCanvas || !camera) return;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(worldTarget->position());
  const float screenHeight = static_cast<float>(engine::Screen::Current().height());
  // A height of 1344 gives scale 2 and halves the offset; 2688 gives 1, as does a height of zero,
  // which avoids dividing by it.
  const float scale = kReferenceHeight / (screenHeight > 0.0f ? screenHeight : kReferenceHeight);
  const engine::Rect canvas = targetCanvas->rect();
  point->SetLocalPosition({viewport.x * canvas.width / scale, viewport.y * canvas.height / scale, 0.0f});
}

void FinishHimV2Target::SetCorners(float distance, engine::Color color) const {
  // The signs put each mark in its quadrant; distance counts per axis, so 130 means about 184 from
  // the centre.
  const struct {
    const engine::Ref<engine::Image>& mark;
    float x;
    float y;
  } corners[] = {{lt, -1.0f, 1.0f}, {lb, -1.0f, -1.0f}, {rt, 1.0f, 1.0f}, {rb, 1.0f, -1.0f}};
  for (const auto& corner : corners) {
    if (!corner.mark) continue;
    corner.mark->transform().SetLocalPosition({corner.x * distance, corner.y * distance, 0.0f});
    corner.mark->SetColor(color);
  }
}

// Reads rt because its x sign is positive, so the value equals the distance SetCorners was given.
float FinishHimV2Target::CornerDistance() const { return rt ? rt->transform().localPosition().x : 0.0f; }

void FinishHimV2Target::RemapReferences(const engine::CloneMap& map) {
  map.Remap(point);
  map.Remap(worldTarget);
  map.Remap(Group);
  map.Remap(targetCanvas);
  map.Remap(lt);
  map.Remap(lb);
  map.Remap(rt);
  map.Remap(rb);
}

}  // namespace match
