#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace economy {

// The post-match bonus offer: a button with a draining countdown. Pressing
// it (free once offline, otherwise by watching a rewarded video) runs the
// click action; letting the countdown run out, or closing the video early,
// runs the close action. Exactly one of the two runs, at most once; none
// only when a video never reports back.
//
// Steps of Show: shown (scale in, 0.5 s) -> countdown (4 s; 2 s offline
// once the free use is spent) -> pressed (hidden at once; the action
// follows, after the video for a paid press) or timed out (hidden, close).
// Show's routine is the caller's to run (co_await it from the caller's own
// routine): the button switching itself off never stops it, so the caller's
// wait always ends after the countdown.
class RVGetRicherBtn : public engine::Component {
 public:
  static constexpr const char* DefaultTag = "RVGetRicher";
  static constexpr float ScaleInSeconds = 0.5f;
  static constexpr float DrainSeconds = 4;
  static constexpr float SpentDrainSeconds = 2;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Button> actionButton;
  engine::Ref<engine::Image> fillContent;
  engine::Ref<engine::GameObject> freeObj;
  engine::Ref<engine::GameObject> adsObj;
  std::string RVTag = DefaultTag;  // the rewarded-video placement and the saved key of the free use
  std::vector<engine::Ref<engine::Label>> afterGameReturnTexts;
  bool clicked = false;
  bool isOnline = false;

  // A hidden button on `canvas`. Only a button that returns part of an online stake (the
  // one after an online loss) carries the line that says how much comes back.
  static RVGetRicherBtn& Build(engine::World& world, engine::Transform& canvas, bool returnsStake = false);

  engine::Routine Show(std::function<void()> onClick, std::function<void()> onClose);

  // Free: an offline button whose one free press is unused.
  bool isFree() const;
  void SetNonFree();
  // Seconds the countdown of the next Show lasts.
  float DrainTime() const;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The two actions of one Show; whichever comes first runs, the other never.
  struct Outcome {
    std::function<void()> onClick;
    std::function<void()> onClose;
    bool pressed = false;
    void Click();
    void Close();
  };

  void Press(const std::shared_ptr<Outcome>& outcome, bool needsVideo);
  void StopListening();
  void SetReturnTexts();
};

}  // namespace economy
