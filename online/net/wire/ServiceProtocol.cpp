/*
 * Turns service requests and replies into payload bytes and back, in pairs of functions that must
 * write and read the same fields in the same order, since the payload carries no field tags. A
 * request names its own op, so ParseRequest needs nothing but the bytes. A reply holds only an id
 * and a status before its fields, so the reading side takes the id from PeekReplyId, finds the op
 * it sent under that id and hands it to ParseReply. The parsers read their fields first and rely
 * on the reader's Finish to reject a short, faulty or overlong payload.
 */
#include "online/net/wire/ServiceProtocol.h"

#include <algorithm>

#include "online/net/wire/WireReader.h"
#include "online/net/wire/WireWriter.h"

namespace online::net::service {
namespace {

// Holds in both directions: EncodeReply sends no more entries than this and ParseReply refuses a
// larger count, so peers with different limits could not exchange full lists.
constexpr std::size_t kMaxEntries = 10;

// When fewer than N bytes are left, ReadBytes gives an empty span and `out` keeps its contents;
// the fault stays in the reader, where the caller must check for it.
template <std::size_t N>
void ReadArray(WireReader& reader, std::array<std::uint8_t, N>& out) {
  const auto bytes = reader.ReadBytes(N);
  if (bytes.size() == N) std::copy(bytes.begin(), bytes.end(), out.begin());
}

// ReadEntry must mirror this order; a field added on one side alone shifts each later one.
void WriteEntry(WireWriter& w, const LobbyEntry& e) {
  w.WritePackedUInt64(e.id);
  w.WriteText(e.name);
  w.WritePackedUInt64(e.hostPlayer);
  w.WriteByte(e.players);
  w.WriteByte(e.maxPlayers);
  w.WriteBool(e.isPrivate);
  w.WriteInt32(e.stake);
  w.WriteText(e.relayCode);
  w.WritePackedUInt64(e.createdAt);
  w.WriteInt32(e.averageRating);
}

LobbyEntry ReadEntry(WireReader& r) {
  LobbyEntry e;
  e.id = r.ReadPackedUInt64();
  e.name = r.ReadText();
  e.hostPlayer = r.ReadPackedUInt64();
  e.players = r.ReadByte();
  e.maxPlayers = r.ReadByte();
  e.isPrivate = r.ReadBool();
  e.stake = r.ReadInt32();
  e.relayCode = r.ReadText();
  e.createdAt = r.ReadPackedUInt64();
  e.averageRating = r.ReadInt32();
  return e;
}

}  // namespace

// The bounds are the first and last values of Kind, so a kind added after Pong needs the upper one
// raised.
bool IsKind(std::uint8_t kind) { return kind >= 1 && kind <= 9; }

std::vector<std::uint8_t> EncodeRequest(const Request& q) {
  WireWriter w;
  w.WriteUInt32(q.id);
  w.WriteByte(static_cast<std::uint8_t>(q.op));
  // The token goes out for SignIn too, so the first 37 bytes (4 of id, 1 of op, 32 of token) have
  // one layout for each op.
  w.WriteBytes(q.token);
  switch (q.op) {
    case Op::SignIn:
      w.WriteText(q.environment);
      break;
    case Op::LobbyCreate:
      w.WriteText(q.name);
      w.WriteByte(q.maxPlayers);
      w.WriteBool(q.isPrivate);
      w.WriteInt32(q.stake);
      w.WriteText(q.relayCode);
      w.WriteInt32(q.averageRating);
      break;
    case Op::LobbyHeartbeat:
    case Op::LobbyDelete:
    case Op::LobbyJoin:
      w.WritePackedUInt64(q.lobbyId);
      break;
    case Op::LobbyRemovePlayer:
      w.WritePackedUInt64(q.lobbyId);
      w.WritePackedUInt64(q.playerId);
      break;
    case Op::LobbyQuery:
    case Op::RelayAllocate:
      break;
    case Op::RelayJoin:
      w.WriteText(q.relayCode);
      break;
  }
  return w.Take();
}

base::Result<Request> ParseRequest(std::span<const std::uint8_t> payload) {
  WireReader r(payload);
  Request q;
  q.id = r.ReadUInt32();
  const std::uint8_t op = r.ReadByte();
  ReadArray(r, q.token);
  // Comes before the op check because a payload that ends before the op byte gives op 0, which
  // would be reported as unknown rather than short.
  if (!r.ok()) return base::Error{"a request too short: " + r.error()};
  if (op < 1 || op > 9) return base::Error{"an unknown request " + std::to_string(op)};
  q.op = static_cast<Op>(op);
  switch (q.op) {
    case Op::SignIn:
      q.environment = r.ReadText();
      break;
    case Op::LobbyCreate:
      q.name = r.ReadText();
      q.maxPlayers = r.ReadByte();
      q.isPrivate = r.ReadBool();
      q.stake = r.ReadInt32();
      q.relayCode = r.ReadText();
      q.averageRating = r.ReadInt32();
      break;
    case Op::LobbyHeartbeat:
    case Op::LobbyDelete:
    case Op::LobbyJoin:
      q.lobbyId = r.ReadPackedUInt64();
      break;
    case Op::LobbyRemovePlayer:
      q.lobbyId = r.ReadPackedUInt64();
      q.playerId = r.ReadPackedUInt64();
      break;
    case Op::LobbyQuery:
    case Op::RelayAllocate:
      break;
    case Op::RelayJoin:
      q.relayCode = r.ReadText();
      break;
  }
  if (const base::Status done = r.Finish(); !done.ok())
    return base::Error{"a malformed request: " + done.error().message};
  return q;
}

std::vector<std::uint8_t> EncodeReply(Op op, const Reply& p) {
  WireWriter w;
  w.WriteUInt32(p.id);
  w.WriteByte(static_cast<std::uint8_t>(p.status));
  // A refusal has the same layout whatever the op: the error text and none of the op's fields.
  if (p.status != Status::Ok) {
    w.WriteText(p.error);
    return w.Take();
  }
  switch (op) {
    case Op::SignIn:
      w.WritePackedUInt64(p.playerId);
      w.WriteBytes(p.token);
      break;
    case Op::LobbyCreate:
      w.WritePackedUInt64(p.lobbyId);
      break;
    case Op::LobbyQuery:
    case Op::LobbyJoin: {
      // With 12 entries the count byte says 10 and the first ten follow; the count must match what
      // is written, as ParseReply reads exactly that many.
      const std::size_t count = std::min(p.entries.size(), kMaxEntries);
      w.WriteByte(static_cast<std::uint8_t>(count));
      for (std::size_t i = 0; i < count; ++i) WriteEntry(w, p.entries[i]);
      break;
    }
    case Op::RelayAllocate:
      w.WritePackedUInt64(p.allocationId);
      w.WriteText(p.joinCode);
      w.WriteBytes(p.key);
      break;
    case Op::RelayJoin:
      w.WritePackedUInt64(p.allocationId);
      w.WriteBytes(p.key);
      break;
    case Op::LobbyHeartbeat:
    case Op::LobbyDelete:
    case Op::LobbyRemovePlayer:
      break;
  }
  return w.Take();
}

base::Result<std::uint32_t> PeekReplyId(std::span<const std::uint8_t> payload) {
  WireReader r(payload);
  // Looks at the first four bytes only, so an id can come back from a reply that ParseReply then
  // rejects.
  const std::uint32_t id = r.ReadUInt32();
  if (!r.ok()) return base::Error{"a reply too short"};
  return id;
}

base::Result<Reply> ParseReply(Op op, std::span<const std::uint8_t> payload) {
  WireReader r(payload);
  Reply p;
  p.id = r.ReadUInt32();
  const std::uint8_t status = r.ReadByte();
  if (!r.ok() || status > 1) return base::Error{"a malformed reply"};
  p.status = static_cast<Status>(status);
  if (p.status != Status::Ok) {
    p.error = r.ReadText();
  } else {
    switch (op) {
      case Op::SignIn:
        p.playerId = r.ReadPackedUInt64();
        ReadArray(r, p.token);
        break;
      case Op::LobbyCreate:
        p.lobbyId = r.ReadPackedUInt64();
        break;
      case Op::LobbyQuery:
      case Op::LobbyJoin: {
        const std::uint8_t count = r.ReadByte();
        if (count > kMaxEntries) return base::Error{"a reply with too many entries"};
        // Stops at the first fault. If the bytes end inside the third of ten entries, that entry
        // is still added with zero values in its unread fields, but Finish below turns the whole
        // reply into an error, so the partial list does not reach the caller.
        for (std::uint8_t i = 0; i < count && r.ok(); ++i) p.entries.push_back(ReadEntry(r));
        break;
      }
      case Op::RelayAllocate:
        p.allocationId = r.ReadPackedUInt64();
        p.joinCode = r.ReadText();
        ReadArray(r, p.key);
        break;
      case Op::RelayJoin:
        p.allocationId = r.ReadPackedUInt64();
        ReadArray(r, p.key);
        break;
      case Op::LobbyHeartbeat:
      case Op::LobbyDelete:
      case Op::LobbyRemovePlayer:
        break;
    }
  }
  if (const base::Status done = r.Finish(); !done.ok())
    return base::Error{"a malformed reply: " + done.error().message};
  return p;
}

}  // namespace online::net::service
