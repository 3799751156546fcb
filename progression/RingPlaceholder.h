#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace progression {

// One ring spot of the hand. Its ring's metal and gem are saved in the
// preferences store and mirrored in the secure store.
class RingPlaceholder : public engine::Component {
 public:
  static constexpr const char* KeyPrefix = "PlaceholderPref_";

  std::string MetalKey() const;
  std::string GemKey() const;
  // Empties the spot: metal and gem -1 in both stores.
  void ResetHolder();
};

}  // namespace progression
