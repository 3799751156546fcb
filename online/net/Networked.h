#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/scene/Component.h"
#include "online/net/Replicated.h"
#include "online/net/wire/CallHandlers.h"

namespace online::net {

class NetworkLayer;

// A component that exists on every peer of a connection under one id: objects placed
// in the scene (found on each peer by their key, the object's name unless set) and
// copies of a registered template that the host spawns while the connection runs.
//
// Steps of its life on a peer:
//   1. not spawned: its replicated values are plain local values
//   2. spawned (the connection started, or the host spawned it): the object declares
//      its replicated values and calls, takes the host's values, then OnNetworkSpawn
//   3. despawned (the connection stopped, the host despawned it, or it was destroyed):
//      OnNetworkDespawn; a spawned template copy is destroyed; the values stay
// Derived classes that override OnDestroy call Networked::OnDestroy first.
class Networked : public engine::Component {
 public:
  Networked() = default;
  // A copy (of a template) keeps the key and nothing of the original's connection.
  Networked(const Networked& other) : Component(other), key_(other.key_), templateKey_(other.templateKey_) {}

  std::uint64_t NetworkObjectId() const { return id_; }
  bool IsSpawned() const { return spawned_; }
  const std::string& NetKey() const { return key_.empty() ? name() : key_; }
  void SetNetKey(std::string key) { key_ = std::move(key); }

  // The world's layer, when it has one.
  NetworkLayer* Layer() const;
  bool IsHost() const;
  bool IsClient() const;
  ClientId LocalClientId() const;

  void OnDestroy() override;

 protected:
  // The replicated values in the order that fixes their notices; called at each spawn.
  virtual void DeclareReplicated(std::vector<ReplicatedBase*>& /*values*/) {}
  // The calls this object answers; called at each spawn.
  virtual void DeclareCalls(CallHandlers& /*calls*/) {}
  virtual void OnNetworkSpawn() {}
  virtual void OnNetworkDespawn() {}

  // A call that runs on the host, with this peer's id as the sender. Not sent, and
  // logged, while no connection runs.
  template <class... Args>
  base::Status CallHost(CallId id, const Args&... args) {
    return SendCall(id, false, EncodeArguments(args...));
  }
  // A call that runs on every client, the host included; only the host may send it.
  template <class... Args>
  base::Status CallClients(CallId id, const Args&... args) {
    return SendCall(id, true, EncodeArguments(args...));
  }

 private:
  friend class NetworkLayer;
  friend class ReplicatedBase;

  base::Status SendCall(CallId id, bool toClients, std::vector<std::uint8_t> arguments);
  void Bind();
  void Unbind();

  std::string key_;
  std::string templateKey_;  // set on a registered template and copied to its copies
  bool isTemplate_ = false;
  bool spawned_ = false;
  std::uint64_t id_ = 0;
  std::vector<ReplicatedBase*> values_;
  CallHandlers calls_;
};

}  // namespace online::net
