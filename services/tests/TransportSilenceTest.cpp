/*
 * Checks that a TcpTransport client gives up on a server that keeps the connection open but sends
 * nothing after the key exchange. MuteServer takes one connection and reads it on a thread of its
 * own, while the test polls the client with short times until it reports a disconnect. The ping
 * count is atomic because the server thread raises it and the test reads it.
 */
#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <thread>

#include "online/net/wire/Frame.h"
#include "online/net/wire/SecureChannel.h"
#include "platform/TcpTransport.h"

namespace services {
namespace {

namespace service = online::net::service;
using asio::ip::tcp;
using online::net::TransportEvent;
using namespace std::chrono_literals;

// A server that answers the key exchange and then never says another word, counting
// the pings it is sent.
class MuteServer {
 public:
  // Port 0 lets the system choose. The acceptor already listens when the body runs, so a client
  // may connect before Serve gets to accept, and the thread starts only after all members are
  // initialised.
  MuteServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    thread_ = std::thread([this] { Serve(); });
  }
  // stop_ is looked at only between reads, so the socket is shut down to end a read that is
  // waiting. join comes last, because Serve uses members that are destroyed after this body.
  ~MuteServer() {
    stop_ = true;
    asio::error_code ignored;
    acceptor_.close(ignored);
    if (socket_) socket_->shutdown(tcp::socket::shutdown_both, ignored);
    thread_.join();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  int pings() const { return pings_; }

 private:
  void Serve() {
    asio::error_code error;
    socket_.emplace(io_);
    acceptor_.accept(*socket_, error);
    if (error) return;
    online::net::FrameDecoder decoder;
    const service::KeyExchange exchange;
    std::optional<service::SecureChannel> channel;
    std::array<std::uint8_t, 4096> buffer{};
    while (!stop_) {
      const std::size_t size = socket_->read_some(asio::buffer(buffer), error);
      if (error) return;
      decoder.Feed(std::span<const std::uint8_t>(buffer.data(), size));
      // One read may bring part of a frame or several; the decoder keeps the bytes, and this loop
      // takes out each complete frame.
      for (auto next = decoder.Next(); next.ok() && next.value(); next = decoder.Next()) {
        const online::net::Frame& frame = *next.value();
        // The first frame is taken as the client's half of the key exchange, whatever its kind.
        // The reply goes out as a plain frame and is the only thing this server writes.
        if (!channel) {
          channel.emplace(exchange.AsServer(frame.payload).value());
          const auto reply = online::net::EncodeFrame(
              static_cast<online::net::FrameKind>(service::Kind::HelloReply), exchange.publicKey());
          asio::write(*socket_, asio::buffer(*reply), error);
        } else if (channel->Open(frame.kind, frame.payload) &&
                   frame.kind == static_cast<std::uint8_t>(service::Kind::Ping)) {
          // Open runs on every later frame, before the kind is looked at; only a ping that opened
          // is counted.
          ++pings_;
        }
      }
    }
  }

  asio::io_context io_;
  tcp::acceptor acceptor_;
  std::optional<tcp::socket> socket_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> pings_{0};
};

TEST(TransportSilence, AClientPingsAndCallsAServerSilentTooLongADisconnect) {
  MuteServer server;
  platform::TcpTransportOptions options;
  options.port = server.port();
  // 400 ms of silence leaves room for about ten heartbeats of 40 ms; asking for only three below
  // leaves slack for a slow machine.
  options.heartbeat = 40ms;
  options.silence = 400ms;
  platform::TcpTransport client(options);
  ASSERT_TRUE(client.StartClient().ok());
  const auto start = std::chrono::steady_clock::now();
  bool disconnected = false;
  while (!disconnected && std::chrono::steady_clock::now() - start < 10s) {
    for (const TransportEvent& e : client.Poll())
      disconnected = disconnected || e.type == TransportEvent::Type::Disconnected;
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(disconnected);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms) << "not before the silence has lasted";
  EXPECT_GE(server.pings(), 3);
  EXPECT_EQ(client.disconnectReason(), "the server has gone silent");
}

}  // namespace
}  // namespace services
