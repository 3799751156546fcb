#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "online/net/wire/ServiceProtocol.h"
#include "services/Clock.h"
#include "services/Store.h"

namespace services {

// The lobby: entries that hosts create and keep alive, and others find and join.
class LobbyBook {
 public:
  static constexpr auto kExpiry = std::chrono::seconds(60);
  static constexpr std::size_t kMaxQueryEntries = 10;
  static constexpr std::uint8_t kMaxSize = 2;

  LobbyBook(Store& store, Now now, Log log) : store_(store), now_(std::move(now)), log_(std::move(log)) {}

  base::Result<std::uint64_t> Create(std::uint64_t host, const online::net::service::Request& request);
  base::Status Heartbeat(std::uint64_t player, std::uint64_t lobby);
  base::Status Delete(std::uint64_t player, std::uint64_t lobby);
  base::Status RemovePlayer(std::uint64_t player, std::uint64_t lobby, std::uint64_t removed);
  // Open public entries with a free slot, oldest first, at most ten. An entry that
  // cannot be read is left out, not fatal to the rest.
  base::Result<std::vector<online::net::service::LobbyEntry>> Query();
  base::Result<online::net::service::LobbyEntry> Join(std::uint64_t player, std::uint64_t lobby);

 private:
  // The lobby, or nothing when it is gone or has just expired (and is dropped).
  base::Result<std::optional<LobbyRecord>> Live(std::uint64_t lobby);
  base::Result<LobbyRecord> Hosted(std::uint64_t player, std::uint64_t lobby);

  Store& store_;
  Now now_;
  Log log_;
};

}  // namespace services
