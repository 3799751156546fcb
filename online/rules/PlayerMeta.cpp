/*
 * Turns a player card into wire bytes and back; Write and Read must name the fields in the same
 * order, since the bytes carry no field names.
 */
#include "online/rules/PlayerMeta.h"

namespace online {

void Write(net::WireWriter& w, const PlayerMeta& card) {
  w.WriteText(card.Nick);
  w.WriteText(card.ChessPos);
  w.WriteText(card.Country);
  w.WriteText(card.Elo);
  w.WriteText(card.TotalPoints);
  w.WriteInt32(card.GoldStreak);
}

void Read(net::WireReader& r, PlayerMeta& card) {
  card.Nick = r.ReadText();
  card.ChessPos = r.ReadText();
  card.Country = r.ReadText();
  card.Elo = r.ReadText();
  card.TotalPoints = r.ReadText();
  card.GoldStreak = r.ReadInt32();
}

std::vector<std::uint8_t> EncodePlayerMeta(const PlayerMeta& card) {
  net::WireWriter w;
  Write(w, card);
  return w.Take();
}

base::Result<PlayerMeta> DecodePlayerMeta(std::span<const std::uint8_t> bytes) {
  net::WireReader r(bytes);
  PlayerMeta card;
  Read(r, card);
  // Asked once after the last read, so one check covers a bad text, a short card and leftover
  // bytes.
  if (const base::Status read = r.Finish(); !read.ok())
    return base::Error{"a player card that does not decode: " + read.error().message};
  return card;
}

}  // namespace online
