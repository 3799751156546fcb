#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "online/net/wire/Transport.h"

namespace platform {

// One request to the online services, answered later on the main thread (when the
// services are polled). Whoever waits for it checks done() once a frame.
template <class T>
class ServiceCall {
 public:
  bool done() const { return result_.has_value(); }
  // Only once done.
  const base::Result<T>& result() const { return *result_; }
  void Finish(base::Result<T> result) {
    if (!result_) result_.emplace(std::move(result));
  }

 private:
  std::optional<base::Result<T>> result_;
};
template <class T>
using PendingCall = std::shared_ptr<ServiceCall<T>>;

// What an implementation keeps of an allocation it handed out (its connection, its key).
struct RelayHold {
  virtual ~RelayHold() = default;
};

// A relay allocation this player made (as host) or joined by its code: what the
// layer's transport needs to reach the other peer through the relay.
struct RelayAllocation {
  std::uint64_t allocationId = 0;
  std::string joinCode;  // the host's; empty on a joiner until known
  bool host = true;
  std::shared_ptr<RelayHold> hold;
};

// A room entry of the lobby service. Data values are texts, readable by anyone who
// sees the entry.
struct LobbyEntry {
  std::uint64_t id = 0;
  std::string name;
  std::uint64_t hostPlayer = 0;
  int players = 0;
  int maxPlayers = 2;
  bool isPrivate = false;
  std::map<std::string, std::string> data;
};

struct CreateLobbyOptions {
  bool isPrivate = false;
  std::map<std::string, std::string> data;
};

// The online services the matchmaking talks to: initialisation, anonymous sign-in,
// the relay and the lobby. Every call returns at once; its answer is filled in by
// Poll() on the main thread.
class OnlineServices {
 public:
  virtual ~OnlineServices() = default;

  virtual PendingCall<bool> Initialize(const std::string& environment) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual PendingCall<bool> SignInAnonymously() = 0;
  virtual std::uint64_t PlayerId() const = 0;

  // Relay: an allocation for `maxConnections` joining peers, its join code, and
  // joining one by code.
  virtual PendingCall<RelayAllocation> CreateAllocation(int maxConnections) = 0;
  virtual PendingCall<std::string> GetJoinCode(const RelayAllocation& allocation) = 0;
  virtual PendingCall<RelayAllocation> JoinAllocation(const std::string& joinCode) = 0;
  // The networking layer's transport over an allocation: host for the one made, client
  // for the one joined. Nothing for an allocation these services did not hand out.
  virtual std::unique_ptr<online::net::Transport> MakeRelayTransport(const RelayAllocation& allocation) = 0;

  // Lobby.
  virtual PendingCall<LobbyEntry> CreateLobby(const std::string& name, int maxPlayers,
                                              const CreateLobbyOptions& options) = 0;
  // Sent, not answered; fails at once only when it cannot be sent.
  virtual base::Status SendHeartbeatPing(std::uint64_t lobbyId) = 0;
  virtual PendingCall<bool> DeleteLobby(std::uint64_t lobbyId) = 0;
  virtual PendingCall<bool> RemovePlayer(std::uint64_t lobbyId, std::uint64_t playerId) = 0;
  // At most `count` entries with a free slot.
  virtual PendingCall<std::vector<LobbyEntry>> QueryLobbies(int count) = 0;
  virtual PendingCall<LobbyEntry> JoinLobbyById(std::uint64_t lobbyId) = 0;

  // Hands out the answers that arrived; on the main thread, once a frame.
  virtual void Poll() = 0;
};

}  // namespace platform
