/*
 * Opens a blocking TCP connection, agrees on keys and then carries sealed frames both ways.
 * Connect sends a plain Hello with its public key, reads the HelloReply and builds the channel
 * that Send and Read depend on, so a caller gets the object only once both can work. Incoming
 * bytes pass through ReadFrame and its decoder to Read, which opens them; Call sits on top and
 * pairs a request with its reply by id. What Call meets on the way goes into kept_, which Read
 * empties before it turns to the socket. Sending and closing share a mutex; reading takes none.
 */
#include "platform/ServiceConnection.h"

#include <array>
#include <asio.hpp>

namespace platform {

namespace service = online::net::service;
using asio::ip::tcp;

// The socket is built on io, so io has to be declared first: it is then constructed before the
// socket and destroyed after it.
struct ServiceConnection::Socket {
  asio::io_context io;
  tcp::socket socket{io};
};

ServiceConnection::ServiceConnection(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {}

ServiceConnection::~ServiceConnection() { Close(); }

base::Result<std::unique_ptr<ServiceConnection>> ServiceConnection::Connect(const std::string& host,
                                                                            std::uint16_t port) {
  auto socket = std::make_unique<Socket>();
  asio::error_code error;
  tcp::resolver resolver(socket->io);
  const auto endpoints = resolver.resolve(host, std::to_string(port), error);
  if (error) return base::Error{"cannot find the server " + host + ": " + error.message()};
  // A machine that never answers would hold the caller for minutes: give up after a few seconds.
  bool finished = false;
  asio::async_connect(socket->socket, endpoints, [&](const asio::error_code& result, const tcp::endpoint&) {
    error = result;
    finished = true;
  });
  socket->io.run_for(std::chrono::seconds(5));
  if (!finished) {
    asio::error_code ignored;
    // The handler writes to error and finished, which are locals held by reference, so it has to
    // run before this function returns. Closing the socket cancels the connect, and the second run
    // delivers that handler.
    socket->socket.close(ignored);
    socket->io.restart();
    socket->io.run();  // the cancelled connect's handler
    return base::Error{"no server answers at " + host + ":" + std::to_string(port) + " within 5 s"};
  }
  if (error)
    return base::Error{"no server answers at " + host + ":" + std::to_string(port) + ": " + error.message()};
  socket->socket.set_option(tcp::no_delay(true), error);

  std::unique_ptr<ServiceConnection> connection(new ServiceConnection(std::move(socket)));
  const service::KeyExchange exchange;
  const auto hello = online::net::EncodeFrame(static_cast<online::net::FrameKind>(service::Kind::Hello),
                                              exchange.publicKey());
  // Goes out through SendRaw because channel_ is still empty; Send would try to seal with it.
  if (const base::Status sent = connection->SendRaw(*hello); !sent.ok()) return sent.error();
  auto reply = connection->ReadFrame();
  if (!reply.ok()) return reply.error();
  if (reply.value().kind != static_cast<std::uint8_t>(service::Kind::HelloReply)) {
    return base::Error{"the server did not answer the key exchange"};
  }
  auto channel = exchange.AsClient(reply.value().payload);
  if (!channel.ok()) return channel.error();
  connection->channel_.emplace(std::move(channel).value());
  return connection;
}

base::Status ServiceConnection::SendRaw(std::span<const std::uint8_t> bytes) {
  asio::error_code error;
  asio::write(socket_->socket, asio::buffer(bytes.data(), bytes.size()), error);
  if (error) return base::Error{"the connection to the server failed: " + error.message()};
  return {};
}

base::Status ServiceConnection::Send(service::Kind kind, std::span<const std::uint8_t> plain) {
  // Covers sealing as well as writing, so that frames of two threads calling Send go out in the
  // order they were sealed and their bytes do not mix.
  const std::lock_guard lock(sending_);
  const auto k = static_cast<std::uint8_t>(kind);
  const auto frame =
      online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), channel_->Seal(k, plain));
  if (!frame) return base::Error{"a frame too long to send"};
  return SendRaw(*frame);
}

base::Result<online::net::Frame> ServiceConnection::ReadFrame() {
  std::array<std::uint8_t, 16384> buffer{};
  while (true) {
    // The decoder is asked before the socket, since one read may bring several frames or just a
    // part of one. With a frame and a half buffered, this returns the first at once, and the next
    // call reads on for the rest.
    auto next = decoder_.Next();
    if (!next.ok()) return next.error();
    if (next.value()) return std::move(*next.value());
    asio::error_code error;
    const std::size_t size = socket_->socket.read_some(asio::buffer(buffer), error);
    if (error) return base::Error{"the connection to the server ended: " + error.message()};
    decoder_.Feed(std::span<const std::uint8_t>(buffer.data(), size));
  }
}

base::Result<ServiceConnection::Received> ServiceConnection::Read() {
  if (!kept_.empty()) {
    Received first = std::move(kept_.front());
    kept_.erase(kept_.begin());
    return first;
  }
  auto frame = ReadFrame();
  if (!frame.ok()) return frame.error();
  if (!service::IsKind(frame.value().kind)) return base::Error{"the server sent an unknown kind"};
  auto plain = channel_->Open(frame.value().kind, frame.value().payload);
  if (!plain) return base::Error{"a frame from the server does not open"};
  return Received{static_cast<service::Kind>(frame.value().kind), std::move(*plain)};
}

base::Result<service::Reply> ServiceConnection::Call(service::Request request) {
  request.id = nextRequest_++;
  if (const base::Status sent = Send(service::Kind::Request, service::EncodeRequest(request)); !sent.ok()) {
    return sent.error();
  }
  // Collected apart from kept_ until the reply is found: Read serves kept_ first, so putting a
  // frame straight back there would hand the same one out again without end. If a Pong arrives
  // before the reply to request 3, it waits here and joins kept_ once reply 3 is in.
  std::vector<Received> other;
  while (true) {
    auto received = Read();
    if (!received.ok()) return received.error();
    if (received.value().kind == service::Kind::Reply) {
      const auto id = service::PeekReplyId(received.value().payload);
      if (id.ok() && id.value() == request.id) {
        kept_.insert(kept_.end(), std::make_move_iterator(other.begin()),
                     std::make_move_iterator(other.end()));
        return service::ParseReply(request.op, received.value().payload);
      }
    }
    other.push_back(std::move(received).value());
  }
}

void ServiceConnection::Close() {
  const std::lock_guard lock(sending_);
  asio::error_code ignored;
  // Shuts down without closing, so the socket object stays usable for a thread still inside
  // read_some, which then returns with an error. The destructor calls this again after an explicit
  // Close; the error of that second shutdown is ignored.
  socket_->socket.shutdown(tcp::socket::shutdown_both, ignored);
}

}  // namespace platform
