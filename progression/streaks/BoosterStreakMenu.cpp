#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/BoosterStreakSliderItem.h"
#include "progression/streaks/BoosterUnlockPanel.h"
#include "shell/SceneKit.h"

// The booster streak's widget, beside its pieces; BoosterStreakMgr drives it.
namespace progression {
namespace {

using engine::Color;
using shell::SceneKit;

constexpr Color Night = Color::FromBytes(34, 30, 78, 230);
constexpr Color Track = Color::FromBytes(20, 18, 48);
constexpr Color Amber = Color::FromBytes(255, 196, 37);
constexpr Color Gold = Color::FromBytes(255, 228, 92);
constexpr Color MoveBlue = Color::FromBytes(92, 179, 255);
constexpr Color BlockRed = Color::FromBytes(255, 107, 107);
constexpr Color Locked = Color::FromBytes(120, 120, 150);

constexpr float Width = 600;
constexpr float BarWidth = 420;

engine::Image& Picture(engine::World& world, const char* name, engine::Transform& parent,
                       engine::Vector2 size, engine::Vector2 position, Color color) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  static_cast<engine::RectTransform&>(image.transform()).SetAnchoredPosition(position);
  image.SetColor(color);
  image.raycastTarget = false;  // the whole widget is one button
  return image;
}

engine::CanvasGroup& BonusIcon(engine::World& world, const char* name, engine::Transform& parent, float x,
                               const char* sprite, Color color) {
  engine::Image& icon = Picture(world, name, parent, {70, 70}, {x, 20}, color);
  icon.SetSprite(sprite);
  return icon.gameObject().AddComponent<engine::CanvasGroup>();
}

void BuildLockedPart(engine::World& world, engine::Transform& widget, BoosterStreakMgr& mgr) {
  engine::GameObject& locked = SceneKit::Panel(world, "Locked", widget, {Width, 120});
  Picture(world, "LockIcon", locked.transform(), {70, 70}, {-230, 0}, Locked).SetSprite("lock");
  SceneKit::TranslatedText(world, "Caption", locked.transform(), "Ui.winstreak", {30, 0});
  mgr.lockedPart = &locked;
  mgr.lockedText = &SceneKit::Text(world, "LockedText", widget, "", {0, 120});
  mgr.WriteLockedText();
  mgr.lockedText->gameObject().SetActive(false);
}

void BuildUnlockedPart(engine::World& world, engine::Transform& widget, BoosterStreakMgr& mgr) {
  engine::GameObject& unlocked = SceneKit::Panel(world, "Unlocked", widget, {Width, 120});
  Picture(world, "BarTrack", unlocked.transform(), {BarWidth, 36}, {-60, -24}, Track);
  engine::Image& fill = Picture(world, "BarFill", unlocked.transform(), {BarWidth, 36}, {-60, -24}, Amber);
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.SetFillAmount(0);
  mgr.streakFill = &fill;
  engine::Image& full = Picture(world, "BarFull", unlocked.transform(), {BarWidth, 36}, {-60, -24}, Gold);
  full.gameObject().SetActive(false);
  mgr.filledImage = &full.gameObject();
  engine::GameObject& stars = SceneKit::Panel(world, "Stars", unlocked.transform(), {BarWidth, 40});
  static_cast<engine::RectTransform&>(stars.transform()).SetAnchoredPosition({-60, 24});
  const float step = BarWidth / BoosterStreakRules::BarSteps;
  for (int i = 0; i < BoosterStreakRules::BarSteps; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) * step - BarWidth * 0.5f;
    engine::Image& star =
        Picture(world, ("Star" + std::to_string(i + 1)).c_str(), stars.transform(), {36, 36}, {x, 0}, Gold);
    star.SetSprite("star");
    auto& item = star.gameObject().AddComponent<BoosterStreakSliderItem>();
    item.ActiveStar = &star;
    item.SetActive(false);
    mgr.BoosterStreakSliderItems.emplace_back(&item);
  }
  mgr.firstBooster = &BonusIcon(world, "MoveBonus", unlocked.transform(), 200, "play", MoveBlue);
  mgr.secondBooster = &BonusIcon(world, "BlockBonus", unlocked.transform(), 260, "lock", BlockRed);
  unlocked.SetActive(false);
  mgr.unlockedPart = &unlocked;
}

void BuildTutorialPanel(engine::World& world, engine::Transform& widget, BoosterStreakMgr& mgr) {
  engine::GameObject& panel = SceneKit::Panel(world, "StreakTutorial", widget, {700, 320});
  auto& rect = static_cast<engine::RectTransform&>(panel.transform());
  rect.SetAnchoredPosition({0, -240});
  rect.SetLocalScale({0, 0, 0});
  // Only read, never touched: what lies under it keeps its clicks.
  auto& back = panel.AddComponent<engine::Image>();
  back.SetColor(Night);
  back.raycastTarget = false;
  // It opens downward over the room's row of buttons; it draws over them while open.
  auto& above = panel.AddComponent<engine::Canvas>();
  above.overrideSorting = true;
  above.sortingOrder = 1;
  mgr.tutorialLines.clear();
  for (int i = 0; i < 2; ++i) {
    engine::Label& line = SceneKit::Text(world, "Line" + std::to_string(i + 1), panel.transform(), "",
                                         {0, i == 0 ? 60.0f : -60.0f});
    line.raycastTarget = false;
    // Each bonus's sentence runs to two lines in the longer languages rather than shrinking.
    line.wordWrap = true;
    static_cast<engine::RectTransform&>(line.transform()).SetSizeDelta({660, 140});
    mgr.tutorialLines.emplace_back(&line);
  }
  mgr.tutorialPanel = &rect;
  mgr.WriteTutorialLines();
}

}  // namespace

void BoosterStreakMgr::BuildStreakMenu(engine::World& world, engine::GameObject& streakMenu,
                                       engine::Transform& canvas, BoosterStreakMgr& mgr) {
  auto& widget = static_cast<engine::RectTransform&>(streakMenu.transform());
  widget.SetAnchoredPosition(RestPosition);
  streakMenu.AddComponent<engine::Image>().SetColor(Night);
  mgr.clickBtn = &streakMenu.AddComponent<engine::Button>();
  mgr.streakMenuRoot = &streakMenu;
  BuildLockedPart(world, widget, mgr);
  BuildUnlockedPart(world, widget, mgr);
  BuildTutorialPanel(world, widget, mgr);
  mgr.BoosterUnlockPanel = &progression::BoosterUnlockPanel::Build(world, canvas);
}

}  // namespace progression
