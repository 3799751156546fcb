#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Result.h"
#include "online/net/wire/ServiceProtocol.h"
#include "services/AttemptLimiter.h"
#include "services/Clock.h"
#include "services/Outbound.h"

namespace services {

// The relay: an allocation joins a host and one joining peer, who found it by its
// join code; the server forwards what each sends to the other, stamped with the
// sender's number as the server knows it. Both peers get the allocation's key and
// seal what they send with it, so the server forwards bytes it cannot read or forge
// unnoticed.
class RelayBook {
 public:
  static constexpr auto kCodeLifetime = std::chrono::minutes(10);
  static constexpr std::size_t kJoinAttempts = 5;
  static constexpr auto kJoinWindow = std::chrono::minutes(1);

  struct Allocated {
    std::uint64_t id = 0;
    std::string code;
    online::net::service::RelayKey key{};
  };
  struct Joined {
    std::uint64_t id = 0;
    online::net::service::RelayKey key{};
    std::vector<Outbound> notices;
  };

  RelayBook(Now now, Log log) : now_(std::move(now)), log_(std::move(log)) {}

  base::Result<Allocated> Allocate(SessionId host);
  base::Result<Joined> Join(SessionId joiner, std::uint64_t player, std::string_view code);
  // The frame for the other peer, or an error when the sender has no allocation,
  // names itself or a peer that is not there.
  base::Result<Outbound> Forward(SessionId from, std::span<const std::uint8_t> payload);
  // A connection went: the other peer hears which peer left; the host leaving closes the allocation.
  std::vector<Outbound> Leave(SessionId session);

  // Whether an open allocation here has this join code.
  bool Holds(std::string_view code) const;
  // The join code of the allocation this connection hosts, if it hosts one.
  std::optional<std::string> HostedCode(SessionId session) const;

  std::size_t allocations() const { return allocations_.size(); }

 private:
  struct Allocation {
    std::uint64_t id = 0;
    std::string code;
    Clock::time_point expires;
    online::net::service::RelayKey key{};
    SessionId host = 0;
    std::optional<SessionId> joiner;
  };
  static Outbound Notice(SessionId to, online::net::service::Notice notice, std::uint8_t peer);

  Now now_;
  Log log_;
  AttemptLimiter limiter_{kJoinAttempts, kJoinWindow};
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, Allocation> allocations_;
  // Which allocation, and as which peer, each connection is in: looked up for every
  // relayed frame, so hashed.
  std::unordered_map<SessionId, std::pair<std::uint64_t, std::uint8_t>> members_;
};

}  // namespace services
