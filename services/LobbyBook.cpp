/*
 * Applies the lobby rules on top of a Store, which holds the records between calls. Apart from
 * Create, the operations on one lobby fetch its record through Live, which weeds out expired
 * entries; those reserved for the host go through Hosted, which adds the ownership check. Changes
 * are made to a fetched copy and last only once PutLobby has accepted them. Store errors are
 * passed straight back, and success is logged after the store has agreed.
 */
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
  // The id is drawn after the request has passed its checks, so a refused request uses up no
  // number. A failed PutLobby further down does leave a gap.
  const base::Result<std::uint64_t> id = store_.NextLobbyId();
  if (!id.ok()) return id.error();
  LobbyRecord lobby;
  lobby.entry.id = id.value();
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
  lobby.expires = now + kExpiry;
  // The host is the first member, an order RedisStore checks when it reads a record back. The
  // players count must match the size of this list.
  lobby.members = {host};
  if (const base::Status put = store_.PutLobby(lobby); !put.ok()) return put.error();
  log_("lobby " + std::to_string(id.value()) + " created by player " + std::to_string(host));
  return id.value();
}

base::Result<std::optional<LobbyRecord>> LobbyBook::Live(std::uint64_t lobby) {
  auto record = store_.GetLobby(lobby);
  // A store error and an absent lobby both go back unchanged, so callers test ok() first and then
  // the optional.
  if (!record.ok() || !record.value()) return record;
  // The expiry instant itself counts as expired: a lobby created at second 0 is gone at second 60.
  if (now_() >= record.value()->expires) {
    if (const base::Status erased = store_.EraseLobby(lobby); !erased.ok()) return erased.error();
    log_("lobby " + std::to_string(lobby) + " expired");
    return std::optional<LobbyRecord>{};
  }
  return record;
}

base::Result<LobbyRecord> LobbyBook::Hosted(std::uint64_t player, std::uint64_t lobby) {
  auto record = Live(lobby);
  if (!record.ok()) return record.error();
  if (!record.value()) return base::Error{"no such lobby"};
  if (record.value()->entry.hostPlayer != player) return base::Error{"only the host may do that"};
  return std::move(*record.value());
}

base::Status LobbyBook::Heartbeat(std::uint64_t player, std::uint64_t lobby) {
  auto record = Hosted(player, lobby);
  if (!record.ok()) return record.error();
  // The lifetime restarts from now and is not added to what was left: a heartbeat at second 50
  // moves the expiry to second 110. An expired lobby cannot be revived, since Hosted no longer
  // finds it.
  record.value().expires = now_() + kExpiry;
  return store_.PutLobby(record.value());
}

base::Status LobbyBook::Delete(std::uint64_t player, std::uint64_t lobby) {
  auto record = Hosted(player, lobby);
  if (!record.ok()) return record.error();
  if (const base::Status erased = store_.EraseLobby(lobby); !erased.ok()) return erased;
  log_("lobby " + std::to_string(lobby) + " deleted");
  return {};
}

base::Status LobbyBook::RemovePlayer(std::uint64_t player, std::uint64_t lobby, std::uint64_t removed) {
  auto record = Hosted(player, lobby);
  if (!record.ok()) return record.error();
  LobbyRecord& r = record.value();
  // Removing the host would leave a lobby that nobody could keep alive or delete through Hosted.
  if (removed == r.entry.hostPlayer) return base::Error{"the host cannot be removed"};
  const auto at = std::find(r.members.begin(), r.members.end(), removed);
  if (at == r.members.end()) return base::Error{"no such player in the lobby"};
  r.members.erase(at);
  r.entry.players = static_cast<std::uint8_t>(r.members.size());
  if (const base::Status put = store_.PutLobby(r); !put.ok()) return put;
  log_("lobby " + std::to_string(lobby) + " removed player " + std::to_string(removed));
  return {};
}

base::Result<std::vector<LobbyEntry>> LobbyBook::Query() {
  const auto ids = store_.PublicLobbyIds();
  if (!ids.ok()) return ids.error();
  std::vector<LobbyEntry> open;
  for (const std::uint64_t id : ids.value()) {
    // Tested against entries already accepted, so private, full or vanished lobbies do not use up
    // the ten places.
    if (open.size() >= kMaxQueryEntries) break;
    const auto record = Live(id);
    // A store failure ends the whole query, whereas a lobby that comes back empty is just skipped
    // below.
    if (!record.ok()) return record.error();
    if (!record.value() || record.value()->entry.isPrivate) continue;
    if (record.value()->entry.players >= record.value()->entry.maxPlayers) continue;
    open.push_back(record.value()->entry);
  }
  return open;
}

base::Result<LobbyEntry> LobbyBook::Join(std::uint64_t player, std::uint64_t lobby) {
  auto record = Live(lobby);
  if (!record.ok()) return record.error();
  if (!record.value()) return base::Error{"no such lobby"};
  LobbyRecord& r = *record.value();
  // Checked before the size, so a member of a full lobby hears that they are already in it rather
  // than that it is full.
  if (std::find(r.members.begin(), r.members.end(), player) != r.members.end()) {
    return base::Error{"already in the lobby"};
  }
  if (r.members.size() >= r.entry.maxPlayers) return base::Error{"the lobby is full"};
  r.members.push_back(player);
  r.entry.players = static_cast<std::uint8_t>(r.members.size());
  if (const base::Status put = store_.PutLobby(r); !put.ok()) return put.error();
  log_("lobby " + std::to_string(lobby) + " joined by player " + std::to_string(player));
  return r.entry;
}

}  // namespace services
