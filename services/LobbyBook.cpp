#include "services/LobbyBook.h"

#include <algorithm>
#include <string>

namespace services {

using online::net::service::LobbyEntry;

namespace {
// Creation times are wall-clock Unix seconds, so a client can tell an entry's age
// with its own clock; expiry goes by the steady clock.
std::uint64_t UnixSeconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}
}  // namespace

base::Result<std::uint64_t> LobbyBook::Create(std::uint64_t host,
                                              const online::net::service::Request& request) {
  if (request.name.empty()) return base::Error{"a lobby needs a name"};
  if (request.maxPlayers < 1 || request.maxPlayers > kMaxSize)
    return base::Error{"a lobby holds one or two players"};
  LobbyRecord lobby;
  lobby.entry.id = nextId_++;
  lobby.entry.name = request.name;
  lobby.entry.hostPlayer = host;
  lobby.entry.players = 1;
  lobby.entry.maxPlayers = request.maxPlayers;
  lobby.entry.isPrivate = request.isPrivate;
  lobby.entry.stake = request.stake;
  lobby.entry.relayCode = request.relayCode;
  lobby.entry.averageRating = request.averageRating;
  const Clock::time_point now = now_();
  lobby.entry.createdAt = UnixSeconds();
  lobby.lastHeartbeat = now;
  lobby.members = {host};
  const std::uint64_t id = lobby.entry.id;
  store_.PutLobby(std::move(lobby));
  log_("lobby " + std::to_string(id) + " created by player " + std::to_string(host));
  return id;
}

LobbyRecord* LobbyBook::Live(std::uint64_t lobby) {
  LobbyRecord* record = store_.FindLobby(lobby);
  if (record == nullptr) return nullptr;
  if (now_() - record->lastHeartbeat >= kExpiry) {
    store_.EraseLobby(lobby);
    log_("lobby " + std::to_string(lobby) + " expired");
    return nullptr;
  }
  return record;
}

base::Result<LobbyRecord*> LobbyBook::Hosted(std::uint64_t player, std::uint64_t lobby) {
  LobbyRecord* record = Live(lobby);
  if (record == nullptr) return base::Error{"no such lobby"};
  if (record->entry.hostPlayer != player) return base::Error{"only the host may do that"};
  return record;
}

base::Status LobbyBook::Heartbeat(std::uint64_t player, std::uint64_t lobby) {
  auto record = Hosted(player, lobby);
  if (!record.ok()) return record.error();
  record.value()->lastHeartbeat = now_();
  return {};
}

base::Status LobbyBook::Delete(std::uint64_t player, std::uint64_t lobby) {
  auto record = Hosted(player, lobby);
  if (!record.ok()) return record.error();
  store_.EraseLobby(lobby);
  log_("lobby " + std::to_string(lobby) + " deleted");
  return {};
}

base::Status LobbyBook::RemovePlayer(std::uint64_t player, std::uint64_t lobby, std::uint64_t removed) {
  auto record = Hosted(player, lobby);
  if (!record.ok()) return record.error();
  LobbyRecord& r = *record.value();
  if (removed == r.entry.hostPlayer) return base::Error{"the host cannot be removed"};
  const auto at = std::find(r.members.begin(), r.members.end(), removed);
  if (at == r.members.end()) return base::Error{"no such player in the lobby"};
  r.members.erase(at);
  r.entry.players = static_cast<std::uint8_t>(r.members.size());
  log_("lobby " + std::to_string(lobby) + " removed player " + std::to_string(removed));
  return {};
}

std::vector<LobbyEntry> LobbyBook::Query() {
  std::vector<LobbyEntry> open;
  for (const std::uint64_t id : store_.LobbyIds()) {
    const LobbyRecord* record = Live(id);
    if (record == nullptr || record->entry.isPrivate) continue;
    if (record->entry.players >= record->entry.maxPlayers) continue;
    if (open.size() < kMaxQueryEntries) open.push_back(record->entry);
  }
  return open;
}

base::Result<LobbyEntry> LobbyBook::Join(std::uint64_t player, std::uint64_t lobby) {
  LobbyRecord* record = Live(lobby);
  if (record == nullptr) return base::Error{"no such lobby"};
  LobbyRecord& r = *record;
  if (std::find(r.members.begin(), r.members.end(), player) != r.members.end()) {
    return base::Error{"already in the lobby"};
  }
  if (r.members.size() >= r.entry.maxPlayers) return base::Error{"the lobby is full"};
  r.members.push_back(player);
  r.entry.players = static_cast<std::uint8_t>(r.members.size());
  log_("lobby " + std::to_string(lobby) + " joined by player " + std::to_string(player));
  return r.entry;
}

}  // namespace services
