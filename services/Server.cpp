#include "services/Server.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <iostream>
#include <map>
#include <optional>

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

struct Server::Impl {
  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        log(options.log ? options.log : Log(StderrLog)),
        store(MakeStore()),
        core(*store, options.environment, RealClock(), log),
        acceptor(io),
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

  // Clients that break the protocol on purpose come fast: at most ten lines of them a
  // second, and then a count, so that they can fill neither the log nor the thread.
  void LogClosed(const std::string& line) {
    const Clock::time_point now = Clock::now();
    if (now - closedLogSecond >= std::chrono::seconds(1)) {
      if (closedUnlogged > 0) log(std::to_string(closedUnlogged) + " more connections closed in that second");
      closedLogSecond = now;
      closedLogged = 0;
      closedUnlogged = 0;
    }
    if (closedLogged < 10) {
      ++closedLogged;
      log(line);
    } else {
      ++closedUnlogged;
    }
  }

  void Accept();
  void Deliver(const std::vector<Outbound>& out);
  void Closed(SessionId id);
  void SendTo(SessionId id, service::Kind kind, std::span<const std::uint8_t> plain);
  void ShareRelays(std::uint16_t port);
  void RelaySend(SessionId from, std::span<const std::uint8_t> plain);
  void SaveTimes();

  ServerOptions options;
  Log log;
  std::string badRedis;
  std::unique_ptr<Store> store;
  ServiceCore core;
  asio::io_context io;
  tcp::acceptor acceptor;
  SessionId nextSession = 1;
  std::map<SessionId, std::shared_ptr<Session>> sessions;
  std::array<std::uint8_t, 16384> readBuffer;
  Clock::time_point closedLogSecond{};
  int closedLogged = 0;
  int closedUnlogged = 0;
  // Joiners whose allocation another relay server holds.
  std::map<SessionId, std::shared_ptr<RelayLink>> links;
  // The load run's view inside: nothing unless asked for.
  std::unique_ptr<RelayTimes> times;
  asio::steady_timer timesSaved;
};

// One client's connection: its frames in, its sealed frames out, its silence timer.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Server::Impl& server, SessionId id, tcp::socket socket)
      : server_(server), id_(id), socket_(std::move(socket)), silence_(server.io) {}

  void Start() {
    Heard();
    Read();
  }

  void Send(service::Kind kind, std::span<const std::uint8_t> plain) {
    if (closed_) return;
    const std::uint8_t k = static_cast<std::uint8_t>(kind);
    std::optional<std::vector<std::uint8_t>> frame;
    if (channel_) {
      frame = online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), channel_->Seal(k, plain));
    } else {
      frame = online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), plain);
    }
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
  void Heard() {
    silence_.expires_after(server_.options.silence);
    silence_.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (!error) self->Close("silent for too long");
    });
  }

  // Waits for bytes, then reads them into the server's one buffer (one thread serves
  // every connection), so a connection that has sent nothing costs no buffer of its own.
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
      while (!self->closed_) {
        auto next = self->decoder_.Next();
        if (!next.ok()) return self->Close(next.error().message);
        if (!next.value()) break;
        self->Heard();
        self->Handle(*next.value());
      }
      if (self->server_.times && self->relayed_ > 0)
        self->server_.times->Relayed(RelayTimes::Path::Client, read, self->relayed_);
      if (!self->closed_) self->Read();
    });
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
    if (!channel_) {
      if (kind != service::Kind::Hello) return Close("no key exchange");
      const service::KeyExchange exchange;  // made only now: a connection that never says hello costs none
      auto channel = exchange.AsServer(frame.payload);
      if (!channel.ok()) return Close(channel.error().message);
      Send(service::Kind::HelloReply, exchange.publicKey());
      channel_.emplace(std::move(channel).value());
      return;
    }
    const std::optional<std::vector<std::uint8_t>> plain = channel_->Open(frame.kind, frame.payload);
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
  std::optional<service::SecureChannel> channel_;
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
      const SessionId id = nextSession++;
      auto session = std::make_shared<Session>(*this, id, std::move(socket));
      sessions[id] = session;
      session->Start();
    }
    Accept();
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
    asio::error_code ignored;
    times->Save(acceptor.local_endpoint(ignored).port());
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
  if (!impl_->options.redis.empty()) impl_->ShareRelays(port());
  impl_->Accept();
  if (impl_->times) impl_->SaveTimes();
  return {};
}

std::uint16_t Server::port() const {
  asio::error_code error;
  const tcp::endpoint endpoint = impl_->acceptor.local_endpoint(error);
  return error ? 0 : endpoint.port();
}

// Once: a Stop that comes before Run still stops it.
void Server::Run() { impl_->io.run(); }

void Server::Stop() { impl_->io.stop(); }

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
