/*
 * Packs a coordinate into three consecutive four-byte fields and unpacks it again, using shifts so
 * that the layout does not depend on the host's byte order.
 */
#include "board/rules/HexCoordWire.h"

namespace board {

namespace {

void Put(std::uint8_t* out, std::int32_t value) {
  // Going through unsigned keeps the two's-complement bits of a negative value: -1 is written as
  // four FF bytes.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t Get(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t{in[i]} << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::array<std::uint8_t, kHexCoordWireSize> EncodeHexCoord(HexCoord c) {
  std::array<std::uint8_t, kHexCoordWireSize> bytes{};
  Put(bytes.data(), c.q);
  Put(bytes.data() + 4, c.r);
  Put(bytes.data() + 8, c.s);
  return bytes;
}

std::optional<HexCoord> DecodeHexCoord(std::span<const std::uint8_t> bytes) {
  // Only a short buffer is refused; bytes after the twelfth are ignored.
  if (bytes.size() < kHexCoordWireSize) return std::nullopt;
  return HexCoord{Get(bytes.data()), Get(bytes.data() + 4), Get(bytes.data() + 8)};
}

}  // namespace board
