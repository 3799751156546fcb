#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {
class World;
}

namespace match {

// The finish-him meter: a needle swings over a scale of slap levels and the
// player stops it with the finish button (after a rewarded video) or leaves
// with the skip button.
//   hidden -> Init -> sliding in (0.5 s) -> swinging (the skip button shows
//   after 3 s) -> stopped (waiting for the video) -> selecting (the chosen
//   label flies to its place, 0.5 s, and rests 0.7 s) -> closed, callback
//   skip -> closed, fallback
// A video that does not complete gives the meter back: the needle swings on,
// the finish button works again and the skip button is offered.
class FinishHimMgr : public engine::Component {
 public:
  using Callback = std::function<void(int)>;
  using Fallback = std::function<void()>;

  static constexpr const char* RewardedTag = "FINISH_HIM_RV";
  static constexpr const char* FinishHimKey = "Ui.finishhim";
  static constexpr const char* FinishHerKey = "Ui.finishher";
  static constexpr float kSkipDelay = 3.0f;
  static constexpr float kSlideFrom = -2100.0f;
  static constexpr float kSelectTime = 0.5f;
  static constexpr float kSelectedRest = 0.7f;
  static constexpr float kSelectedFontSize = 100.0f;

  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Button> finishHimButton;
  engine::Ref<engine::Button> skipButton;
  engine::Ref<engine::Label> finishHimText;
  engine::Ref<engine::Transform> arrow;
  std::vector<engine::Ref<engine::Label>> levelTexts;
  engine::Color highlightColor{1.0f, 0.85f, 0.1f, 1.0f};
  // Descending: label i lies between angleThresholds[i] and [i + 1].
  std::vector<float> angleThresholds;
  float fullCycleTime = 1.5f;
  engine::Ref<engine::Transform> selectedTextPos;

  // The meter over the whole canvas, hidden, with five levels.
  static FinishHimMgr& Build(engine::World& world, engine::Transform& canvas);

  // `callback(level)` gets the chosen label's index + 1; `fallback()` runs
  // on a skip.
  void Init(bool isFemale, Callback callback, Fallback fallback);
  void Close();

  float ArrowValue() const { return _arrowValue; }
  bool IsArrowActive() const { return _isArrowActive; }
  // The label under the needle, -1 when none.
  int HighlightedLabel() const;
  // The label a stop at the needle's value chooses (the last one below
  // every threshold).
  int SelectedLabel() const;

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // Lays the shared parts out under `object`; used by both meters' Build.
  static void BuildParts(engine::World& world, FinishHimMgr& meter, engine::Transform& panel);
  // The needle at `phase` (0 to 1) of a swing.
  virtual float SwingValue(float phase) const;
  virtual float SwingTime() const { return fullCycleTime; }
  // The button that stops the needle.
  virtual engine::Button* FinishButton() const { return finishHimButton.Get(); }
  virtual void Report(int index);
  void Open(bool isFemale, float skipTime, Callback callback, Fallback fallback);
  void StopForSelection();
  engine::Routine Select();
  void UpdateArrow();
  // The buttons' handlers, registered when the meter first opens.
  virtual void Listen();

  float _arrowValue = 90.0f;
  float _arrowTl = 0.0f;
  bool _isArrowActive = false;
  float _skipTl = 0.0f;
  Callback _callback;
  Fallback _fallback;

 private:
  // Where each label sits before a selection moves and enlarges it.
  struct LabelHome {
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
    float fontSize = 0.0f;
  };
  // Remembers the homes at the first opening and puts the labels back at every later one.
  void ResetLabels();

  bool _listening = false;
  std::vector<LabelHome> _labelHomes;
  engine::Routine SlideIn(bool isFemale);
  void OnSkip();
  void OnFinish();
  void OnVideo(bool success);
  void Swing(float dt);
  void ShowSkip();
  void SetButtons(bool interactable) const;
};

}  // namespace match
