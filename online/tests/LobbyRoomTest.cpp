/*
 * Checks how a match room is named and described, how a search picks one from a list, and which
 * amounts count as a stake. The description is a map of strings, and the search reads the creation
 * time and rating back from such maps. Entries it cannot read are skipped and do not stop the
 * search.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "online/LobbyRoom.h"

namespace online {
namespace {

TEST(LobbyRoomTest, TheNameUsesTheTiersNameAndTheDrawnNumber) {
  EXPECT_EQ(LobbyRoom::Name(StakeTier::K10, 4711), "1v1_K10_4711");
  EXPECT_EQ(LobbyRoom::Name(StakeTier::M1, 0), "1v1_M1_0");
  EXPECT_EQ(LobbyRoom::Name(StakeTier::K100, 9998), "1v1_K100_9998");
  EXPECT_EQ(LobbyRoom::Name(StakeTier::K1, 12), "1v1_K1_12");
}

TEST(LobbyRoomTest, TheDataCarriesTheRatingOnlyForAPublicRoom) {
  // The rating 1260 is passed in here too. Comparing the whole map makes the test fail if it, or
  // any other extra key, gets into a private room's data.
  const std::map<std::string, std::string> privateRoom =
      LobbyRoom::Data(StakeTier::K10, "ABC234", 1767000000, 1260, true);
  EXPECT_EQ(privateRoom, (std::map<std::string, std::string>{
                             {"Stake", "10000"}, {"RelayCode", "ABC234"}, {"CreatedAt", "1767000000"}}));
  const auto publicRoom = LobbyRoom::Data(StakeTier::M1, "XYZ789", 5, 1260, false);
  EXPECT_EQ(publicRoom.at("Stake"), "1000000");
  EXPECT_EQ(publicRoom.at("AvgMMR"), "1260");
}

platform::LobbyEntry Room(std::uint64_t id, std::map<std::string, std::string> data) {
  platform::LobbyEntry entry;
  entry.id = id;
  entry.data = std::move(data);
  return entry;
}

TEST(LobbyRoomTest, TheSearchTakesTheNearestRatingAndPassesOverBadEntries) {
  const std::int64_t now = 10000;
  const std::vector<platform::LobbyEntry> rooms = {
      Room(1, {{"CreatedAt", "9990"}}),                      // no rating
      Room(2, {{"AvgMMR", "1200"}}),                         // no creation time
      Room(3, {{"CreatedAt", "9800"}, {"AvgMMR", "1200"}}),  // older than two minutes
      Room(4, {{"CreatedAt", "soon"}, {"AvgMMR", "1200"}}),  // not a number
      Room(5, {{"CreatedAt", "9990"}, {"AvgMMR", "12o0"}}),  // not a number
      Room(6, {{"CreatedAt", "9880"}, {"AvgMMR", "1400"}}),  // exactly two minutes: still open
      Room(7, {{"CreatedAt", "9990"}, {"AvgMMR", "1100"}}),  // 100 away
      Room(8, {{"CreatedAt", "9990"}, {"AvgMMR", "1300"}}),  // 100 away too: the first one wins
  };
  // Room 6 is 10000 - 9880 = 120 seconds old and still counts, but at 200 away it loses to room 7.
  const auto chosen = LobbyRoom::Choose(rooms, 1200, now);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->id, 7u);
  // For 1390, room 6 is 10 away and room 8 is 90 away, so the choice follows the searcher's
  // rating, not the list order.
  EXPECT_EQ(LobbyRoom::Choose(rooms, 1390, now)->id, 6u);
  // Nothing but unusable rooms, like an empty list, gives no choice.
  EXPECT_FALSE(LobbyRoom::Choose({rooms[0], rooms[2], rooms[4]}, 1200, now).has_value());
  EXPECT_FALSE(LobbyRoom::Choose({}, 1200, now).has_value());
}

TEST(LobbyRoomTest, OnlyTheFourTiersAreStakes) {
  EXPECT_EQ(ToStakeTier(1000), StakeTier::K1);
  EXPECT_EQ(ToStakeTier(1000000), StakeTier::M1);
  // 4294968296 is 2^32 + 1000, so cutting it to 32 bits before the check would turn it into the
  // valid stake 1000.
  for (const std::int64_t value : {0LL, 1LL, 999LL, 5000LL, -10000LL, 10000000LL, 4294968296LL})
    EXPECT_FALSE(ToStakeTier(value).has_value()) << value;
  EXPECT_EQ(StakeTierName(StakeTier::K100), "K100");
}

}  // namespace
}  // namespace online
