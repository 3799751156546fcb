/*
 * Answers clients' requests and relay payloads by building the outbound frames its caller then
 * delivers. HandleRequest parses a request, finds the player by token and passes it to Serve,
 * which turns to the lobby, the relay or, through a callback, another server. A refusal is an
 * ordinary reply, while a malformed payload is an error, on which the caller closes the
 * connection. Two tables keyed by session carry state between requests: the player a connection is
 * bound to, and the connections whose allocation another server holds. SessionClosed clears both,
 * so it must follow the end of each session.
 */
#include "services/ServiceCore.h"

#include <sodium.h>

#include "services/JoinCode.h"

namespace services {

namespace service = online::net::service;

namespace {

// The store is given this hash and not the token. No key goes into it, so the same token gives the
// same hash each time, which the lookup in HandleRequest depends on.
TokenHash HashToken(const service::Token& token) {
  TokenHash hash{};
  crypto_generichash(hash.data(), hash.size(), token.data(), token.size(), nullptr, 0);
  return hash;
}

// What a player reads when the shared store does not answer; matches already
// relayed go on meanwhile.
constexpr const char* kStoreDown = "services busy; try again";

service::Reply Refused(std::uint32_t id, const std::string& why) {
  service::Reply reply;
  reply.id = id;
  reply.status = service::Status::Refused;
  reply.error = online::net::FixedText(why);
  return reply;
}

// Takes any result with ok() and error(). On success the reply carries just the request's id and
// the default status; the caller fills in whatever else the operation returns.
template <class T>
service::Reply RefusedOr(std::uint32_t id, const T& result) {
  if (!result.ok()) return Refused(id, result.error().message);
  service::Reply reply;
  reply.id = id;
  return reply;
}

}  // namespace

ServiceCore::ServiceCore(Store& store, std::string environment, Now now, Log log)
    : store_(store),
      environment_(std::move(environment)),
      now_(now),
      log_(log),
      lobby_(store, now, log),
      relay_(now, log) {
  // sodium_init returns 1 when the library is already initialised, so only a negative value is a
  // failure. The random bytes and hashes below need it done first.
  if (sodium_init() < 0) std::abort();
}

service::Reply ServiceCore::SignIn(const service::Request& request) {
  if (request.environment.view() != environment_) return Refused(request.id, "unknown environment");
  service::Reply reply;
  reply.id = request.id;
  randombytes_buf(reply.token.data(), reply.token.size());
  // A false from PutPlayer leads to another draw of the id, with the same token kept. A store
  // error ends the loop, so a store that is down cannot keep it spinning.
  for (;;) {
    randombytes_buf(&reply.playerId, sizeof reply.playerId);
    reply.playerId &= 0x7fffffffffffffffULL;  // readable as a signed number too
    if (reply.playerId == 0) continue;
    const base::Result<bool> put = store_.PutPlayer(reply.playerId, HashToken(reply.token));
    if (!put.ok()) return Refused(request.id, kStoreDown);
    if (put.value()) return reply;
  }
}

base::Result<std::vector<Outbound>> ServiceCore::HandleRequest(SessionId session,
                                                               std::span<const std::uint8_t> payload) {
  base::Result<service::Request> parsed = service::ParseRequest(payload);
  if (!parsed.ok()) return parsed.error();
  const service::Request& request = parsed.value();
  std::vector<Outbound> out;
  service::Reply reply;
  if (request.op == service::Op::SignIn) {
    reply = SignIn(request);
    // A sign-in on a connection already bound moves it to the new player; a refused one leaves the
    // old binding alone.
    if (reply.status == service::Status::Ok) players_[session] = reply.playerId;
  } else {
    const auto player = store_.PlayerOfToken(HashToken(request.token));
    const auto bound = players_.find(session);
    if (!player.ok()) {
      reply = Refused(request.id, kStoreDown);
    } else if (!player.value()) {
      reply = Refused(request.id, "not signed in");
    } else if (bound != players_.end() && bound->second != *player.value()) {
      // A valid token is not enough: once bound, a connection serves that one player until it
      // signs in anew or closes.
      reply = Refused(request.id, "another player's connection");
    } else {
      players_[session] = *player.value();
      std::optional<service::Reply> served = Serve(session, *player.value(), request, payload, out);
      // No reply means the join went on to another server, whose answer comes back over the relay
      // link. Adding one here would answer the same request twice.
      if (!served) return out;
      reply = std::move(*served);
    }
  }
  // The reply goes in front of the notices Serve collected, so the client's answer is delivered
  // before the notices its join caused.
  out.insert(out.begin(), Outbound{session, service::Kind::Reply, service::EncodeReply(request.op, reply)});
  return out;
}

// `player` is the one the token proved. The request's own playerId is used just as the target of a
// removal, never as the caller's identity.
std::optional<service::Reply> ServiceCore::Serve(SessionId session, std::uint64_t player,
                                                 const service::Request& request,
                                                 std::span<const std::uint8_t> payload,
                                                 std::vector<Outbound>& notices) {
  switch (request.op) {
    case service::Op::LobbyCreate: {
      const auto made = lobby_.Create(player, request);
      service::Reply reply = RefusedOr(request.id, made);
      if (made.ok()) reply.lobbyId = made.value();
      return reply;
    }
    case service::Op::LobbyHeartbeat:
      return RefusedOr(request.id, lobby_.Heartbeat(player, request.lobbyId));
    case service::Op::LobbyDelete:
      return RefusedOr(request.id, lobby_.Delete(player, request.lobbyId));
    case service::Op::LobbyRemovePlayer:
      return RefusedOr(request.id, lobby_.RemovePlayer(player, request.lobbyId, request.playerId));
    case service::Op::LobbyQuery: {
      const auto entries = lobby_.Query();
      service::Reply reply = RefusedOr(request.id, entries);
      if (entries.ok()) reply.entries = entries.value();
      return reply;
    }
    case service::Op::LobbyJoin: {
      const auto joined = lobby_.Join(player, request.lobbyId);
      service::Reply reply = RefusedOr(request.id, joined);
      if (joined.ok()) reply.entries = {joined.value()};
      return reply;
    }
    case service::Op::RelayAllocate:
      return Allocate(session, request);
    case service::Op::RelayJoin:
      return JoinRelay(session, player, request, payload, notices);
    case service::Op::SignIn:
      break;
  }
  return Refused(request.id, "unknown request");
}

service::Reply ServiceCore::Allocate(SessionId session, const service::Request& request) {
  if (remoteMembers_.contains(session))
    return Refused(request.id, "this connection is in an allocation already");
  // A code is unique among every server sharing the store; a taken one is drawn again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // The code is drawn locally first and then claimed in the store under this server's name. When
    // the claim fails or is lost, Leave undoes the local allocation before the return or the next
    // draw, so none stays behind under an unclaimed code. After eight lost claims the client is
    // told to try again.
    const auto made = relay_.Allocate(session);
    if (!made.ok()) return Refused(request.id, made.error().message);
    const auto claimed = store_.ClaimJoinCode(made.value().code, self_, now_() + RelayBook::kCodeLifetime);
    if (!claimed.ok() || !claimed.value()) relay_.Leave(session);
    if (!claimed.ok()) {
      log_("relay allocation refused: " + claimed.error().message);
      return Refused(request.id, kStoreDown);
    }
    if (!claimed.value()) continue;
    service::Reply reply;
    reply.id = request.id;
    reply.allocationId = made.value().id;
    reply.joinCode = online::net::FixedText(made.value().code);
    reply.key = made.value().key;
    return reply;
  }
  return Refused(request.id, kStoreDown);
}

std::optional<service::Reply> ServiceCore::JoinRelay(SessionId session, std::uint64_t player,
                                                     const service::Request& request,
                                                     std::span<const std::uint8_t> payload,
                                                     std::vector<Outbound>& notices) {
  if (remoteMembers_.contains(session))
    return Refused(request.id, "this connection is in an allocation already");
  const std::string_view code = request.relayCode.view();
  // The store is asked only when relays are shared, the code is well formed and this server does
  // not hold it. In the other cases, and when the store names no holder or this server itself, the
  // local Join below decides the answer.
  if (remoteJoin_ && IsWellFormedJoinCode(code) && !relay_.Holds(code)) {
    const auto holder = store_.ServerOfJoinCode(code);
    if (!holder.ok()) {
      log_("relay join refused: " + holder.error().message);
      return Refused(request.id, kStoreDown);
    }
    if (holder.value() && *holder.value() != self_) {
      // From here the session counts as being in an allocation, so its further allocate and join
      // requests are refused while the mark stands. The callback gets the payload as the client
      // sent it, with its token and request id.
      remoteMembers_.insert(session);
      log_("relay join of player " + std::to_string(player) + " goes on to " + *holder.value());
      remoteJoin_(session, *holder.value(), payload);
      return std::nullopt;
    }
  }
  auto joined = relay_.Join(session, player, code);
  service::Reply reply = RefusedOr(request.id, joined);
  if (joined.ok()) {
    reply.allocationId = joined.value().id;
    reply.key = joined.value().key;
    notices = std::move(joined.value().notices);
  }
  return reply;
}

// Call it before the first request: `self` is the name join codes are claimed under and the
// address other servers are given for them. Without a callback, joins are looked up on this server
// alone.
void ServiceCore::ShareRelays(std::string self, RemoteJoin remoteJoin) {
  self_ = std::move(self);
  remoteJoin_ = std::move(remoteJoin);
}

// No token is checked for each relayed frame; the session alone tells the relay who is sending. An
// error means there is nothing to forward, and the caller drops the bytes.
base::Result<Outbound> ServiceCore::HandleRelay(SessionId session, std::span<const std::uint8_t> payload) {
  return relay_.Forward(session, payload);
}

std::vector<Outbound> ServiceCore::SessionClosed(SessionId session) {
  players_.erase(session);
  remoteMembers_.erase(session);
  // Asked before Leave, while the relay still has the session on its books; afterwards the code to
  // release could not be looked up. A session that hosts nothing gives no code, and the store is
  // then not called.
  const std::optional<std::string> code = relay_.HostedCode(session);
  std::vector<Outbound> notices = relay_.Leave(session);
  // Left behind, the code would only expire; freeing it is tidiness, not safety.
  if (code) store_.ReleaseJoinCode(*code).IgnoreError();
  return notices;
}

}  // namespace services
