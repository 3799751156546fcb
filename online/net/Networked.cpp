/*
 * Ties one networked object to the layer of its world. State queries, calls and destruction look
 * the layer up each time and cope with a world that has none. Binding makes the object the owner
 * of its declared values, and through that owner a value decides whether it may be written and
 * whether to mark itself changed.
 */
#include "online/net/Networked.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "online/net/NetworkLayer.h"

namespace online::net {

NetworkLayer* Networked::Layer() const { return world().FindSystem<NetworkLayer>(); }

bool Networked::IsHost() const {
  const NetworkLayer* layer = Layer();
  return layer != nullptr && layer->IsHost();
}

bool Networked::IsClient() const {
  const NetworkLayer* layer = Layer();
  return layer != nullptr && layer->IsClient();
}

ClientId Networked::LocalClientId() const {
  const NetworkLayer* layer = Layer();
  return layer != nullptr ? layer->LocalClientId() : kHostClientId;
}

void Networked::OnDestroy() {
  if (NetworkLayer* layer = Layer(); spawned_ && layer != nullptr) layer->Forget(*this);
}

base::Status Networked::SendCall(CallId id, bool toClients, std::vector<std::uint8_t> arguments) {
  NetworkLayer* layer = Layer();
  if (layer == nullptr || !spawned_) {
    const std::string text = "call " + std::to_string(static_cast<std::uint32_t>(id)) + " of " + NetKey() +
                             " not sent: no connection runs";
    engine::Log::Error(text, "Net");
    return base::Error{text};
  }
  return layer->SendCall(*this, id, toClients, std::move(arguments));
}

void Networked::Bind() {
  // Declarations run at each spawn, so the lists of the last one go first; an override that
  // appends would otherwise list a value twice.
  values_.clear();
  calls_.Clear();
  DeclareReplicated(values_);
  for (ReplicatedBase* value : values_) {
    value->owner_ = this;
    value->dirty_ = false;
  }
  DeclareCalls(calls_);
}

void Networked::Unbind() {
  spawned_ = false;
  id_ = 0;
  for (ReplicatedBase* value : values_) value->dirty_ = false;
}

base::Status ReplicatedBase::CheckWrite() const {
  // Without an owner or while unspawned the value is local, so any peer may write it.
  if (owner_ == nullptr || !owner_->IsSpawned() || owner_->IsHost()) return {};
  const std::string text = "only the host writes the replicated values of " + owner_->NetKey();
  engine::Log::Error(text, "Net");
  return base::Error{text};
}

void ReplicatedBase::MarkChanged() {
  if (owner_ != nullptr && owner_->IsSpawned()) dirty_ = true;
}

}  // namespace online::net
