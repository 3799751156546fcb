#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Label.h"

namespace engine {

// Counts a label's number from one value to another, writing each whole value as text.
class CounterTweenDriver final : public TweenDriver {
 public:
  using Format = std::function<std::string(std::int64_t)>;

  CounterTweenDriver(Label& label, std::int64_t from, std::int64_t to, Format format);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override;
  bool Alive() const override { return label_.Get() != nullptr; }

 private:
  Ref<Label> label_;
  std::int64_t from_;
  std::int64_t end_;
  std::int64_t to_ = 0;
  Format format_;
  std::int64_t shown_ = 0;
  bool anyShown_ = false;
};

}  // namespace engine
