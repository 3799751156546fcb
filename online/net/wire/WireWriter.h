#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/rules/HexCoord.h"
#include "online/net/wire/FixedText.h"

namespace online::net {

// Builds a payload the way the peers agree on: little-endian integers and floats,
// one byte per boolean, coordinates as three integers, the bit-packed integer forms
// (low bits of the first byte say how many bytes follow) and texts with a byte count.
class WireWriter {
 public:
  void WriteBool(bool value);
  void WriteByte(std::uint8_t value);
  void WriteInt32(std::int32_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteFloat(float value);
  void WriteHexCoord(board::HexCoord value);
  // Below 2^60: value * 16 plus the byte count n (1..8) in the n low bytes; else 9 and 8 bytes.
  void WritePackedUInt64(std::uint64_t value);
  // Zig-zag u; below 2^29: u * 8 plus the byte count n (1..4) in the n low bytes; else 5 and 4 bytes.
  void WritePackedInt32(std::int32_t value);
  // A signed 32-bit byte count, then the bytes, no terminator.
  void WriteText(const FixedText& text);
  void WriteBytes(std::span<const std::uint8_t> bytes);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }
  void Clear() { bytes_.clear(); }

 private:
  void WriteLittleEndian(std::uint64_t value, int byteCount);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace online::net
