#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Image;
class Label;
}  // namespace engine

namespace economy {

// One row of the net-worth leaderboard: "#place   name", the amount, and a
// verified mark beside the name of some other players.
class LeaderboardRow : public engine::Component {
 public:
  static constexpr float LabelLeft = -402.5f;
  static constexpr float CheckmarkGap = 40.0f;

  engine::Ref<engine::Label> placeAndNameOutput;
  engine::Ref<engine::Label> netWorthOutput;
  engine::Ref<engine::Image> Checkmark;
  bool IsMain = false;

  static std::string MoneyText(std::int64_t value);
  static std::string PlaceAndNameText(int place, const std::string& name);

  void SetMoney(std::int64_t value);
  void SetPlaceAndName(int place, const std::string& name);
  void UpdateCheckMark(bool isBotUpdating);
  int place() const { return _place; }

  void Update() override { UpdateCheckMark(false); }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int _place = 0;
};

}  // namespace economy
