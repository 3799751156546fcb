#include "match/MoneyMgr.h"

#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/MoneyBill.h"
#include "match/MoneyStack.h"
#include "match/rules/MoneyBills.h"

namespace match {
namespace {

// Band colours, smallest notes first: easy to tell apart on the table.
constexpr std::array<engine::Color, MoneyMgr::kMaterials> kBandColors = {{
    {0.62f, 0.86f, 0.55f, 1.0f},
    {0.40f, 0.76f, 0.42f, 1.0f},
    {0.25f, 0.62f, 0.36f, 1.0f},
    {0.30f, 0.70f, 0.72f, 1.0f},
    {0.30f, 0.55f, 0.85f, 1.0f},
    {0.35f, 0.40f, 0.85f, 1.0f},
    {0.55f, 0.38f, 0.85f, 1.0f},
    {0.78f, 0.36f, 0.72f, 1.0f},
    {0.90f, 0.42f, 0.45f, 1.0f},
    {0.95f, 0.62f, 0.30f, 1.0f},
    {1.00f, 0.80f, 0.15f, 1.0f},
}};

}  // namespace

void MoneyMgr::Init() {
  Agent = this;
  for (const auto& stack : stacks_)
    if (stack) stack->gameObject().SetActive(false);
}

void MoneyMgr::MakeMaterials() {
  for (std::size_t i = 0; i < materials.size(); ++i) {
    if (materials[i]) continue;
    materials[i] = engine::Material::Create("Money/Bill" + std::to_string(i));
    materials[i]->SetColor(kBandColors[i]);
  }
}

std::shared_ptr<engine::Material> MoneyMgr::GetBillMaterial(int level) {
  MakeMaterials();
  return materials[static_cast<std::size_t>(rules::GetFLevel(level))];
}

MoneyStack* MoneyMgr::GetStack() {
  for (const auto& stack : stacks_)
    if (stack && !stack->gameObject().activeSelf()) {
      stack->owner = this;
      stack->gameObject().SetActive(true);
      return stack.Get();
    }
  engine::GameObject& object = world().CreateObject("MoneyStack", &transform());
  auto& stack = object.AddComponent<MoneyStack>();
  stack.owner = this;
  stacks_.emplace_back(&stack);
  return &stack;
}

MoneyBill& MoneyMgr::MakeBill(engine::Transform& parent) {
  engine::World& w = parent.gameObject().world();
  engine::GameObject& note = w.CreateObject("MoneyBill", &parent);
  auto& bill = note.AddComponent<MoneyBill>();
  engine::GameObject& slab = w.CreateObject("Slab", &note.transform());
  slab.transform().SetLocalScale({1.6f, 0.08f, 0.8f});
  if (!noteMesh_) noteMesh_ = engine::Primitives::CreateMesh(engine::PrimitiveType::Cube);
  slab.AddComponent<engine::MeshFilter>().SetSharedMesh(noteMesh_);
  bill.billMeshRenderer = &slab.AddComponent<engine::MeshRenderer>();
  engine::GameObject& label = w.CreateObject("Value", &note.transform());
  label.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  label.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.SetCharacterSize(0.02f);
  text.SetFontSize(30);
  text.SetColor(engine::Color::black());
  bill.valueContainer = &label;
  bill.valueOutput = &text;
  return bill;
}

void MoneyMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

void MoneyMgr::RemapReferences(const engine::CloneMap& map) {
  for (auto& stack : stacks_) map.Remap(stack);
}

}  // namespace match
