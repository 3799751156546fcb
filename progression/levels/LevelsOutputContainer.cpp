/*
 * Builds the level strip and refills it from two pools. Build makes a template for badges and one
 * for connectors, gives each to its pool and then fills the strip for the current level. Init
 * takes the layout from LevelsStrip, fetches a part for each entry and lets the part's own
 * component set its look; OnEnable repeats this with the level of that moment.
 */
#include "progression/levels/LevelsOutputContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/levels/LevelsOutputConnector.h"
#include "progression/levels/LevelsOutputLevel.h"
#include "progression/rules/LevelsStrip.h"
#include "shell/SceneKit.h"
#include "shell/pools/PartsPool.h"

namespace progression {
namespace {

// The parent is set before the position, which is local to it. Returns null when the pool has no
// part to give.
engine::GameObject* Place(shell::PartsPool& pool, engine::Transform& parent, float x) {
  engine::GameObject* part = pool.GetPart();
  if (!part) return nullptr;
  part->transform().SetParent(&parent);
  part->transform().SetLocalPosition({x, 0, 0});
  part->SetActive(true);
  return part;
}

shell::PartsPool& Pool(engine::World& world, const char* name, engine::Transform& parent) {
  engine::GameObject& object = shell::SceneKit::Panel(world, name, parent, {0, 0});
  return object.AddComponent<shell::PartsPool>();
}

}  // namespace

LevelsOutputContainer& LevelsOutputContainer::Build(engine::World& world, engine::Transform& parent) {
  using shell::SceneKit;
  engine::GameObject& root = SceneKit::Panel(world, "LevelsStrip", parent, {800, 120});
  static_cast<engine::RectTransform&>(root.transform())
      .SetAnchoredPosition({0, 420});  // under the leaderboard, over the box
  shell::PartsPool& connectors = Pool(world, "ConnectorsPool", root.transform());
  engine::Image& bar = SceneKit::Picture(world, "Connector", connectors.transform(), {50, 14});
  bar.raycastTarget = false;
  bar.gameObject().AddComponent<LevelsOutputConnector>();
  connectors.basePart = &bar.gameObject();
  shell::PartsPool& badges = Pool(world, "LevelsPool", root.transform());
  engine::Image& badge = SceneKit::Picture(world, "LevelBadge", badges.transform(), {96, 96});
  badge.raycastTarget = false;
  auto& level = badge.gameObject().AddComponent<LevelsOutputLevel>();
  level.levelOutput = &SceneKit::Text(world, "LevelText", badge.transform(), "1");
  static_cast<engine::RectTransform&>(level.levelOutput->transform()).SetSizeDelta({96, 96});
  level.levelOutput->SetBold(true);
  level.levelOutput->raycastTarget = false;
  badges.basePart = &badge.gameObject();
  // The pools are initialised only after basePart is set, as that is the template they work from.
  connectors.Init();
  badges.Init();
  auto& container = root.AddComponent<LevelsOutputContainer>();
  container.levelsOutputsPool = &badges;
  container.connectorsPool = &connectors;
  container.Init(match::LevelMgr::Current());
  return container;
}

bool LevelsOutputContainer::IsBossLevel(int level) { return LevelsStrip::IsBossLevel(level); }

void LevelsOutputContainer::OnEnable() { Init(match::LevelMgr::Current()); }

void LevelsOutputContainer::Init(int level) {
  // Unset pools leave the strip untouched, so an early OnEnable does no harm.
  if (!levelsOutputsPool || !connectorsPool) return;
  // Takes back the parts of the previous fill; without it, old badges would stay under the new
  // ones.
  levelsOutputsPool->Init();
  connectorsPool->Init();
  const LevelsStrip strip = LevelsStrip::For(level);
  for (const auto& badge : strip.badges) {
    engine::GameObject* part = Place(*levelsOutputsPool, transform(), badge.x);
    auto* output = part ? part->GetComponent<LevelsOutputLevel>() : nullptr;
    // A missing part costs just this badge; the others keep their places, since each x comes from
    // the layout.
    if (!output) continue;
    output->Init(badge.level, badge.complete, badge.final);
    if (badge.active) output->SetActive();
  }
  for (const auto& connector : strip.connectors) {
    engine::GameObject* part = Place(*connectorsPool, transform(), connector.x);
    if (auto* bar = part ? part->GetComponent<LevelsOutputConnector>() : nullptr)
      bar->Init(connector.complete);
  }
}

}  // namespace progression
