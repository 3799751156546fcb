// The bytes of a connection, as a peer could send them: the first byte sets the size
// of the pieces they arrive in. Every frame the decoder hands out is exactly the bytes
// it took, and it only gives up at a length beyond the limit.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "online/net/wire/CallFrame.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/WireReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 16;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  online::net::FrameDecoder decoder;
  std::vector<std::uint8_t> taken;
  bool broken = false;
  for (std::size_t at = 0; at < stream.size() && !broken; at += piece) {
    decoder.Feed(stream.subspan(at, std::min(piece, stream.size() - at)));
    for (;;) {
      auto next = decoder.Next();
      if (!next.ok()) {
        broken = true;
        break;
      }
      if (!next.value()) break;
      const online::net::Frame& frame = *next.value();
      const auto again =
          online::net::EncodeFrame(static_cast<online::net::FrameKind>(frame.kind), frame.payload);
      if (!again) std::abort();  // a frame that arrived can always be sent
      taken.insert(taken.end(), again->begin(), again->end());
      if (frame.kind == static_cast<std::uint8_t>(online::net::FrameKind::CallToHost) ||
          frame.kind == static_cast<std::uint8_t>(online::net::FrameKind::CallToClients)) {
        (void)online::net::DecodeCall(frame.payload);
      }
      online::net::WireReader r(frame.payload);
      (void)r.ReadPackedUInt64();
      (void)r.Finish();
    }
  }
  if (!std::equal(taken.begin(), taken.end(), stream.begin(),
                  stream.begin() + static_cast<std::ptrdiff_t>(std::min(taken.size(), stream.size())))) {
    std::abort();
  }
  if (broken) {
    // The stream broke exactly where a frame announced more than 64 KiB.
    if (stream.size() < taken.size() + 4) std::abort();
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
      length |= std::uint32_t{stream[taken.size() + static_cast<std::size_t>(i)]} << (8 * i);
    if (length <= online::net::kMaxFramePayload) std::abort();
  } else if (stream.size() - taken.size() != decoder.buffered()) {
    std::abort();  // what is not a whole frame yet waits
  }
  return 0;
}
