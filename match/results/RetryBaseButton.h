#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "match/results/BaseButton.h"

namespace engine {
class Image;
}

namespace match {

// A timed offer button. States:
//   down       at YPosDown (where it starts)
//   rising     a 0.3 s slide up to YPosCenter (UpdateButton)
//   draining   the fill runs from 1 to 0 over HideTime seconds
//   sinking    a 0.3 s slide back down (Hide, also after the drain, which
//              first runs the offer's action)
class RetryBaseButton : public BaseButton {
 public:
  static constexpr float SlideSeconds = 0.3f;

  engine::Ref<engine::Image> fillImage;
  bool isClicked = false;
  std::function<void()> onComplete;
  engine::Tween tween;

  virtual float YPosDown() const { return -1500; }
  virtual float YPosCenter() const { return 0; }
  virtual float HideTime() const { return 3; }
  virtual std::string RvTag() const { return " "; }
  virtual void Hide();
  // The action runs when the fill is empty; an offer without one is refused.
  virtual void UpdateButton(std::function<void()> action);

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnClick() override;

 private:
  engine::Routine ShowRoutine();
  engine::Routine Slide(float from, float to);
  void StartSlide(engine::Routine routine, float endY);
  void SetY(float y);

  engine::RoutineHandle _slide;
};

}  // namespace match
