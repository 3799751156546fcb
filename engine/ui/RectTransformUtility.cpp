/*
 * Maps screen points onto UI rectangles in steps: a ray through the point, its hit on the
 * rectangle's plane, that hit in local space, and lastly the bounds test. Each step calls the one
 * before and passes its failure on.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
Ray RayThrough(Vector2 screen, const Camera* camera) {
  if (camera) return camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  // Far enough in front of any overlay element for the plane to lie ahead of the ray.
  return {{screen.x, screen.y, -1.0e5f}, Vector3::forward()};
}
}  // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
  const Ray ray = RayThrough(screen, camera);
  // The normal's sign cancels out in the division below, so a rectangle seen from behind is hit as
  // well.
  const Vector3 normal = (rect.rotation() * Vector3::back()).normalized();
  // Looser than Plane::Raycast: an edge-on rectangle turned by float rotations is still edge-on.
  const float along = Vector3::Dot(ray.direction, normal);
  if (std::fabs(along) < 1e-5f) return false;
  const float enter = Vector3::Dot(rect.position() - ray.origin, normal) / along;
  // Written as a negated comparison so that NaN fails too.
  if (!(enter >= 0.0f)) return false;
  world = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  const Vector3 p = rect.InverseTransformPoint(world);
  // Checked before local is written, so a failed call leaves the caller's value alone.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  const Rect r = rect.rect();
  // All four edges count as inside: with width 100 and a centred pivot, both -50 and 50 hit.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
