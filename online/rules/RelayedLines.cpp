/*
 * Queues relayed lines first in, first out, and judges a line by its sender and whether it is
 * open.
 */
#include "online/rules/RelayedLines.h"

namespace online {

bool RelayedLines::Push(const RelayedLine& line) {
  if (lines_.size() >= kCapacity) return false;
  lines_.push_back(line);
  return true;
}

std::optional<RelayedLine> RelayedLines::Pop() {
  if (lines_.empty()) return std::nullopt;
  RelayedLine line = lines_.front();
  lines_.pop_front();
  return line;
}

LineVerdict JudgeLine(const RelayedLine& line, std::uint64_t ownId, std::uint64_t opponentId, bool lineOpen) {
  // Senders are compared first, so lineOpen matters only for the opponent's lines.
  if (line.sender == ownId) return LineVerdict::OwnLine;
  if (line.sender != opponentId) return LineVerdict::Forged;
  return lineOpen ? LineVerdict::Replay : LineVerdict::Illegal;
}

}  // namespace online
