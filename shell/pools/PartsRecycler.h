#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/pools/PartsPool.h"

namespace shell {

// Collects, every frame, the parts that users of the pool on the same object
// gave back by deactivating them.
class PartsRecycler : public engine::Component {
 public:
  void Awake() override { _pool = GetComponent<PartsPool>(); }
  void Update() override {
    if (_pool) _pool->Recycle();
  }
  void RemapReferences(const engine::CloneMap&) override { _pool = nullptr; }

 private:
  engine::Ref<PartsPool> _pool;
};

}  // namespace shell
