#include "services/MemoryStore.h"

namespace services {

void MemoryStore::PutPlayer(std::uint64_t player, const TokenHash& token) {
  players_[token] = player;
  tokens_[player] = token;
}

std::optional<std::uint64_t> MemoryStore::PlayerOfToken(const TokenHash& token) const {
  const auto found = players_.find(token);
  if (found == players_.end()) return std::nullopt;
  return found->second;
}

bool MemoryStore::HasPlayer(std::uint64_t player) const { return tokens_.contains(player); }

void MemoryStore::PutLobby(LobbyRecord lobby) { lobbies_[lobby.entry.id] = std::move(lobby); }

LobbyRecord* MemoryStore::FindLobby(std::uint64_t id) {
  const auto found = lobbies_.find(id);
  return found == lobbies_.end() ? nullptr : &found->second;
}

void MemoryStore::EraseLobby(std::uint64_t id) { lobbies_.erase(id); }

std::vector<std::uint64_t> MemoryStore::LobbyIds() const {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, lobby] : lobbies_) ids.push_back(id);  // ids grow with time
  return ids;
}

}  // namespace services
