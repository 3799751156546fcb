#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "online/net/wire/FixedText.h"
#include "online/net/wire/WireReader.h"
#include "online/net/wire/WireWriter.h"

namespace online {

// The player card the two peers of an online match exchange when the connection starts.
struct PlayerMeta {
  net::FixedText Nick;
  net::FixedText Country;
  net::FixedText ChessPos;     // the fifteen-digit piece loadout
  net::FixedText Elo;          // decimal text
  net::FixedText TotalPoints;  // decimal text
  std::int32_t GoldStreak = 0;

  friend bool operator==(const PlayerMeta&, const PlayerMeta&) = default;
};

// On the wire the texts go as Nick, ChessPos, Country, Elo, TotalPoints (each a 32-bit
// byte count and at most 29 bytes of UTF-8), then the gold streak.
void Write(net::WireWriter& w, const PlayerMeta& card);
void Read(net::WireReader& r, PlayerMeta& card);

std::vector<std::uint8_t> EncodePlayerMeta(const PlayerMeta& card);
// A card from a peer: every text whole and well-formed, nothing missing, nothing left over.
base::Result<PlayerMeta> DecodePlayerMeta(std::span<const std::uint8_t> bytes);

}  // namespace online
