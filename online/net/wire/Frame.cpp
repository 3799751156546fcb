/*
 * Wraps payloads in length-prefixed frames and cuts a received byte stream back into them. Feed
 * appends bytes and Next takes at most one frame a call, so a caller repeats Next until it yields
 * nothing; start_ marks where the unread bytes begin.
 */
#include "online/net/wire/Frame.h"

#include <string>

namespace online::net {

bool IsFrameKind(std::uint8_t kind) {
  return kind >= static_cast<std::uint8_t>(FrameKind::Welcome) &&
         kind <= static_cast<std::uint8_t>(FrameKind::CallToClients);
}

std::optional<std::vector<std::uint8_t>> EncodeFrame(FrameKind kind, std::span<const std::uint8_t> payload) {
  if (payload.size() > kMaxFramePayload) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kFrameHeaderSize + payload.size());
  const auto length = static_cast<std::uint32_t>(payload.size());
  // Lowest byte first: a length of 258 goes out as 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  bytes.push_back(static_cast<std::uint8_t>(kind));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

void FrameDecoder::Feed(std::span<const std::uint8_t> bytes) {
  if (broken_) return;
  // Drop what was already handed out before the buffer grows again.
  if (start_ > 0 && start_ * 2 >= buffer_.size()) {
    // With 100 bytes held, 50 handed out trigger the erase and 40 do not, so no erase moves more
    // bytes than it drops.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

base::Result<std::optional<Frame>> FrameDecoder::Next() {
  if (broken_) return base::Error{"the stream broke at a frame longer than 64 KiB"};
  if (buffered() < kFrameHeaderSize) return std::optional<Frame>{};
  const std::uint8_t* head = buffer_.data() + start_;
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= std::uint32_t{head[i]} << (8 * i);
  // Tested before waiting for the payload, so an oversized length fails on the header alone.
  if (length > kMaxFramePayload) {
    broken_ = true;
    buffer_.clear();
    start_ = 0;
    return base::Error{"a frame of " + std::to_string(length) + " bytes (at most 65536)"};
  }
  // start_ stays put, so the header is read again once more bytes arrive.
  if (buffered() < kFrameHeaderSize + length) return std::optional<Frame>{};
  Frame frame;
  frame.kind = head[4];
  frame.payload.assign(head + kFrameHeaderSize, head + kFrameHeaderSize + length);
  start_ += kFrameHeaderSize + length;
  return std::optional<Frame>{std::move(frame)};
}

}  // namespace online::net
