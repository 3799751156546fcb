#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shell {

// The fixed timings of the small UI animators, kept as data so a change to
// one shows up in a test rather than only on screen.
namespace UiAnimationTimings {

// EntryScaleOutback: pop in from StartScale to 1, pop out to 0.
inline constexpr float EntryDelay = 0.1f;
inline constexpr float EntryDuration = 0.4f;
inline constexpr float EntryHideDuration = 0.3f;

// UIAnimation: OnComplete is raised this long after activation, whatever the
// entries, loops or time mode are.
constexpr float CompletionDelay(float delay, float duration) { return delay + duration; }
inline constexpr float UIAnimationDefaultDuration = 1.0f;

// NotificationAnimation: the badge bounces between these heights.
inline constexpr float BadgeX = -80.0f;
inline constexpr float BadgeTopY = 100.0f;
inline constexpr float BadgeDrop = -50.0f;
inline constexpr float BadgeHalfPeriod = 0.3f;

// ShineEffect: the location runs from 1 to 0 over this long, endlessly.
inline constexpr float ShineEffectDuration = 2.0f;

// ShineAnimation: one sweep of runTime every interval seconds.
struct ShineSweep {
  float fromX = 0;
  float toX = 0;
  float interval = 2.0f;
  float runTime = 0.2f;
  float _tl = 0;

  float Begin() {
    _tl = runTime;
    return -fromX;
  }
  // Advances by one frame and returns the local x of the shine.
  float Advance(float deltaTime) {
    _tl -= deltaTime;
    if (_tl < 0) _tl = interval + runTime;
    if (_tl >= runTime) return -fromX;
    return fromX + (toX - fromX) * std::clamp(1 - _tl / runTime, 0.0f, 1.0f);
  }
};

// TutorialTouchImage: a pulse between 1 and 1.2 once a second.
inline float TouchPulseScale(float time) {
  return 1 + 0.2f * std::abs(std::sin(std::numbers::pi_v<float> * time));
}

// Hours_Mechanic: z angles of the three hands, in degrees.
struct ClockHands {
  float hours;
  float minutes;
  float seconds;
};
inline constexpr float hoursrot = 30;
inline constexpr float minutesrot = 6;
inline constexpr float secondsrot = 6;
constexpr ClockHands HandAngles(int hour, int minute, int second) {
  return {static_cast<float>(hour) * hoursrot + 10, static_cast<float>(minute) * minutesrot,
          static_cast<float>(second) * secondsrot};
}

}  // namespace UiAnimationTimings
}  // namespace shell
