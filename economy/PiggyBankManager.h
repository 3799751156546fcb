#pragma once

#include "engine/scene/Component.h"

namespace economy {

// The piggy bank; its cheat buttons act only while AreCheatsEnabled is set.
class PiggyBankManager : public engine::Component {
 public:
  static inline PiggyBankManager* Instance = nullptr;
  bool AreCheatsEnabled = false;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace economy
