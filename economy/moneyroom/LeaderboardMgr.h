#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Image;
class Transform;
class World;
}  // namespace engine

namespace economy {

class LeaderboardRow;

// The small net-worth leaderboard beside the money box: the player's row
// between two players above and two below, from an imagined world ranking.
// The room writes the player's amount while it counts and refills the other
// rows when a count ends; a white cover fades over the others meanwhile.
class LeaderboardMgr : public engine::Component {
 public:
  // Destroyed without its OnDestroy (its world torn down before it woke), it still
  // leaves the language event.
  ~LeaderboardMgr() override;
  static inline LeaderboardMgr* Agent = nullptr;
  static constexpr const char* LastNamesResource = "LastNames";
  static constexpr const char* YouKey = "Ui.seachmenu.you";
  static constexpr float FadeSeconds = 0.5f;

  engine::Ref<engine::Image> fader;
  engine::Ref<LeaderboardRow> mainRow;
  // 0 and 1 above the player, 2 and 3 below.
  std::array<engine::Ref<LeaderboardRow>, 4> otherRows;

  // The board under `parent`, centred at `position`.
  static LeaderboardMgr& Build(engine::World& world, engine::Transform& parent, float y);

  void Init();
  void SetMoneyAmount(std::int64_t value, bool updateTable);
  engine::Routine ChangeFaderCoroutine(float from, float to);
  void Hide();
  void Show();

  std::string GetNameByPlace(std::int64_t place) const;
  const std::vector<std::string>& lastNames() const { return _lastNames; }
  static std::string PlayerName();

  void OnDestroy() override;

 private:
  std::vector<std::string> _lastNames;
  // What the table last showed, to show it again in a new language.
  std::int64_t shownMoney_ = 0;
};

}  // namespace economy
