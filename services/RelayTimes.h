#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "services/TimeHistogram.h"

namespace services {

// Where a relayed frame's time goes inside a server, for the load run: for each read
// that carried relay frames, how long its bytes lay in the kernel before the loop
// read them, and how long the loop then took until the last forward was written. A
// server keeps none of this unless told a file (zelvanor-server: ZELVANOR_RELAY_TIMES
// in its environment); then it rewrites `<file>.<port>` once a second.
class RelayTimes {
 public:
  using Wall = std::chrono::system_clock;  // the kernel stamps arrivals by this clock
  enum class Path { Client, Link };        // a client's connection, or a link to another server

  struct Read {
    std::size_t size = 0;
    Wall::time_point arrived{};  // when the last byte read reached the kernel
    Wall::time_point at{};       // when the loop read it
  };

  explicit RelayTimes(std::string file) : file_(std::move(file)) {}

  // Has the kernel stamp every arrival on `socket`.
  static void StampArrivals(asio::ip::tcp::socket& socket);
  // A non-blocking read that also takes the kernel's stamp.
  static Read ReadStamped(asio::ip::tcp::socket& socket, std::span<std::uint8_t> into,
                          asio::error_code& error);

  void Relayed(Path path, const Read& read, std::size_t frames);
  void Wrote() { ++writes_; }
  // `<file>.<port>`: one line per path and stage, then the counts.
  void Save(std::uint16_t port) const;

 private:
  struct Stages {
    TimeHistogram inKernel;  // arrival to read
    TimeHistogram inServer;  // read to the forward written
  };

  std::string file_;
  Stages client_, link_;
  std::uint64_t reads_ = 0, frames_ = 0, writes_ = 0;
};

}  // namespace services
