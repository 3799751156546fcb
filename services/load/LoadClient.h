#pragma once

#include <array>
#include <asio.hpp>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "online/net/wire/Frame.h"
#include "online/net/wire/SecureChannel.h"
#include "online/net/wire/ServiceProtocol.h"
#include "services/RelayTimes.h"

namespace services::load {

// What the honest players of a run saw.
struct MatchStats {
  std::vector<double> latencyMicros;      // one per line heard: sent to read by the other player
  std::vector<std::int64_t> sentAtNanos;  // and when it was sent (steady clock)
  // The same line's time split where the other player's kernel took it in: before
  // (the sender's kernel, the servers, the way back) and after (waiting for the load
  // run's own loop to read it).
  std::vector<double> toKernelMicros;
  std::vector<double> inClientMicros;
  std::vector<double> timerLateMicros;  // how late a line's send timer fired (the load run's loop)
  std::uint64_t sent = 0;
  std::uint64_t heard = 0;
  int ready = 0;  // peers in a relay
  int failed = 0;
};

// One player of a relayed match, speaking the wire itself (no thread of its own, so
// a thousand fit in one process): key exchange, sign-in, then the host allocates and
// the joiner joins by code; then each sends a line a second, stamped with its send
// time, and times the other's.
class MatchPeer : public std::enable_shared_from_this<MatchPeer> {
 public:
  using CodeReady = std::function<void(const std::string& code)>;

  MatchPeer(asio::io_context& io, std::uint16_t port, bool host, MatchStats& stats);
  void Start(CodeReady codeReady);
  void Join(const std::string& code);
  // Lines every second from `firstIn`, until `until`.
  void SendLines(std::chrono::steady_clock::duration firstIn, std::chrono::steady_clock::time_point until);
  void Close();

 private:
  void Read();
  void Handle(const online::net::Frame& frame, const RelayTimes::Read& read);
  void OnReply(std::span<const std::uint8_t> plain);
  void Request(online::net::service::Request request);
  void Send(online::net::service::Kind kind, std::span<const std::uint8_t> plain);
  void Write();
  void NextLine();

  asio::ip::tcp::socket socket_;
  asio::steady_timer timer_;
  std::uint16_t port_;
  bool host_;
  MatchStats& stats_;
  CodeReady codeReady_;
  std::string code_;
  online::net::service::KeyExchange exchange_;
  std::optional<online::net::service::SecureChannel> channel_;
  std::optional<online::net::service::RelayCipher> relay_;
  online::net::service::Token token_{};
  online::net::service::Op pending_ = online::net::service::Op::SignIn;
  online::net::FrameDecoder decoder_;
  std::array<std::uint8_t, 4096> buffer_{};
  std::deque<std::vector<std::uint8_t>> queue_;
  std::chrono::steady_clock::time_point until_;
  std::uint32_t seq_ = 0;
  bool closed_ = false;
};

// A connection that opens and says nothing, until the server closes it.
class IdleConnection : public std::enable_shared_from_this<IdleConnection> {
 public:
  IdleConnection(asio::io_context& io, std::uint16_t port, int& open, int& closedByServer);
  void Start();

 private:
  asio::ip::tcp::socket socket_;
  std::uint16_t port_;
  int& open_;
  int& closedByServer_;
  std::array<std::uint8_t, 64> buffer_{};
};

// A client sending random bytes as fast as the server takes them; when the server
// closes it, it connects again.
class GarbageClient : public std::enable_shared_from_this<GarbageClient> {
 public:
  GarbageClient(asio::io_context& io, std::uint16_t port, std::uint64_t& bytesSent,
                const std::atomic<bool>& stop);
  void Start();

 private:
  void Spray();

  asio::io_context& io_;
  asio::ip::tcp::socket socket_;
  std::uint16_t port_;
  std::uint64_t& bytesSent_;
  const std::atomic<bool>& stop_;
  std::mt19937 random_;
  std::vector<std::uint8_t> junk_;
};

}  // namespace services::load
