#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "online/net/wire/ServiceProtocol.h"
#include "services/Clock.h"

namespace services {

using TokenHash = std::array<std::uint8_t, 32>;

struct LobbyRecord {
  online::net::service::LobbyEntry entry;
  Clock::time_point lastHeartbeat;
  std::vector<std::uint64_t> members;  // the host first
};

// Where the services keep their players and lobbies. Only a hash of each token is
// kept, so a copy of the store signs nobody in.
class Store {
 public:
  virtual ~Store() = default;
  virtual void PutPlayer(std::uint64_t player, const TokenHash& token) = 0;
  virtual std::optional<std::uint64_t> PlayerOfToken(const TokenHash& token) const = 0;
  virtual bool HasPlayer(std::uint64_t player) const = 0;

  virtual void PutLobby(LobbyRecord lobby) = 0;
  virtual LobbyRecord* FindLobby(std::uint64_t id) = 0;
  virtual void EraseLobby(std::uint64_t id) = 0;
  // Oldest first.
  virtual std::vector<std::uint64_t> LobbyIds() const = 0;
};

}  // namespace services
