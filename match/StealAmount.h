#pragma once

#include <cstdint>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace match {

// The amount a Steal took, flying from the victim's counter to the thief's:
// a copy of the victim's counter reading the amount jumps onto the thief's
// counter while it swells and shrinks back, then goes away.
class StealAmount : public engine::Component {
 public:
  static constexpr float kJumpHeight = 3.0f;
  static constexpr float kFlightTime = 0.5f;
  // The swell adds this much of the copy's own scale, over each half of the flight.
  static constexpr float kSwell = 1.5f;
  static constexpr float kSwellTime = 0.25f;

  engine::Ref<engine::TextMesh> amountText;

  // "27$": the amount as the counters write money.
  static std::string Format(std::int64_t amount);
  // Copies `victimCounter` beside it (same parent, same pose), writes the
  // amount on the copy and starts the flight to `thiefCounter`'s position.
  // The copy destroys itself when its swell ends.
  static StealAmount& Fly(const engine::TextMesh& victimCounter, const engine::TextMesh& thiefCounter,
                          std::int64_t amount);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
