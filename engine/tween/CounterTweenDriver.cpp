/*
 * Counts in whole numbers and writes the formatted result to a label. Start settles the target
 * before Apply interpolates towards it.
 */
#include "engine/tween/CounterTweenDriver.h"

#include "engine/text/NumberFormat.h"
#include "engine/tween/ValueTweenDriver.h"

namespace engine {

CounterTweenDriver::CounterTweenDriver(Label& label, std::int64_t from, std::int64_t to, Format format)
    : label_(&label), from_(from), end_(to), format_(std::move(format)) {
  if (!format_) format_ = [](std::int64_t value) { return NumberFormat::ToString(value, "N0"); };
}

bool CounterTweenDriver::Start(bool relative) {
  if (!label_) return false;
  // The start comes from the constructor, not the label: 100 with a relative 50 counts to 150.
  to_ = relative ? from_ + end_ : end_;
  return true;
}

void CounterTweenDriver::Apply(float progress) {
  Label* label = label_.Get();
  if (label == nullptr) return;
  const std::int64_t value = TweenInterpolation<std::int64_t>::At(from_, to_, progress);
  // Formatting is the costly part: only when the number changes.
  if (anyShown_ && value == shown_) return;
  shown_ = value;
  // shown_ begins at 0, so without this flag a first value of 0 would not be written.
  anyShown_ = true;
  label->SetText(format_(value));
}

float CounterTweenDriver::Distance() const { return TweenInterpolation<std::int64_t>::Distance(from_, to_); }

}  // namespace engine
