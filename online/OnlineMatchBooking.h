#pragma once

#include <cstdint>
#include <optional>

#include "online/RatingState.h"
#include "online/rules/OnlinePayout.h"

namespace online {

// The saved record that makes every online match pay out exactly once. A match is
// numbered when it starts, in the commit that takes its stake; its result (the money,
// the rating and the end of the pending loss) is booked in one commit under that
// number the moment the result is decided, and the bonus chip's amount, when one is
// won afterwards, in one more. Whatever asks again for the same match (a result
// screen shown twice, a second tap) books nothing and gets what was booked; a process
// killed after a booking finds it saved at the next start, and one killed before the
// result finds the match still under way, which the start-up settles as the lost
// match that the pending loss already counts.
//
//   none -> BeginMatch -> under way -> BookWin | BookLoss -> booked [-> BookChip -> chip booked]
//                         under way at the next start -> SettleAtStart -> booked
class OnlineMatchBooking {
 public:
  static constexpr const char* MatchIdKey = "OnlineMatchId";
  static constexpr const char* BookedIdKey = "OnlineMatchBookedId";
  static constexpr const char* StakeKey = "OnlineMatchStake";
  static constexpr const char* ChipBookedIdKey = "OnlineMatchChipBookedId";

  struct Booked {
    int matchId = 0;
    bool won = false;
    OnlinePayout payout;
    RatingTransition rating;
  };

  // The stake leaves the free cash and the match is numbered, in one commit.
  static int BeginMatch(std::int64_t stake);
  static bool IsUnderWay();
  // A match under way, or the one this run booked last: one whose result books money.
  static bool HasMatch();
  static int CurrentMatchId();
  // The stake taken when the current (or last) match began.
  static std::int64_t MatchStake();

  // The win with the amount won (twice the stake, and the chip's amount when there is
  // one): the stake back, the winnings into the net worth, the rating win, the pending
  // loss ended. Asked again for a booked win with a larger amount, it books the
  // difference as the chip.
  static Booked BookWin(std::int64_t winScore);
  // The loss, with the part of the stake a chip handed back (0 without one): that part
  // back to the free cash, the rating loss, the pending loss ended.
  static Booked BookLoss(std::int64_t returned);
  // The bonus chip's amount after the result was booked: into the net worth after a
  // win, back to the free cash (never more than the stake) after a loss; once per
  // match. False when there is no booked result to add it to.
  static bool BookChip(std::int64_t amount);
  // What this run of the game booked last, if anything.
  static const std::optional<Booked>& LastBooked() { return _lastBooked; }

  // At start-up: the pending loss of a match left unfinished is applied and the match
  // closed, in one commit.
  static void SettleAtStart();

  // Tests start each case clean.
  static void ForgetThisRun() { _lastBooked.reset(); }

 private:
  static Booked Book(bool won, std::int64_t amount);
  static inline std::optional<Booked> _lastBooked;
};

}  // namespace online
