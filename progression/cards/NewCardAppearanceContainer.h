#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace progression {

// A progress widget: the label and fill run from one fraction to another in
// 0.7 s after 0.5 s, and a full widget fades out. No screen starts it yet.
class NewCardAppearanceContainer : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> container;
  engine::Ref<engine::Label> fillAmountOutput;
  engine::Ref<engine::Image> fillerOutput;

  engine::Routine Init(float startFraction, float endFraction);

 private:
  void Set(float fraction);
};

}  // namespace progression
