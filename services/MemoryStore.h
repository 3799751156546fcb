#pragma once

#include <map>

#include "services/Store.h"

namespace services {

// The store of a server that forgets everything when it stops.
class MemoryStore final : public Store {
 public:
  void PutPlayer(std::uint64_t player, const TokenHash& token) override;
  std::optional<std::uint64_t> PlayerOfToken(const TokenHash& token) const override;
  bool HasPlayer(std::uint64_t player) const override;

  void PutLobby(LobbyRecord lobby) override;
  LobbyRecord* FindLobby(std::uint64_t id) override;
  void EraseLobby(std::uint64_t id) override;
  std::vector<std::uint64_t> LobbyIds() const override;

 private:
  std::map<TokenHash, std::uint64_t> players_;
  std::map<std::uint64_t, TokenHash> tokens_;
  std::map<std::uint64_t, LobbyRecord> lobbies_;
};

}  // namespace services
