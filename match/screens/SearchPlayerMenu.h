#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "progression/FlagData.h"

namespace engine {
class CanvasGroup;
class CloneMap;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace match {

// The opponent-search intro before every match: the two sides' names and
// flags, the searching finder, then a pause. One sequence (seconds):
//   divider up 0.5 -> bot side shown, the player's card pops 0.2
//   [with the finder: it circles the opponent's panel 2, then the panel
//   fades out as the finder opens 0.4] -> divider back 0.5 -> the opponent's
//   card pops with the battle icon 0.5 -> pause 1.5 -> onComplete
// 5.4 s with the finder, 3.2 s without.
class SearchPlayerMenu : public engine::Component {
 public:
  static constexpr float DividerUpY = 1344.0f;
  static constexpr float DividerSeconds = 0.5f;
  static constexpr float PopSeconds = 0.1f;
  static constexpr float PanelFadeInSeconds = 0.2f;
  static constexpr float FinderPathSeconds = 2.0f;
  static constexpr float FinderOpenSeconds = 0.4f;
  static constexpr float FinderOpenScale = 6.0f;
  static constexpr float BattleIconSeconds = 0.5f;
  static constexpr float PauseSeconds = 1.5f;
  static constexpr const char* DefaultPlayerName = "You";
  static constexpr const char* DefaultPlayerNameKey = "Ui.seachmenu.you";  // its translation

  engine::Ref<engine::GameObject> botBackground;
  engine::Ref<engine::RectTransform> finderRoot;
  engine::Ref<engine::RectTransform> playerDivideCenter;
  engine::Ref<engine::RectTransform> playerSearchPanel;
  engine::Ref<engine::CanvasGroup> botSearchPanel;
  engine::Ref<engine::Image> finderImg;
  engine::Ref<engine::Image> playerFlag;
  engine::Ref<engine::Label> playerNameText;
  engine::Ref<engine::RectTransform> botInfo;
  engine::Ref<engine::Image> aiFlag;
  engine::Ref<engine::Label> aiName;
  engine::Ref<engine::CanvasGroup> battleIcon;
  progression::FlagData flagData;
  std::string playerName;  // the bot names, separated by single spaces
  engine::Ref<engine::Label> playerRankText;
  engine::Ref<engine::Label> opponentRankText;
  engine::Ref<engine::GameObject> opponentRank;
  engine::Ref<engine::GameObject> playerRank;

  // The whole screen under `canvas`, hidden: the player's half with its card
  // on the divider, the opponent's half with the finder, the battle icon.
  static SearchPlayerMenu& Build(engine::World& world, engine::Transform& canvas);

  // `needToShowFinder` false skips the search (a retry); `pvp` shows an
  // online opponent and both ranks. A search still running is dropped.
  void Show(std::function<void()> onComplete, bool needToShowFinder, bool pvp);
  void Hide();

  // The bot names of `playerName`; empty entries are no names.
  std::vector<std::string> BotNames() const;
  bool IsSearching() const { return _sequence.IsActive(); }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool HasParts() const;
  void ShowSides(bool pvp);
  void ShowOnlineSides(const std::vector<std::string>& names);
  void ShowOfflineSides(const std::vector<std::string>& names);
  void ResetLook();
  void RevealBotSide();
  void Play(std::function<void()> onComplete, bool needToShowFinder);

  // Where the player's card sits on the divider; the sequence lifts it off.
  std::optional<engine::Vector3> _playerPanelHome;
  engine::Sequence _sequence;
};

}  // namespace match
