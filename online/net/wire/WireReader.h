#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/Result.h"
#include "board/rules/HexCoord.h"
#include "online/net/wire/FixedText.h"

namespace online::net {

// Reads a payload written by WireWriter, trusting nothing in it. The first fault
// (too few bytes, a bad length nibble, a text too long or not UTF-8, a float that
// is not finite) stops the reader: later reads give zero values, and ok() and
// Finish() report the fault, so a caller reads every field and checks once.
class WireReader {
 public:
  explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ReadBool();  // any non-zero byte is true
  std::uint8_t ReadByte();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  float ReadFloat();
  board::HexCoord ReadHexCoord();
  std::uint64_t ReadPackedUInt64();
  std::int32_t ReadPackedInt32();
  FixedText ReadText();
  // The next `count` bytes as they are.
  std::span<const std::uint8_t> ReadBytes(std::size_t count) { return Take(count); }
  // Everything not read yet.
  std::span<const std::uint8_t> ReadRest();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t remaining() const { return bytes_.size() - at_; }
  // The payload was read whole: no fault, and no bytes left over.
  base::Status Finish() const;

 private:
  // The next `count` bytes, or an empty span after recording a fault.
  std::span<const std::uint8_t> Take(std::size_t count);
  std::uint64_t TakeLittleEndian(std::size_t count);
  void Fail(std::string reason);

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace online::net
