/*
 * Declares the in-memory Store, with separate maps for players, lobbies and join codes and a
 * counter for lobby ids. Nothing here locks, so callers must not use one store from several
 * threads at once.
 */
#pragma once

#include <map>
#include <set>
#include <string>

#include "services/Store.h"

namespace services {

// The store of a single server that forgets everything when it stops. Its lobbies
// expire through the lobby book's own check, on the services' clock.
class MemoryStore final : public Store {
 public:
  // The clock decides when join codes lapse, so it must be the same one their expiry times were
  // computed with.
  explicit MemoryStore(Now now = RealClock()) : now_(std::move(now)) {}

  base::Result<bool> PutPlayer(std::uint64_t player, const TokenHash& token) override;
  base::Result<std::optional<std::uint64_t>> PlayerOfToken(const TokenHash& token) override;

  base::Result<std::uint64_t> NextLobbyId() override { return nextLobbyId_++; }
  base::Status PutLobby(const LobbyRecord& lobby) override;
  base::Result<std::optional<LobbyRecord>> GetLobby(std::uint64_t id) override;
  base::Status EraseLobby(std::uint64_t id) override;
  base::Result<std::vector<std::uint64_t>> PublicLobbyIds() override;

  base::Result<bool> ClaimJoinCode(std::string_view code, std::string_view server,
                                   Clock::time_point expires) override;
  base::Result<std::optional<std::string>> ServerOfJoinCode(std::string_view code) override;
  base::Status ReleaseJoinCode(std::string_view code) override;

 private:
  struct CodeHolder {
    std::string server;
    Clock::time_point expires;
  };

  Now now_;
  std::map<TokenHash, std::uint64_t> players_;
  // The token map is keyed by hash and cannot tell quickly whether an id is taken; this set can.
  std::set<std::uint64_t> playerIds_;
  std::uint64_t nextLobbyId_ = 1;
  std::map<std::uint64_t, LobbyRecord> lobbies_;
  // std::less<> allows lookup by string_view without making a temporary string.
  std::map<std::string, CodeHolder, std::less<>> codes_;
};

}  // namespace services
