#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A line through a list of points, in world space (or the object's space when
// useWorldSpace is off), with a width and colour blended from start to end.
class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops the last ones; negative counts as 0.
  void SetPositionCount(int count);
  // An index outside 0..positionCount-1 is refused (logged) / reads as zero.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions);
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width);
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width);
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier);
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color);
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color);
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

 private:
  void SetWidth(float& field, float width);

  std::vector<Vector3> positions_{Vector3::zero(), Vector3::forward()};
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
