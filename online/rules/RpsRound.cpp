/*
 * Runs one rock-paper-scissors round: Start arms the clock, Submit stores signs, and Tick resolves
 * when both are in or time is up.
 */
#include "online/rules/RpsRound.h"

namespace online {

bool RpsRound::Start() {
  if (running_ && !resolved_) return false;
  Clear();
  running_ = true;
  timeLeft_ = kRoundSeconds;
  return true;
}

bool RpsRound::Reset() {
  if (!resolved_ || a_ != b_) return false;
  Clear();
  return true;
}

void RpsRound::Clear() {
  a_ = b_ = -1;
  running_ = false;
  resolved_ = false;
  timeLeft_ = 0.0f;
}

bool RpsRound::Submit(bool playerA, int sign) {
  if (!running_ || resolved_ || !IsSign(sign)) return false;
  (playerA ? a_ : b_) = sign;
  return true;
}

bool RpsRound::Tick(float seconds, const Draw& draw) {
  if (!running_ || resolved_) return false;
  timeLeft_ -= seconds;
  if (timeLeft_ > 0.0f && !BothIn()) return false;
  Resolve(draw);
  return true;
}

void RpsRound::Resolve(const Draw& draw) {
  if (!running_ || resolved_) return;
  if (a_ < 0 && b_ < 0) {
    a_ = draw(3);
    // The offset is 1 or 2, so the signs always differ: a_ = 2 and a draw of 1 give b_ = 1.
    b_ = (a_ + 1 + draw(2)) % 3;
  } else if (a_ < 0) {
    // The late player gets the sign the other beats: b_ = 0 gives a_ = 2.
    a_ = (b_ + 2) % 3;
  } else if (b_ < 0) {
    b_ = (a_ + 2) % 3;
  }
  resolved_ = true;
  running_ = false;
  timeLeft_ = 0.0f;
}

int RpsRound::Winner(int first, int second) {
  if (first == second) return -1;
  return (first + 2) % 3 == second ? 0 : 1;
}

}  // namespace online
