#include "services/ServiceCore.h"

#include <sodium.h>

namespace services {

namespace service = online::net::service;

namespace {

TokenHash HashToken(const service::Token& token) {
  TokenHash hash{};
  crypto_generichash(hash.data(), hash.size(), token.data(), token.size(), nullptr, 0);
  return hash;
}

service::Reply Refused(std::uint32_t id, const std::string& why) {
  service::Reply reply;
  reply.id = id;
  reply.status = service::Status::Refused;
  reply.error = online::net::FixedText(why);
  return reply;
}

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
  if (sodium_init() < 0) std::abort();
}

service::Reply ServiceCore::SignIn(const service::Request& request) {
  if (request.environment.view() != environment_) return Refused(request.id, "unknown environment");
  service::Reply reply;
  reply.id = request.id;
  do {
    randombytes_buf(&reply.playerId, sizeof reply.playerId);
    reply.playerId &= 0x7fffffffffffffffULL;  // readable as a signed number too
  } while (reply.playerId == 0 || store_.HasPlayer(reply.playerId));
  randombytes_buf(reply.token.data(), reply.token.size());
  store_.PutPlayer(reply.playerId, HashToken(reply.token));
  return reply;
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
    if (reply.status == service::Status::Ok) players_[session] = reply.playerId;
  } else {
    const std::optional<std::uint64_t> player = store_.PlayerOfToken(HashToken(request.token));
    const auto bound = players_.find(session);
    if (!player) {
      reply = Refused(request.id, "not signed in");
    } else if (bound != players_.end() && bound->second != *player) {
      reply = Refused(request.id, "another player's connection");
    } else {
      players_[session] = *player;
      reply = Serve(session, *player, request, out);
    }
  }
  out.insert(out.begin(), Outbound{session, service::Kind::Reply, service::EncodeReply(request.op, reply)});
  return out;
}

service::Reply ServiceCore::Serve(SessionId session, std::uint64_t player, const service::Request& request,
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
      service::Reply reply;
      reply.id = request.id;
      reply.entries = lobby_.Query();
      return reply;
    }
    case service::Op::LobbyJoin: {
      const auto joined = lobby_.Join(player, request.lobbyId);
      service::Reply reply = RefusedOr(request.id, joined);
      if (joined.ok()) reply.entries = {joined.value()};
      return reply;
    }
    case service::Op::RelayAllocate: {
      const auto made = relay_.Allocate(session);
      service::Reply reply = RefusedOr(request.id, made);
      if (made.ok()) {
        reply.allocationId = made.value().id;
        reply.joinCode = online::net::FixedText(made.value().code);
        reply.key = made.value().key;
      }
      return reply;
    }
    case service::Op::RelayJoin: {
      auto joined = relay_.Join(session, player, request.relayCode.view());
      service::Reply reply = RefusedOr(request.id, joined);
      if (joined.ok()) {
        reply.allocationId = joined.value().id;
        reply.key = joined.value().key;
        notices = std::move(joined.value().notices);
      }
      return reply;
    }
    case service::Op::SignIn:
      break;
  }
  return Refused(request.id, "unknown request");
}

base::Result<Outbound> ServiceCore::HandleRelay(SessionId session, std::span<const std::uint8_t> payload) {
  return relay_.Forward(session, payload);
}

std::vector<Outbound> ServiceCore::SessionClosed(SessionId session) {
  players_.erase(session);
  return relay_.Leave(session);
}

}  // namespace services
