#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/net/wire/ServiceProtocol.h"
#include "platform/OnlineServices.h"
#include "platform/ServiceConnection.h"
#include "platform/TcpTransport.h"

namespace platform {

// The online services over TCP: one connection for sign-in and the lobby, and one
// of its own for each relay allocation (the relay ties an allocation to the
// connection that made or joined it, and closing that connection is leaving it).
// A worker thread makes the blocking calls in order and pings the lobby connection
// while idle; answers wait in a locked queue until Poll hands them out on the main
// thread.
class TcpOnlineServices final : public OnlineServices {
 public:
  TcpOnlineServices(std::string host, std::uint16_t port);
  ~TcpOnlineServices() override;
  TcpOnlineServices(const TcpOnlineServices&) = delete;
  TcpOnlineServices& operator=(const TcpOnlineServices&) = delete;

  PendingCall<bool> Initialize(const std::string& environment) override;
  bool IsSignedIn() const override;
  PendingCall<bool> SignInAnonymously() override;
  std::uint64_t PlayerId() const override;

  PendingCall<RelayAllocation> CreateAllocation(int maxConnections) override;
  PendingCall<std::string> GetJoinCode(const RelayAllocation& allocation) override;
  PendingCall<RelayAllocation> JoinAllocation(const std::string& joinCode) override;
  std::unique_ptr<online::net::Transport> MakeRelayTransport(const RelayAllocation& allocation) override;

  PendingCall<LobbyEntry> CreateLobby(const std::string& name, int maxPlayers,
                                      const CreateLobbyOptions& options) override;
  base::Status SendHeartbeatPing(std::uint64_t lobbyId) override;
  PendingCall<bool> DeleteLobby(std::uint64_t lobbyId) override;
  PendingCall<bool> RemovePlayer(std::uint64_t lobbyId, std::uint64_t playerId) override;
  PendingCall<std::vector<LobbyEntry>> QueryLobbies(int count) override;
  PendingCall<LobbyEntry> JoinLobbyById(std::uint64_t lobbyId) override;

  void Poll() override;

  // The entry as the game sees it: the wire's typed fields as the room's data texts.
  static LobbyEntry FromWire(const online::net::service::LobbyEntry& entry);

 private:
  using Job = std::function<void()>;
  // Runs `work` on the worker; its result finishes `call` at the next Poll.
  template <class T>
  PendingCall<T> Run(std::function<base::Result<T>()> work);
  void Work();
  void Post(std::function<void()> done);
  // On the worker: a request on the lobby connection, refused answers as errors.
  base::Result<online::net::service::Reply> Ask(online::net::service::Request request);
  base::Result<std::shared_ptr<ServiceConnection>> OpenRelayConnection();

  std::string host_;
  std::uint16_t port_;
  std::thread worker_;

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<Job> jobs_;
  std::vector<std::function<void()>> finished_;
  std::shared_ptr<ServiceConnection> lobby_;
  online::net::service::Token token_{};
  std::uint64_t player_ = 0;
  bool signedIn_ = false;
};

}  // namespace platform
