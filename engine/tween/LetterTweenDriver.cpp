/*
 * Fades or scales a single letter of a label. Start reads the letter's current style as the
 * starting point, and Apply writes values between that and the target.
 */
#include "engine/tween/LetterTweenDriver.h"

namespace engine {

LetterTweenDriver::LetterTweenDriver(Label& label, int index, Property property, float end)
    : label_(&label), index_(index), property_(property), end_(end) {}

bool LetterTweenDriver::Start(bool relative) {
  const Label* label = label_.Get();
  if (label == nullptr) return false;
  const Label::LetterStyle style = label->letter(index_);
  from_ = property_ == Property::Alpha ? style.alpha : style.scale;
  to_ = relative ? from_ + end_ : end_;
  return true;
}

void LetterTweenDriver::Apply(float progress) {
  Label* label = label_.Get();
  if (label == nullptr) return;
  // Progress is not clamped, so an overshooting ease carries the value past its target.
  const float value = from_ + (to_ - from_) * progress;
  if (property_ == Property::Alpha) {
    label->SetLetterAlpha(index_, value);
  } else {
    label->SetLetterScale(index_, value);
  }
}

}  // namespace engine
