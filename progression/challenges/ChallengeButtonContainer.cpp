/*
 * Shows one challenge as a row that is either locked, with the level that opens it, or open, with
 * its earned stars. BuildTemplate creates the hidden row and wires its references, RemapReferences
 * points a copy at its own children, and Init fills a row for a given challenge id. The lock state
 * and stars come from ChallengesMgr and are read only in Init, so a row must be initialised again
 * to show later progress.
 */
#include "progression/challenges/ChallengeButtonContainer.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/challenges/ChallengesMgr.h"
#include "progression/rules/ChallengeRules.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"
#include "shell/localisation/Localization.h"

namespace progression {
namespace {

using shell::SceneKit;

// Valid only for interface components, whose transform is a RectTransform; the cast does not
// check.
engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

// Puts the level into the translated text: level 12 with the fallback gives "pass level 12". Only
// the first placeholder is replaced, and a translation without one comes back unchanged.
std::string PassLevelText(int level) {
  std::string text = shell::Localization::GetTranslation("Challenges.passlevel");
  if (text.empty()) text = "pass level {0}";
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(level));
  return text;
}

}  // namespace

ChallengeButtonContainer& ChallengeButtonContainer::BuildTemplate(engine::World& world,
                                                                  engine::Transform& parent) {
  engine::Image& back = SceneKit::Picture(world, "ChallengeRow", parent, {520, 180});
  back.SetColor({1, 1, 1, 0.95f});
  // The background, number and stars are no pointer targets, so they do not take clicks meant for
  // the button.
  back.raycastTarget = false;
  auto& row = back.gameObject().AddComponent<ChallengeButtonContainer>();
  engine::Label& number = SceneKit::Text(world, "Number", back.transform(), "1", {-190, 0});
  Rect(number).SetSizeDelta({110, 110});
  number.SetFontSize(80);
  number.SetBold(true);
  number.SetColor({0.12f, 0.16f, 0.34f, 1});
  number.raycastTarget = false;
  row.numberOutput = &number;
  engine::Button& open = SceneKit::Button(world, "OpenButton", back.transform(), "", {60, 0}, {360, 150});
  if (auto* image = open.gameObject().GetComponent<engine::Image>()) image->SetColor({0.2f, 0.78f, 0.35f, 1});
  for (int i = 0; i < 3; ++i) {
    engine::Image& star =
        SceneKit::Picture(world, "Star" + std::to_string(i + 1), open.transform(), {90, 90});
    star.SetSprite("star");
    star.raycastTarget = false;
    // Centres three stars on the button: indexes 0, 1 and 2 land at -105, 0 and 105.
    Rect(star).SetAnchoredPosition({static_cast<float>(i - 1) * 105, 0});
    row.stars.emplace_back(&star.gameObject());
  }
  row.openButton = &open;
  // Has the size and position of the open button, because Init shows just one of the two in that
  // spot.
  engine::GameObject& locked = SceneKit::Panel(world, "LockedContent", back.transform(), {360, 150});
  static_cast<engine::RectTransform&>(locked.transform()).SetAnchoredPosition({60, 0});
  engine::Image& lock = SceneKit::Picture(world, "Lock", locked.transform(), {80, 80});
  lock.SetSprite("lock");
  lock.raycastTarget = false;
  Rect(lock).SetAnchoredPosition({-130, 0});
  engine::Label& at = SceneKit::Text(world, "AvailableAt", locked.transform(), "", {50, 0});
  Rect(at).SetSizeDelta({260, 100});
  at.SetFontSize(44);
  at.SetColor({0.35f, 0.38f, 0.48f, 1});
  at.raycastTarget = false;
  row.availableAtOutput = &at;
  row.lockedContent = &locked;
  // The template itself stays hidden.
  SceneKit::Hidden(back.gameObject());
  return row;
}

void ChallengeButtonContainer::Awake() {
  if (!openButton) return;
  const engine::Ref<ChallengeButtonContainer> self(this);
  // Removing this row's earlier listener first keeps a single reaction to each click.
  openButton->onClick.RemoveListeners(this);
  openButton->onClick.AddListener(
      [self] {
        if (self) self->HandleOpen();
      },
      this);
}

void ChallengeButtonContainer::HandleOpen() { shell::SceneServices::LightHaptic(); }

void ChallengeButtonContainer::Init(int challengeId) {
  ChallengeId = challengeId;
  if (numberOutput) numberOutput->SetText(std::to_string(challengeId));
  if (availableAtOutput)
    availableAtOutput->SetText(PassLevelText(ChallengeRules::OpensAfterLevel(challengeId)));
  const bool open = ChallengesMgr::IsChallengeOpened(challengeId);
  if (lockedContent) lockedContent->SetActive(!open);
  if (openButton) openButton->gameObject().SetActive(open);
  // A locked row leaves its stars as they were; they are children of the button just hidden, so
  // they do not show.
  if (!open) return;
  const int earned = ChallengesMgr::GetChallengeStarsCnt(challengeId);
  // Stars light from the left: with 2 earned, indexes 0 and 1 are on and 2 is off. A count above
  // the number of stars lights them all.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < earned);
}

// A copied row's handles have to move from the template's children to its own, or Init would
// change the template. A new reference field that points inside the row must be added here too.
void ChallengeButtonContainer::RemapReferences(const engine::CloneMap& map) {
  map.Remap(lockedContent);
  map.Remap(openButton);
  map.Remap(numberOutput);
  map.Remap(availableAtOutput);
  for (auto& star : stars) map.Remap(star);
}

}  // namespace progression
