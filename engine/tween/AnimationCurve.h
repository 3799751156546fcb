#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A curve through keyframes with cubic Hermite segments, clamped outside its keys.
// Used as a custom ease and for authored value ramps.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // An empty curve reads 0; a single key reads its value everywhere.
  float Evaluate(float time) const;

  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void SortKeys();

  std::vector<Keyframe> keys_;
};

}  // namespace engine
