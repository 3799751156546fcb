/*
 * Stores two balances and the start of the current turn, and derives the running balance from them
 * on demand. StartTurn or ForceState sets a player going; EndTurn settles the charge and hands
 * over. Until then the active player's stored balance is out of date, so reads go through
 * GetRemaining.
 */
#include "online/rules/ChessTimer.h"

#include <algorithm>

namespace online {
namespace {

bool IsPlayer(int p) { return p == 0 || p == 1; }

}  // namespace

float ChessTimer::GetRemaining(int player, double now) const {
  if (!IsPlayer(player)) return 0.0f;
  const auto index = static_cast<std::size_t>(player);
  if (player != active_) return remaining_[index];
  const float left = remaining_[index] - static_cast<float>(now - turnStart_);
  return std::max(0.0f, left);
}

void ChessTimer::StartTurn(int player, double now) {
  // Charges nothing: time the previous player used since turnStart_ is dropped unless EndTurn ran
  // first.
  active_ = IsPlayer(player) ? player : -1;
  turnStart_ = now;
}

bool ChessTimer::IsTimeOver(double now) const { return active_ >= 0 && GetRemaining(active_, now) <= 0.0f; }

bool ChessTimer::EndTurn(double now) {
  if (active_ < 0) return false;
  const auto index = static_cast<std::size_t>(active_);
  // Subtracted in double before narrowing, which keeps a short turn exact late in a long session.
  // With 60 s stored, a turn from 100 to 112.5 leaves 47.5.
  remaining_[index] = std::max(0.0f, remaining_[index] - static_cast<float>(now - turnStart_));
  const bool over = remaining_[index] <= 0.0f;
  active_ = 1 - active_;
  turnStart_ = now;
  return over;
}

void ChessTimer::ForceState(float p0, float p1, int active, double now) {
  remaining_ = {std::max(0.0f, p0), std::max(0.0f, p1)};
  active_ = IsPlayer(active) ? active : -1;
  turnStart_ = now;
}

}  // namespace online
