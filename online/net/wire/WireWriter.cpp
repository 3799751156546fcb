/*
 * Appends each value to one growing byte buffer in the form WireReader expects, with no padding or
 * type marks between values. Fixed-width integers and floats go through WriteLittleEndian, and the
 * packed forms use it too after choosing their byte count.
 */
#include "online/net/wire/WireWriter.h"

#include <bit>

#include "board/rules/HexCoordWire.h"

namespace online::net {

namespace {

// How many bytes hold x (x = 0 takes one).
int BytesNeeded(std::uint64_t x) { return x == 0 ? 1 : static_cast<int>((std::bit_width(x) + 7) / 8); }

}  // namespace

void WireWriter::WriteLittleEndian(std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void WireWriter::WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
void WireWriter::WriteByte(std::uint8_t value) { bytes_.push_back(value); }
void WireWriter::WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
void WireWriter::WriteUInt32(std::uint32_t value) { WriteLittleEndian(value, 4); }
void WireWriter::WriteFloat(float value) { WriteUInt32(std::bit_cast<std::uint32_t>(value)); }

void WireWriter::WriteHexCoord(board::HexCoord value) {
  const auto coord = board::EncodeHexCoord(value);
  bytes_.insert(bytes_.end(), coord.begin(), coord.end());
}

void WireWriter::WritePackedUInt64(std::uint64_t value) {
  // From 2^60 on, the shift by 4 would push high bits out, so the value goes whole after a marker
  // byte.
  if (value >= (std::uint64_t{1} << 60)) {
    bytes_.push_back(9);
    WriteLittleEndian(value, 8);
    return;
  }
  const std::uint64_t x = value << 4;
  const int n = BytesNeeded(x);
  // The shift left the low four bits zero, so adding n (at most 8) cannot carry into the value.
  // 300 becomes 0x12C0, needs two bytes and goes out as C2 12; 0 goes out as the single byte 01.
  WriteLittleEndian(x + static_cast<std::uint64_t>(n), n);
}

void WireWriter::WritePackedInt32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Zig-zag keeps small negatives short: the right shift gives all ones for a negative, so -3
  // becomes 5 and 3 becomes 6. Then -3 goes out as 5 * 8 + 1, the byte 0x29, and -16 to 15 each
  // take one byte.
  const std::uint32_t u = (bits << 1) ^ static_cast<std::uint32_t>(value >> 31);
  if (u >= (std::uint32_t{1} << 29)) {
    bytes_.push_back(5);
    WriteLittleEndian(u, 4);
    return;
  }
  const std::uint64_t x = std::uint64_t{u} << 3;
  const int n = BytesNeeded(x);
  WriteLittleEndian(x + static_cast<std::uint64_t>(n), n);
}

void WireWriter::WriteText(const FixedText& text) {
  WriteInt32(static_cast<std::int32_t>(text.size()));
  for (const char c : text.view()) bytes_.push_back(static_cast<std::uint8_t>(c));
}

// No length is written, so the reader must know the count or take the rest.
void WireWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace online::net
