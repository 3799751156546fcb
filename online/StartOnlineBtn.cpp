#include "online/StartOnlineBtn.h"

#include <string>

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "online/RatingMgr.h"
#include "online/rules/OnlineMenuRules.h"
#include "shell/GameSystem.h"
#include "shell/SceneServices.h"
#include "shell/localisation/Localization.h"
#include "shell/saved/Stores.h"

namespace online {

void StartOnlineBtn::Show() { gameObject().SetActive(true); }
void StartOnlineBtn::Hide() { gameObject().SetActive(false); }

bool StartOnlineBtn::FirstMatchPlayed() { return shell::Prefs().GetInt(FirstOnlineMatchPlayedKey, 0) == 1; }

void StartOnlineBtn::SetFirstMatchPlayed() {
  shell::Prefs().SetInt(FirstOnlineMatchPlayedKey, 1).IgnoreError();
}

void StartOnlineBtn::Awake() {
  if (!thisButton) thisButton = GetComponent<engine::Button>();
  const engine::Ref<StartOnlineBtn> self(this);
  if (thisButton)
    thisButton->onClick.AddListener([self] {
      if (self) self->TryOpenOnline();
    });
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  shell::Localization::languageChanged.Subscribe([this] { WriteTexts(); }, this);
  WriteTexts();
}

void StartOnlineBtn::OnDestroy() { shell::Localization::languageChanged.UnsubscribeOwner(this); }

StartOnlineBtn::~StartOnlineBtn() { shell::Localization::languageChanged.UnsubscribeOwner(this); }

void StartOnlineBtn::WriteTexts() {
  if (unlockText)
    unlockText->SetText(shell::SceneServices::Translate("online.unlock_at") + " " +
                        std::to_string(kOnlineUnlockLevel));
  if (ratingName) ratingName->SetText(RatingMgr::GetState().FullName());
}

void StartOnlineBtn::OnEnable() {
  const OnlineButtonLook look =
      OnlineButtonFor(match::LevelMgr::Current(), RatingMgr::winStreak, FirstMatchPlayed());
  if (lockedPart) lockedPart->SetActive(look.locked);
  if (unlockedPart) unlockedPart->SetActive(!look.locked);
  if (thisButton) thisButton->SetInteractable(!look.locked);
  if (streak) streak->SetActive(look.streakShown);
  if (streakCountText) streakCountText->SetText(engine::TextFormat::Format("x{0}", RatingMgr::winStreak));
  if (shineEffect) shineEffect->SetActive(look.shineOn);
  // Set up before the button was dressed, it wrote nothing when it woke.
  WriteTexts();
}

void StartOnlineBtn::TryOpenOnline() {
  if (!CanOpenOnline(match::LevelMgr::Current())) return;
  shell::SceneServices::LightHaptic();
  SetFirstMatchPlayed();
  if (shineEffect) shineEffect->SetActive(false);
  if (matchMakingHud) matchMakingHud->SetActive(true);
  if (shell::GameSystem::Agent && shell::GameSystem::Agent->MoneyRoomMgr)
    shell::GameSystem::Agent->MoneyRoomMgr->gameObject().SetActive(false);
}

void StartOnlineBtn::RemapReferences(const engine::CloneMap& map) {
  map.Remap(thisButton);
  map.Remap(matchMakingHud);
  map.Remap(lockedPart);
  map.Remap(unlockedPart);
  map.Remap(streak);
  map.Remap(streakCountText);
  map.Remap(shineEffect);
  map.Remap(ratingName);
  map.Remap(unlockText);
}

}  // namespace online
