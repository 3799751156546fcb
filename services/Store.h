#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "online/net/wire/ServiceProtocol.h"
#include "services/Clock.h"

namespace services {

using TokenHash = std::array<std::uint8_t, 32>;

struct LobbyRecord {
  online::net::service::LobbyEntry entry;
  Clock::time_point expires;           // on the services' clock; a heartbeat moves it on
  std::vector<std::uint64_t> members;  // the host first
};

// Where the services keep what every relay server must see alike: players (only a
// hash of each token, so a copy of the store signs nobody in), lobbies, and which
// server holds the allocation behind each join code. A store that cannot be reached
// answers every call with an error; each write is whole or not made at all.
class Store {
 public:
  virtual ~Store() = default;

  // False when the player id is taken already (nothing is written then).
  virtual base::Result<bool> PutPlayer(std::uint64_t player, const TokenHash& token) = 0;
  virtual base::Result<std::optional<std::uint64_t>> PlayerOfToken(const TokenHash& token) = 0;

  // Ids grow with time, across every server sharing the store.
  virtual base::Result<std::uint64_t> NextLobbyId() = 0;
  virtual base::Status PutLobby(const LobbyRecord& lobby) = 0;
  // Nothing when there is no such lobby, or its entry cannot be read.
  virtual base::Result<std::optional<LobbyRecord>> GetLobby(std::uint64_t id) = 0;
  virtual base::Status EraseLobby(std::uint64_t id) = 0;
  // The public lobbies, oldest first (entries of lobbies since gone may follow).
  virtual base::Result<std::vector<std::uint64_t>> PublicLobbyIds() = 0;

  // Takes a join code for `server` until `expires`; false when another holds it.
  virtual base::Result<bool> ClaimJoinCode(std::string_view code, std::string_view server,
                                           Clock::time_point expires) = 0;
  virtual base::Result<std::optional<std::string>> ServerOfJoinCode(std::string_view code) = 0;
  virtual base::Status ReleaseJoinCode(std::string_view code) = 0;
};

}  // namespace services
