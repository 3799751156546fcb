#pragma once

#include <array>

namespace online {

// The host's two-player clock. Each player's time is charged only when its turn
// ends; in between the active player's remaining time is worked out from the real
// time at which its turn began. Times are seconds; `now` is the engine's real time
// since start-up, passed in so the clock needs no engine.
class ChessTimer {
 public:
  explicit ChessTimer(float start) : remaining_{start, start} {}

  int ActivePlayer() const { return active_; }
  // Player p's time left now; never negative.
  float GetRemaining(int player, double now) const;
  void StartTurn(int player, double now);
  bool IsTimeOver(double now) const;
  // Charges the active player and passes the clock to the other; true when the
  // charged player's time is gone. False, and nothing changes, while no one is active.
  bool EndTurn(double now);
  void ForceState(float p0, float p1, int active, double now);

 private:
  std::array<float, 2> remaining_;
  int active_ = -1;
  double turnStart_ = 0.0;
};

}  // namespace online
