#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/scene/Component.h"

namespace engine {

// A view of the scene from the object's position, looking along its forward (+z) with its
// up (+y). Kept as state for the desktop front end, and the projection between world,
// viewport (0..1 over the camera's rectangle, origin bottom-left) and screen pixels
// (Screen size, origin bottom-left). The z of a viewport or screen point is the distance
// in world units in front of the camera (negative behind it). The object's scale is
// ignored.
class Camera : public Component {
 public:
  Camera() = default;

  // The first active and enabled camera tagged "MainCamera" in the current world, or null.
  static Camera* main();
  // Active and enabled cameras of the current world, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic);
  // Vertical field of view in degrees, kept within [0.01, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Half the view's height in world units when orthographic; kept above 0.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance);
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color);
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags);
  LayerMask cullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask);
  // Draw order among cameras (lower first).
  float depth() const { return depth_; }
  void SetDepth(float depth);
  // The part of the screen drawn into, in normalised coordinates; clipped to 0..1.
  Rect rect() const { return rect_; }
  void SetRect(Rect normalized);
  // Bumped on every change of the state above (not of the transform).
  int changeCount() const { return changeCount_; }

  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  // Width over height of the pixel rectangle.
  float aspect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point (z ignored); unit direction.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // Derived cameras call these: they keep the world's list of live cameras.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half width and height of the view at `distance` in front of the camera.
  Vector2 HalfExtents(float distance) const;
  void Changed() { ++changeCount_; }

  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  LayerMask cullingMask_ = -1;
  float depth_ = 0.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  int changeCount_ = 0;
};

}  // namespace engine
