/*
 * Runs the profile screen: it builds a toggle for each avatar and frame picture, fills in the
 * player's figures, and keeps the shown name and pictures in step with the shared AvatarSelectMgr
 * events. A tapped toggle does not touch the screen directly; it raises an event, and the screen's
 * own subscription answers by swapping the sprite. Init has to run first, since it makes the
 * subscriptions and the toggles, while Show only reveals the object and refreshes the numbers.
 */
#include "progression/profile/AvatarSelectMainScreen.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "match/LevelMgr.h"
#include "match/ScoreMgr.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/lava/PlayerIcons.h"
#include "progression/rules/ProfileRules.h"
#include "shell/NavBarEvents.h"

namespace progression::AvatarSelector {
namespace {

using LavaChallenge::PlayerIcon::PlayerIcons;

// One toggle per picture, laid out in rows; its change listener is attached after its
// first state, so building announces nothing.
void AddToggles(engine::GameObject& templateObject, engine::Transform& parent, std::size_t count, int columns,
                float step, int selected, bool pictureOnChild, const std::vector<std::string>& pictures,
                engine::Event<int>& announce) {
  // Takes the parent's toggle group when it already has one, so a second is not added beside it.
  auto& group = parent.gameObject().GetComponent<engine::ToggleGroup>()
                    ? *parent.gameObject().GetComponent<engine::ToggleGroup>()
                    : parent.gameObject().AddComponent<engine::ToggleGroup>();
  group.allowSwitchOff = false;
  // Rounds up, so 7 pictures in 6 columns take (7 + 5) / 6 = 2 rows.
  const int rows = (static_cast<int>(count) + columns - 1) / columns;
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject& copy = parent.gameObject().world().Instantiate(templateObject, &parent);
    copy.SetName(templateObject.name() + std::to_string(i));  // "AvatarToggle2": one name per picture
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Centres the grid on the parent: with 6 columns and a step of 175, column 0 sits at (0 - 2.5)
    // * 175 = -437.5; with 2 rows, row 0 sits at +87.5 and row 1 at -87.5. A short last row fills
    // from the left and is not centred.
    static_cast<engine::RectTransform&>(copy.transform())
        .SetAnchoredPosition({(static_cast<float>(column) - (static_cast<float>(columns) - 1) / 2) * step,
                              ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * step});
    engine::Image* image = pictureOnChild && copy.transform().childCount() > 0
                               ? copy.transform().GetChild(0).gameObject().GetComponent<engine::Image>()
                               : copy.GetComponent<engine::Image>();
    if (image) image->SetSprite(pictures[i]);
    copy.SetActive(true);
    auto* toggle = copy.GetComponent<engine::Toggle>();
    if (!toggle) continue;
    // The copy's own check mark, not the template's.
    if (engine::Transform* check = copy.transform().Find("Check"))
      toggle->graphic = check->gameObject().GetComponent<engine::Image>();
    toggle->SetGroup(&group);
    toggle->SetIsOnWithoutNotify(static_cast<int>(i) == selected);
    const int index = static_cast<int>(i);
    // The event is held by reference and must outlive the toggles; both callers pass a static one.
    // The listener also hears a toggle going off, so only the one turned on announces its index.
    toggle->onValueChanged.AddListener([&announce, index](bool on) {
      if (on) announce.Raise(index);
    });
  }
}

}  // namespace

// The field hides the type of the same name inside the class, so Defaults is reached through the
// qualified name.
const PlayerIcons& AvatarSelectMainScreen::Icons() const {
  return PlayerIcons != nullptr ? *PlayerIcons : LavaChallenge::PlayerIcon::PlayerIcons::Defaults();
}

void AvatarSelectMainScreen::Init() {
  const engine::Ref<AvatarSelectMainScreen> self(this);
  // The three subscriptions are made together, so one token tells whether they exist and a
  // repeated Init does not double them.
  if (_name == 0) {
    _name = AvatarSelectMgr::OnNameSelected.Subscribe([self](const std::string& name) {
      if (self) self->OnNameSelected(name);
    });
    _avatar = AvatarSelectMgr::OnAvatarSelected.Subscribe([self](int index) {
      if (self) self->OnAvatarSelected(index);
    });
    _frame = AvatarSelectMgr::OnFrameSelected.Subscribe([self](int index) {
      if (self) self->OnFrameSelected(index);
    });
  }
  if (saveBtn) {
    // Clearing first leaves a single Hide per click however often Init runs.
    saveBtn->onClick.RemoveAllListeners();
    saveBtn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
  BuildToggles();
}

void AvatarSelectMainScreen::BuildToggles() {
  if (_built) return;
  // Set before the templates are checked, so they and their parents must be wired before the first
  // Init; a later call builds nothing.
  _built = true;
  const auto& icons = Icons();
  if (avatarIcon && iconParent) {
    AddToggles(*avatarIcon, *iconParent, icons.PlayerIconsSprites.size(), AvatarColumns, ToggleStep,
               AvatarSelectMgr::GetSelectedAvatar(), true, icons.PlayerIconsSprites,
               AvatarSelectMgr::OnAvatarSelected);
  }
  if (frameIconObj && frameParent) {
    AddToggles(*frameIconObj, *frameParent, icons.PlayerIconBackSprites.size(), AvatarColumns, ToggleStep,
               AvatarSelectMgr::GetSelectedFrame(), true, icons.PlayerIconBackSprites,
               AvatarSelectMgr::OnFrameSelected);
  }
}

void AvatarSelectMainScreen::OnDestroy() {
  // The events are static and outlive the screen, so its listeners are taken off here.
  AvatarSelectMgr::OnNameSelected.Unsubscribe(_name);
  AvatarSelectMgr::OnAvatarSelected.Unsubscribe(_avatar);
  AvatarSelectMgr::OnFrameSelected.Unsubscribe(_frame);
  if (saveBtn) saveBtn->onClick.RemoveAllListeners();
}

void AvatarSelectMainScreen::Show() {
  gameObject().SetActive(true);
  const int level = match::LevelMgr::Current();
  // With no agent the losses count as 0, as does the net worth below.
  const int lost = match::LevelMgr::Agent ? match::LevelMgr::Agent->GetTotalLose() : 0;
  if (levelText) levelText->SetText(std::to_string(level));
  if (moneyText)
    moneyText->SetText(std::to_string(match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetTotal() : 0));
  if (winPercentText) winPercentText->SetText(std::to_string(ProfileRules::WinPercent(level, lost)) + "%");
  if (totalPuzzlesCollected)
    totalPuzzlesCollected->SetText(std::to_string(ChessUpgradeMgr::GetTotalPuzzleCollected()));
}

void AvatarSelectMainScreen::Hide() {
  // Released under the shared BlockSource, not this object's name, so the block must have been
  // raised under that same source.
  shell::NavBarEvents::UnblockInput.Raise(AvatarSelectMgr::BlockSource);
  gameObject().SetActive(false);
}

void AvatarSelectMainScreen::OnAvatarSelected(int index) {
  if (playerIcon) playerIcon->SetSprite(Icons().Avatar(index));
}

void AvatarSelectMainScreen::OnFrameSelected(int index) {
  if (frameIcon) frameIcon->SetSprite(Icons().Frame(index));
}

void AvatarSelectMainScreen::OnNameSelected(const std::string& name) {
  if (playerName) playerName->SetText(name);
}

}  // namespace progression::AvatarSelector
