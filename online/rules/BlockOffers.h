#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace online {

// The block offers of one online match, numbered alike on both peers: each board
// opens offer 1, 2, ... as pieces land on Divide and Steal centres, in the same
// order on both, since both replay the same moves.
//
// Host: an answer is taken only for an offer its own board has opened, only from
// that offer's defender and only once; the "answer arrived" flag stays up until
// both peers have reset that offer, so neither can miss it, and the next offer
// cannot be answered before both are past this one.
// Every peer: the answers are told in order (the flag going up), and a placement
// waits for the answer of its own offer number.
class BlockOffers {
 public:
  // Both peers: a piece landed on a blockable centre; `defender` is the client id
  // of the side that may block. Returns the offer's number.
  int Open(std::uint64_t defender);
  // Host: the answer of `sender`; true when it is taken (for offer Answered()).
  bool Accept(std::uint64_t sender);
  // Host: `sender` is past the answered offer; true when both peers are, so the
  // flag may come down.
  bool Reset(std::uint64_t sender);
  // Every peer: the host raised the flag with this answer.
  void Told(bool blocked);
  std::optional<bool> AnswerFor(int offer) const;

  int Opened() const { return static_cast<int>(defenders_.size()); }
  int Answered() const { return answered_; }

 private:
  std::vector<std::uint64_t> defenders_;  // by offer, from 1
  int answered_ = 0;                      // host: the last offer whose answer was taken
  std::array<int, 2> resets_{0, 0};       // host: offers each peer is past
  std::vector<bool> told_;                // every peer: the answers told, by offer
};

}  // namespace online
