#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/StakeTier.h"
#include "platform/OnlineServices.h"

namespace online {

// The room entry a host registers with the lobby, and how a searcher picks one.
struct LobbyRoom {
  static constexpr int kMaxPlayers = 2;
  // An open public room older than this is not joined any more.
  static constexpr std::int64_t kMaxAgeSeconds = 120;
  static constexpr int kQueryCount = 10;

  // "1v1_K10_4711": the tier's name and a number from 0 to 9998.
  static std::string Name(StakeTier stake, int random);
  // "Stake", "RelayCode", "CreatedAt" (Unix seconds) and, for a public room only,
  // "AvgMMR" (the host's Elo), all as decimal text.
  static std::map<std::string, std::string> Data(StakeTier stake, const std::string& relayCode,
                                                 std::int64_t createdAt, int elo, bool isPrivate);
  // The open room whose rating is nearest the player's, the first on a tie. A room
  // too old, without a creation time or a rating, or whose values are not decimal
  // integers is passed over.
  static std::optional<platform::LobbyEntry> Choose(const std::vector<platform::LobbyEntry>& entries,
                                                    int ownElo, std::int64_t now);
};

}  // namespace online
