#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace online::net {

// The payload of a call frame: which networked object (packed id), which call
// (4-byte id, little-endian), then the call's own arguments.
struct CallFrame {
  std::uint64_t objectId = 0;
  std::uint32_t callId = 0;
  std::vector<std::uint8_t> arguments;
};

std::vector<std::uint8_t> EncodeCall(const CallFrame& call);
// Fails on a short head or a bad length nibble; the arguments are checked by the call.
base::Result<CallFrame> DecodeCall(std::span<const std::uint8_t> payload);

}  // namespace online::net
