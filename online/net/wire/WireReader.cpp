/*
 * Decodes a payload front to back through one cursor and one sticky fault. Nearly every read goes
 * through Take, which alone moves the cursor forward and checks that enough bytes are left; Fail
 * records the first fault and jumps the cursor to the end. Callers can therefore read a run of
 * fields without checks in between, provided they ask ok() or Finish() before using the values.
 */
#include "online/net/wire/WireReader.h"

#include <bit>
#include <cmath>
#include <string_view>

#include "board/rules/HexCoordWire.h"
#include "online/net/wire/Utf8.h"

namespace online::net {

// A non-empty error_ is what makes ok() false, so `reason` must not be empty. Later faults keep
// the first reason.
void WireReader::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
  at_ = bytes_.size();
}

// The span is a view into the payload, not a copy, so it is valid only as long as the payload's
// bytes are.
std::span<const std::uint8_t> WireReader::Take(std::size_t count) {
  if (!ok()) return {};
  if (remaining() < count) {
    Fail("the payload ends " + std::to_string(count - remaining()) + " bytes early");
    return {};
  }
  const auto taken = bytes_.subspan(at_, count);
  at_ += count;
  return taken;
}

// Bytes C2 12 give 0x12C2. After a fault the span is empty, the loop does not run and the result
// is 0. `count` may be at most 8, the width of the value.
std::uint64_t WireReader::TakeLittleEndian(std::size_t count) {
  const auto taken = Take(count);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < taken.size(); ++i) value |= std::uint64_t{taken[i]} << (8 * i);
  return value;
}

bool WireReader::ReadBool() { return ReadByte() != 0; }
std::uint8_t WireReader::ReadByte() { return static_cast<std::uint8_t>(TakeLittleEndian(1)); }
std::int32_t WireReader::ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
std::uint32_t WireReader::ReadUInt32() { return static_cast<std::uint32_t>(TakeLittleEndian(4)); }

float WireReader::ReadFloat() {
  const float value = std::bit_cast<float>(ReadUInt32());
  if (!std::isfinite(value)) {
    Fail("a float that is not finite");
    return 0.0f;
  }
  return value;
}

board::HexCoord WireReader::ReadHexCoord() {
  const auto taken = Take(board::kHexCoordWireSize);
  return board::DecodeHexCoord(taken).value_or(board::HexCoord{});
}

std::uint64_t WireReader::ReadPackedUInt64() {
  if (!ok() || remaining() == 0) return TakeLittleEndian(1);  // records the short payload
  // Peeks without moving the cursor, because for 1 to 8 this byte is part of the value. For C2 12
  // the nibble is 2, and 0x12C2 >> 4 is 300. With 9 the byte is only a marker and is skipped.
  const unsigned n = bytes_[at_] & 0x0F;
  if (n == 9) {
    Take(1);
    return TakeLittleEndian(8);
  }
  if (n < 1 || n > 8) {
    Fail("bad length nibble " + std::to_string(n) + " of a packed 64-bit value");
    return 0;
  }
  return TakeLittleEndian(n) >> 4;
}

std::int32_t WireReader::ReadPackedInt32() {
  if (!ok() || remaining() == 0) return static_cast<std::int32_t>(TakeLittleEndian(1));
  const unsigned n = bytes_[at_] & 0x07;
  std::uint32_t u = 0;
  if (n == 5) {
    Take(1);
    u = static_cast<std::uint32_t>(TakeLittleEndian(4));
  } else if (n >= 1 && n <= 4) {
    u = static_cast<std::uint32_t>(TakeLittleEndian(n) >> 3);
  } else {
    Fail("bad length nibble " + std::to_string(n) + " of a packed 32-bit value");
    return 0;
  }
  // Undoes the zig-zag: an even u is u / 2, an odd one flips all bits of u >> 1. So 6 gives 3, and
  // 5 gives 2 ^ 0xFFFFFFFF, which is -3.
  return static_cast<std::int32_t>((u >> 1) ^ (0u - (u & 1u)));
}

FixedText WireReader::ReadText() {
  const std::int32_t count = ReadInt32();
  if (!ok()) return {};
  if (count < 0 || static_cast<std::size_t>(count) > FixedText::kMaxBytes) {
    Fail("a text of " + std::to_string(count) + " bytes (at most 29)");
    return {};
  }
  const auto taken = Take(static_cast<std::size_t>(count));
  const std::string_view text(reinterpret_cast<const char*>(taken.data()), taken.size());
  // Reported here because FixedText would otherwise cut the text at the malformed byte and hide
  // the fault.
  if (ok() && !IsValidUtf8(text)) {
    Fail("a text that is not UTF-8");
    return {};
  }
  return FixedText(text);
}

std::span<const std::uint8_t> WireReader::ReadRest() { return Take(remaining()); }

base::Status WireReader::Finish() const {
  // The fault has to be tested first: Fail leaves nothing remaining, so the second test alone
  // would pass.
  if (!ok()) return base::Error{error_};
  if (remaining() != 0) return base::Error{std::to_string(remaining()) + " bytes left over"};
  return {};
}

}  // namespace online::net
