#pragma once

namespace match {

// The saved mark of a bot match under way. A match is marked when it starts
// (saved at once) and the mark goes when its result is booked; a mark found at
// the next start is a match the process did not live to finish (killed,
// crashed, the power gone), and it is settled exactly as quitting it would have
// been. Otherwise killing a losing match would be a free retry.
//
//   none -> Begin -> under way [-> MarkLifeTaken] -> Clear (booked) -> none
//                    under way at the next start -> SettleAtStart -> none
class UnfinishedMatch {
 public:
  static constexpr const char* LevelPref = "MatchUnderWayLevel";
  static constexpr const char* LifeTakenPref = "MatchUnderWayLifeTaken";

  // A match of `level` starts: marked and saved.
  static void Begin(int level);
  // The refused revive has taken the match's life already: the settling takes
  // no second one. Saved at once.
  static void MarkLifeTaken();
  // The result is booked: the mark goes (saved with the booking).
  static void Clear();
  static bool IsUnderWay();

  // What quitting a match under way costs: a life (unless the refused revive
  // has taken it), and a loss for the booster streak and the gold streak.
  static void SettleAsQuit(bool lifeTaken);
  // At start-up, once lives and streaks are loaded: a match still marked is
  // settled as a quit and the mark cleared, in one commit.
  static void SettleAtStart();
};

}  // namespace match
