#pragma once

#include <array>
#include <asio.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "online/net/wire/Frame.h"
#include "online/net/wire/SecureChannel.h"
#include "online/net/wire/ServiceProtocol.h"
#include "services/Clock.h"
#include "services/RelayTimes.h"

namespace services {

// A joiner's way to an allocation that another relay server holds: this server
// connects to that one as an ordinary client, sends the joiner's own join request
// (its token is good there, the store being shared) and from then on carries the
// joiner's relay frames both ways. The relay bytes stay sealed end to end; this
// server reads no more of them than when it relays itself.
class RelayLink : public std::enable_shared_from_this<RelayLink> {
 public:
  static constexpr auto kConnectTimeout = std::chrono::seconds(3);
  static constexpr auto kPingEvery = std::chrono::seconds(2);
  static constexpr auto kSilence = std::chrono::seconds(10);

  // What the joiner is sent (a reply, relay data, a peer notice), and the link's end
  // (after which it sends nothing more).
  using ToJoiner = std::function<void(online::net::service::Kind kind, std::span<const std::uint8_t> plain)>;
  using Ended = std::function<void(const std::string& why)>;

  // `times`: the load run's view inside the server, or nothing.
  RelayLink(asio::io_context& io, std::string server, std::vector<std::uint8_t> joinRequest,
            ToJoiner toJoiner, Ended ended, RelayTimes* times = nullptr);

  void Start();
  void SendRelay(std::span<const std::uint8_t> plain);
  // The joiner went: the far server hears the joiner leave.
  void Close();

 private:
  void Connect(const asio::ip::tcp::endpoint& endpoint);
  void Read();
  void ReadTimed();
  void Consume();
  void Handle(const online::net::Frame& frame);
  void Send(online::net::service::Kind kind, std::span<const std::uint8_t> plain);
  void Write();
  void Ping();
  void Heard();
  void WatchSilence();
  void Fail(const std::string& why);

  asio::ip::tcp::socket socket_;
  asio::steady_timer silence_;
  asio::steady_timer ping_;
  std::string server_;
  std::vector<std::uint8_t> joinRequest_;
  ToJoiner toJoiner_;
  Ended ended_;
  online::net::service::KeyExchange exchange_;
  std::optional<online::net::service::SecureChannel> channel_;
  online::net::FrameDecoder decoder_;
  std::array<std::uint8_t, 16384> buffer_{};
  std::deque<std::vector<std::uint8_t>> queue_;
  std::vector<std::vector<std::uint8_t>> early_;  // relay data before the link is up
  RelayTimes* times_;
  std::size_t relayed_ = 0;  // relay frames in the read being handled
  Clock::time_point heardAt_{};
  bool watching_ = false;
  bool answered_ = false;
  bool closed_ = false;
};

}  // namespace services
