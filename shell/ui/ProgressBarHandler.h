#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Label;
class Slider;
}  // namespace engine

namespace shell {

// A progress bar with a "current/needed" text.
class ProgressBarHandler : public engine::Component {
 public:
  engine::Ref<engine::Label> ProgressText;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::GameObject> ProgressFull;  // optional

  void Set(int current, int needed);
  void SetMaxed(const std::string& s);

 private:
  void Show(const struct ProgressBarValue& value);
};

}  // namespace shell
