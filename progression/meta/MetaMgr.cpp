/*
 * Runs the meta's levels: turns earned money into building progress, shows it as object fills, and
 * moves on to the next level with rewards. Init and ReInit load the saved level and progress; a
 * press of the build button then starts BuildLoop, where each BuildStep pays, saves and launches a
 * note. A landing note raises the object's fill and, once the level is complete, starts
 * LevelTransition. Rewards go through a saved pending list before they are handed out, so an
 * interruption does not lose them. Level indices may run past the number of built levels; LevelAt
 * maps them back.
 */
#include "progression/meta/MetaMgr.h"

#include <algorithm>
#include <cmath>

#include "economy/CoinMgr.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/meta/MetaBuildButton.h"
#include "progression/meta/MetaObject.h"
#include "progression/meta/MetaRingGrant.h"
#include "progression/meta/MetaRingLook.h"
#include "progression/rules/MetaBuildStep.h"
#include "shell/GameSystem.h"
#include "shell/NavBar.h"
#include "shell/saved/Stores.h"
#include "shell/sound/Haptic.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::MetaLevel {
namespace {

using Level::MetaLevelRules;

constexpr const char* Tag = "Meta";

engine::Material* MaterialOf(const Level::RenderData& data) {
  return data.renderer ? &data.renderer->material() : nullptr;
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
  if (button) button->gameObject().SetActive(active);
}

}  // namespace

// ---- set-up -----------------------------------------------------------------------------------

void MetaMgr::Init() {
  if (BuildButton) {
    BuildButton->Bind();
    BuildButton->gameObject().SetActive(false);
  }
  currentMoney = 0;
  BuildLevels();
  // Each pool is made once; a second Init keeps the one it has, with the copies already in it.
  if (moneyPrefab && !_notes)
    _notes = std::make_unique<shell::SimplePool<engine::Transform>>(*moneyPrefab, NotePoolSize, &transform());
  if (particlePrefab && !_effects)
    _effects = std::make_unique<shell::SimplePool<engine::ParticleSystem>>(*particlePrefab, EffectPoolSize,
                                                                           &transform());
  if (ringPrefab && !_rings)
    _rings = std::make_unique<shell::SimplePool<engine::Transform>>(*ringPrefab, 2, &transform());
  // Needed before rewards are granted below, since rings are handed over through this manager.
  if (!handCustomizationMgr) handCustomizationMgr = HandCustomizationMgr::Agent;
  if (levelProgress >= 1) MoveOnFromCompletedLevel();
  currentLevelIndex = scrollIndex = GetCurrentLevel();
  levelProgress = shell::Prefs().GetFloat(ProgressKey, 0);
  // Rewards saved before a quit are handed out now.
  GrantPendingRewards(true);
  ActivateLevel(currentLevelIndex);
  if (leftBtn) {
    leftBtn->onClick.RemoveListeners(this);
    leftBtn->onClick.AddListener([this] { SwipeToRight(); }, this);
  }
  if (rightBtn) {
    rightBtn->onClick.RemoveListeners(this);
    rightBtn->onClick.AddListener([this] { SwipeToLeft(); }, this);
  }
  _shownAmount = 0;
  UpdateAmountLabel();
  RefreshButtons();
  _initialised = true;
}

// Opens the meta with the money just earned. With nothing earned it hides the build button and
// stops there; otherwise the arrows give way to the build button until the budget is used up.
void MetaMgr::ReInit(long long lastEarned) {
  // Progress still at 1 means that the transition never got as far as moving on, so the move and
  // its rewards, rings included, are caught up here.
  if (levelProgress >= 1) {
    MoveOnFromCompletedLevel();
    GrantPendingRewards(true);
  }
  currentLevelIndex = scrollIndex = GetCurrentLevel();
  levelProgress = shell::Prefs().GetFloat(ProgressKey, 0);
  ActivateLevel(currentLevelIndex);
  RefreshButtons();
  if (lastEarned <= 0) {
    if (BuildButton) BuildButton->gameObject().SetActive(false);
    return;
  }
  ShowArrows(false);
  currentMoney = static_cast<float>(lastEarned);
  if (BuildButton) {
    BuildButton->gameObject().SetActive(true);
    if (BuildButton->moneyAmount) {
      engine::Tweens::Kill(BuildButton->moneyAmount.Get());  // a count still running would overwrite it
      BuildButton->moneyAmount->SetText(std::to_string(lastEarned));
    }
  }
  // Set by hand because the label was written directly: the next count then starts from this
  // amount and not from the last one shown.
  _shownAmount = currentMoney;
}

// Reads levels and objects from the scene in child order and leaves the levels switched off. The
// list is rebuilt from nothing, so pointers that LevelAt returned earlier are no longer valid.
void MetaMgr::BuildLevels() {
  _levels.clear();
  if (!levelsRoot) return;
  for (int i = 0; i < levelsRoot->childCount(); ++i) {
    engine::Transform& root = levelsRoot->GetChild(i);
    Level::MetaLevel level;
    level.levelIndex = i;
    level.levelRoot = &root;
    root.gameObject().SetActive(false);
    for (int k = 0; k < root.childCount(); ++k) {
      auto* object = root.GetChild(k).gameObject().GetComponent<Level::MetaObject>();
      engine::Renderer* renderer = object ? object->Renderer() : nullptr;
      // A child without a MetaObject or a renderer gets no entry, so an object index counts
      // accepted children and can differ from the child's place under the root.
      if (!renderer) continue;
      engine::Material& material = renderer->material();
      const int kind = static_cast<int>(object->Type);
      // Colours apply to kinds 0 to 2 only; another kind, or a list that is too short, leaves the
      // material's own colour.
      if (kind >= 0 && kind < static_cast<int>(transitionColors.size()) && kind <= 2)
        material.SetColor(transitionColor, transitionColors[static_cast<std::size_t>(kind)]);
      material.SetFloat(fillProp, 0);
      level.objects.push_back({renderer, MetaLevelRules::ObjectCost(object->Type, i)});
    }
    _levels.push_back(std::move(level));
  }
}

// ---- levels and progress ------------------------------------------------------------------------

int MetaMgr::MapLevel(int index) const { return MetaLevelRules::MapLevel(index, LevelCount()); }

// Accepts the running level index, which may lie beyond the levels that were built. Gives null
// when the mapped index is not valid either, as with no levels at all, so callers test the result.
const Level::MetaLevel* MetaMgr::LevelAt(int index) const {
  const int mapped = MapLevel(index);
  return IsValidLevelIndex(mapped) ? &_levels[static_cast<std::size_t>(mapped)] : nullptr;
}

// Unlike LevelAt this takes a position in the list, without mapping. Out-of-range input or a lost
// renderer reads as 0.
float MetaMgr::FillOf(int level, int object) const {
  if (!IsValidLevelIndex(level)) return 0;
  const auto& objects = _levels[static_cast<std::size_t>(level)].objects;
  if (object < 0 || object >= static_cast<int>(objects.size())) return 0;
  const engine::Material* material = MaterialOf(objects[static_cast<std::size_t>(object)]);
  return material ? material->GetFloat(fillProp) : 0;
}

void MetaMgr::ActivateLevel(int index) {
  const Level::MetaLevel* level = LevelAt(index);
  if (!level) return;
  // The whole list is switched off, not just the last level shown, because two of them are on
  // during a scroll.
  for (const Level::MetaLevel& each : _levels)
    if (each.levelRoot) each.levelRoot->gameObject().SetActive(false);
  if (level->levelRoot) {
    level->levelRoot->gameObject().SetActive(true);
    // A scroll leaves levels moved to the side, so the place is reset.
    level->levelRoot->SetLocalPosition(engine::Vector3::zero());
  }
  ApplyProgress(index);
}

void MetaMgr::ApplyProgress(int index) {
  const Level::MetaLevel* level = LevelAt(index);
  if (!level) return;
  // Takes the unmapped index, so one built level that serves two indices can show a different fill
  // for each.
  const float shown = MetaLevelRules::ShownProgress(index, currentLevelIndex, levelProgress);
  // One fill for each cost in the same order, which is what lets the loop below pair fills[k] with
  // objects[k].
  const std::vector<float> fills = MetaLevelRules::Fills(level->Costs(), shown);
  for (std::size_t k = 0; k < level->objects.size(); ++k)
    if (engine::Material* material = MaterialOf(level->objects[k])) material->SetFloat(fillProp, fills[k]);
}

int MetaMgr::GetCurrentLevel() const { return shell::Prefs().GetInt(LevelIndexKey, 0); }

void MetaMgr::SaveProgress() {
  // Index and progress are committed together; apart, an interruption could leave a new index with
  // the old level's progress.
  engine::PrefsStore::Batch batch(shell::Prefs());
  shell::Prefs().SetInt(LevelIndexKey, currentLevelIndex).IgnoreError();  // the batch's commit reports
  shell::Prefs().SetFloat(ProgressKey, levelProgress).IgnoreError();
  if (const auto saved = batch.Commit(); !saved)
    engine::Log::Warning("meta progress not saved: " + saved.error().message, Tag);
}

// Moves on without adding to the pending rewards, unlike MoveOnFromCompletedLevel.
void MetaMgr::AdvanceToNextLevel() {
  ++currentLevelIndex;
  isLevelCompleted = false;
  isTransitioningToNextLevel = false;
  isScrolling = false;
  isBuilding = false;
  levelProgress = 0;
  SaveProgress();
}

// ---- rewards ----------------------------------------------------------------------------------

MetaPendingRewards MetaMgr::PendingRewards() const {
  auto pending = MetaPendingRewards::Parse(shell::Prefs().GetString(MetaPendingRewards::Key));
  // Text that cannot be parsed counts as no rewards, and the next save replaces it.
  if (!pending) {
    engine::Log::Warning(pending.error().message + "; they are dropped", Tag);
    return {};
  }
  return pending.value();
}

void MetaMgr::SavePending(const MetaPendingRewards& rewards) {
  if (rewards.Empty())
    shell::Prefs().DeleteKey(MetaPendingRewards::Key);
  else
    shell::Prefs().SetString(MetaPendingRewards::Key, rewards.ToText()).IgnoreError();  // Save() reports
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("meta rewards not saved: " + saved.error().message, Tag);
}

// The completed level's rewards and the move to the next index go in one save.
void MetaMgr::MoveOnFromCompletedLevel() {
  const int completed = GetCurrentLevel();
  MetaPendingRewards pending = PendingRewards();
  // Added to the list and not put in its place, so rewards still waiting from an earlier level
  // survive.
  pending.entries.push_back(MetaPendingRewards::For(completed));
  {
    engine::PrefsStore::Batch batch(shell::Prefs());
    shell::Prefs().SetString(MetaPendingRewards::Key, pending.ToText()).IgnoreError();  // the commit reports
    shell::Prefs().SetInt(LevelIndexKey, completed + 1).IgnoreError();
    shell::Prefs().SetFloat(ProgressKey, 0).IgnoreError();
    if (const auto saved = batch.Commit(); !saved)
      engine::Log::Warning("meta level move not saved: " + saved.error().message, Tag);
  }
  // The fields follow the save: after level 4, both the saved and the current index are 5 and the
  // progress is 0.
  currentLevelIndex = completed + 1;
  levelProgress = 0;
  isLevelCompleted = false;
  isTransitioningToNextLevel = false;
}

// Hands out what it can and saves the rest. Coins are set to 0 once passed on, and a ring is
// erased only when GiveRing accepts it, so a later call does not give them again and a ring that
// was refused stays on the list.
void MetaMgr::GrantPendingRewards(bool withRings) {
  MetaPendingRewards pending = PendingRewards();
  if (pending.Empty()) return;
  for (auto& entry : pending.entries) {
    if (entry.coins > 0 && shell::ResourcesMgr::Agent) {
      shell::ResourcesMgr::Agent->Add(shell::ResourceType::Coins, entry.coins).IgnoreError();  // logged there
      entry.coins = 0;
    }
    if (withRings) {
      std::erase_if(entry.rings, [this](const Level::MetaRing& ring) {
        return GiveRing(handCustomizationMgr.Get(), ring.metal, ring.gem);
      });
    }
  }
  std::erase_if(pending.entries, [](const auto& e) { return e.coins == 0 && e.rings.empty(); });
  SavePending(pending);
}

// The pending list decides whether a ring is still owed: one already handed out is no longer found
// and gives false. When GiveRing refuses, the entry stays for a later GrantPendingRewards.
bool MetaMgr::TakeRingFromPending(int level, Level::MetaRing ring) {
  MetaPendingRewards pending = PendingRewards();
  for (auto& entry : pending.entries) {
    if (entry.level != level) continue;
    const auto found = std::find(entry.rings.begin(), entry.rings.end(), ring);
    if (found == entry.rings.end()) return false;
    if (!GiveRing(handCustomizationMgr.Get(), ring.metal, ring.gem)) return false;
    entry.rings.erase(found);
    std::erase_if(pending.entries, [](const auto& e) { return e.coins == 0 && e.rings.empty(); });
    SavePending(pending);
    return true;
  }
  return false;
}

// ---- budget and buttons -------------------------------------------------------------------------

void MetaMgr::SpendMoney(float amount) {
  currentMoney = std::max(0.0f, currentMoney - amount);
  UpdateAmountLabel();
}

void MetaMgr::UpdateAmountLabel() {
  if (!BuildButton || !BuildButton->moneyAmount) return;
  // Halves go to the even neighbour, as the shown budget always has.
  const auto to = static_cast<std::int64_t>(std::nearbyint(currentMoney));
  const auto from = static_cast<std::int64_t>(std::nearbyint(_shownAmount));
  // Remembers the target, not what the label shows midway: going from 100 to 90 and then 80, the
  // second count starts at 90 even if the first was still running.
  _shownAmount = static_cast<float>(to);
  engine::Label& label = *BuildButton->moneyAmount;
  engine::Tweens::Kill(&label);
  engine::DoCounter(label, from, to, 0.2f).SetTarget(&label);
}

void MetaMgr::RefreshButtons() {
  // Index 0 is the first level, so there is nothing to the left of it; to the right the levels
  // loop and the way stays open.
  if (leftBtn) leftBtn->SetInteractable(scrollIndex > 0);
  if (rightBtn) rightBtn->SetInteractable(true);
  // Money goes to the current level, so building is possible only while that one is in view.
  if (BuildButton && BuildButton->button)
    BuildButton->button->SetInteractable(currentLevelIndex == scrollIndex);
}

void MetaMgr::ShowArrows(bool shown) {
  SetActive(leftBtn, shown);
  SetActive(rightBtn, shown);
}

void MetaMgr::SetCanvasAsLast(bool isLast) {
  if (thisCanvas) thisCanvas->sortingOrder = isLast ? -2 : 5;
}

bool MetaMgr::MetaActive() const { return gameObject().activeInHierarchy(); }

// ---- building -----------------------------------------------------------------------------------

void MetaMgr::StartBuilding() {
  // A press during a running loop is ignored; two loops would spend the same budget at double
  // speed.
  if (isBuilding) return;
  isBuilding = true;
  StartRoutine(BuildLoop());
}

engine::Routine MetaMgr::BuildLoop() {
  shell::Haptic::Medium();
  while (!isLevelCompleted && currentMoney > 0) {
    BuildStep();
    co_await engine::Wait(spawnInterval);
    shell::Haptic::Light();
  }
  isBuilding = false;
}

void MetaMgr::BuildStep() {
  const Level::MetaLevel* level = LevelAt(currentLevelIndex);
  const MetaBuildStep step{currentMoney, levelProgress, fixedCostPerAction, percentPerMove};
  const MetaBuildStep::Outcome out = step.Take(level ? level->Costs() : std::vector<int>{});
  // Handled before the taken test, so the arrows return and the button goes even if the last step
  // builds nothing.
  if (out.lastOfBudget) {
    ShowArrows(true);
    StartRoutine(RetireBuildButton(1));
  }
  if (!out.taken) return;
  currentMoney = out.budget;
  UpdateAmountLabel();
  levelProgress = out.progress;
  // Saved before the note flies, so progress already paid for is kept when the game quits during
  // the flight.
  SaveProgress();
  LaunchNote(out.target);
  if (out.completed) {
    // Ends BuildLoop at its next check and drops the budget left over. The transition itself waits
    // for a note to land.
    isLevelCompleted = true;
    currentMoney = 0;
    UpdateAmountLabel();
    StartRoutine(RetireBuildButton(4));
  }
}

engine::Routine MetaMgr::RetireBuildButton(float seconds) {
  co_await engine::Wait(seconds);
  if (shell::GameSystem::Agent && shell::GameSystem::Agent->NavBarManager)
    shell::GameSystem::Agent->NavBarManager->ShowNavBar(true);
  if (BuildButton) BuildButton->gameObject().SetActive(false);
}

void MetaMgr::LaunchNote(int objectIndex) {
  const Level::MetaLevel* level = LevelAt(currentLevelIndex);
  if (!level || objectIndex < 0 || objectIndex >= static_cast<int>(level->objects.size()) || !_notes) return;
  const engine::Ref<engine::Renderer>& renderer =
      level->objects[static_cast<std::size_t>(objectIndex)].renderer;
  if (!renderer) return;
  engine::Transform* note = _notes->Get(engine::Vector3::zero(), engine::Quaternion{});
  if (!note) return;
  if (startPos) note->SetPosition(startPos->position());
  // A pooled note comes back turned and shrunk to nothing by its last flight, so both are reset
  // before the new tweens.
  note->SetRotation(engine::Quaternion::identity());
  note->SetLocalScale(engine::Vector3::one());
  if (moneyPrefab) note->SetPosition(moneyPrefab->position());
  const engine::Transform& object = renderer->transform();
  // Aims at the object's first child if it has one, in built levels the solid that grows with the
  // fill, and scatters the hits by up to 0.5 in x and y.
  const engine::Vector3 target =
      (object.childCount() > 0 ? object.GetChild(0).position() : object.position()) +
      engine::Vector3{engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-0.5f, 0.5f), 0};
  const engine::Ref<engine::Transform> held(note);
  engine::DoJump(*note, target, jumpPower, 1, jumpTime).OnComplete([this, held, objectIndex] {
    if (held) OnNoteArrived(held.Get(), objectIndex);
  });
  // The shrinking ends with the jump: for a jumpTime of 1 and a delay of 0.4 it would last 0.6.
  // With a jump shorter than the delay the duration becomes 0 instead of negative.
  engine::DoScale(*note, 0.0f, std::max(0.0f, jumpTime - NoteShrinkDelay)).SetDelay(NoteShrinkDelay);
  engine::DoLocalRotate(*note, engine::Random::insideUnitSphere() * 360.0f, jumpTime,
                        engine::RotateMode::LocalAxisAdd);
}

void MetaMgr::OnNoteArrived(engine::Transform* note, int objectIndex) {
  if (_effects) {
    if (engine::ParticleSystem* effect = _effects->Get(note->position(), note->rotation())) {
      if (!MetaActive()) {
        _effects->Return(effect);
      } else {
        effect->Play();
        const engine::Ref<engine::ParticleSystem> held(effect);
        Invoke(
            [this, held] {
              if (held && _effects) _effects->Return(held.Get());
            },
            EffectReturnDelay);
      }
    }
  }
  const Level::MetaLevel* level = LevelAt(currentLevelIndex);
  if (level && objectIndex < static_cast<int>(level->objects.size())) {
    const Level::RenderData& data = level->objects[static_cast<std::size_t>(objectIndex)];
    if (data.renderer) {
      // Uses the progress at landing, not at launch, so steps paid for while the note was in the
      // air are shown too.
      const float shown = MetaLevelRules::ShownProgress(currentLevelIndex, currentLevelIndex, levelProgress);
      const float fill = MetaLevelRules::Fills(level->Costs(), shown)[static_cast<std::size_t>(objectIndex)];
      // Ends the fill tween of an earlier note, which would otherwise write the same property.
      engine::Tweens::Kill(data.renderer.Get());
      engine::DoFloat(*data.renderer, fill, fillProp, FillSeconds);
    }
  }
  // The first note to land after completion starts the transition; the flag keeps the others from
  // starting it again.
  if (isLevelCompleted && !isTransitioningToNextLevel) CheckLevelTransition();
  if (_notes) _notes->Return(note);
}

// ---- completion ---------------------------------------------------------------------------------

void MetaMgr::CheckLevelTransition() {
  // With the meta off nothing starts; the progress stays at 1 and ReInit moves the level on later.
  if (!MetaActive() || levelProgress < 1 || isTransitioningToNextLevel) return;
  isTransitioningToNextLevel = true;
  StartRoutine(LevelTransition());
}

void MetaMgr::CompleteLevel() {
  isLevelCompleted = true;
  currentMoney = 0;
  UpdateAmountLabel();
  StartRoutine(RetireBuildButton(4));
}

void MetaMgr::CompleteCurrentLevelDebug() {
  const Level::MetaLevel* level = LevelAt(currentLevelIndex);
  if (!level) {
    engine::Log::Warning("[DEBUG] Invalid level index for debug complete");
    return;
  }
  engine::Log::Info("[DEBUG] Completing level " + std::to_string(currentLevelIndex) + " instantly");
  for (const Level::RenderData& data : level->objects) {
    levelProgress = 1;
    if (engine::Material* material = MaterialOf(data)) material->SetFloat(fillProp, 1);
    const engine::Vector3 at =
        data.renderer ? data.renderer->transform().position() : engine::Vector3::zero();
    engine::Log::Info("[DEBUG] Object " + engine::NumberFormat::ToString(at.x) + ", " +
                      engine::NumberFormat::ToString(at.y) + ", " + engine::NumberFormat::ToString(at.z) +
                      " completed: progress = 1f");
  }
  levelProgress = 1;
  SaveProgress();
  CompleteLevel();
  // No note flies here, so the check that a landing note would make is called directly.
  CheckLevelTransition();
  engine::Log::Info("[DEBUG] Level " + std::to_string(currentLevelIndex) + " is now fully completed!");
}

engine::Routine MetaMgr::LevelTransition() {
  for (const auto& effect : fireworkEffects)
    if (effect) effect->Play(true);
  // Looked up before the index moves on, since afterwards LevelAt would be asked for the next
  // level.
  const Level::MetaLevel* level = LevelAt(currentLevelIndex);
  const engine::Ref<engine::Transform> completedRoot =
      level ? level->levelRoot : engine::Ref<engine::Transform>();
  co_await engine::Wait(1);
  const int completed = currentLevelIndex;
  // Saved as pending in the same save that moves the index on, then handed out from there.
  MoveOnFromCompletedLevel();
  GrantPendingRewards(false);  // the coins now; each ring once it has been shown
  ShowRings(completed);
  isLevelCompleted = false;
  isTransitioningToNextLevel = false;
  if (BuildButton && BuildButton->button) BuildButton->button->SetInteractable(true);
  if (economy::CoinMgr::Agent) {
    engine::Vector2 from{};
    // The meta's own camera when it has one: the coins start where the player sees the meta.
    engine::Camera* camera = gameObject().GetComponentInChildren<engine::Camera>(true);
    if (!camera) camera = engine::Camera::main();
    if (camera) {
      const engine::Vector3 p =
          camera->WorldToScreenPoint(levelsRoot ? levelsRoot->position() : transform().position());
      from = {p.x, p.y};
    }
    economy::CoinMgr::Agent->MoveCoinsOnUI(FlyingCoins, from);
  }
  if (completedRoot)
    engine::DoLocalRotate(*completedRoot, {0, 20, 0}, 2, engine::RotateMode::LocalAxisAdd)
        .SetLoops(-1, engine::LoopType::Yoyo);
  co_await engine::Wait(TransitionDelay);
  // Minus one goes forward: after level 4 the view slides to 5, now the current level.
  if (!isScrolling) Scroll(-1);
  ShowArrows(true);
}

void MetaMgr::ShowRings(int completedLevel) {
  const std::vector<Level::MetaRing> rings = MetaLevelRules::Rings(completedLevel);
  const engine::Vector3 place =
      openedRingPlacement ? openedRingPlacement->position() : engine::Vector3::zero();
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const Level::MetaRing ring = rings[i];
    // One ring stands in the middle; of two, the first goes 1 to the left and the second 1 to the
    // right.
    const engine::Vector3 at =
        rings.size() == 1 ? place : place + engine::Vector3{i == 0 ? -1.0f : 1.0f, 0, 0};
    engine::Transform* shown = _rings ? _rings->Get(engine::Vector3::zero(), engine::Quaternion{}) : nullptr;
    if (!shown) {
      TakeRingFromPending(completedLevel, ring);
      continue;
    }
    if (auto* look = shown->gameObject().GetComponent<MetaRingLook>()) look->Show(ring.metal, ring.gem);
    const engine::Quaternion rest = shown->localRotation();
    // From the middle of the meta's own space (its levels' root), wherever that stands.
    shown->SetPosition(levelsRoot ? levelsRoot->position() : engine::Vector3::zero());
    shown->SetLocalEulerAngles({-25, 0, 0});
    const engine::Ref<engine::Transform> held(shown);
    engine::Sequence show = engine::Tweens::CreateSequence();
    // The show takes 4 seconds: 0.5 to fly in, 0.5 at rest, 1 for growing by 2 and back while
    // turning once, 1 at rest and 1 to fall away spinning.
    show.Append(engine::DoMove(*shown, at, 0.5f));
    show.AppendInterval(0.5f);
    show.Append(engine::DoScale(*shown, engine::Vector3::one() * 2.0f, 0.5f)
                    .SetRelative()
                    .SetLoops(2, engine::LoopType::Yoyo));
    show.Join(engine::DoLocalRotate(*shown, {0, 360, 0}, 1, engine::RotateMode::LocalAxisAdd));
    show.AppendInterval(1);
    show.Append(engine::DoLocalMoveY(*shown, -10, 1));
    show.Join(engine::DoLocalRotate(*shown, engine::Random::insideUnitSphere() * 360.0f, 1,
                                    engine::RotateMode::LocalAxisAdd));
    show.AppendCallback([this, held, rest, completedLevel, ring] {
      // Comes before the test of the shown copy, so the ring is given even if that copy is gone.
      // Had the show been cut off earlier, the ring would still be pending.
      TakeRingFromPending(completedLevel, ring);
      if (!held) return;
      held->SetLocalRotation(rest);
      held->SetLocalScale(engine::Vector3::one());
      if (_rings) _rings->Return(held.Get());
    });
  }
}

// ---- browsing -----------------------------------------------------------------------------------

void MetaMgr::SwipeToLeft() { Scroll(-1); }

void MetaMgr::SwipeToRight() {
  if (scrollIndex > 0) Scroll(1);
}

// Direction 1 goes to the level before, -1 to the one after. From index 3, Scroll(-1) makes it 4:
// the next level starts at +ScrollDistance and both slide left by that distance.
void MetaMgr::Scroll(int direction) {
  if (isScrolling) return;
  const Level::MetaLevel* shown = LevelAt(scrollIndex);
  const Level::MetaLevel* next = LevelAt(scrollIndex - direction);
  // Leaves before the flag is set, because it is the finished slide that clears it.
  if (!shown || !next || !shown->levelRoot || !next->levelRoot) return;
  isScrolling = true;
  scrollIndex -= direction;
  const engine::Ref<engine::Transform> c = shown->levelRoot;
  const engine::Ref<engine::Transform> n = next->levelRoot;
  const float d = static_cast<float>(direction);
  c->gameObject().SetActive(true);
  n->gameObject().SetActive(true);
  c->SetLocalPosition(engine::Vector3::zero());
  n->SetLocalPosition({-ScrollDistance * d, 0, 0});
  ApplyProgress(scrollIndex);
  engine::DoLocalMoveX(*c, ScrollDistance * d, ScrollSeconds);
  engine::DoLocalMoveX(*n, 0, ScrollSeconds).OnComplete([this, c, n] {
    // The same level both ways (the looping tail of one level) stays on.
    if (c && c != n) c->gameObject().SetActive(false);
    isScrolling = false;
    RefreshButtons();
  });
}

// ---- frame ------------------------------------------------------------------------------------

void MetaMgr::Update() {
  if (engine::Input::Current().GetKeyDown(engine::KeyCode::P)) CompleteCurrentLevelDebug();
}

// Switching the meta off stops its routines: a build loop or a transition cut short
// must not leave its flag up, or the next press (or completion check) would do nothing.
// A level left complete moves on at the next Init or ReInit.
void MetaMgr::OnDisable() {
  isBuilding = false;
  isTransitioningToNextLevel = false;
  // With money left the button stays, so building can go on when the meta returns.
  if (currentMoney <= 0 && BuildButton) BuildButton->gameObject().SetActive(false);
}

void MetaMgr::OnDestroy() {
  for (const auto* button : {&leftBtn, &rightBtn})
    if (*button) (*button)->onClick.RemoveAllListeners();
  if (BuildButton && BuildButton->button) BuildButton->button->onClick.RemoveAllListeners();
}

}  // namespace progression::MetaLevel
