/*
 * Checks that SanitizeCard leaves a good card alone and repairs a bad one field by field. Each
 * case spoils one field of a fresh good card and states what that field must become. Whole cards
 * are compared, so a repair that also changed another field would fail.
 */
#include <gtest/gtest.h>

#include "online/rules/PlayerCardRules.h"

namespace online {
namespace {

// Each field is valid and differs from its default, so a field that was reset by mistake shows up
// in the comparison.
PlayerMeta Card() {
  PlayerMeta card;
  card.Nick = "Ana";
  card.Country = "FR";
  card.ChessPos = "012345012345012";
  card.Elo = "1300";
  card.TotalPoints = "20";
  card.GoldStreak = 2;
  return card;
}

TEST(PlayerCardRules, AGoodCardIsKeptAsItCame) { EXPECT_EQ(SanitizeCard(Card()), Card()); }

TEST(PlayerCardRules, AnOddFieldTakesItsDefaultAndTheRestIsKept) {
  struct Case {
    const char* what;
    void (*spoil)(PlayerMeta&);
    void (*expect)(PlayerMeta&);
  };
  // Text that is no number takes the default, while a number out of range moves to the nearest
  // bound: an Elo of "12e3" becomes 1200, but "999999" becomes 5000.
  const Case cases[] = {
      {"markup in the name", [](PlayerMeta& c) { c.Nick = "<b>Ana</b>"; },
       [](PlayerMeta& c) { c.Nick = "Player"; }},
      {"a control character", [](PlayerMeta& c) { c.Nick = "A\nna"; },
       [](PlayerMeta& c) { c.Nick = "Player"; }},
      {"an empty name", [](PlayerMeta& c) { c.Nick = ""; }, [](PlayerMeta& c) { c.Nick = "Player"; }},
      {"a piece kind 6", [](PlayerMeta& c) { c.ChessPos = "012345012345016"; },
       [](PlayerMeta& c) { c.ChessPos = "000000000000000"; }},
      {"fourteen slots", [](PlayerMeta& c) { c.ChessPos = "01234501234501"; },
       [](PlayerMeta& c) { c.ChessPos = "000000000000000"; }},
      {"a lower-case country", [](PlayerMeta& c) { c.Country = "fr"; },
       [](PlayerMeta& c) { c.Country = "US"; }},
      {"a three-letter country", [](PlayerMeta& c) { c.Country = "FRA"; },
       [](PlayerMeta& c) { c.Country = "US"; }},
      {"an Elo that is no number", [](PlayerMeta& c) { c.Elo = "12e3"; },
       [](PlayerMeta& c) { c.Elo = "1200"; }},
      {"an absurd Elo", [](PlayerMeta& c) { c.Elo = "999999"; }, [](PlayerMeta& c) { c.Elo = "5000"; }},
      {"negative points", [](PlayerMeta& c) { c.TotalPoints = "-4"; },
       [](PlayerMeta& c) { c.TotalPoints = "0"; }},
      {"a gold streak of 9", [](PlayerMeta& c) { c.GoldStreak = 9; },
       [](PlayerMeta& c) { c.GoldStreak = 3; }},
      {"a negative gold streak", [](PlayerMeta& c) { c.GoldStreak = -2; },
       [](PlayerMeta& c) { c.GoldStreak = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerMeta sent = Card();
    c.spoil(sent);
    PlayerMeta expected = Card();
    c.expect(expected);
    EXPECT_EQ(SanitizeCard(sent), expected);
  }
}

}  // namespace
}  // namespace online
