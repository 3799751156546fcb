/*
 * Plays the opponent-search intro and then hands control back through onComplete. Show switches
 * the screen on, fills in flags, names and ranks, puts the animated parts back to their starting
 * look and starts one tween sequence. Halfway through, a callback uncovers the opponent's side,
 * and the last callback reports the end. If a part the animation needs is missing, onComplete is
 * called at once instead.
 */
#include "match/screens/SearchPlayerMenu.h"

#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMainService.h"
#include "online/RatingMgr.h"
#include "online/RatingState.h"
#include "progression/AvatarSelectMgr.h"
#include "shell/SceneServices.h"

namespace match {
namespace {

constexpr const char* Tag = "SearchPlayerMenu";

// What the online match service answers for a room whose player cards hold
// no opponent.
constexpr const char* NoOpponentNick = "Player";
constexpr const char* NoOpponentCountry = "US";

// An empty flag name keeps the sprite already shown, and a missing image is skipped, which is why
// HasParts need not ask for the flags.
void SetFlag(const engine::Ref<engine::Image>& image, const std::string& flag) {
  if (image && !flag.empty()) image->SetSprite(flag);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// With no names to draw from it logs an error and returns nothing; both callers then leave the
// name label as it is.
std::optional<std::string> DrawName(const std::vector<std::string>& names) {
  if (names.empty()) {
    engine::Log::Error("no bot names to draw the opponent's name from", Tag);
    return std::nullopt;
  }
  return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

std::vector<std::string> SearchPlayerMenu::BotNames() const {
  std::vector<std::string> names;
  std::istringstream in(playerName);
  // Two spaces in a row yield an empty entry between them, which is dropped: "Sam  Max" gives Sam
  // and Max. An empty playerName gives an empty list.
  for (std::string name; std::getline(in, name, ' ');)
    if (!name.empty()) names.push_back(name);
  return names;
}

void SearchPlayerMenu::Show(std::function<void()> onComplete, bool needToShowFinder, bool pvp) {
  gameObject().SetActive(true);
  SetFlag(playerFlag, flagData.GetFlag());
  ShowSides(pvp);
  if (!HasParts()) {
    // Without its parts the screen cannot play; the match must still start.
    engine::Log::Error("the search screen is missing parts: the match starts at once", Tag);
    if (onComplete) onComplete();
    return;
  }
  // ResetLook has to come before Play, because the sequence animates from the values the parts
  // have, and after HasParts, because it uses the parts without testing them.
  ResetLook();
  Play(std::move(onComplete), needToShowFinder);
}

void SearchPlayerMenu::Hide() {
  shell::SceneServices::LightHaptic();
  gameObject().SetActive(false);
}

// Names the parts that ResetLook and Play dereference without a test. A new part used there
// unchecked must be added here; labels, flags and ranks are tested where they are used.
bool SearchPlayerMenu::HasParts() const {
  return botBackground && finderRoot && playerDivideCenter && playerSearchPanel && botSearchPanel &&
         finderImg && botInfo && battleIcon;
}

void SearchPlayerMenu::ShowSides(bool pvp) {
  if (opponentRank) {
    opponentRank->SetActive(pvp);
    if (playerRank) playerRank->SetActive(pvp);
  }
  const std::vector<std::string> names = BotNames();
  if (pvp)
    ShowOnlineSides(names);
  else
    ShowOfflineSides(names);
}

void SearchPlayerMenu::ShowOnlineSides(const std::vector<std::string>& names) {
  const bool privateRoom =
      online::MatchmakingManager::Instance && online::MatchmakingManager::Instance->IsPrivateLobby();
  const online::OnlineMainService* service = online::OnlineMainService::Instance;
  // A public opponent keeps a bot's name: only friends see each other's.
  const std::string nick = service ? service->GetOpponentNick() : NoOpponentNick;
  // The test asks whether there is a name at all, not whether it is empty. In a private room the
  // nick is therefore written in every case, while a failed draw leaves the label alone.
  if (const auto name = privateRoom ? std::optional<std::string>(nick) : DrawName(names))
    SetText(aiName, *name);
  SetFlag(aiFlag, flagData.GetFlag(service ? service->GetOpponentCountry() : NoOpponentCountry));
  // Without a service the opponent counts as having 0 points, so the rank label is still filled.
  const int opponentPoints = service ? service->GetOpponentTotalPoints() : 0;
  SetText(opponentRankText, online::RatingState::FromPoints(opponentPoints).FullName());
  SetText(playerRankText, online::RatingState::FromPoints(online::RatingMgr::TotalPoints()).FullName());
  const std::string selected = progression::AvatarSelectMgr::GetSelectedName();
  // An empty selection writes the translated default here, whereas the offline card leaves its
  // label untouched.
  SetText(playerNameText,
          selected.empty() ? shell::SceneServices::Translate(DefaultPlayerNameKey) : selected);
}

void SearchPlayerMenu::ShowOfflineSides(const std::vector<std::string>& names) {
  if (const auto name = DrawName(names)) SetText(aiName, *name);
  SetFlag(aiFlag, flagData.GetRandomFlag());
  const std::string selected = progression::AvatarSelectMgr::GetSelectedName();
  if (!selected.empty()) SetText(playerNameText, selected);
}

void SearchPlayerMenu::ResetLook() {
  battleIcon->transform().SetLocalScale(engine::Vector3::zero());
  battleIcon->SetAlpha(0);
  botBackground->SetActive(false);
  botSearchPanel->gameObject().SetActive(false);
  botSearchPanel->SetAlpha(0);
  // The screen is shown before every match: what the last search left
  // (the opened finder, the card lifted off the divider) goes back.
  finderImg->SetAlpha(0);
  finderImg->transform().SetLocalScale(engine::Vector3::one());
  // The card's place is recorded only while it hangs on the divider. Once RevealBotSide has moved
  // it to the screen, its local position is measured in another space and would be the wrong one
  // to store.
  if (playerSearchPanel->parent() == playerDivideCenter.Get()) {
    _playerPanelHome = playerSearchPanel->localPosition();
  } else if (_playerPanelHome) {
    playerSearchPanel->SetParent(playerDivideCenter.Get(), false);
    // Set after the change of parent, because the stored position is relative to the divider.
    playerSearchPanel->SetLocalPosition(*_playerPanelHome);
  }
}

// Runs inside the sequence when the divider is up. The parts are tested again because time has
// passed since HasParts. Moving the card from the divider to the screen leaves it up there when
// the divider later returns to 0. The search panel still has the alpha 0 from ResetLook, so
// without the finder it stays invisible.
void SearchPlayerMenu::RevealBotSide() {
  shell::SceneServices::LightHaptic();
  if (botBackground) botBackground->SetActive(true);
  if (playerSearchPanel) playerSearchPanel->SetParent(&transform(), true);
  if (botSearchPanel) botSearchPanel->gameObject().SetActive(true);
}

// Append starts a step after everything before it; Join runs a step alongside the last appended
// one. A sequence still active is killed first, so that two never drive the same parts.
void SearchPlayerMenu::Play(std::function<void()> onComplete, bool needToShowFinder) {
  using engine::Ease;
  using engine::LoopType;
  if (_sequence.IsActive()) _sequence.Kill();
  // The callbacks hold this reference rather than a bare pointer, so one that runs after the
  // component is gone does nothing.
  const engine::Ref<SearchPlayerMenu> self(this);
  engine::Sequence s = world().System<engine::TweenManager>().CreateSequence().SetTarget(*this);
  s.Append(engine::DoAnchorPosY(*playerDivideCenter, DividerUpY, DividerSeconds));
  s.AppendCallback([self] {
    if (self) self->RevealBotSide();
  });
  // Two yoyo loops of 0.1 s go to the stretched scale and back, so the card ends at the scale it
  // started with.
  s.Append(engine::DoScale(*playerSearchPanel, {0.8f, 1.2f, 1.0f}, PopSeconds).SetLoops(2, LoopType::Yoyo));
  // The fade and the path are joined to the card's 0.2 s pop, so this stage lasts as long as the
  // path, 2 s. That makes 0.5 + 2 + 0.4 + 0.5 + 0.5 + 1.5 = 5.4 s in all.
  if (needToShowFinder) {
    s.Join(engine::DoFade(*botSearchPanel, 1, PanelFadeInSeconds).SetEase(Ease::OutBack));
    // The points are offsets from the finder's start and the last is zero, so it ends where it
    // began and the next search needs no reset of its position.
    s.Join(engine::DoLocalPath(*finderRoot, {{-200, 0, 0}, {-200, 200, 0}, {0, 200, 0}, {0, 0, 0}},
                               FinderPathSeconds, 10)
               .SetRelative()
               .SetEase(Ease::InOutSine));
    s.Append(engine::DoFade(*botSearchPanel, 0, FinderOpenSeconds));
    s.Join(engine::DoFade(*finderImg, 1, FinderOpenSeconds).SetEase(Ease::OutBack));
    s.Join(engine::DoScale(finderImg->transform(), FinderOpenScale, FinderOpenSeconds));
  }
  s.Append(engine::DoAnchorPosY(*playerDivideCenter, 0, DividerSeconds));
  s.Append(engine::DoScale(*botInfo, {0.9f, 1.1f, 1.0f}, PopSeconds).SetLoops(2, LoopType::Yoyo));
  s.Join(engine::DoScale(battleIcon->transform(), 1, BattleIconSeconds).SetEase(Ease::OutBack));
  s.Join(engine::DoFade(*battleIcon, 1, BattleIconSeconds).SetEase(Ease::OutBack));
  s.AppendInterval(PauseSeconds);
  s.AppendCallback([self, onComplete = std::move(onComplete)] {
    if (self && onComplete) onComplete();
  });
  // Kept so that the next Play can kill it and IsSearching can ask about it.
  _sequence = s;
}

// Passes on every Ref field of the class. A new one must be added here too, or a cloned screen
// would keep pointing at the part of the screen it was cloned from.
void SearchPlayerMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(botBackground);
  map.Remap(finderRoot);
  map.Remap(playerDivideCenter);
  map.Remap(playerSearchPanel);
  map.Remap(botSearchPanel);
  map.Remap(finderImg);
  map.Remap(playerFlag);
  map.Remap(playerNameText);
  map.Remap(botInfo);
  map.Remap(aiFlag);
  map.Remap(aiName);
  map.Remap(battleIcon);
  map.Remap(playerRankText);
  map.Remap(opponentRankText);
  map.Remap(opponentRank);
  map.Remap(playerRank);
}

}  // namespace match
