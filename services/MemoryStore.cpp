/*
 * Implements the Store operations on in-process maps, so the calls here report no errors, and "not
 * found" or "taken" comes back as an empty optional or false. Lobby expiry is left to the caller,
 * while join codes are checked against the clock here.
 */
#include "services/MemoryStore.h"

namespace services {

base::Result<bool> MemoryStore::PutPlayer(std::uint64_t player, const TokenHash& token) {
  // The id is claimed first: if it is already taken, the token map stays untouched.
  if (!playerIds_.insert(player).second) return false;
  players_[token] = player;
  return true;
}

base::Result<std::optional<std::uint64_t>> MemoryStore::PlayerOfToken(const TokenHash& token) {
  const auto found = players_.find(token);
  if (found == players_.end()) return std::optional<std::uint64_t>{};
  return std::optional<std::uint64_t>{found->second};
}

base::Status MemoryStore::PutLobby(const LobbyRecord& lobby) {
  lobbies_[lobby.entry.id] = lobby;
  return {};
}

base::Result<std::optional<LobbyRecord>> MemoryStore::GetLobby(std::uint64_t id) {
  const auto found = lobbies_.find(id);
  if (found == lobbies_.end()) return std::optional<LobbyRecord>{};
  return std::optional<LobbyRecord>{found->second};
}

base::Status MemoryStore::EraseLobby(std::uint64_t id) {
  lobbies_.erase(id);
  return {};
}

base::Result<std::vector<std::uint64_t>> MemoryStore::PublicLobbyIds() {
  std::vector<std::uint64_t> ids;
  // The map iterates in ascending id order, which yields the oldest lobby first.
  for (const auto& [id, lobby] : lobbies_) {
    if (!lobby.entry.isPrivate) ids.push_back(id);  // ids grow with time
  }
  return ids;
}

base::Result<bool> MemoryStore::ClaimJoinCode(std::string_view code, std::string_view server,
                                              Clock::time_point expires) {
  const auto found = codes_.find(code);
  // A lapsed claim still sits in the map and may be overwritten. A live one is refused even to the
  // server that holds it.
  if (found != codes_.end() && now_() < found->second.expires) return false;
  codes_.insert_or_assign(std::string(code), CodeHolder{std::string(server), expires});
  return true;
}

base::Result<std::optional<std::string>> MemoryStore::ServerOfJoinCode(std::string_view code) {
  const auto found = codes_.find(code);
  if (found == codes_.end() || now_() >= found->second.expires) return std::optional<std::string>{};
  return std::optional<std::string>{found->second.server};
}

base::Status MemoryStore::ReleaseJoinCode(std::string_view code) {
  // Erasing through the iterator spares building a std::string from the view. Releasing an unknown
  // code still succeeds.
  if (const auto found = codes_.find(code); found != codes_.end()) codes_.erase(found);
  return {};
}

}  // namespace services
