#pragma once

#include <cstdint>
#include <functional>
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
class Transform;
class World;
}  // namespace engine

namespace match {

// A win screen on which the player stops a swinging bar to set the tax taken
// from the winnings: 75, 50, 30 or 20 % by the bar's level at the press. The
// rest is added to the net worth at once while the shown amount counts down
// to it; then the finish button (owned by the screen around this one) shows.
//
// States, from Init:
//   bar running   the bar swings on real time (a slowed game does not slow it)
//   counting      after select: the payout is booked, 1 s of game time
//   result shown  0.5 s
//   finished      the finish button is shown
// Init starts over from any state: the buttons come back and the bar runs again.
class WinV2Mgr : public engine::Component {
 public:
  static constexpr float kCycleSeconds = 1.5f;
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kResultPause = 0.5f;

  engine::Ref<engine::Image> filler;
  // Tick i stands for the level i x 0.25; each has its label at the same index.
  std::vector<engine::Ref<engine::Image>> pLines;
  std::vector<engine::Ref<engine::Label>> pTexts;
  engine::Ref<engine::Label> preTaxText;
  engine::Ref<engine::Label> postTaxText;
  engine::Ref<engine::Label> earningsOutput;
  engine::Ref<engine::Button> selectTaxButton;
  engine::Ref<engine::Button> cutTaxButton;
  // The finish button's object, given by the screen that owns this one.
  engine::Ref<engine::GameObject> FinishButton;
  // Where the payout goes; unset, it is booked into the net worth. A try
  // from the debug menu sends it elsewhere so no real money is made.
  std::function<void(std::int64_t)> payout;

  // The screen, hidden, under `canvas`; `finishButton` is the owner's.
  static WinV2Mgr& Build(engine::World& world, engine::Transform& canvas,
                         engine::GameObject* finishButton = nullptr);

  // Full at the start of each 1.5 s cycle, empty halfway, near full for most
  // of it: 1 - w^3 for the triangle w rising 0 -> 1 -> 0 over the cycle.
  static float BarLevel(float clock);
  static float TaxFor(float level);
  // (1 - tax) x score in single precision, halves to even; never wraps.
  static std::int64_t AfterTax(float tax, std::int64_t score);
  static std::string EarningsText(std::int64_t amount);

  // Shows the screen and starts the bar for `score` winnings (a negative
  // amount is refused as 0).
  void Init(std::int64_t score);
  float GetTaxAmount() const;
  float BarClock() const { return _tl; }
  bool IsBarActive() const { return _isBarActive; }

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void HookButtons();
  void OnSelectTax();
  void DrawBar();
  void ShowButtons(bool shown);
  engine::Routine ApplyTax();

  float _tl = 0.0f;
  bool _isBarActive = false;
  std::int64_t _score = 0;
  bool _selectHooked = false;
  bool _cutHooked = false;
  engine::RoutineHandle _apply;
};

}  // namespace match
