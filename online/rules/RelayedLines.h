#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "board/rules/HexCoord.h"

namespace online {

// A line the host relayed from a peer, as it arrived.
struct RelayedLine {
  board::HexCoord from;
  board::HexCoord to;
  std::uint64_t sender = 0;
  friend bool operator==(const RelayedLine&, const RelayedLine&) = default;
};

// The opponent's lines wait here until its seat comes to replay them, one per move,
// in arrival order. A peer may run a whole turn (with its extra moves) ahead of this
// board, never more than a handful of lines; the queue holds kCapacity and refuses
// the next, which only a peer sending lines it has no turn for can fill.
class RelayedLines {
 public:
  static constexpr std::size_t kCapacity = 16;

  // False when the queue is full: the line is not kept.
  bool Push(const RelayedLine& line);
  std::optional<RelayedLine> Pop();
  bool Empty() const { return lines_.empty(); }
  std::size_t Size() const { return lines_.size(); }
  void Clear() { lines_.clear(); }

 private:
  std::deque<RelayedLine> lines_;
};

// What a peer makes of a relayed line when its turn to be replayed comes.
enum class LineVerdict {
  Replay,   // the opponent's line, open on this board: draw it for the opponent
  OwnLine,  // this peer's own line coming back: already on the board, skip it
  Forged,   // a sender that is neither peer: dropped
  Illegal,  // the opponent's line but not open on this board: the opponent cheats or is out of step
};

LineVerdict JudgeLine(const RelayedLine& line, std::uint64_t ownId, std::uint64_t opponentId, bool lineOpen);

}  // namespace online
