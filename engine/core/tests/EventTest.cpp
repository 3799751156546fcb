/*
 * Checks the order of an event's handlers and what happens when they change the event while it
 * runs. Each handler records its call in a shared list, so comparing that list shows both who ran
 * and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::EventToken;

TEST(Event, HandlersRunInSubscriptionOrderWithArguments) {
  Event<int, const std::string&> e;
  std::vector<std::string> calls;
  e.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  const EventToken b =
      e.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  e.Subscribe([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
  e.Raise(1, "x");
  EXPECT_TRUE(e.Unsubscribe(b));
  // A token works once; the second try finds no live handler and reports false.
  EXPECT_FALSE(e.Unsubscribe(b));
  e(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "c1x", "a2y", "c2y"}));
}

TEST(Event, ChangesDuringRaiseAreSafe) {
  Event<> e;
  std::vector<std::string> calls;
  EventToken self = 0, later = 0;
  // The token is captured by reference because it is known only after Subscribe returns.
  self = e.Subscribe([&] {
    calls.push_back("self");
    e.Unsubscribe(self);  // removes itself while running
  });
  e.Subscribe([&] {
    calls.push_back("remover");
    e.Unsubscribe(later);                            // a handler not yet reached in this raise
    e.Subscribe([&] { calls.push_back("added"); });  // first runs next raise
  });
  later = e.Subscribe([&] { calls.push_back("later"); });
  e.Raise();
  // "later" was removed before its turn, and "added" lies past the count taken when the raise
  // began.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover"}));
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
}

TEST(Event, NestedRaiseAndClearWhileRaising) {
  Event<int> e;
  std::vector<int> seen;
  e.Subscribe([&](int depth) {
    seen.push_back(depth);
    if (depth < 2) e.Raise(depth + 1);
  });
  e.Subscribe([&](int depth) {
    seen.push_back(100 + depth);
    if (depth == 0) e.Clear();
  });
  e.Raise(0);
  // The first handler nests 0, 1, 2 before the second one runs at all; the second then unwinds
  // from the deepest raise: 102, 101, 100. Clear comes last, inside the outer raise.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 102, 101, 100}));
  EXPECT_TRUE(e.Empty());
}

TEST(Event, UnsubscribeByOwner) {
  Event<> e;
  int a = 0, b = 0;
  // Owners are told apart by address, so their equal values do not matter.
  const int ownerA = 0, ownerB = 0;
  e.Subscribe([&] { ++a; }, &ownerA);
  e.Subscribe([&] { ++a; }, &ownerA);
  e.Subscribe([&] { ++b; }, &ownerB);
  EXPECT_EQ(e.UnsubscribeOwner(&ownerA), 2u);
  e.Raise();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.Count(), 1u);
}
