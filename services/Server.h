#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "base/Result.h"
#include "online/net/wire/ServiceProtocol.h"
#include "services/Clock.h"

namespace services {

class Greeting;
class Session;

struct ServerOptions {
  std::string bind = "127.0.0.1";
  std::uint16_t port = online::net::service::kDefaultPort;  // 0: any free port
  std::string environment = "production";
  Clock::duration silence = std::chrono::seconds(10);  // a client quiet this long is cut off
  Log log;                                             // nothing: lines go to stderr
  // Several relay servers sharing one lobby: the Redis they share ("HOST:PORT"; empty:
  // this server keeps its own, in memory), and how the others reach this one (empty:
  // the bound address and port; 127.0.0.1 when bound to every address).
  std::string redis;
  std::string advertise;
  // The load run's timing of relayed reads (RelayTimes): the file it is saved to each
  // second, with the port appended; empty: none kept.
  std::string relayTimes;
};

// The online services as a program serves them: sign-in, lobby and relay over TCP,
// every connection sealed after its key exchange. Connections are accepted and take
// their key exchange on a front thread; requests and the relay are served on the thread
// that calls Run, which the store is used from. A connection that breaks the protocol
// (a frame over 64 KiB, a malformed request, an unknown kind, a frame that does not
// open) or stays silent is closed alone.
class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and listens; port() is the port after it. A --redis address that is not
  // HOST:PORT is an error here; a Redis that does not answer is not (rooms and joins
  // are refused until it does).
  base::Status Listen();
  std::uint16_t port() const;
  // Serves until Stop; once.
  void Run();
  // From any thread.
  void Stop();

 private:
  friend class Greeting;
  friend class Session;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A server on a thread of its own, as the game starts one when no other answers,
// and as tests and benchmarks use one. Stops when destroyed.
class BackgroundServer {
 public:
  static base::Result<std::unique_ptr<BackgroundServer>> Start(ServerOptions options);
  ~BackgroundServer();
  std::uint16_t port() const { return server_.port(); }

  explicit BackgroundServer(ServerOptions options) : server_(std::move(options)) {}

 private:
  Server server_;
  std::thread thread_;
};

}  // namespace services
