/*
 * Builds the five-row ranking board and keeps it in step with the money counter. Build lays out
 * the rows and the cover; Init has to follow, since it loads the surnames, publishes the board as
 * Agent and subscribes to language changes. From then on SetMoneyAmount is the way in: it turns an
 * amount into a place and writes the player's row, and on request the four neighbours too. The
 * fade routines touch just the cover, so they can run beside a count.
 */
#include "economy/moneyroom/LeaderboardMgr.h"

#include "shell/localisation/Localization.h"

#include "economy/moneyroom/LeaderboardRow.h"
#include "economy/moneyroom/MoneyRoomLook.h"
#include "economy/rules/NetWorthLeaderboard.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/AchievementMgr.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

namespace economy {
namespace {

constexpr float kRowHeight = 80;
constexpr float kWidth = 1000;
constexpr engine::Color kRowColor{1, 1, 1, 0.85f};
constexpr engine::Color kPlayerRowColor{1.0f, 0.95f, 0.80f, 0.95f};
constexpr engine::Color kInk{0.12f, 0.18f, 0.32f, 1};
constexpr engine::Color kMoneyInk{0.10f, 0.55f, 0.25f, 1};
constexpr engine::Color kCheck{0.16f, 0.56f, 0.98f, 1};

// x is the label's centre. At half the row's width, 500, the name label centred on -152.5 begins
// at LabelLeft, -402.5, and the amount centred on 230 ends at 480, 20 short of the row's edge.
engine::Label& RowLabel(engine::World& world, const char* name, engine::Transform& row, float x,
                        engine::TextAlignment alignment, engine::Color color) {
  engine::Label& label = shell::SceneKit::Text(world, name, row, "", {x, 0});
  static_cast<engine::RectTransform&>(label.transform()).SetSizeDelta({kWidth / 2, kRowHeight});
  label.alignment = alignment;
  label.SetFontSize(40);
  label.SetColor(color);
  label.raycastTarget = false;
  return label;
}

LeaderboardRow& MakeRow(engine::World& world, const char* name, engine::Transform& board, float y,
                        bool isMain) {
  engine::Image& back = shell::SceneKit::Picture(world, name, board, {kWidth, kRowHeight - 6});
  static_cast<engine::RectTransform&>(back.transform()).SetAnchoredPosition({0, y});
  back.SetColor(isMain ? kPlayerRowColor : kRowColor);
  back.raycastTarget = false;
  auto& row = back.gameObject().AddComponent<LeaderboardRow>();
  row.IsMain = isMain;
  // The text's left edge is where the check mark's offset counts from.
  row.placeAndNameOutput =
      &RowLabel(world, "PlaceAndName", back.transform(), LeaderboardRow::LabelLeft + kWidth / 4,
                engine::TextAlignment::MiddleLeft, kInk);
  row.netWorthOutput = &RowLabel(world, "NetWorth", back.transform(), kWidth / 4 - 20,
                                 engine::TextAlignment::MiddleRight, kMoneyInk);
  engine::Image& check = shell::SceneKit::Picture(world, "Checkmark", back.transform(), {36, 36});
  check.SetColor(kCheck);
  check.SetSprite("checkmark");
  check.raycastTarget = false;
  row.Checkmark = &check;
  return row;
}

}  // namespace

LeaderboardMgr& LeaderboardMgr::Build(engine::World& world, engine::Transform& parent, float y) {
  engine::GameObject& board = shell::SceneKit::Panel(world, "Leaderboard", parent, {kWidth, 5 * kRowHeight});
  static_cast<engine::RectTransform&>(board.transform()).SetAnchoredPosition({0, y});
  auto& mgr = board.AddComponent<LeaderboardMgr>();
  // Row centres step down by 80 from 160: 160 and 80 above the player, 0 for the player, -80 and
  // -160 below.
  const float top = 2 * kRowHeight;
  mgr.otherRows[0] = &MakeRow(world, "Above2", board.transform(), top, false);
  mgr.otherRows[1] = &MakeRow(world, "Above1", board.transform(), top - kRowHeight, false);
  mgr.otherRows[2] = &MakeRow(world, "Below1", board.transform(), top - 3 * kRowHeight, false);
  mgr.otherRows[3] = &MakeRow(world, "Below2", board.transform(), top - 4 * kRowHeight, false);
  // Over the other rows, under the player's own, which keeps counting in sight.
  engine::Image& cover =
      shell::SceneKit::Picture(world, "Fader", board.transform(), {kWidth, 5 * kRowHeight});
  cover.SetColor(MoneyRoomLook::Cover);
  cover.raycastTarget = false;
  mgr.fader = &cover;
  mgr.mainRow = &MakeRow(world, "Player", board.transform(), top - 2 * kRowHeight, true);
  return mgr;
}

void LeaderboardMgr::Init() {
  Agent = this;
  const auto text = engine::Resources::LoadText(LastNamesResource);
  if (text.ok()) {
    _lastNames = NetWorthLeaderboard::ReadLastNames(text.value());
  } else {
    engine::Log::Warning(text.error().message, "LeaderboardMgr");
    _lastNames.clear();
  }
  if (_lastNames.empty())
    engine::Log::Warning("No surnames in \"LastNames\": the fixed names serve", "LeaderboardMgr");
  if (fader) fader->SetColor(engine::Color::white().WithAlpha(0));
  // "You" and the grouped numbers follow a change of language at once.
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  // Unsubscribing first keeps a second Init from leaving two handlers. The handler holds a bare
  // this, so the destructor and OnDestroy both have to drop it.
  shell::Localization::languageChanged.Subscribe([this] { SetMoneyAmount(shownMoney_, true); }, this);
}

LeaderboardMgr::~LeaderboardMgr() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  // A newer board may have taken Agent over by now; its pointer has to stay.
  if (Agent == this) Agent = nullptr;
}

void LeaderboardMgr::OnDestroy() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  if (Agent == this) Agent = nullptr;
}

std::string LeaderboardMgr::PlayerName() {
  return "<size=45><color=#FF7800ff>" + shell::SceneServices::Translate(YouKey) + "</color></size>";
}

std::string LeaderboardMgr::GetNameByPlace(std::int64_t place) const {
  return NetWorthLeaderboard::GetNameByPlace(place, _lastNames);
}

// Called for each step of a count with updateTable false, so the player's row moves while the
// neighbours keep their last content; the final amount comes with true and fills them again.
void LeaderboardMgr::SetMoneyAmount(std::int64_t value, bool updateTable) {
  shownMoney_ = value;
  if (mainRow) mainRow->SetMoney(value);
  const int place = NetWorthLeaderboard::GetPlaceByMoney(value);
  // Tried with the passing amounts of a count as well, so a place reached halfway is already
  // reported.
  if (progression::AchievementMgr::Agent)
    progression::AchievementMgr::Agent->TryUnlockLeaderboardAchievement(place);
  if (mainRow) mainRow->SetPlaceAndName(place, PlayerName());
  if (!updateTable) return;
  // Entry k goes to otherRows[k], so the result has to keep that order and hold no more than four
  // entries.
  const auto rows = NetWorthLeaderboard::OtherRows(place, _lastNames);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    LeaderboardRow* row = otherRows[k].Get();
    if (!row) continue;
    row->gameObject().SetActive(rows[k].shown);
    if (!rows[k].shown) continue;
    row->SetPlaceAndName(rows[k].place, rows[k].name);
    row->SetMoney(rows[k].money);
  }
}

// Takes FadeSeconds whatever the span: at 0.1 s a frame t grows by 0.2, so a fade from 0 to 1
// shows 0.2, 0.4 and so on.
engine::Routine LeaderboardMgr::ChangeFaderCoroutine(float from, float to) {
  float t = 0;
  while (t < 1) {
    t += engine::Time::deltaTime() / FadeSeconds;
    // t can pass 1 on the last step; the clamp holds the alpha at its end value.
    if (fader)
      fader->SetColor(engine::Color::white().WithAlpha(from + engine::Mathf::Clamp01(t) * (to - from)));
    co_await engine::NextFrame();
  }
  if (fader) fader->SetColor(engine::Color::white().WithAlpha(to));
}

void LeaderboardMgr::Hide() {
  // A routine needs an active component, so a hidden board skips the fade.
  if (isActiveAndEnabled()) StartRoutine(ChangeFaderCoroutine(0, 1));
}

void LeaderboardMgr::Show() {
  if (isActiveAndEnabled()) StartRoutine(ChangeFaderCoroutine(1, 0));
}

}  // namespace economy
