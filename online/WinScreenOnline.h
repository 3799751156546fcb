#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/scene/Ref.h"
#include "match/results/WinScreen.h"
#include "online/RatingState.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace online {

class StatsVisual;

// The win screen of an online (or fake-online) match. It records the win the moment
// it opens (the net worth and the rating, saved at once, through the match's booking,
// which books a match once however often the screen opens), then shows it:
//
//   0.0 s  the badge shows the rating before the win; the money label "0$", hidden;
//          the badge is lifted off the screen
//   0.5 s  the money label fades in (0.5 s)
//   1.0 s  it counts from 1$ to the amount won (1 s), then the continue button shows
//   1.0 s  the badge drops back in (0.5 s)
//   1.5 s  the badge steps to the rating after the win, point by point
class WinScreenOnline : public match::WinScreen {
 public:
  static constexpr float BadgeLift = 2000;
  static constexpr float BadgeDelay = 1.0f;
  static constexpr float BadgeDropSeconds = 0.5f;
  static constexpr float MoneyFadeDelay = 0.5f;
  static constexpr float MoneyFadeSeconds = 0.5f;

  engine::Ref<engine::GameObject> continueButton;
  engine::Ref<StatsVisual> statsVisual;
  // The amount being shown, 64-bit like every amount of money.
  std::int64_t _score = 0;

  // Under `parent`, hidden: the headline, the badge, the money label and CONTINUE
  // (which goes back to the money room).
  static WinScreenOnline& Build(engine::World& world, engine::Transform& parent);

  void Show(std::int64_t score) override;
  void StartDollarCounterWithDoCounter(std::int64_t score, std::function<void()> onComplete) override;
  void UpdateCounter();

  // Whether the badge has stepped to the rating after the win.
  bool BadgeShowsTheWin() const { return _badgeApplied; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void DropBadgeIn(const RatingTransition& win);

  bool _badgeApplied = false;
  // Where the badge rests, read at the first show (a second show finds it lifted).
  std::optional<float> _badgeRestY;
};

}  // namespace online
