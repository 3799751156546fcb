/*
 * Edits the points and look of a line and calls MarkChanged when something was altered. Most
 * setters compare first, so repeating a value causes no change; replacing the whole point list
 * skips that comparison.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  const auto n = static_cast<std::size_t>(count < 0 ? 0 : count);
  if (n == positions_.size()) return;
  // Existing points keep their index: going from 2 to 4 adds points 2 and 3, and going back to 2
  // drops them.
  positions_.resize(n);
  MarkChanged();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("line '" + name() + "' has no point " + std::to_string(index), "Render");
    return;
  }
  Vector3& p = positions_[static_cast<std::size_t>(index)];
  if (p == position) return;
  p = position;
  MarkChanged();
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Out of range is silent here, while SetPosition logs it.
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
  positions_ = std::move(positions);
  // Marks a change even if the new points equal the old ones. The list also sets the position
  // count, so an empty one leaves no points.
  MarkChanged();
}

void LineRenderer::SetWidth(float& field, float width) {
  // Written as a negated test so that NaN is caught along with negatives; both become 0.
  if (!(width >= 0.0f)) width = 0.0f;
  if (width == field) return;
  field = width;
  MarkChanged();
}

void LineRenderer::SetStartWidth(float width) { SetWidth(startWidth_, width); }
void LineRenderer::SetEndWidth(float width) { SetWidth(endWidth_, width); }
void LineRenderer::SetWidthMultiplier(float multiplier) { SetWidth(widthMultiplier_, multiplier); }

void LineRenderer::SetStartColor(Color color) {
  if (color == startColor_) return;
  startColor_ = color;
  MarkChanged();
}

void LineRenderer::SetEndColor(Color color) {
  if (color == endColor_) return;
  endColor_ = color;
  MarkChanged();
}

void LineRenderer::SetUseWorldSpace(bool world) {
  if (world == useWorldSpace_) return;
  useWorldSpace_ = world;
  MarkChanged();
}

void LineRenderer::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  MarkChanged();
}

}  // namespace engine
