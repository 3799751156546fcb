#include "progression/hand/HandRing.h"

#include <array>
#include <string>

#include "economy/CoinMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/LevelMgr.h"
#include "progression/AchievementMgr.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/hand/RingNameText.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/analytics/PlacementType.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression {
namespace {

constexpr std::array<engine::Color, RingLevels::MaxMetal + 1> MetalColors{{
    {0.72f, 0.45f, 0.20f, 1},  // bronze
    {0.80f, 0.82f, 0.86f, 1},  // silver
    {1.00f, 0.80f, 0.20f, 1},  // gold
    {0.75f, 0.95f, 1.00f, 1},  // diamond
    {0.60f, 0.85f, 1.00f, 1},  // double diamond
    {0.55f, 0.70f, 1.00f, 1},  // tripple diamond
    {0.85f, 0.60f, 1.00f, 1},  // mega diamond
}};
constexpr std::array<engine::Color, RingLevels::MaxGem + 1> GemColors{{
    {0.10f, 0.75f, 0.35f, 1},  // emerald
    {0.65f, 0.08f, 0.15f, 1},  // garnet
    {0.10f, 0.25f, 0.85f, 1},  // sapphire
    {0.35f, 0.55f, 0.95f, 1},  // kyanite
    {1.00f, 0.65f, 0.10f, 1},  // topaz
    {0.55f, 0.60f, 0.45f, 1},  // musgravite
    {0.95f, 0.20f, 0.45f, 1},  // spinel
    {0.30f, 0.65f, 0.55f, 1},  // alexandrite
    {0.45f, 0.80f, 0.55f, 1},  // jadeite
}};
constexpr float BandRadius = 0.26f;
constexpr float TubeRadius = 0.06f;

std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color color) {
  auto material = engine::Material::Create(name);
  material->SetColor(color);
  return material;
}

engine::Vector2 ScreenPoint(engine::Vector3 world) {
  return engine::RectTransformUtility::WorldToScreenPoint(HandCustomizationMgr::ScreenCamera(), world);
}

}  // namespace

engine::Color HandRing::GemColor(int gemLevel) {
  if (gemLevel < 0 || gemLevel > RingLevels::MaxGem) return GemColors.front();
  return GemColors[static_cast<std::size_t>(gemLevel)];
}

HandRing& HandRing::BuildTemplate(engine::World& world, engine::Transform& parent) {
  engine::GameObject& root = world.CreateObject("Ring", &parent);
  root.SetActive(false);
  auto& ring = root.AddComponent<HandRing>();
  engine::GameObject& band = world.CreateObject("Band", &root.transform());
  band.transform().SetLocalEulerAngles({90, 0, 0});  // the hole along z
  band.AddComponent<engine::ProceduralMesh>(engine::TorusShape{BandRadius, TubeRadius, 0, 360, 24, 8});
  ring.meshRenderer = &band.AddComponent<engine::MeshRenderer>();
  for (int m = 0; m <= RingLevels::MaxMetal; ++m)
    ring.metalsMaterials.push_back(
        Colour("RingMetal" + std::to_string(m), MetalColors[static_cast<std::size_t>(m)]));
  for (int g = 0; g <= RingLevels::MaxGem; ++g) {
    engine::GameObject& gem = engine::Primitives::Create(world, engine::PrimitiveType::Sphere,
                                                         "Gem" + std::to_string(g), &root.transform());
    gem.transform().SetLocalPosition({0, BandRadius + TubeRadius, 0});
    gem.transform().SetLocalScale(engine::Vector3::one() * 0.17f);
    gem.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        Colour("RingGem" + std::to_string(g), GemColors[static_cast<std::size_t>(g)]));
    ring.gems.emplace_back(&gem);
  }
  return ring;
}

void HandRing::Init(int metalLevel, int gemLevel) {
  HandItem::Init();
  UpdateLevels(metalLevel, gemLevel);
}

void HandRing::UpdateLevels(int metalLevel, int gemLevel) {
  MetalLevel = metalLevel;
  GemLevel = gemLevel;
  if (meshRenderer && metalLevel >= 0 && metalLevel < static_cast<int>(metalsMaterials.size()))
    meshRenderer->SetSharedMaterial(metalsMaterials[static_cast<std::size_t>(metalLevel)]);
  for (std::size_t i = 0; i < gems.size(); ++i)
    if (gems[i]) gems[i]->SetActive(static_cast<int>(i) == gemLevel);
}

void HandRing::PayCoins() const {
  const int amount = RingLevels::Coins(GetRing());
  const engine::Vector3 position = transform().position();
  if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->MoveCoinsOnUI(amount, ScreenPoint(position), true);
  HandCustomizationMgr* mgr = HandCustomizationMgr::Agent;
  if (mgr) {
    mgr->ShowCoinCountOnMerge(amount, position);
    mgr->UpdateTotalRingsCount();
  }
  if (shell::ResourcesMgr::Agent)
    // The wallet reports a failed save to the player itself.
    shell::ResourcesMgr::Agent->Add(shell::ResourceType::Coins, amount).IgnoreError();
  shell::ItemTransactionParameters record(
      shell::ItemTransactionInfo(shell::ItemNameType::Coin, shell::ItemType::soft_currency), amount,
      shell::TransactionType::In);
  record.level = std::to_string(match::LevelMgr::Current());
  record.unitCost = 1;
  record.currencyUsed = shell::CurrencyUsed::coins;
  if (shell::ResourcesMgr::Agent)
    record.balance = shell::ResourcesMgr::Agent->Get(shell::ResourceType::Coins);
  record.placement = shell::ToString(shell::PlacementType::ring_merge);
  shell::QuenlooTavelle::OnItemTransaction(record);
  if (AchievementMgr* achievements = AchievementMgr::Agent) {
    achievements->TryUnlockRingAchievement(MetalLevel, GemLevel);
    achievements->IncrementRingsCount(HandCustomizationMgr::GetTotalRingsCount());
  }
}

void HandRing::GenMessage(bool needToAddCoins) {
  if (needToAddCoins) PayCoins();
  if (HandCustomizationMgr* mgr = HandCustomizationMgr::Agent)
    mgr->ShowRingName(transform().position(), RingNameText(GetRing()));
}

void HandRing::RemapReferences(const engine::CloneMap& map) {
  HandItem::RemapReferences(map);
  map.Remap(meshRenderer);
  for (auto& gem : gems) map.Remap(gem);
}

}  // namespace progression
