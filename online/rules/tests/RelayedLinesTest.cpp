/*
 * Checks the bounded queue that holds lines sent by peers, and the verdict on a line before it is
 * played. The queue is first in, first out and refuses a line when full. The verdict depends on
 * who sent the line and whether its place is still open.
 */
#include <gtest/gtest.h>

#include "online/rules/RelayedLines.h"

namespace online {
namespace {

// Each end's coordinates sum to zero: q = 3 runs from (3, 0, -3) to (4, 0, -4). A different q
// makes a different line, so the order can be checked.
RelayedLine Line(int q, std::uint64_t sender) { return {{q, 0, -q}, {q + 1, 0, -q - 1}, sender}; }

TEST(RelayedLines, LinesWaitInArrivalOrderUpToTheBound) {
  RelayedLines queue;
  EXPECT_FALSE(queue.Pop().has_value());
  for (std::size_t i = 0; i < RelayedLines::kCapacity; ++i)
    EXPECT_TRUE(queue.Push(Line(static_cast<int>(i), 1)));
  EXPECT_FALSE(queue.Push(Line(99, 1)));  // refused, not kept
  EXPECT_EQ(queue.Size(), RelayedLines::kCapacity);
  EXPECT_EQ(queue.Pop(), Line(0, 1));
  EXPECT_EQ(queue.Pop(), Line(1, 1));
  // The two pops made room again, and the new line must come out after all the older ones.
  EXPECT_TRUE(queue.Push(Line(50, 1)));
  while (queue.Size() > 1) queue.Pop();
  EXPECT_EQ(queue.Pop(), Line(50, 1));
  EXPECT_TRUE(queue.Empty());
}

TEST(RelayedLines, ALineIsJudgedBySenderAndBoard) {
  struct Case {
    const char* what;
    std::uint64_t sender;
    std::uint64_t own;
    bool open;
    LineVerdict verdict;
  };
  for (const Case c : {Case{"the joiner's open line on the host", 1, 0, true, LineVerdict::Replay},
                       Case{"the host's open line on the joiner", 0, 1, true, LineVerdict::Replay},
                       Case{"the opponent's line already drawn", 1, 0, false, LineVerdict::Illegal},
                       Case{"this peer's own line coming back", 0, 0, true, LineVerdict::OwnLine},
                       Case{"a sender that is no peer", 5, 0, true, LineVerdict::Forged}}) {
    SCOPED_TRACE(c.what);
    // The peers are 0 and 1, so the opponent is the other id. Sender 5 matches neither.
    const std::uint64_t opponent = c.own == 0 ? 1 : 0;
    EXPECT_EQ(JudgeLine(Line(0, c.sender), c.own, opponent, c.open), c.verdict);
  }
}

}  // namespace
}  // namespace online
