#include "progression/hand/HandCustomizationModel.h"

#include <functional>

#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/avatar/PlayerAvatar.h"
#include "match/avatar/PlayerRightHand.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/RingPlaceholder.h"
#include "progression/cards/EngineRandom.h"
#include "progression/hand/HandRing.h"
#include "progression/rules/HandDecoration.h"

namespace progression {
namespace {

// Children before their parent, each child's subtree in child order.
void ListNodes(engine::Transform& node, std::vector<engine::Transform*>& out) {
  for (int i = 0; i < node.childCount(); ++i) ListNodes(node.GetChild(i), out);
  out.push_back(&node);
}

std::vector<engine::Transform*> HandNodes(const match::PlayerRightHand& hand) {
  std::vector<engine::Transform*> nodes;
  if (hand.HandAnimator) ListNodes(hand.HandAnimator->transform(), nodes);
  return nodes;
}

engine::Transform* Bone(const std::vector<engine::Transform*>& nodes, const std::string& name) {
  for (engine::Transform* node : nodes)
    if (node->gameObject().name() == name) return node;
  return nullptr;
}

// A ring on a match hand: the size of the seat's fingers, following its bone.
HandRing* PutOn(engine::Transform* bone, Ring ring) {
  HandCustomizationMgr* mgr = HandCustomizationMgr::Agent;
  HandRing* item = mgr ? mgr->GetRing(ring.metal, ring.gem) : nullptr;
  if (!item) return nullptr;
  item->transform().SetLocalScale(engine::Vector3::one() * HandCustomizationMgr::MatchRingScale);
  item->Follow(bone, false);
  return item;
}

}  // namespace

void HandCustomizationModel::Init() {
  for (const auto& spot : ringPlaceholders)
    if (spot) spot->Init();
  for (const auto& spot : spareRingPlaceholders)
    if (spot) spot->Init();
  _cachedAllPlaceholders.clear();
  for (const auto* list : {&ringPlaceholders, &spareRingPlaceholders})
    for (const auto& spot : *list)
      if (spot) _cachedAllPlaceholders.emplace_back(spot.Get());
  HidePlaceholders();
}

void HandCustomizationModel::HidePlaceholders() {
  for (const auto* list : {&ringPlaceholders, &spareRingPlaceholders})
    for (const auto& spot : *list)
      if (spot) spot->Hide();
}

void HandCustomizationModel::SetMaterial(const std::shared_ptr<engine::Material>& material) {
  if (!MeshModel || !material) return;
  for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (renderer->sharedMaterial() == MeshModel->sharedMaterial() && renderer != MeshModel.Get())
      renderer->SetSharedMaterial(material);
  }
  MeshModel->SetSharedMaterial(material);
}

std::shared_ptr<engine::Material> HandCustomizationModel::GetCurrentMaterial() const {
  return MeshModel ? MeshModel->sharedMaterial() : nullptr;
}

void HandCustomizationModel::SetColorAvatarsV2(engine::Color color) {
  const std::shared_ptr<engine::Material> material = GetCurrentMaterial();
  if (!material) return;
  material->SetColor("_Skin", color);
  material->SetColor("_Nails", match::PlayerAvatar::NailColor(color));
  // The renderer draws the main colour: the skin.
  material->SetColor(color);
}

bool HandCustomizationModel::AcceptsRings(const RingPlaceholder& spot) {
  return !spot.IsGoldMode ||
         (HandCustomizationMgr::Agent && HandCustomizationMgr::Agent->IsGoldModeEnabled());
}

void HandCustomizationModel::ShowRingsPlaceholders(const HandRing& handRing) {
  for (const auto& spot : ringPlaceholders)
    if (spot && spot->CanLandRing(handRing)) spot->Show();
  for (const auto& spot : spareRingPlaceholders)
    if (spot && spot->CanLandRing(handRing) && AcceptsRings(*spot)) spot->Show();
}

bool HandCustomizationModel::IsLandActive() const {
  for (const auto* list : {&ringPlaceholders, &spareRingPlaceholders})
    for (const auto& spot : *list)
      if (spot && spot->IsLandActive()) return true;
  return false;
}

std::vector<RingPlaceholder*> HandCustomizationModel::GetGoldRingPlaceholders() const {
  std::vector<RingPlaceholder*> free;
  for (const auto& spot : goldSpareRingPlaceholders)
    if (spot && !spot->GetContent()) free.push_back(spot.Get());
  return free;
}

void HandCustomizationModel::DecorateWithSelected(match::PlayerRightHand& hand) const {
  const std::vector<engine::Transform*> nodes = HandNodes(hand);
  for (const auto& spot : ringPlaceholders) {
    if (!spot) continue;
    if (const std::optional<Ring> ring = spot->RingOnSpot())
      PutOn(Bone(nodes, spot->gameObject().name()), *ring);
  }
}

void HandCustomizationModel::DecorateByLevel(match::PlayerRightHand& hand, int level) const {
  const engine::Random::State saved = engine::Random::state();
  engine::Random::InitState(HandDecoration::Seed(level));
  const std::vector<engine::Transform*> nodes = HandNodes(hand);
  EngineRandom random;
  for (const HandDecoration::Placed& placed :
       HandDecoration::ByLevel(level, static_cast<int>(ringPlaceholders.size()), random)) {
    const auto& spot = ringPlaceholders[static_cast<std::size_t>(placed.spot)];
    if (!spot) continue;
    if (HandRing* ring = PutOn(Bone(nodes, spot->gameObject().name()), placed.ring))
      hand.AddCustomizationObject(&ring->gameObject());
  }
  engine::Random::SetState(saved);
}

void HandCustomizationModel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(MeshModel);
  for (auto* list : {&ringPlaceholders, &spareRingPlaceholders, &goldSpareRingPlaceholders})
    for (auto& spot : *list) map.Remap(spot);
  for (auto& spot : _cachedAllPlaceholders) map.Remap(spot);
}

}  // namespace progression
