// A player card from the other peer. A card that is accepted holds only whole,
// well-formed texts of at most 29 bytes and encodes back to exactly the bytes it came in.
#include <cstdlib>
#include <vector>

#include "online/net/wire/Utf8.h"
#include "online/rules/PlayerMeta.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto card = online::DecodePlayerMeta({data, size});
  if (!card.ok()) return 0;
  const online::PlayerMeta& c = card.value();
  for (const auto* text : {&c.Nick, &c.ChessPos, &c.Country, &c.Elo, &c.TotalPoints}) {
    if (text->size() > online::net::FixedText::kMaxBytes || !online::net::IsValidUtf8(text->view()))
      std::abort();
  }
  if (online::EncodePlayerMeta(c) != std::vector<std::uint8_t>(data, data + size)) std::abort();
  return 0;
}
