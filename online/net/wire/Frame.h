#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Result.h"

namespace online::net {

// What a frame carries between the layers of two peers.
enum class FrameKind : std::uint8_t {
  Welcome = 1,        // host to a new client: its client id
  Spawn = 2,          // host to clients: a networked object with its values
  Ready = 3,          // host to a new client: every object it needs has been sent
  Despawn = 4,        // host to clients: an object left the connection
  Values = 5,         // host to clients: the replicated values one frame changed
  CallToHost = 6,     // a remote call that runs on the host
  CallToClients = 7,  // a remote call that runs on every client
};

// Whether a byte names a kind above; anything else is a fault of the sender.
bool IsFrameKind(std::uint8_t kind);

// A frame on a connection: the payload's length as 4 little-endian bytes, one kind
// byte, then the payload, of at most 64 KiB.
inline constexpr std::size_t kFrameHeaderSize = 5;
inline constexpr std::size_t kMaxFramePayload = 64 * 1024;

struct Frame {
  std::uint8_t kind = 0;  // as it arrived; IsFrameKind says whether it means anything
  std::vector<std::uint8_t> payload;
};

// The bytes of one frame; nothing when the payload is too long to send.
std::optional<std::vector<std::uint8_t>> EncodeFrame(FrameKind kind, std::span<const std::uint8_t> payload);

// Cuts the bytes of a connection, fed in pieces of any size, into frames. A length
// beyond the limit breaks the stream for good (nothing after it can be trusted to
// start a frame): Next() reports it from then on.
class FrameDecoder {
 public:
  void Feed(std::span<const std::uint8_t> bytes);
  // The next whole frame, nothing while more bytes are needed, or the stream's fault.
  base::Result<std::optional<Frame>> Next();
  std::size_t buffered() const { return buffer_.size() - start_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  bool broken_ = false;
};

}  // namespace online::net
