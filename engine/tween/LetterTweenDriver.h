/*
 * Declares a driver that remembers which letter and property to change, along with the start and
 * target found when it starts.
 */
#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Label.h"

namespace engine {

// Tweens one letter's alpha or scale (see Label::LetterStyle).
class LetterTweenDriver final : public TweenDriver {
 public:
  enum class Property { Alpha, Scale };

  LetterTweenDriver(Label& label, int index, Property property, float end);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override { return to_ > from_ ? to_ - from_ : from_ - to_; }
  bool Alive() const override { return label_.Get() != nullptr; }

 private:
  // Looked up again on each use, so the driver notices when the label is gone.
  Ref<Label> label_;
  int index_;
  Property property_;
  // The value as given, which Start takes as a target or as an offset.
  float end_;
  float from_ = 0.0f;
  float to_ = 0.0f;
};

}  // namespace engine
