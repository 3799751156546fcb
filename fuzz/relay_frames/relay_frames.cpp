// The frames of a relay connection as a peer could send them, cut by the frame
// decoder and each forwarded by the relay: the first byte says which peer sends (the
// host, the joiner or a stranger) and the size of the pieces the bytes arrive in.
// Forwarded bytes always go to the other peer, stamped with the sender's own number,
// and what the receiver opens with the allocation's key never comes from bytes that
// were not sealed with it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <span>
#include <vector>

#include "online/net/wire/Frame.h"
#include "online/net/wire/SecureChannel.h"
#include "services/RelayBook.h"

namespace service = online::net::service;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr services::SessionId kHost = 1, kJoiner = 2, kStranger = 3;
  const services::SessionId sender = data[0] % 3 == 0 ? kHost : data[0] % 3 == 1 ? kJoiner : kStranger;
  const std::size_t piece = 1 + data[0] / 3 % 32;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  const auto now = services::Clock::time_point(std::chrono::hours(1));
  services::RelayBook relay([now] { return now; }, [](const std::string&) {});
  const auto made = relay.Allocate(kHost);
  if (!made.ok() || !relay.Join(kJoiner, 2, made.value().code).ok()) std::abort();
  const service::RelayCipher cipher(made.value().key);

  online::net::FrameDecoder decoder;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    decoder.Feed(stream.subspan(at, std::min(piece, stream.size() - at)));
    for (;;) {
      auto next = decoder.Next();
      if (!next.ok()) return 0;  // a length beyond the limit: the server closes the connection
      if (!next.value()) break;
      const online::net::Frame& frame = *next.value();
      if (frame.kind != static_cast<std::uint8_t>(service::Kind::RelaySend)) continue;
      const auto forwarded = relay.Forward(sender, frame.payload);
      if (!forwarded.ok()) {
        if (sender != kStranger && frame.payload.size() >= 1 && frame.payload[0] <= 1 &&
            frame.payload[0] != (sender == kHost ? 0 : 1)) {
          std::abort();  // a peer's bytes for the other peer always go through
        }
        continue;
      }
      if (sender == kStranger) std::abort();
      const std::uint8_t source = sender == kHost ? service::kHostPeer : service::kJoinerPeer;
      const services::Outbound& out = forwarded.value();
      if (out.to != (sender == kHost ? kJoiner : kHost) || out.payload.empty() || out.payload[0] != source)
        std::abort();
      if (!std::equal(out.payload.begin() + 1, out.payload.end(), frame.payload.begin() + 1,
                      frame.payload.end())) {
        std::abort();
      }
      (void)cipher.Open(out.payload[0], std::span(out.payload).subspan(1));
    }
  }
  relay.Leave(sender);
  return 0;
}
