/*
 * Places the camera above the table's centre at a distance worked out from its field of view and
 * aspect, and does so again only when the screen's size differs from the last one seen.
 */
#include "board/build/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace board {

void BoardCamera::Fit(engine::Camera& camera) {
  const float halfView = std::tan(camera.fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
  // A portrait view is limited by its width: aspect 0.5 doubles the distance, while aspects above
  // 1 count as 1.
  const float narrow = std::min(camera.aspect(), 1.0f);
  const float distance = TableRadius / (halfView * narrow);
  camera.transform().SetPositionAndRotation({0.0f, BoardHeight + distance, 0.0f},
                                            engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

void BoardCamera::Refit() {
  const engine::Screen& screen = engine::Screen::Current();
  if (screen.width() == width_ && screen.height() == height_) return;
  width_ = screen.width();
  height_ = screen.height();
  if (auto* camera = GetComponent<engine::Camera>()) Fit(*camera);
}

}  // namespace board
