#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "online/net/wire/FixedText.h"

namespace online::net::service {

// The online services' wire: frames as the layer's (4-byte little-endian length of at
// most 64 KiB, a kind byte, the payload), described for other clients in services/README.md.
inline constexpr std::uint16_t kDefaultPort = 27460;
inline constexpr std::size_t kTokenSize = 32;
inline constexpr std::size_t kRelayKeySize = 32;
using Token = std::array<std::uint8_t, kTokenSize>;
using RelayKey = std::array<std::uint8_t, kRelayKeySize>;

enum class Kind : std::uint8_t {
  Hello = 1,         // client to server, in the clear: the client's key-exchange public key
  HelloReply = 2,    // server to client, in the clear: the server's key-exchange public key
  Request = 3,       // client to server: a request of the services
  Reply = 4,         // server to client: the answer to one request
  RelaySend = 5,     // client to server: bytes for the other peer of its allocation
  RelayDeliver = 6,  // server to client: bytes from a peer, its number stamped by the server
  PeerNotice = 7,    // server to client: a peer of the allocation came or went
  Ping = 8,          // either way: still here
  Pong = 9,          // the answer to a ping
};
bool IsKind(std::uint8_t kind);

enum class Op : std::uint8_t {
  SignIn = 1,
  LobbyCreate = 2,
  LobbyHeartbeat = 3,
  LobbyDelete = 4,
  LobbyRemovePlayer = 5,
  LobbyQuery = 6,
  LobbyJoin = 7,
  RelayAllocate = 8,
  RelayJoin = 9,
};

// A peer's number within an allocation: the host is 0, the joiner 1.
inline constexpr std::uint8_t kHostPeer = 0;
inline constexpr std::uint8_t kJoinerPeer = 1;

enum class Notice : std::uint8_t { PeerConnected = 1, PeerDisconnected = 2 };

struct Request {
  std::uint32_t id = 0;  // echoed in the reply
  Op op = Op::SignIn;
  Token token{};  // zero for SignIn
  // The fields; each op reads the ones it names (see services/README.md).
  FixedText environment;           // SignIn
  std::uint64_t lobbyId = 0;       // LobbyHeartbeat, LobbyDelete, LobbyRemovePlayer, LobbyJoin
  std::uint64_t playerId = 0;      // LobbyRemovePlayer
  FixedText name;                  // LobbyCreate
  std::uint8_t maxPlayers = 2;     // LobbyCreate
  bool isPrivate = false;          // LobbyCreate
  std::int32_t stake = 0;          // LobbyCreate
  FixedText relayCode;             // LobbyCreate, RelayJoin
  std::int32_t averageRating = 0;  // LobbyCreate
};

struct LobbyEntry {
  std::uint64_t id = 0;
  FixedText name;
  std::uint64_t hostPlayer = 0;
  std::uint8_t players = 1;
  std::uint8_t maxPlayers = 2;
  bool isPrivate = false;
  std::int32_t stake = 0;
  FixedText relayCode;
  std::uint64_t createdAt = 0;  // Unix seconds, UTC, on the server's wall clock
  std::int32_t averageRating = 0;
};

enum class Status : std::uint8_t { Ok = 0, Refused = 1 };

struct Reply {
  std::uint32_t id = 0;
  Status status = Status::Ok;
  FixedText error;                  // Refused: why, for the log
  std::uint64_t playerId = 0;       // SignIn
  Token token{};                    // SignIn
  std::uint64_t lobbyId = 0;        // LobbyCreate
  std::vector<LobbyEntry> entries;  // LobbyQuery (at most 10), LobbyJoin (one)
  std::uint64_t allocationId = 0;   // RelayAllocate, RelayJoin
  FixedText joinCode;               // RelayAllocate
  RelayKey key{};                   // RelayAllocate, RelayJoin
};

std::vector<std::uint8_t> EncodeRequest(const Request& request);
// Reads a request, trusting nothing: an unknown op, a short or long payload is an error.
base::Result<Request> ParseRequest(std::span<const std::uint8_t> payload);

// A reply's fields follow from the op of the request it answers.
std::vector<std::uint8_t> EncodeReply(Op op, const Reply& reply);
base::Result<Reply> ParseReply(Op op, std::span<const std::uint8_t> payload);

// The request id a reply answers, read before its op is known.
base::Result<std::uint32_t> PeekReplyId(std::span<const std::uint8_t> payload);

}  // namespace online::net::service
