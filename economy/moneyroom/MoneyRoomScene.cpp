#include "economy/moneyroom/MoneyRoomScene.h"

#include <memory>

#include "economy/CoinCounter.h"
#include "economy/lives/LifeCounterButtonUI.h"
#include "economy/moneyroom/ActionButtonsV2.h"
#include "economy/moneyroom/LeaderboardMgr.h"
#include "economy/moneyroom/MoneyBoxDoors.h"
#include "economy/moneyroom/MoneyRoomLook.h"
#include "economy/moneyroom/MoneyRoomPack.h"
#include "economy/moneyroom/MoneyRoomWalls.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"
#include "shell/pools/PartsPool.h"
#include "shell/pools/PartsRecycler.h"
#include "shell/sound/GameSettingsMgr.h"
#include "shell/style/UiStyle.h"

namespace economy {
namespace {

using shell::SceneKit;

constexpr engine::Color kInk{0.10f, 0.17f, 0.33f, 1};
constexpr engine::Color kPlay{0.20f, 0.78f, 0.35f, 1};
constexpr engine::Color kOnline{0.16f, 0.56f, 0.98f, 1};
constexpr engine::Color kLocked{0.62f, 0.66f, 0.72f, 1};
constexpr engine::Color kCounterBack{1, 1, 1, 0.9f};

// A box of the unit cube mesh with a material, and no collider: nothing in
// the room is picked.
engine::GameObject& Block(engine::World& world, const char* name, engine::Transform& parent,
                          const std::shared_ptr<engine::Material>& material) {
  static const std::shared_ptr<engine::Mesh> cube =
      engine::Primitives::CreateMesh(engine::PrimitiveType::Cube);
  engine::GameObject& block = world.CreateObject(name, &parent);
  block.AddComponent<engine::MeshFilter>().SetSharedMesh(cube);
  block.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return block;
}

engine::ProceduralMesh& Shape(engine::World& world, const char* name, engine::Transform& parent,
                              const engine::MeshShape& shape,
                              const std::shared_ptr<engine::Material>& material) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& mesh = object.AddComponent<engine::ProceduralMesh>(shape);
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return mesh;
}

engine::RectTransform& Rect(engine::Component& component) {
  return static_cast<engine::RectTransform&>(component.transform());
}

void Paint(engine::Button& button, engine::Color color) {
  if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->SetColor(color);
  if (auto* label = button.GetComponentInChildren<engine::Label>()) {
    label->SetColor(engine::Color::white());
    label->SetFontSize(56);
    label->SetBold(true);
  }
}

shell::PartsPool& Pool(engine::World& world, const char* name, engine::Transform& parent) {
  return world.CreateObject(name, &parent).AddComponent<shell::PartsPool>();
}

ActionButtonsV2& BuildButtons(engine::World& world, MoneyRoomMgr& mgr, engine::Transform& ui) {
  engine::GameObject& panel = SceneKit::Panel(world, "ActionButtons", ui);
  static_cast<engine::RectTransform&>(panel.transform()).SetAnchoredPosition({0, -760});
  auto& buttons = panel.AddComponent<ActionButtonsV2>();
  engine::Button& start = shell::Styled(
      SceneKit::TranslatedButton(world, "StartButton", panel.transform(), "Ui.play", {}, {520, 160}),
      shell::UiStyle::Go);
  Paint(start, kPlay);
  mgr.startButtonV2 = &start;
  buttons.startButton = &start;
  engine::Button& online =
      shell::Styled(SceneKit::TranslatedButton(world, "StartOnlineButton", panel.transform(), "Ui.online",
                                               {420, 622}, {300, 210}),
                    shell::UiStyle::Online);
  Paint(online, kOnline);
  mgr.startOnlineButton = &online.gameObject();
  engine::Button& pvp = shell::Styled(
      SceneKit::TranslatedButton(world, "PvPButton", panel.transform(), "Ui.pvp", {0, 250}, {520, 140}),
      shell::UiStyle::Online);
  Paint(pvp, kOnline);
  buttons.unlockedPVPButton = &pvp;
  engine::Button& locked =
      shell::Styled(SceneKit::TranslatedButton(world, "PvPLockedButton", panel.transform(), "Ui.pvplocked",
                                               {0, 250}, {520, 140}),
                    shell::UiStyle::Online);
  Paint(locked, kLocked);
  locked.SetInteractable(false);
  buttons.lockedPVPButton = &locked.gameObject();
  mgr.actionButtonsV2 = &buttons;
  return buttons;
}

engine::GameObject& BuildLivesCounter(engine::World& world, engine::Transform& ui) {
  engine::Button& button = shell::Styled(
      SceneKit::Button(world, "LivesCounter", ui, "5", {-450, 1200}, {220, 110}), shell::UiStyle::Heart);
  Paint(button, MoneyRoomLook::Heart);
  // Off until its fields are set: it hooks its button when it wakes.
  SceneKit::Hidden(button.gameObject());
  auto& counter = button.gameObject().AddComponent<LifeCounterButtonUI>();
  counter.buyLivesBtn = &button;
  counter.lifeCountText = button.GetComponentInChildren<engine::Label>(true);
  engine::Label& badge = SceneKit::Text(world, "InfiniteLives", button.transform(), "∞");
  badge.SetFontSize(72);
  badge.SetBold(true);
  badge.raycastTarget = false;
  badge.gameObject().SetActive(false);
  counter.infiniteLives = &badge.gameObject();
  button.gameObject().SetActive(true);
  return button.gameObject();
}

engine::Image& BuildFlyCoin(engine::World& world, engine::Transform& parent) {
  engine::Image& coin = SceneKit::Picture(world, "FlyCoin", parent, {90, 90});
  coin.SetColor(MoneyRoomLook::Coin);
  coin.SetSprite("coin");
  coin.raycastTarget = false;
  engine::Image& face = SceneKit::Picture(world, "Face", coin.transform(), {70, 70});
  face.SetColor(engine::Color::Lerp(MoneyRoomLook::Coin, engine::Color::white(), 0.3f));
  face.raycastTarget = false;
  engine::Image& shine = SceneKit::Picture(world, "Shine", coin.transform(), {30, 30});
  shine.SetColor(engine::Color::white());
  shine.raycastTarget = false;
  coin.gameObject().SetActive(false);
  return coin;
}

struct Coins {
  CoinCounter& counter;
  engine::Button& button;
};

Coins BuildCoinCounter(engine::World& world, engine::Transform& ui) {
  engine::Image& back = SceneKit::Picture(world, "CoinCounterBack", ui, {360, 110});
  Rect(back).SetAnchoredPosition({380, 1200});
  back.SetColor(kCounterBack);
  back.raycastTarget = false;
  engine::Image& icon = SceneKit::Picture(world, "CoinIcon", back.transform(), {80, 80});
  Rect(icon).SetAnchoredPosition({-130, 0});
  icon.SetColor(MoneyRoomLook::Coin);
  icon.SetSprite("coin");
  icon.raycastTarget = false;
  engine::Label& coins = SceneKit::Text(world, "CoinCounter", ui, "0", {390, 1200});
  Rect(coins).SetSizeDelta({200, 100});
  coins.SetColor(kInk);
  coins.SetFontSize(54);
  coins.SetBold(true);
  coins.raycastTarget = false;
  auto& counter = coins.gameObject().AddComponent<CoinCounter>();
  counter.coinsText = &coins;
  counter.flyCoin = &BuildFlyCoin(world, coins.transform());
  // Over the back's right end, its own right edge inside the screen's (x 621).
  engine::Button& button =
      shell::Styled(SceneKit::Button(world, "CoinButton", coins.transform(), "+", {160, 0}, {90, 90}),
                    shell::UiStyle::Coin);
  Paint(button, kPlay);
  return {counter, button};
}

}  // namespace

engine::GameObject& MoneyRoomScene::BuildPackTemplate(engine::World& world, engine::Transform& parent) {
  engine::GameObject& pack = world.CreateObject("Pack", &parent);
  // A pack lies with its long side along the grid's depth.
  pack.transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  auto& column = pack.AddComponent<MoneyRoomPack>();
  column.body =
      &Block(world, "Body", pack.transform(), MoneyRoomLook::Solid("Notes", MoneyRoomLook::Bill)).transform();
  engine::GameObject& mark =
      Block(world, "TopMark", pack.transform(), MoneyRoomLook::Solid("PaperBand", MoneyRoomLook::PaperBand));
  mark.transform().SetLocalScale({0.18f, 0.02f, 0.47f});
  column.topMark = &mark.transform();
  column.Init(1, true);
  pack.SetActive(false);
  return pack;
}

engine::GameObject& MoneyRoomScene::BuildBillTemplate(engine::World& world, engine::Transform& parent) {
  engine::GameObject& bill = world.CreateObject("Bill", &parent);
  Block(world, "Body", bill.transform(), MoneyRoomLook::Solid("Bill", MoneyRoomLook::Bill))
      .transform()
      .SetLocalScale({0.45f, 0.05f, 0.72f});
  Block(world, "Mark", bill.transform(), MoneyRoomLook::Solid("BillBand", MoneyRoomLook::PaperBand))
      .transform()
      .SetLocalScale({0.47f, 0.06f, 0.16f});
  auto& sparkle = world.CreateObject("Sparkle", &bill.transform()).AddComponent<engine::ParticleSystem>();
  sparkle.SetPlayOnAwake(false);
  sparkle.SetLoop(false);
  sparkle.SetDuration(0.6f);
  sparkle.SetStartLifetime(0.6f);
  sparkle.SetStartSize(0.12f);
  bill.SetActive(false);
  return bill;
}

void MoneyRoomScene::BuildBox(engine::World& world, MoneyRoomMgr& room) {
  engine::GameObject& space = world.CreateObject("MoneyRoomBox");
  room.roomSpace = &space;
  engine::Transform& root = space.transform();

  auto glass = MoneyRoomLook::Solid("Glass", MoneyRoomLook::Glass);
  MoneyRoomLook::MakeTransparent(*glass);
  room.moneyBox = &Shape(world, "MoneyBox", root, engine::ChamferBoxShape{{1.5f, 1.0f, 2.0f}, 0.06f}, glass);

  engine::ProceduralMesh& chest = Shape(
      world, "NewMoneyBox", root, engine::OpenTopBoxShape{{1.5f, 1.0f, 2.0f}, {1.0f, 1.5f}, 0.75f, 0.06f},
      MoneyRoomLook::Solid("Chest", MoneyRoomLook::Chest));
  room.newMoneyBox = &chest;
  engine::GameObject& doors = world.CreateObject("Doors", &chest.transform());
  auto& flaps = doors.AddComponent<MoneyBoxDoors>();
  const auto doorLook = MoneyRoomLook::Solid("Door", MoneyRoomLook::Door);
  flaps.doorA = &Shape(world, "DoorA", doors.transform(), engine::RoundedSlabShape{}, doorLook);
  flaps.doorB = &Shape(world, "DoorB", doors.transform(), engine::RoundedSlabShape{}, doorLook);
  chest.gameObject().SetActive(false);

  shell::PartsPool& packs = Pool(world, "Packs", root);
  packs.basePart = &BuildPackTemplate(world, packs.transform());
  room.moneyPacksPool = &packs;
  shell::PartsPool& bills = Pool(world, "Bills", root);
  bills.gameObject().AddComponent<shell::PartsRecycler>();
  bills.basePart = &BuildBillTemplate(world, bills.transform());
  room.flyingBillsPool = &bills;

  // The plinth's top meets the grid's floor at height 2.
  engine::GameObject& platformParent = world.CreateObject("PlatformParent", &root);
  platformParent.transform().SetLocalPosition({0, MoneyRoomMgr::GridFloor - 0.3f, 0});
  room.platformParent = &platformParent.transform();
  auto& walls = platformParent.AddComponent<MoneyRoomWalls>();
  walls.platform = &Block(world, "Platform", platformParent.transform(),
                          MoneyRoomLook::Solid("Plinth", MoneyRoomLook::Plinth))
                        .transform();
  room.MoneyRoomWalls = &walls;
  space.SetActive(false);
}

MoneyRoomMgr::Built MoneyRoomScene::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& screen = SceneKit::Panel(world, "MoneyRoom", canvas);
  auto& mgr = screen.AddComponent<MoneyRoomMgr>();
  mgr.scaleSettings = MoneyRoomScaleSetting::Load();
  mgr.cameraBackgroundColor = MoneyRoomLook::Background;
  engine::GameObject& ui = SceneKit::Panel(world, "UI", screen.transform());
  mgr.uiContainer = &ui;
  engine::Label& netWorth = SceneKit::Text(world, "NetWorth", ui.transform(), "0$", {0, 1030});
  Rect(netWorth).SetSizeDelta({1000, 140});
  netWorth.SetFontSize(96);
  netWorth.SetBold(true);
  netWorth.SetColor(kInk);
  netWorth.raycastTarget = false;
  mgr.netWorthOutput = &netWorth;
  mgr.LeaderboardMgr = &LeaderboardMgr::Build(world, ui.transform(), 700);
  BuildButtons(world, mgr, ui.transform());
  engine::GameObject& lives = BuildLivesCounter(world, ui.transform());
  const Coins coins = BuildCoinCounter(world, ui.transform());
  engine::GameObject& streakMenu = SceneKit::Panel(world, "StreakMenu", ui.transform(), {600, 120});
  shell::Styled(SceneKit::TranslatedButton(world, "SettingsButton", ui.transform(), "Ui.settings", {0, -960},
                                           {400, 110}),
                shell::UiStyle::Settings)
      .onClick.AddListener([] {
        if (shell::GameSettingsMgr::Agent) shell::GameSettingsMgr::Agent->ShowSettingsMenu();
      });
  BuildBox(world, mgr);
  return {mgr, lives, coins.counter, coins.button, streakMenu};
}

}  // namespace economy
