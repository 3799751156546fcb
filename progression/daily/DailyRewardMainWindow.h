#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/DailyTaskList.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
class World;
}  // namespace engine

namespace progression::DailyReward {

class DailyRewardGridItem;

// The daily tasks' window: the month as a calendar, the day's task with its
// progress, the claim panel (coins, or half as many again after a rewarded
// video) once the task is done, and "come back tomorrow" once it is claimed.
//
// States of the day's panel: in progress (progressRoot) -> ready to claim
// (buttonsRoot, entered once) -> completed (nextTaskText and completedObj).
class DailyRewardMainWindow : public engine::Component {
 public:
  static constexpr const char* VideoTag = "DAILY_REWARD_USING_ADS";
  static constexpr float FillSeconds = 0.5f;
  static constexpr int FlyingCoins = 10;
  static constexpr int SortingOrder = 700;

  engine::Ref<DailyRewardGridItem> gridItemPrefab;
  engine::Ref<engine::GameObject> emptyItem;
  engine::Ref<engine::Transform> itemsRoot;
  engine::Ref<engine::Label> titleText;
  engine::Ref<engine::Label> progressText;
  engine::Ref<engine::Label> taskText;
  engine::Ref<engine::Label> amountText;
  engine::Ref<engine::Label> amountTextWithAds;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::GameObject> progressRoot;
  engine::Ref<engine::GameObject> buttonsRoot;
  engine::Ref<engine::GameObject> nextTaskText;
  engine::Ref<engine::GameObject> completedObj;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> GetRewardBtn;
  engine::Ref<engine::Button> GetRewardWithAdsBtn;
  std::vector<std::string> crowns{"crown", "crown", "crown"};  // Bronze, Silver, Gold
  DailyRewardsSO so = DailyRewardsSO::Defaults();

  // The window, off, over the screens under `canvas`.
  static DailyRewardMainWindow& Build(engine::World& world, engine::Transform& canvas);

  void Init(std::vector<bool> statuses, int taskNum);
  void UpdateProgress(int taskNum, int progress);
  void ShowClaimPanel();
  void ClaimReward(bool usingAds);
  void SetPanelAsCompleted();
  void Hide();
  static std::string GetTaskText(const DailyRewardItem& item);
  static int GetRewardAmount(CrownType crownType);
  static int GetEmptyDaysCount(int dayOfWeek);

  int TaskNum() const { return taskNum; }
  bool TaskReadyToClaim() const { return taskReadyToClaim; }
  const std::vector<bool>& Statuses() const { return statuses; }
  DailyRewardGridItem* Cell(int day) const;
  int DaysInMonth() const { return daysInMonth; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~DailyRewardMainWindow() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool IsCompleted(int task) const;
  std::string CrownSprite(int task) const;
  void BuildCalendar();
  void Wire();
  void UpdateTodayCell();

  std::vector<bool> statuses;
  int taskNum = 1;
  int daysInMonth = 30;
  std::map<int, engine::Ref<DailyRewardGridItem>> dayItems;
  bool taskReadyToClaim = false;
  bool claimed = false;
};

}  // namespace progression::DailyReward
