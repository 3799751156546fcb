#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
}

namespace match {

class RetrySlapButton;

// Shows the retry-selection offer: its button rises, drains in 3 s, runs the
// given action and slides away.
class RetrySelectionMgr : public engine::Component {
 public:
  engine::Ref<match::RetrySlapButton> RetrySlapButton;
  bool IsRetryShowed = false;

  void Initialize();
  void ShowRetrySelection(std::function<void()> callback);
  void UpdateCallback(std::function<void()> action);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
