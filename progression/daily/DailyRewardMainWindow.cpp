#include "progression/daily/DailyRewardMainWindow.h"

#include <algorithm>

#include "economy/CoinMgr.h"
#include "economy/piggybank/PiggyBankManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/text/DateTime.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/DailyRewardEvent.h"
#include "progression/daily/DailyRewardGridItem.h"
#include "progression/daily/DailyRewardMgr.h"
#include "progression/daily/DailyRewardTimer.h"
#include "progression/rules/DailyRewardRules.h"
#include "shell/SceneKit.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/localisation/Localization.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::DailyReward {
namespace {

using shell::SceneKit;

constexpr float CellStep = 146;
constexpr engine::Color Ink{0.12f, 0.16f, 0.34f, 1};

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, std::string text,
                       engine::Vector2 position, engine::Vector2 size, float fontSize) {
  engine::Label& label = SceneKit::Text(world, name, parent, std::move(text), position);
  Rect(label).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.SetColor(Ink);
  label.raycastTarget = false;
  return label;
}

engine::Label& Translated(engine::World& world, const char* name, engine::Transform& parent, const char* key,
                          engine::Vector2 position, engine::Vector2 size, float fontSize) {
  engine::Label& label = SceneKit::TranslatedText(world, name, parent, key, position);
  Rect(label).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.SetColor(Ink);
  label.raycastTarget = false;
  return label;
}

engine::Image& Icon(engine::World& world, const char* name, engine::Transform& parent, const char* sprite,
                    engine::Vector2 position, float size) {
  engine::Image& icon = SceneKit::Picture(world, name, parent, {size, size});
  icon.SetSprite(sprite);
  icon.raycastTarget = false;
  Rect(icon).SetAnchoredPosition(position);
  return icon;
}

// The reward button: a coin (or the video's play sign and a coin) and the amount.
engine::Button& RewardButton(engine::World& world, const char* name, engine::Transform& parent, float x,
                             engine::Color color, bool withVideo, engine::Ref<engine::Label>& amount) {
  engine::Button& button = SceneKit::Button(world, name, parent, "", {x, 0}, {420, 170});
  if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->SetColor(color);
  if (withVideo) Icon(world, "VideoIcon", button.transform(), "play", {-140, 0}, 80);
  Icon(world, "CoinIcon", button.transform(), "coin", {withVideo ? -55.0f : -90.0f, 0}, 80);
  engine::Label& label =
      Caption(world, "Amount", button.transform(), "0", {withVideo ? 80.0f : 50.0f, 0}, {200, 110}, 72);
  label.SetColor(engine::Color::white());
  amount = &label;
  return button;
}

std::string Translate(const char* key, const std::string& english) {
  const std::string text = shell::Localization::GetTranslation(key);
  return text.empty() ? english : text;
}

}  // namespace

DailyRewardMainWindow& DailyRewardMainWindow::Build(engine::World& world, engine::Transform& canvas) {
  engine::Image& dim = SceneKit::Picture(world, "DailyRewardMainWindow", canvas, {1242, 2688});
  dim.SetColor({0, 0, 0, 0.6f});
  auto& layer = dim.gameObject().AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = SortingOrder;
  auto& window = dim.gameObject().AddComponent<DailyRewardMainWindow>();
  engine::Image& panel = SceneKit::Picture(world, "Panel", dim.transform(), {1140, 2000});
  panel.SetColor({0.93f, 0.95f, 1.0f, 1});
  engine::Transform& p = panel.transform();
  Translated(world, "Heading", p, "Daily.title", {0, 900}, {800, 100}, 72);
  window.titleText = &Caption(world, "Title", p, "", {0, 800}, {800, 90}, 60);
  window.closeBtn = &SceneKit::Button(world, "CloseButton", p, "X", {480, 900}, {120, 120});

  engine::GameObject& items = SceneKit::Panel(world, "Items", p, {7 * CellStep, 6 * CellStep});
  static_cast<engine::RectTransform&>(items.transform()).SetAnchoredPosition({0, 330});
  window.itemsRoot = &items.transform();
  window.gridItemPrefab = &DailyRewardGridItem::BuildTemplate(world, p);
  window.emptyItem = &SceneKit::Hidden(SceneKit::Panel(world, "EmptyItem", p, {128, 128}));

  window.taskText = &Caption(world, "Task", p, "", {0, -150}, {1000, 100}, 64);
  engine::GameObject& progress = SceneKit::Panel(world, "ProgressRoot", p, {900, 120});
  static_cast<engine::RectTransform&>(progress.transform()).SetAnchoredPosition({0, -320});
  engine::Image& barBack = SceneKit::Picture(world, "ProgressBack", progress.transform(), {860, 90});
  barBack.SetColor({0.25f, 0.28f, 0.4f, 1});
  barBack.raycastTarget = false;
  engine::Image& bar = SceneKit::Picture(world, "ProgressBar", barBack.transform(), {860, 90});
  bar.SetColor({0.3f, 0.82f, 0.4f, 1});
  bar.type = engine::ImageType::Filled;
  bar.SetFillAmount(0);
  bar.raycastTarget = false;
  window.progressBar = &bar;
  window.progressText = &Caption(world, "ProgressText", progress.transform(), "0/1", {}, {400, 80}, 56);
  window.progressText->SetColor(engine::Color::white());
  window.progressRoot = &progress;

  engine::GameObject& buttons = SceneKit::Panel(world, "ButtonsRoot", p, {1000, 200});
  static_cast<engine::RectTransform&>(buttons.transform()).SetAnchoredPosition({0, -520});
  window.GetRewardBtn = &RewardButton(world, "GetRewardButton", buttons.transform(), -230,
                                      {0.2f, 0.78f, 0.35f, 1}, false, window.amountText);
  window.GetRewardWithAdsBtn = &RewardButton(world, "GetRewardWithAdsButton", buttons.transform(), 230,
                                             {0.98f, 0.6f, 0.1f, 1}, true, window.amountTextWithAds);
  window.buttonsRoot = &SceneKit::Hidden(buttons);

  engine::GameObject& next = SceneKit::Panel(world, "NextTaskText", p, {1000, 200});
  static_cast<engine::RectTransform&>(next.transform()).SetAnchoredPosition({0, -520});
  Translated(world, "NextTask", next.transform(), "Daily.next", {0, 40}, {1000, 80}, 52);
  engine::Label& clock = Caption(world, "Timer", next.transform(), "00:00:00", {0, -50}, {400, 80}, 60);
  next.AddComponent<DailyRewardTimer>().timerText = &clock;
  window.nextTaskText = &SceneKit::Hidden(next);

  engine::GameObject& done = SceneKit::Panel(world, "CompletedObj", p, {1000, 140});
  static_cast<engine::RectTransform&>(done.transform()).SetAnchoredPosition({0, -760});
  Icon(world, "Tick", done.transform(), "checkmark", {-330, 0}, 100);
  Translated(world, "Completed", done.transform(), "Daily.completed", {60, 0}, {640, 100}, 60);
  window.completedObj = &SceneKit::Hidden(done);
  SceneKit::Hidden(dim.gameObject());
  return window;
}

void DailyRewardMainWindow::Init(std::vector<bool> newStatuses, int newTaskNum) {
  statuses = DailyRewardRules::PadStatuses(std::move(newStatuses), so.Count());
  taskNum = newTaskNum;
  claimed = false;
  const engine::DateTime today = engine::DateTime::Now();
  daysInMonth = engine::DateTime::DaysInMonth(today.Year(), today.Month());
  if (progressRoot) progressRoot->SetActive(!IsCompleted(taskNum));
  for (auto* object : {buttonsRoot.Get(), nextTaskText.Get(), completedObj.Get()})
    if (object) object->SetActive(false);
  taskReadyToClaim = false;
  BuildCalendar();
  Wire();
  if (IsCompleted(taskNum)) SetPanelAsCompleted();
  // The task's line follows a change of language at once.
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  shell::Localization::languageChanged.Subscribe(
      [this] {
        if (taskText) taskText->SetText(GetTaskText(so.GetItemByDay(taskNum)));
      },
      this);
}

void DailyRewardMainWindow::OnDestroy() { shell::Localization::languageChanged.UnsubscribeOwner(this); }

DailyRewardMainWindow::~DailyRewardMainWindow() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
}

bool DailyRewardMainWindow::IsCompleted(int task) const {
  const auto slot = static_cast<std::size_t>(task - 1);
  return slot < statuses.size() && statuses[slot];
}

std::string DailyRewardMainWindow::CrownSprite(int task) const {
  const CrownType crown = so.GetItemByDay(task).crownType;
  const auto index = static_cast<std::size_t>(crown) - 1;
  return crown == CrownType::None || index >= crowns.size() ? std::string() : crowns[index];
}

void DailyRewardMainWindow::BuildCalendar() {
  if (itemsRoot) {
    for (int i = itemsRoot->childCount(); i > 0; --i)
      engine::Destroy(itemsRoot->GetChild(i - 1).gameObject());
  }
  dayItems.clear();
  const engine::DateTime now = engine::DateTime::Now();
  const engine::DateTime first(now.Year(), now.Month(), 1);
  DailyRewardMgr* mgr = DailyRewardMgr::Agent;
  const std::int64_t today = mgr ? mgr->TaskDay() : DailyRewardMgr::DayNumber(now);
  const std::int64_t start = mgr ? mgr->StartDay() : today;
  const DailyCalendar calendar =
      DailyCalendar::Build(DailyRewardMgr::DayNumber(first), first.DayOfWeek(), daysInMonth, today, start,
                           statuses, mgr ? mgr->DoneDays() : std::vector<std::int64_t>{}, so);
  if (titleText) titleText->SetText(first.ToString("MMMM", engine::Culture::Get("en-GB")));
  if (taskText) taskText->SetText(GetTaskText(so.GetItemByDay(taskNum)));
  if (!itemsRoot || !gridItemPrefab) return;
  const auto place = [&](engine::GameObject& cell, int position) {
    const float x = (static_cast<float>(position % 7) - 3) * CellStep;
    const float y = (2.5f - static_cast<float>(position / 7)) * CellStep;
    static_cast<engine::RectTransform&>(cell.transform()).SetAnchoredPosition({x, y});
  };
  int position = 0;
  for (int i = 0; i < calendar.blanks && emptyItem; ++i) {
    engine::GameObject& blank = world().Instantiate(*emptyItem, itemsRoot.Get());
    place(blank, position++);
    blank.SetActive(true);
  }
  for (const DailyCalendarCell& c : calendar.cells) {
    engine::GameObject& object = world().Instantiate(gridItemPrefab->gameObject(), itemsRoot.Get());
    auto* cell = object.GetComponent<DailyRewardGridItem>();
    place(object, position++);
    cell->Init(c.day, c.inPast, c.completed, c.isCurrentDay, CrownSprite(c.slot + 1), c.wasPlayable);
    object.SetActive(true);
    dayItems[c.day] = cell;
  }
}

void DailyRewardMainWindow::Wire() {
  const engine::Ref<DailyRewardMainWindow> self(this);
  if (closeBtn) {
    closeBtn->onClick.RemoveListeners(this);
    closeBtn->onClick.AddListener(
        [self] {
          if (self) self->Hide();
        },
        this);
  }
  if (GetRewardBtn) {
    GetRewardBtn->onClick.RemoveListeners(this);
    GetRewardBtn->onClick.AddListener(
        [self] {
          if (self) self->ClaimReward(false);
        },
        this);
  }
  if (GetRewardWithAdsBtn) {
    GetRewardWithAdsBtn->onClick.RemoveListeners(this);
    GetRewardWithAdsBtn->onClick.AddListener(
        [self] {
          shell::QuenlooTavelle::ShowRewardedVideo(
              [self](bool watched) {
                if (self && watched) self->ClaimReward(true);
              },
              VideoTag);
        },
        this);
  }
}

std::string DailyRewardMainWindow::GetTaskText(const DailyRewardItem& item) {
  std::string text = Translate(DailyRewardRules::TaskTextKey(item.ItemToPass),
                               DailyRewardRules::TaskTextFormat(item.ItemToPass));
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(item.ItemToCompleteDailyTaskAmount));
  return text;
}

int DailyRewardMainWindow::GetRewardAmount(CrownType crownType) {
  return DailyRewardRules::RewardAmount(crownType);
}

int DailyRewardMainWindow::GetEmptyDaysCount(int dayOfWeek) {
  return DailyRewardRules::EmptyDaysCount(dayOfWeek);
}

void DailyRewardMainWindow::UpdateProgress(int task, int progress) {
  if (IsCompleted(task)) return;
  const int amount = so.GetTotalItemsToComplete(task);
  if (progressText)
    progressText->SetText(std::to_string(std::min(progress, amount)) + "/" + std::to_string(amount));
  if (progressBar && isActiveAndEnabled())
    engine::DoFillAmount(*progressBar, static_cast<float>(progress) / static_cast<float>(amount),
                         FillSeconds);
  if (progress < amount) {
    if (progressRoot) progressRoot->SetActive(true);
    if (buttonsRoot) buttonsRoot->SetActive(false);
    return;
  }
  if (taskReadyToClaim) return;
  taskReadyToClaim = true;
  ShowClaimPanel();
}

void DailyRewardMainWindow::ShowClaimPanel() {
  if (progressRoot) progressRoot->SetActive(false);
  if (buttonsRoot) buttonsRoot->SetActive(true);
  const CrownType crown = so.GetItemByDay(taskNum).crownType;
  if (amountText) amountText->SetText(std::to_string(DailyRewardRules::RewardAmount(crown)));
  if (amountTextWithAds)
    amountTextWithAds->SetText(std::to_string(DailyRewardRules::VideoRewardAmount(crown)));
}

void DailyRewardMainWindow::ClaimReward(bool usingAds) {
  // One claim per task: a second press (or a late video) pays nothing more.
  if (claimed || IsCompleted(taskNum) || !taskReadyToClaim) return;
  claimed = true;
  const CrownType crown = so.GetItemByDay(taskNum).crownType;
  const int amount =
      usingAds ? DailyRewardRules::VideoRewardAmount(crown) : DailyRewardRules::RewardAmount(crown);
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (wallet)
    wallet->Add(shell::ResourceType::Coins, amount).IgnoreError();  // the wallet reports a refused write
  shell::ItemTransactionParameters record({shell::ItemNameType::Coin, shell::ItemType::soft_currency}, amount,
                                          shell::TransactionType::In);
  record.level = std::to_string(match::LevelMgr::Current());
  record.unitCost = 1;
  if (wallet) record.balance = wallet->Get(shell::ResourceType::Coins);
  record.placement = shell::ToString(shell::PlacementType::daily_task_completed);
  record.currencyUsed = shell::CurrencyUsed::coins;
  shell::QuenlooTavelle::OnItemTransaction(record);
  if (economy::CoinMgr::Agent && buttonsRoot) {
    const engine::Vector3 at = buttonsRoot->transform().position();
    economy::CoinMgr::Agent->MoveCoinsOnUI(FlyingCoins, {at.x, at.y});
  }
  SetPanelAsCompleted();
  DailyRewardEvent::Complete();
  if (economy::PiggyBankManager::Instance) economy::PiggyBankManager::Instance->AddCoins(amount);
  Hide();
}

void DailyRewardMainWindow::SetPanelAsCompleted() {
  if (progressRoot) progressRoot->SetActive(false);
  if (buttonsRoot) buttonsRoot->SetActive(false);
  if (nextTaskText) nextTaskText->SetActive(true);
  if (completedObj) completedObj->SetActive(true);
}

void DailyRewardMainWindow::Hide() { gameObject().SetActive(false); }

DailyRewardGridItem* DailyRewardMainWindow::Cell(int day) const {
  const auto it = dayItems.find(day);
  return it == dayItems.end() ? nullptr : it->second.Get();
}

void DailyRewardMainWindow::OnEnable() {
  DailyRewardEvent::OnComplete.UnsubscribeOwner(this);
  DailyRewardEvent::OnComplete.Subscribe([this] { UpdateTodayCell(); }, this);
  if (progressBar) {
    const int amount = so.GetTotalItemsToComplete(taskNum);
    const int progress = DailyRewardMgr::Agent ? DailyRewardMgr::Agent->GetProgress() : 0;
    engine::DoFillAmount(*progressBar, static_cast<float>(progress) / static_cast<float>(amount),
                         FillSeconds);
  }
}

void DailyRewardMainWindow::OnDisable() { DailyRewardEvent::OnComplete.UnsubscribeOwner(this); }

void DailyRewardMainWindow::UpdateTodayCell() {
  // The day the window shows: a claim after midnight still marks it.
  const auto slot = static_cast<std::size_t>(taskNum - 1);
  if (slot < statuses.size()) statuses[slot] = true;
  DailyRewardMgr* mgr = DailyRewardMgr::Agent;
  const std::int64_t shown = mgr ? mgr->TaskDay() : DailyRewardMgr::DayNumber(engine::DateTime::Now());
  const engine::DateTime date(shown * engine::TimeSpan::TicksPerDay);
  if (DailyRewardGridItem* cell = Cell(date.Day()); cell && date.Month() == engine::DateTime::Now().Month())
    cell->Init(date.Day(), false, true, true, CrownSprite(taskNum), true);
}

void DailyRewardMainWindow::RemapReferences(const engine::CloneMap& map) {
  map.Remap(gridItemPrefab);
  map.Remap(emptyItem);
  map.Remap(itemsRoot);
  map.Remap(titleText);
  map.Remap(progressText);
  map.Remap(taskText);
  map.Remap(amountText);
  map.Remap(amountTextWithAds);
  map.Remap(progressBar);
  map.Remap(progressRoot);
  map.Remap(buttonsRoot);
  map.Remap(nextTaskText);
  map.Remap(completedObj);
  map.Remap(closeBtn);
  map.Remap(GetRewardBtn);
  map.Remap(GetRewardWithAdsBtn);
}

}  // namespace progression::DailyReward
