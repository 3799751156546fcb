#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace services::testing {

// A redis-server of the test's own on a free loopback port, saving nothing, killed
// with the test. Missing() says why there is none on this machine.
class RedisProcess {
 public:
  static std::string Missing();
  static std::unique_ptr<RedisProcess> Start();
  ~RedisProcess();
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  std::uint16_t port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // As a crash would: no goodbye to its clients.
  void Kill();
  // Stops answering without closing a connection, as a Redis that hangs; and on again.
  void Pause();
  void Resume();
  // Again on the same port, empty; false when it does not come up.
  bool Restart();

  explicit RedisProcess(std::uint16_t port) : port_(port) {}

 private:
  bool Spawn();
  bool Answers() const;

  std::uint16_t port_;
  int pid_ = -1;
};

}  // namespace services::testing
