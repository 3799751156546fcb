/*
 * Keeps each world's list of enabled cameras and converts points between world, viewport and
 * screen space. World points go through the camera's local space, where HalfExtents gives the size
 * of the view at a depth, and then through pixelRect to reach pixels; the inverse conversions run
 * the same steps backwards. Rays are built from two of these results. The setters bump the change
 * count so that readers can detect a new state.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

namespace {
// The live cameras of a world, so finding the main one does not search the scene.
struct CameraList final : WorldSystem {
  // Non-owning: a camera enters in OnEnable and has to leave in OnDisable, or its pointer would
  // dangle once it is destroyed.
  std::vector<Camera*> cameras;
};

// Keeps a division by the distance finite for points in the camera's own plane.
float AwayFromZero(float z) {
  constexpr float kMin = 1e-7f;
  if (std::fabs(z) >= kMin) return z;
  // The sign is kept, so -1e-9 becomes -1e-7 and a point just behind the camera stays behind it;
  // exactly 0 counts as in front.
  return z < 0.0f ? -kMin : kMin;
}
}  // namespace

// With several tagged cameras the one enabled earliest wins, because the list is in enable order.
// The tag is compared on every call, so retagging an object takes effect at once.
Camera* Camera::main() {
  const World* world = World::Current();
  const CameraList* list = world ? world->FindSystem<CameraList>() : nullptr;
  if (!list) return nullptr;
  for (Camera* camera : list->cameras) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  const World* world = World::Current();
  const CameraList* list = world ? world->FindSystem<CameraList>() : nullptr;
  // Returns a copy, so a caller may enable or disable cameras while looping over it.
  return list ? list->cameras : std::vector<Camera*>{};
}

void Camera::OnEnable() {
  auto& cameras = world().System<CameraList>().cameras;
  // The search keeps a camera from being listed twice if this runs again without an OnDisable
  // between.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
  if (CameraList* list = world().FindSystem<CameraList>()) std::erase(list->cameras, this);
}

void Camera::SetOrthographic(bool orthographic) {
  if (orthographic_ == orthographic) return;
  orthographic_ = orthographic;
  Changed();
}

void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  // Clamping comes before the comparison, so asking for 200 twice stores 179 and counts one
  // change. The upper limit stays below 180, where the tangent of the half angle has no finite
  // value.
  const float v = Mathf::Clamp(degrees, 0.01f, 179.0f);
  if (v == fieldOfView_) return;
  fieldOfView_ = v;
  Changed();
}

void Camera::SetOrthographicSize(float size) {
  if (!std::isfinite(size)) return;
  const float v = Mathf::Max(size, 1e-5f);
  if (v == orthographicSize_) return;
  orthographicSize_ = v;
  Changed();
}

void Camera::SetNearClipPlane(float distance) {
  if (!std::isfinite(distance) || distance == near_) return;
  near_ = Mathf::Max(distance, 1e-5f);
  Changed();
}

void Camera::SetFarClipPlane(float distance) {
  // Infinity is accepted here, unlike for the near plane; just NaN is refused.
  if (std::isnan(distance) || distance == far_) return;
  far_ = distance;
  Changed();
}

void Camera::SetBackgroundColor(Color color) {
  if (color == backgroundColor_) return;
  backgroundColor_ = color;
  Changed();
}

void Camera::SetClearFlags(CameraClearFlags flags) {
  if (flags == clearFlags_) return;
  clearFlags_ = flags;
  Changed();
}

void Camera::SetCullingMask(LayerMask mask) {
  if (mask.value == cullingMask_.value) return;
  cullingMask_ = mask;
  Changed();
}

void Camera::SetDepth(float depth) {
  if (depth == depth_) return;
  depth_ = depth;
  Changed();
}

void Camera::SetRect(Rect normalized) {
  const float x0 = Mathf::Clamp01(normalized.xMin());
  const float y0 = Mathf::Clamp01(normalized.yMin());
  // The far edges are clamped from the near ones upwards, so the size cannot turn negative. Edges
  // from -0.25 to 0.5 become 0 to 0.5, and a rectangle wholly to the right of the screen collapses
  // to zero width at 1.
  const Rect r = Rect::MinMaxRect(x0, y0, Mathf::Clamp(normalized.xMax(), x0, 1.0f),
                                  Mathf::Clamp(normalized.yMax(), y0, 1.0f));
  if (r == rect_) return;
  rect_ = r;
  Changed();
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::Current().width());
  const float h = static_cast<float>(Screen::Current().height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A rectangle without height, such as on a screen of height 0, counts as square instead of
  // dividing by zero.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// An orthographic view ignores the distance. In perspective the half height grows with it: 60
// degrees at distance 10 gives tan(30°) * 10, about 5.77. A negative distance gives negative
// extents.
Vector2 Camera::HalfExtents(float distance) const {
  const float halfHeight =
      orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * distance;
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  // The inverse rotation turns the offset into camera axes, so local.z is the depth along forward.
  // Scale is left out, which keeps depths in world units.
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  const Vector2 half = HalfExtents(orthographic_ ? 1.0f : AwayFromZero(local.z));
  return {0.5f + local.x / (2.0f * half.x), 0.5f + local.y / (2.0f * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 half = HalfExtents(viewport.z);
  // Undoes WorldToViewportPoint. With orthographic size 5 and aspect 2, viewport (0.75, 0.5, 10)
  // gives half extents (10, 5) and the local point (5, 0, 10). Behind the camera in perspective
  // both directions use negative extents, so the signs cancel.
  const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  // An empty rectangle is treated as one pixel wide or high, which keeps the division finite.
  const float w = r.width > 0.0f ? r.width : 1.0f;
  const float h = r.height > 0.0f ? r.height : 1.0f;
  return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  if (orthographic_) return {origin, transform().forward()};
  const Vector3 direction = (origin - transform().position()).normalized();
  // In perspective the ray leads away from the camera position through the near-plane point. If
  // normalising that offset yields zero, forward stands in, so the ray still has a direction.
  return {origin, direction == Vector3::zero() ? transform().forward() : direction};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
