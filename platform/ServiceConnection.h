#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/SecureChannel.h"
#include "online/net/wire/ServiceProtocol.h"

namespace platform {

// One blocking connection to the online services: the key exchange, then sealed
// frames both ways. One thread reads; any thread may send.
class ServiceConnection {
 public:
  struct Received {
    online::net::service::Kind kind;
    std::vector<std::uint8_t> payload;
  };

  // Connects and exchanges keys; fails when nothing answers there.
  static base::Result<std::unique_ptr<ServiceConnection>> Connect(const std::string& host,
                                                                  std::uint16_t port);
  ~ServiceConnection();
  ServiceConnection(const ServiceConnection&) = delete;
  ServiceConnection& operator=(const ServiceConnection&) = delete;

  base::Status Send(online::net::service::Kind kind, std::span<const std::uint8_t> plain);
  // The next frame, opened; an error when the connection ends or the server breaks the protocol.
  base::Result<Received> Read();
  // A request and its reply, for use before another thread starts reading; what
  // else arrives in the meantime is kept for Read.
  base::Result<online::net::service::Reply> Call(online::net::service::Request request);

  // Drops what Call kept for Read, for a connection nobody reads otherwise (its pongs).
  void ForgetKept() { kept_.clear(); }

  // Ends the connection; a Read blocked on another thread returns.
  void Close();

  // Writes raw bytes past the sealing, for tests of what the server does with them.
  base::Status SendRaw(std::span<const std::uint8_t> bytes);

 private:
  struct Socket;
  explicit ServiceConnection(std::unique_ptr<Socket> socket);
  base::Result<online::net::Frame> ReadFrame();

  std::unique_ptr<Socket> socket_;
  std::mutex sending_;
  online::net::FrameDecoder decoder_;
  std::optional<online::net::service::SecureChannel> channel_;
  std::vector<Received> kept_;
  std::uint32_t nextRequest_ = 1;
};

}  // namespace platform
