/*
 * Builds the race screen in code, switches it between its start, cooldown and progress panels, and
 * fills the last with rows. Build makes the tree, Init connects buttons and events, and OnShow
 * picks the panel from RaceSystem::Agent whenever the screen is enabled. A new race goes through
 * StartRace to the AddRows routine, which brings rows in one by one, while LoadSavedRace makes
 * them all at once. Both use MakeRow and record what they create in _rows, which ClearRows later
 * empties. At the end, SetPopupData fills the result before DisplayRaceFinishedPopup fades it in.
 */
#include "progression/liveops/RaceSystemUI.h"

#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/FlagData.h"
#include "progression/liveops/RaceParticipant.h"
#include "progression/liveops/RaceRewardsScreeen.h"
#include "progression/liveops/RaceSystem.h"
#include "progression/liveops/RaceSystemProgressElement.h"
#include "progression/liveops/StreakSystemUI.h"
#include "progression/liveops/TessivarGameplay.h"
#include "shell/NavBarEvents.h"
#include "shell/SceneKit.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/utilities/UsefulExtensions.h"

namespace progression::Tessivar {
namespace {

using shell::SceneKit;

// Height of the first row and the distance down to the next one. Separators use half steps: rows 0
// and 1 lie at 520 and 320, with the line between them at 420.
constexpr float RowTop = 520;
constexpr float RowStep = 200;

// The cast is unchecked, so the component must sit on an object whose transform is a
// RectTransform.
engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}
engine::RectTransform& Rect(engine::GameObject& o) {
  return static_cast<engine::RectTransform&>(o.transform());
}

// A null key gives an empty, untranslated label for text set at run time, such as the countdown or
// the rank. Raycasts are off so that the text does not catch taps meant for what lies behind it.
engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, const char* key,
                       engine::Vector2 at, engine::Vector2 size, float fontSize) {
  engine::Label& label = key ? SceneKit::TranslatedText(world, name, parent, key, at)
                             : SceneKit::Text(world, name, parent, "", at);
  Rect(label).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.raycastTarget = false;
  return label;
}

// Switches input only and leaves alpha to the caller. Both flags go together, so a faded-out popup
// neither reacts to taps nor catches those meant for the screen behind it.
void SetGroup(engine::CanvasGroup& group, bool shown) {
  group.interactable = shown;
  group.blocksRaycasts = shown;
}

// Removing the owner's listeners first means a repeated call leaves one handler, not two; it also
// means a button holds a single handler per owner. The click goes through a Ref, so it does
// nothing once the screen is gone.
template <class Call>
void OnClick(engine::Button* button, RaceSystemUI* owner, Call call) {
  if (!button) return;
  const engine::Ref<RaceSystemUI> self(owner);
  button->onClick.RemoveListeners(owner);
  button->onClick.AddListener(
      [self, call] {
        if (self) call(*self);
      },
      owner);
}

}  // namespace

RaceSystemUI::Built RaceSystemUI::Build(engine::World& world, engine::Transform& canvas) {
  engine::Image& back = SceneKit::Picture(world, "RaceScreen", canvas, {1242, 2688});
  back.SetColor({0.13f, 0.18f, 0.4f, 1});
  auto& layer = back.gameObject().AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = SortingOrder;
  auto& ui = back.gameObject().AddComponent<RaceSystemUI>();
  ui._cg = &back.gameObject().AddComponent<engine::CanvasGroup>();
  // A participant's flagIndex is a position in this list. Reordering the list would change the
  // flags of a saved race.
  ui.flagPool.flags = FlagData::Defaults().Flags;
  engine::Transform& s = back.transform();
  Caption(world, "Title", s, "Race.title", {0, 1150}, {800, 140}, 110);
  ui.closeButton = &SceneKit::Button(world, "CloseButton", s, "X", {520, 1180}, {130, 130});
  StreakSystemUI& streak = StreakSystemUI::Build(world, s);
  Rect(streak).SetAnchoredPosition({0, 880});

  engine::GameObject& start = SceneKit::Panel(world, "RaceStartScreen", s, {1100, 1200});
  ui._raceStartScreen = &start;
  Caption(world, "Description", start.transform(), "Race.description", {0, 300}, {1000, 200}, 60);
  ui._buttonStartRace = &SceneKit::TranslatedButton(world, "StartRaceButton", start.transform(), "Race.start",
                                                    {0, 0}, {560, 170});
  // The cooldown panel is a child of the start screen, so OnShow has to activate both for the
  // countdown to be seen.
  engine::GameObject& cooldown = SceneKit::Panel(world, "CoolDown", start.transform(), {1000, 600});
  Rect(cooldown).SetAnchoredPosition({0, -50});
  Caption(world, "NextRace", cooldown.transform(), "Race.nextrace", {0, 110}, {900, 90}, 56);
  ui._coolDownText = &Caption(world, "CoolDownText", cooldown.transform(), nullptr, {0, 0}, {500, 110}, 84);
  engine::Button& skip = SceneKit::TranslatedButton(world, "ResetCoolDownButton", cooldown.transform(),
                                                    "Race.skip", {40, -180}, {480, 150});
  engine::Image& video = SceneKit::Picture(world, "VideoIcon", skip.transform(), {80, 80});
  video.SetSprite("play");
  video.raycastTarget = false;
  Rect(video).SetAnchoredPosition({-180, 0});
  ui.resetCoolDownBtn = &skip;
  ui._coolDownParent = &cooldown;

  engine::GameObject& progress = SceneKit::Panel(world, "RaceProgressScreen", s, {1242, 1400});
  Rect(progress).SetAnchoredPosition({0, -50});
  ui._raceProgressScreen = &progress;
  ui._elementsParent = &progress.transform();
  // Both templates hang under the screen itself and never enter _rows, so ClearRows destroys only
  // their copies.
  ui._progressElement = &RaceSystemProgressElement::BuildTemplate(world, s, false);
  ui._playerProgressElement = &RaceSystemProgressElement::BuildTemplate(world, s, true);
  engine::Image& line = SceneKit::Picture(world, "Separator", s, {900, 6});
  line.SetColor({1, 1, 1, 0.35f});
  line.raycastTarget = false;
  ui._separator = &SceneKit::Hidden(line.gameObject());
  engine::Label& searching =
      Caption(world, "SearchingForPlayers", s, "Race.searching", {0, -900}, {1000, 100}, 60);
  ui._searchingForPlayers = &SceneKit::Hidden(searching.gameObject());

  engine::Image& dim = SceneKit::Picture(world, "RaceFinishedPopup", s, {1242, 2688});
  dim.SetColor({0, 0, 0, 0.5f});
  ui._popupRaceFinished = &dim.gameObject().AddComponent<engine::CanvasGroup>();
  engine::Image& card = SceneKit::Picture(world, "Card", dim.transform(), {900, 520});
  card.SetColor({0.98f, 0.84f, 0.3f, 1});
  Rect(card).SetAnchoredPosition({0, 730});
  Caption(world, "Finished", card.transform(), "Race.finished", {0, 170}, {800, 100}, 70)
      .SetColor({0.12f, 0.16f, 0.34f, 1});
  ui._textRank = &Caption(world, "Rank", card.transform(), nullptr, {0, 30}, {400, 150}, 130);
  ui._textRank->SetColor({0.12f, 0.16f, 0.34f, 1});
  ui._buttonPopup =
      &SceneKit::TranslatedButton(world, "PopupButton", card.transform(), "Ui.ok", {0, -170}, {360, 130});
  ui._rewardsScreen = &RaceRewardsScreeen::Build(world, s);
  SceneKit::Hidden(back.gameObject());
  ui._childrenGameplayUI.clear();
  return {ui, streak};
}

void RaceSystemUI::Init() {
  if (_isInit) return;
  TessivarGameplayUI::Init();
  OnClick(_buttonPopup.Get(), this, [](RaceSystemUI& ui) { ui.HideRaceFinishedPopup(); });
  // Alpha 0 is also the mark of a closed popup: ResetRace tests it to decide whether there is
  // anything to fade out.
  if (_popupRaceFinished) {
    _popupRaceFinished->SetAlpha(0);
    SetGroup(*_popupRaceFinished, false);
  }
  onShowRace.UnsubscribeOwner(this);
  onHideRace.UnsubscribeOwner(this);
  onShowRace.Subscribe([this] { ChangeVisible(true, false); }, this);
  onHideRace.Subscribe([this] { ChangeVisible(false, false); }, this);
  // The panels are swapped before the event, so its listeners find the progress screen already on.
  // The button goes off last, because a listener that resets the race would turn it on again
  // through ResetRace.
  OnClick(_buttonStartRace.Get(), this, [](RaceSystemUI& ui) {
    if (ui._raceStartScreen) ui._raceStartScreen->SetActive(false);
    if (ui._raceProgressScreen) ui._raceProgressScreen->SetActive(true);
    RaceSystem::onRaceStarted.Raise();
    if (ui._buttonStartRace) ui._buttonStartRace->gameObject().SetActive(false);
  });
  OnClick(resetCoolDownBtn.Get(), this, [](RaceSystemUI& ui) { ui.ResetCoolDown(); });
  // The hub's event: whoever listens (the race) closes the screen.
  OnClick(closeButton.Get(), this, [](RaceSystemUI&) { TessivarGameplay::onHideRace.Raise(); });
}

void RaceSystemUI::OnEnable() {
  TessivarGameplayUI::OnEnable();
  OnShow();
}

// The countdown does not outlive the enabled screen. The next OnEnable calls OnShow, which starts
// a fresh one if the cooldown is still on.
void RaceSystemUI::OnDisable() {
  if (_coolDown.running()) StopRoutine(_coolDown);
  _coolDown = {};
}

// Turns all panels off first, so that whatever state was shown before leaves nothing behind. A
// started race wins over a cooldown, and with no RaceSystem::Agent the start button is shown.
void RaceSystemUI::OnShow() {
  for (auto* object : {_raceProgressScreen.Get(), _coolDownParent.Get(), _raceStartScreen.Get()})
    if (object) object->SetActive(false);
  if (_buttonStartRace) _buttonStartRace->gameObject().SetActive(false);
  if (_rewardsScreen) _rewardsScreen->gameObject().SetActive(false);
  RaceSystem* race = RaceSystem::Agent;
  if (race && race->RaceStarted()) {
    if (_raceProgressScreen) _raceProgressScreen->SetActive(true);
    return;
  }
  if (_raceStartScreen) _raceStartScreen->SetActive(true);
  if (race && race->IsCoolDownActive()) {
    if (_coolDownParent) _coolDownParent->SetActive(true);
    // Stopping the earlier countdown keeps repeated calls from running two at once. On an inactive
    // screen none is started, since OnEnable comes back here anyway.
    if (_coolDown.running()) StopRoutine(_coolDown);
    if (isActiveAndEnabled()) _coolDown = StartRoutine(CoolDown());
    return;
  }
  if (_buttonStartRace) _buttonStartRace->gameObject().SetActive(true);
}

// Writes the time before waiting, so the label is right from the first moment. The state is polled
// once per wait, so the end of the cooldown, by time or by a skip, shows at the next check.
engine::Routine RaceSystemUI::CoolDown() {
  while (RaceSystem::Agent && RaceSystem::Agent->IsCoolDownActive()) {
    if (_coolDownText) _coolDownText->SetText(RaceSystem::Agent->GetCoolDownTime());
    co_await engine::Wait(1);
  }
  // The handle is cleared before OnShow, which would otherwise find it running and stop the very
  // routine it is called from.
  _coolDown = {};
  OnShow();
}

// The callback captures nothing from this screen and looks the race up when it runs, so it still
// works if the screen is destroyed during the video. An unwatched video changes nothing.
void RaceSystemUI::ResetCoolDown() {
  shell::QuenlooTavelle::ShowRewardedVideo(
      [](bool watched) {
        if (watched && RaceSystem::Agent) RaceSystem::Agent->SkipCoolDown();
      },
      CooldownVideoTag);
}

// Clones the player's or the common template, which must be set, and places the copy by its
// zero-based position. Position 2 gives a height of 520 - 2 * 200 = 120 and the rank text "3".
RaceSystemProgressElement& RaceSystemUI::MakeRow(const RaceParticipant& participant, int position) {
  const RaceSystemProgressElement& from = participant.isPlayer ? *_playerProgressElement : *_progressElement;
  engine::GameObject& object = world().Instantiate(from.gameObject(), _elementsParent.Get());
  Rect(object).SetAnchoredPosition({0, RowTop - RowStep * static_cast<float>(position)});
  object.SetActive(true);
  _rows.emplace_back(&object);
  auto& row = *object.GetComponent<RaceSystemProgressElement>();
  row.Init(participant);
  if (row._textRank) row._textRank->SetText(std::to_string(position + 1));
  return row;
}

// An entry can be empty if its object was destroyed elsewhere, hence the test before Destroy.
void RaceSystemUI::ClearRows() {
  for (auto& row : _rows)
    if (row) engine::Destroy(row.Get());
  _rows.clear();
}

// Separators are in _rows too but carry no progress element, so they are left out. Five
// participants with lines between them make nine entries and a count of 5.
int RaceSystemUI::RowCount() const {
  int count = 0;
  for (const auto& row : _rows)
    if (row && row->GetComponent<RaceSystemProgressElement>()) ++count;
  return count;
}

// Only the vector's address goes into the routine, which reads it again after its waits. The
// caller must keep the vector alive until IsAddingRows turns false.
void RaceSystemUI::StartRace(std::vector<RaceParticipant>& participants) {
  StartRoutine(AddRows(&participants));
}

engine::Routine RaceSystemUI::AddRows(std::vector<RaceParticipant>* participants) {
  _addingRows = true;
  if (_searchingForPlayers) _searchingForPlayers->SetActive(true);
  // The name is copied so that blocking and unblocking use the same string, even if the object is
  // renamed in between.
  const std::string blocker = gameObject().name();
  shell::NavBarEvents::BlockInput.Raise(blocker);
  ResetRace();
  const std::size_t count = participants->size();
  // The count is fixed at the start, and the current size is checked as well because the vector
  // may shrink during a wait. The reference p is taken anew in each pass and not used after the
  // wait, so a reallocation in between does no harm.
  for (std::size_t i = 0; i < count && i < participants->size(); ++i) {
    RaceParticipant& p = (*participants)[i];
    RaceSystemProgressElement& row = MakeRow(p, static_cast<int>(i));
    if (p.isPlayer) {
      // The player is saved under index 0 with flag -1, as the player's flag comes from FlagData
      // and not from the pool. LoadSavedRace relies on the player being first.
      RaceParticipant::SaveInitParams(0, p.name, -1);
      row.FillInSprite(FlagData::Defaults().GetFlag());
    } else if (!flagPool.flags.empty()) {
      const int flag = engine::Random::Range(0, static_cast<int>(flagPool.flags.size()));
      // The drawn index is kept in the participant and saved, so that LoadSavedRace can show the
      // same flag again.
      p.flagIndex = flag;
      row.FillInSprite(flagPool.flags[static_cast<std::size_t>(flag)]);
      RaceParticipant::SaveInitParams(p.index, p.name, flag);
    } else {
      RaceParticipant::SaveInitParams(p.index, p.name, -1);
    }
    p.LinkUI(row);
    p.UpdateData();
    // The random pause makes the participants seem to be found one at a time. It also follows the
    // last row, so input stays blocked a little longer than the rows take to appear.
    co_await engine::Wait(engine::Random::Range(0.5f, 1.25f));
    if (i + 1 < count && _separator) {
      engine::GameObject& line = world().Instantiate(*_separator, _elementsParent.Get());
      Rect(line).SetAnchoredPosition({0, RowTop - RowStep * (static_cast<float>(i) + 0.5f)});
      line.SetActive(true);
      _rows.emplace_back(&line);
    }
  }
  shell::NavBarEvents::UnblockInput.Raise(blocker);
  if (_searchingForPlayers) _searchingForPlayers->SetActive(false);
  _addingRows = false;
}

// Restores the rows without pauses, input block or new flags, and saves nothing.
void RaceSystemUI::LoadSavedRace(std::vector<RaceParticipant>& participants) {
  ClearRows();
  for (std::size_t i = 0; i < participants.size(); ++i) {
    RaceParticipant& p = participants[i];
    // Who the player is follows from the order alone: the first entry is the player, whatever the
    // flag held before. An opponent whose flag index is -1 or beyond the pool keeps the template's
    // picture.
    p.isPlayer = i == 0;
    RaceSystemProgressElement& row = MakeRow(p, static_cast<int>(i));
    if (p.isPlayer)
      row.FillInSprite(FlagData::Defaults().GetFlag());
    else if (p.flagIndex >= 0 && static_cast<std::size_t>(p.flagIndex) < flagPool.flags.size())
      row.FillInSprite(flagPool.flags[static_cast<std::size_t>(p.flagIndex)]);
    p.LinkUI(row);
    if (i + 1 < participants.size() && _separator) {
      engine::GameObject& line = world().Instantiate(*_separator, _elementsParent.Get());
      Rect(line).SetAnchoredPosition({0, RowTop - RowStep * (static_cast<float>(i) + 0.5f)});
      line.SetActive(true);
      _rows.emplace_back(&line);
    }
  }
}

// The popup is faded only if it can be seen. DisplayRaceFinishedPopup(false) starts from full
// alpha, so calling it on a closed popup would make it flash.
void RaceSystemUI::ResetRace() {
  if (_buttonStartRace) _buttonStartRace->gameObject().SetActive(true);
  ClearRows();
  // The result belongs to the race just reset.
  if (_popupRaceFinished && _popupRaceFinished->alpha() > 0) DisplayRaceFinishedPopup(false);
}

// The rank is zero-based, so 0 is shown as the ordinal of 1. Navigation is blocked at once and not
// when the rewards appear, which leaves no gap during the delay. The delayed call holds its own
// copy of the rewards and a Ref that may have become empty by then.
void RaceSystemUI::SetPopupData(int rank, const Rewardlist& rewards) {
  if (_textRank) _textRank->SetText(shell::UsefulExtensions::NumberToOrdinal(rank + 1));
  shell::NavBarEvents::BlockInput.Raise(RaceRewardsScreeen::BlockName);
  const engine::Ref<RaceRewardsScreeen> screen = _rewardsScreen;
  engine::Tweens::DelayedCall(RewardsDelay, [screen, rewards] {
    if (screen) screen->Show(rewards);
  });
}

// Input switches at once while alpha takes PopupSeconds. The running fade is killed first so that
// two do not write the same alpha, and the new one starts from the opposite end: hiding a popup at
// alpha 0.4 jumps to 1 and fades from there.
void RaceSystemUI::DisplayRaceFinishedPopup(bool display) {
  if (!_popupRaceFinished) return;
  if (display) ChangeVisible(true, false);
  SetGroup(*_popupRaceFinished, display);
  engine::Tweens::Kill(_popupRaceFinished.Get());
  _popupRaceFinished->SetAlpha(display ? 0.0f : 1.0f);
  engine::DoFade(*_popupRaceFinished, display ? 1.0f : 0.0f, PopupSeconds)
      .SetTarget(_popupRaceFinished.Get());
}

void RaceSystemUI::HideRaceFinishedPopup() {
  onHideRacePopup.Raise();
  DisplayRaceFinishedPopup(false);
}

// Ranks are zero-based: 0, 1 and 2 have their own colours, and any other value, negative ones
// included, gets the grey.
engine::Color RaceSystemUI::GetRankColor(int rank) {
  switch (rank) {
    case 0:
      return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    case 1:
      return {0.79f, 0.80f, 0.78f, 1};
    case 2:
      return {0.80f, 0.53f, 0.31f, 1};
    default:
      return {0.59f, 0.60f, 0.58f, 1};
  }
}

// Points the references of a cloned screen at the clone's own objects. A new Ref field into this
// tree needs a line here, or the copy would go on using the original's object.
void RaceSystemUI::RemapReferences(const engine::CloneMap& map) {
  TessivarGameplayUI::RemapReferences(map);
  map.Remap(_raceProgressScreen);
  map.Remap(_progressElement);
  map.Remap(_playerProgressElement);
  map.Remap(_separator);
  map.Remap(_elementsParent);
  map.Remap(_buttonStartRace);
  map.Remap(_popupRaceFinished);
  map.Remap(_textRank);
  map.Remap(_buttonPopup);
  map.Remap(_searchingForPlayers);
  map.Remap(_coolDownText);
  map.Remap(_raceStartScreen);
  map.Remap(_coolDownParent);
  map.Remap(resetCoolDownBtn);
  map.Remap(_rewardsScreen);
  map.Remap(closeButton);
}

}  // namespace progression::Tessivar
