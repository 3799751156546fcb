/*
 * Pairs two connections under a join code and turns what one sends into a frame for the other.
 * Allocate opens an entry for the host, Join adds the second peer, Forward readdresses payloads
 * between them and Leave undoes either side. An allocation lives in allocations_ by id, and
 * members_ leads from a connection to that id, so the two must change together: Forward, Leave and
 * HostedCode use at(), which throws on a missing id. Nothing is sent from here; the caller
 * delivers the Outbound values it gets back.
 */
#include "services/RelayBook.h"

#include <sodium.h>

#include "services/JoinCode.h"

namespace services {

namespace service = online::net::service;

Outbound RelayBook::Notice(SessionId to, service::Notice notice, std::uint8_t peer) {
  return Outbound{to, service::Kind::PeerNotice, {static_cast<std::uint8_t>(notice), peer}};
}

base::Result<RelayBook::Allocated> RelayBook::Allocate(SessionId host) {
  if (members_.contains(host)) return base::Error{"this connection is in an allocation already"};
  Allocation a;
  a.id = nextId_++;
  // Drawn again while an open allocation here has the same code, because Join takes the first
  // match it finds.
  do {
    a.code = NewJoinCode();
  } while ([&] {
    for (const auto& [id, other] : allocations_) {
      if (other.code == a.code) return true;
    }
    return false;
  }());
  // The expiry only bars joining: a pair already joined goes on relaying past it, and the entry
  // stays until the host leaves.
  a.expires = now_() + kCodeLifetime;
  randombytes_buf(a.key.data(), a.key.size());
  a.host = host;
  members_[host] = {a.id, service::kHostPeer};
  // Copied out before the move below empties a; the log line and the caller use this copy.
  Allocated made{a.id, a.code, a.key};
  allocations_[a.id] = std::move(a);
  log_("relay allocation " + std::to_string(made.id) + " opened");
  return made;
}

base::Result<RelayBook::Joined> RelayBook::Join(SessionId joiner, std::uint64_t player,
                                                std::string_view code) {
  const Clock::time_point now = now_();
  // Asked before the code is looked at, so malformed and unknown codes pass through the limiter as
  // well.
  if (!limiter_.Allow(player, now)) {
    log_("relay join refused: player " + std::to_string(player) + " tries too often");
    return base::Error{"too many join attempts; wait a minute"};
  }
  if (!IsWellFormedJoinCode(code)) return base::Error{"not a join code"};
  if (members_.contains(joiner)) return base::Error{"this connection is in an allocation already"};
  for (auto& [id, a] : allocations_) {
    if (a.code != code) continue;
    if (now >= a.expires) return base::Error{"the join code has expired"};
    if (a.joiner) return base::Error{"the allocation has its peer already"};
    a.joiner = joiner;
    members_[joiner] = {id, service::kJoinerPeer};
    log_("relay allocation " + std::to_string(id) + " joined by player " + std::to_string(player));
    return Joined{id, a.key, {Notice(a.host, service::Notice::PeerConnected, service::kJoinerPeer)}};
  }
  return base::Error{"no allocation has that join code"};
}

base::Result<Outbound> RelayBook::Forward(SessionId from, std::span<const std::uint8_t> payload) {
  const auto member = members_.find(from);
  if (member == members_.end()) return base::Error{"relay data outside an allocation"};
  if (payload.empty()) return base::Error{"relay data without a target"};
  const auto& [id, source] = member->second;
  const Allocation& a = allocations_.at(id);
  const std::uint8_t target = payload[0];
  if (target == source || target > service::kJoinerPeer) return base::Error{"relay data for no peer"};
  if (target == service::kJoinerPeer && !a.joiner) return base::Error{"relay data for a peer not there"};
  Outbound out{target == service::kHostPeer ? a.host : *a.joiner, service::Kind::RelayDeliver, {}};
  // The target byte gives way to the source, so the size stays: a target and four data bytes leave
  // as the source and the same four.
  out.payload.reserve(payload.size());
  out.payload.push_back(source);  // the server's word, whatever the sender wrote
  out.payload.insert(out.payload.end(), payload.begin() + 1, payload.end());
  return out;
}

std::vector<Outbound> RelayBook::Leave(SessionId session) {
  std::vector<Outbound> notices;
  const auto member = members_.find(session);
  if (member == members_.end()) return notices;
  // Taken by value, since the next line erases the entry they come from.
  const auto [id, peer] = member->second;
  members_.erase(member);
  Allocation& a = allocations_.at(id);
  if (peer == service::kHostPeer) {
    if (a.joiner) {
      notices.push_back(Notice(*a.joiner, service::Notice::PeerDisconnected, service::kHostPeer));
      // Without this the joiner's next Forward would look up an erased allocation and throw. Its
      // own Leave later finds no entry and gives no notices.
      members_.erase(*a.joiner);
    }
    allocations_.erase(id);
    log_("relay allocation " + std::to_string(id) + " closed: the host left");
  } else {
    // The place is free again, so the same code admits another joiner until it expires.
    a.joiner.reset();
    notices.push_back(Notice(a.host, service::Notice::PeerDisconnected, service::kJoinerPeer));
    log_("relay allocation " + std::to_string(id) + ": the joiner left");
  }
  return notices;
}

bool RelayBook::Holds(std::string_view code) const {
  for (const auto& [id, a] : allocations_) {
    if (a.code == code) return true;
  }
  return false;
}

std::optional<std::string> RelayBook::HostedCode(SessionId session) const {
  const auto member = members_.find(session);
  if (member == members_.end() || member->second.second != service::kHostPeer) return std::nullopt;
  return allocations_.at(member->second.first).code;
}

}  // namespace services
