/*
 * Pairs each block offer with one answer by counting. Offers, answers and resets are running
 * totals, and an offer's number is its place in the list, from 1. On the host an offer goes
 * through Open, then Accept, then a Reset from client 0 and from client 1 before the next Accept
 * can pass.
 */
#include "online/rules/BlockOffers.h"

#include <algorithm>

namespace online {

int BlockOffers::Open(std::uint64_t defender) {
  defenders_.push_back(defender);
  return Opened();
}

bool BlockOffers::Accept(std::uint64_t sender) {
  const int next = answered_ + 1;
  if (next > Opened()) return false;                                   // not offered on this board yet
  if (resets_[0] < answered_ || resets_[1] < answered_) return false;  // the last answer still up
  if (defenders_[static_cast<std::size_t>(next - 1)] != sender) return false;  // only the defender answers
  answered_ = next;
  return true;
}

bool BlockOffers::Reset(std::uint64_t sender) {
  if (sender > 1) return false;
  int& past = resets_[static_cast<std::size_t>(sender)];
  // Capped at the answered count, so a repeated reset cannot count towards a later offer: with
  // answered_ at 1, a second reset from the same peer leaves its count at 1.
  past = std::min(past + 1, answered_);
  return resets_[0] >= answered_ && resets_[1] >= answered_;
}

void BlockOffers::Told(bool blocked) { told_.push_back(blocked); }

std::optional<bool> BlockOffers::AnswerFor(int offer) const {
  if (offer < 1 || offer > static_cast<int>(told_.size())) return std::nullopt;
  return told_[static_cast<std::size_t>(offer - 1)];
}

}  // namespace online
