#include "services/Server.h"

#include <unistd.h>
#include <array>
#include <atomic>

#include <asio.hpp>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "online/net/wire/Frame.h"
#include "online/net/wire/SecureChannel.h"
#include "services/MemoryStore.h"
#include "services/RedisStore.h"
#include "services/RelayLink.h"
#include "services/RelayTimes.h"
#include "services/ServiceCore.h"

namespace services {

namespace service = online::net::service;
using asio::ip::tcp;

namespace {

void StderrLog(const std::string& line) { std::cerr << "zelvanor-server: " << line << std::endl; }

}  // namespace

class Session;

// Clients that break the protocol on purpose come fast: at most ten lines of them a
// second, and then a count, so that they can fill neither the log nor the thread. One
// for each thread.
class ClosedLog {
 public:
  void operator()(const Log& log, const std::string& line) {
    const Clock::time_point now = Clock::now();
    if (now - second_ >= std::chrono::seconds(1)) {
      if (unlogged_ > 0) log(std::to_string(unlogged_) + " more connections closed in that second");
      second_ = now;
      logged_ = 0;
      unlogged_ = 0;
    }
    if (logged_ < 10) {
      ++logged_;
      log(line);
    } else {
      ++unlogged_;
    }
  }

 private:
  Clock::time_point second_{};
  int logged_ = 0;
  int unlogged_ = 0;
};

// The server's two threads. The front one accepts connections and takes each through
// its key exchange; only then is it handed to the relay thread, which serves requests
// and relays. So connections that never speak, or speak garbage, and the key exchange's
// own arithmetic, never make a relayed frame wait.
struct Server::Impl {
  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        log(options.log ? options.log : Log(StderrLog)),
        store(MakeStore()),
        core(*store, options.environment, RealClock(), log),
        keepRelaying(io.get_executor()),
        acceptor(frontIo),
        times(options.relayTimes.empty() ? nullptr : std::make_unique<RelayTimes>(options.relayTimes)),
        timesSaved(io) {}

  std::unique_ptr<Store> MakeStore() {
    if (options.redis.empty()) return std::make_unique<MemoryStore>();
    auto redis = RedisStore::ParseAddress(options.redis);
    if (!redis.ok()) {
      badRedis = redis.error().message;
      return std::make_unique<MemoryStore>();
    }
    return std::make_unique<RedisStore>(redis.value(), RealClock(), log);
  }

  // Front thread.
  void Accept();
  void HandOver(SessionId id, tcp::socket socket, service::SecureChannel channel,
                online::net::FrameDecoder decoder);
  // Relay thread.
  void LogClosed(const std::string& line) { relayClosed(log, line); }
  void Deliver(const std::vector<Outbound>& out);
  void Closed(SessionId id);
  void SendTo(SessionId id, service::Kind kind, std::span<const std::uint8_t> plain);
  void ShareRelays(std::uint16_t port);
  void RelaySend(SessionId from, std::span<const std::uint8_t> plain);
  void SaveTimes();

  ServerOptions options;
  Log log;  // from both threads
  std::string badRedis;
  std::unique_ptr<Store> store;
  ServiceCore core;
  // The relay thread's: sessions past their key exchange, the store, the links.
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> keepRelaying;  // with no session yet
  std::unordered_map<SessionId, std::shared_ptr<Session>> sessions;         // found for every frame sent
  std::array<std::uint8_t, 16384> readBuffer;
  ClosedLog relayClosed;
  // Joiners whose allocation another relay server holds.
  std::map<SessionId, std::shared_ptr<RelayLink>> links;
  // The front thread's: the acceptor and the connections before their key exchange.
  asio::io_context frontIo;
  tcp::acceptor acceptor;
  tcp::endpoint::protocol_type protocol = tcp::v4();
  std::atomic<std::uint16_t> boundPort = 0;  // once listening
  SessionId nextSession = 1;
  std::array<std::uint8_t, 512> frontBuffer;
  ClosedLog frontClosed;
  // The load run's view inside: nothing unless asked for.
  std::unique_ptr<RelayTimes> times;
  asio::steady_timer timesSaved;
};

// A connection before its key exchange, on the front thread. It reads into the front
// thread's one buffer (so a connection that has sent nothing costs no buffer of its
// own); its first frame must be Hello, which it answers, and then it goes to the relay
// thread with its channel.
class Greeting : public std::enable_shared_from_this<Greeting> {
 public:
  Greeting(Server::Impl& server, SessionId id, tcp::socket socket)
      : server_(server), id_(id), socket_(std::move(socket)), silence_(server.frontIo) {}

  void Start() {
    silence_.expires_after(server_.options.silence);
    silence_.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (!error) self->Close("silent for too long");
    });
    Read();
  }

 private:
  void Read() {
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& error) {
      if (self->closed_) return;
      if (error) return self->Close(error.message());
      asio::error_code readError;
      const std::size_t size = self->socket_.read_some(asio::buffer(self->server_.frontBuffer), readError);
      if (readError == asio::error::would_block) return self->Read();
      if (readError) return self->Close(readError == asio::error::eof ? "" : readError.message());
      self->decoder_.Feed(std::span<const std::uint8_t>(self->server_.frontBuffer.data(), size));
      auto next = self->decoder_.Next();
      if (!next.ok()) return self->Close(next.error().message);
      if (!next.value()) return self->Read();
      self->Hello(*next.value());
    });
  }

  void Hello(const online::net::Frame& frame) {
    if (!service::IsKind(frame.kind)) return Close("an unknown kind " + std::to_string(frame.kind));
    if (static_cast<service::Kind>(frame.kind) != service::Kind::Hello) return Close("no key exchange");
    const service::KeyExchange exchange;  // made only now: a connection that never says hello costs none
    auto channel = exchange.AsServer(frame.payload);
    if (!channel.ok()) return Close(channel.error().message);
    channel_.emplace(std::move(channel).value());
    reply_ = *online::net::EncodeFrame(static_cast<online::net::FrameKind>(service::Kind::HelloReply),
                                       exchange.publicKey());
    asio::async_write(socket_, asio::buffer(reply_),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                        if (self->closed_) return;
                        if (error) return self->Close(error.message());
                        self->closed_ = true;
                        self->silence_.cancel();
                        self->server_.HandOver(self->id_, std::move(self->socket_),
                                               std::move(*self->channel_), std::move(self->decoder_));
                      });
  }

  void Close(const std::string& why) {
    if (closed_) return;
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    silence_.cancel();
    if (!why.empty())
      server_.frontClosed(server_.log, "connection " + std::to_string(id_) + " closed: " + why);
  }

  Server::Impl& server_;
  SessionId id_;
  tcp::socket socket_;
  asio::steady_timer silence_;
  online::net::FrameDecoder decoder_;
  std::optional<service::SecureChannel> channel_;
  std::vector<std::uint8_t> reply_;
  bool closed_ = false;
};

// One client's connection past its key exchange, on the relay thread: its frames in,
// its sealed frames out, its silence timer.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Server::Impl& server, SessionId id, tcp::socket socket, service::SecureChannel channel,
          online::net::FrameDecoder decoder)
      : server_(server),
        id_(id),
        socket_(std::move(socket)),
        silence_(server.io),
        decoder_(std::move(decoder)),
        channel_(std::move(channel)) {}

  void Start() {
    Heard();
    WatchSilence();
    Consume();  // whatever came with the Hello
    if (!closed_) Read();
  }

  void Send(service::Kind kind, std::span<const std::uint8_t> plain) {
    if (closed_) return;
    const std::uint8_t k = static_cast<std::uint8_t>(kind);
    std::optional<std::vector<std::uint8_t>> frame =
        online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), channel_.Seal(k, plain));
    if (!frame) return;
    queued_ += frame->size();
    // A client that does not read what it is sent would hold the server's memory.
    if (queued_ > kMaxQueued) return Close("too far behind in reading");
    queue_.push_back(std::move(*frame));
    if (queue_.size() == 1) Write();
  }

  void Close(const std::string& why) {
    if (closed_) return;
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    silence_.cancel();
    if (!why.empty()) server_.LogClosed("connection " + std::to_string(id_) + " closed: " + why);
    server_.Closed(id_);
  }

 private:
  // A frame heard moves the deadline on; the timer, set for the old one, looks again
  // when it fires, so a busy connection costs no timer work per frame.
  void Heard() { heardAt_ = Clock::now(); }

  void WatchSilence() {
    silence_.expires_at(heardAt_ + server_.options.silence);
    silence_.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (error || self->closed_) return;
      if (Clock::now() - self->heardAt_ >= self->server_.options.silence)
        return self->Close("silent for too long");
      self->WatchSilence();
    });
  }

  // Waits for bytes, then reads them into the server's one buffer (one thread serves
  // every connection), so a connection between frames costs no buffer of its own. A
  // read of its own buffer costs as many system calls a frame: asio tries it at once
  // and finds nothing, where the wait re-arms the descriptor.
  void Read() {
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& error) {
      if (self->closed_) return;
      if (error) return self->Close(error.message());
      asio::error_code readError;
      RelayTimes::Read read;
      if (self->server_.times) {
        read = RelayTimes::ReadStamped(self->socket_, self->server_.readBuffer, readError);
      } else {
        read.size = self->socket_.read_some(asio::buffer(self->server_.readBuffer), readError);
      }
      if (readError == asio::error::would_block) return self->Read();
      if (readError) return self->Close(readError == asio::error::eof ? "" : readError.message());
      self->decoder_.Feed(std::span<const std::uint8_t>(self->server_.readBuffer.data(), read.size));
      self->relayed_ = 0;
      self->Consume();
      if (self->server_.times && self->relayed_ > 0)
        self->server_.times->Relayed(RelayTimes::Path::Client, read, self->relayed_);
      if (!self->closed_) self->Read();
    });
  }

  void Consume() {
    while (!closed_) {
      auto next = decoder_.Next();
      if (!next.ok()) return Close(next.error().message);
      if (!next.value()) break;
      Heard();
      Handle(*next.value());
    }
  }

  void Write() {
    if (server_.times) server_.times->Wrote();
    asio::async_write(socket_, asio::buffer(queue_.front()),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                        if (self->closed_) return;
                        if (error) return self->Close(error.message());
                        self->queued_ -= self->queue_.front().size();
                        self->queue_.pop_front();
                        if (!self->queue_.empty()) self->Write();
                      });
  }

  void Handle(const online::net::Frame& frame) {
    if (!service::IsKind(frame.kind)) return Close("an unknown kind " + std::to_string(frame.kind));
    const auto kind = static_cast<service::Kind>(frame.kind);
    const std::optional<std::vector<std::uint8_t>> plain = channel_.Open(frame.kind, frame.payload);
    if (!plain) return Close("a frame that does not open");
    switch (kind) {
      case service::Kind::Request: {
        auto out = server_.core.HandleRequest(id_, *plain);
        if (!out.ok()) return Close(out.error().message);
        return server_.Deliver(out.value());
      }
      case service::Kind::RelaySend:
        ++relayed_;
        return server_.RelaySend(id_, *plain);
      case service::Kind::Ping:
        return Send(service::Kind::Pong, {});
      case service::Kind::Pong:
        return;
      default:
        return Close("a kind only the server sends");
    }
  }

  Server::Impl& server_;
  SessionId id_;
  tcp::socket socket_;
  asio::steady_timer silence_;
  online::net::FrameDecoder decoder_;
  service::SecureChannel channel_;
  Clock::time_point heardAt_{};
  static constexpr std::size_t kMaxQueued = 8 * 1024 * 1024;
  std::deque<std::vector<std::uint8_t>> queue_;
  std::size_t queued_ = 0;
  std::size_t relayed_ = 0;  // relay frames in the read being handled
  bool closed_ = false;
};

void Server::Impl::Accept() {
  acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (!error) {
      asio::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      socket.non_blocking(true, ignored);
      if (times) RelayTimes::StampArrivals(socket);
      std::make_shared<Greeting>(*this, nextSession++, std::move(socket))->Start();
    }
    Accept();
  });
}

namespace {

// A connection's descriptor on its way between the threads; closed if it never
// arrives (the server stopping first).
struct Descriptor {
  explicit Descriptor(int handle) : fd(handle) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Take() { return std::exchange(fd, -1); }
  int fd;
};

}  // namespace

void Server::Impl::HandOver(SessionId id, tcp::socket socket, service::SecureChannel channel,
                            online::net::FrameDecoder decoder) {
  asio::error_code error;
  auto fd = std::make_shared<Descriptor>(socket.release(error));
  if (error) return frontClosed(log, "connection " + std::to_string(id) + " closed: " + error.message());
  asio::post(io, [this, id, fd, channel = std::move(channel), decoder = std::move(decoder)]() mutable {
    asio::error_code adoptError;
    tcp::socket adopted(io);
    adopted.assign(protocol, fd->Take(), adoptError);
    if (adoptError) return LogClosed("connection " + std::to_string(id) + " closed: " + adoptError.message());
    adopted.non_blocking(true, adoptError);
    auto session =
        std::make_shared<Session>(*this, id, std::move(adopted), std::move(channel), std::move(decoder));
    sessions[id] = session;
    session->Start();
  });
}

void Server::Impl::SendTo(SessionId id, service::Kind kind, std::span<const std::uint8_t> plain) {
  const auto found = sessions.find(id);
  if (found != sessions.end()) found->second->Send(kind, plain);
}

void Server::Impl::Deliver(const std::vector<Outbound>& out) {
  for (const Outbound& o : out) SendTo(o.to, o.kind, o.payload);
}

void Server::Impl::RelaySend(SessionId from, std::span<const std::uint8_t> plain) {
  if (const auto link = links.find(from); link != links.end()) return link->second->SendRelay(plain);
  auto out = core.HandleRelay(from, plain);
  if (out.ok()) Deliver({out.value()});  // a peer that just left: the bytes go nowhere
}

void Server::Impl::ShareRelays(std::uint16_t port) {
  std::string self = options.advertise;
  if (self.empty())
    self = (options.bind == "0.0.0.0" ? std::string("127.0.0.1") : options.bind) + ":" + std::to_string(port);
  core.ShareRelays(
      self, [this](SessionId session, const std::string& server, std::span<const std::uint8_t> request) {
        auto link = std::make_shared<RelayLink>(
            io, server, std::vector<std::uint8_t>(request.begin(), request.end()),
            [this, session](service::Kind kind, std::span<const std::uint8_t> plain) {
              SendTo(session, kind, plain);
            },
            [this, session](const std::string& why) {
              log("connection " + std::to_string(session) + ": relay link ended: " + why);
              links.erase(session);
              core.RemoteRelayEnded(session);
            },
            times.get());
        links[session] = link;
        link->Start();
      });
}

void Server::Impl::SaveTimes() {
  timesSaved.expires_after(std::chrono::seconds(1));
  timesSaved.async_wait([this](const asio::error_code& error) {
    if (error) return;
    times->Save(boundPort);
    SaveTimes();
  });
}

void Server::Impl::Closed(SessionId id) {
  const auto found = sessions.find(id);
  if (found == sessions.end()) return;
  const std::shared_ptr<Session> keep = found->second;  // alive until its handlers finish
  sessions.erase(found);
  if (const auto link = links.find(id); link != links.end()) {
    link->second->Close();
    links.erase(link);
  }
  Deliver(core.SessionClosed(id));
}

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
  Stop();
  std::vector<std::shared_ptr<Session>> open;
  for (auto& [id, session] : impl_->sessions) open.push_back(session);
  for (auto& session : open) session->Close("");
  for (auto& [id, link] : impl_->links) link->Close();
  impl_->links.clear();
}

base::Status Server::Listen() {
  if (!impl_->badRedis.empty()) return base::Error{impl_->badRedis};
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(impl_->options.bind, error);
  if (error) return base::Error{"not an address to listen on: " + impl_->options.bind};
  const tcp::endpoint endpoint(address, impl_->options.port);
  impl_->acceptor.open(endpoint.protocol(), error);
  if (!error) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) impl_->acceptor.bind(endpoint, error);
  if (!error) impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    asio::error_code ignored;
    impl_->acceptor.close(ignored);
    return base::Error{"cannot listen on " + impl_->options.bind + ":" + std::to_string(impl_->options.port) +
                       ": " + error.message()};
  }
  impl_->protocol = endpoint.protocol();
  impl_->boundPort = impl_->acceptor.local_endpoint(error).port();
  if (!impl_->options.redis.empty()) impl_->ShareRelays(impl_->boundPort);
  impl_->Accept();
  if (impl_->times) impl_->SaveTimes();
  return {};
}

std::uint16_t Server::port() const { return impl_->boundPort; }

// Once: a Stop that comes before Run still stops it. The front thread lives as long as
// this call.
void Server::Run() {
  std::thread front([this] { impl_->frontIo.run(); });
  impl_->io.run();
  impl_->frontIo.stop();
  front.join();
}

void Server::Stop() {
  impl_->io.stop();
  impl_->frontIo.stop();
}

base::Result<std::unique_ptr<BackgroundServer>> BackgroundServer::Start(ServerOptions options) {
  auto server = std::make_unique<BackgroundServer>(std::move(options));
  if (const base::Status listening = server->server_.Listen(); !listening.ok()) return listening.error();
  server->thread_ = std::thread([raw = server.get()] { raw->server_.Run(); });
  return server;
}

BackgroundServer::~BackgroundServer() {
  server_.Stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace services
