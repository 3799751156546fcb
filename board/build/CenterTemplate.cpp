#include "board/build/CenterTemplate.h"

#include "board/build/BoardMeshes.h"
#include "board/build/MeshBuilder.h"
#include "board/build/SceneParts.h"
#include "board/lattice/BoardLayers.h"
#include "engine/render/ParticleSystem.h"

namespace board {

namespace {

constexpr float kIconScale = 0.55f;
const engine::Vector3 kFlat{90.0f, 0.0f, 0.0f};  // a text or sprite facing up

std::shared_ptr<engine::Mesh> Ring(float radius, float tube) {
  engine::TorusShape torus;
  torus.radius = radius;
  torus.tubeRadius = tube;
  return MeshBuilder().Add(torus).Build("Ring");
}

BoardText& Text(engine::World& world, std::string name, engine::Transform& parent, std::string text,
                float size, engine::Color color, engine::Vector3 position) {
  engine::GameObject& object = SceneParts::Child(world, std::move(name), parent, position);
  object.transform().SetLocalEulerAngles(kFlat);
  auto& label = object.AddComponent<BoardText>();
  label.SetText(std::move(text));
  label.SetFitSize(size);
  label.SetSize(size);
  label.SetColor(color);
  label.SetAlignment(engine::TextAlignment::MiddleCenter);
  return label;
}

// The parts both looks share; returns the object that holds the operation icons.
engine::Transform& BuildCommon(engine::World& world, Center& center, const BoardLook& look) {
  engine::Transform& root = center.transform();
  center.triangleVisual = &SceneParts::Mesh(world, "Triangle", root, BoardMeshes::TrianglePlate(0.82f),
                                            look.centerPlate, {0.0f, 0.02f, 0.0f})
                               .gameObject();
  engine::GameObject& empty = SceneParts::Child(world, "Empty", root);
  center.emptyObject = &empty;
  engine::GameObject& icons = SceneParts::Child(world, "Icons", empty.transform(), {0.0f, 0.1f, 0.0f});
  icons.transform().SetLocalScale(engine::Vector3::one() * kIconScale);
  center.waitForClickObj = &SceneParts::Mesh(world, "WaitForClick", root, Ring(0.42f, 0.05f),
                                             look.centerWaiting, {0.0f, 0.1f, 0.0f})
                                .gameObject();
  center.activatedObj = &SceneParts::Mesh(world, "Activated", root, BoardMeshes::TrianglePlate(0.7f),
                                          look.centerActivated, {0.0f, 0.04f, 0.0f})
                             .gameObject();
  center.goldVisual =
      &SceneParts::Mesh(world, "Gold", root, Ring(0.52f, 0.06f), look.gold, {0.0f, 0.06f, 0.0f}).gameObject();
  center.goldObj = &SceneParts::Mesh(world, "GoldCoin", root, BoardMeshes::Disc(0.3f, 0.08f), look.gold,
                                     {0.0f, 0.2f, 0.0f})
                        .gameObject();
  center.additionalChessSprite =
      &SceneParts::Mesh(world, "AdditionalChess", root, BoardMeshes::Pawn(), look.pieceNeutral,
                        {0.0f, 0.05f, 0.0f}, engine::Vector3::one() * 0.8f)
           .gameObject();
  engine::GameObject& trail = SceneParts::Child(world, "Trail", root);
  trail.AddComponent<engine::ParticleSystem>();
  center.trail = &trail;
  center.operationText =
      &Text(world, "OperationText", root, "", 4.5f, engine::Color::white(), {0.1f, 0.7f, 0.0f});
  center.colors = {BoardLook::StrengthColors[0], BoardLook::StrengthColors[1], BoardLook::StrengthColors[2]};
  for (std::size_t i = 0; i < center.strengthMaterials.size(); ++i)
    center.strengthMaterials[i] = look.strengths[i];
  center.defaultMaterial = look.icon;
  center.goldMaterial = look.gold;
  center.playerMaterial = look.piecePlayer;
  center.aiMaterial = look.pieceOpponent;
  center.playerScorePlace = {0.0f, 1.0f, -8.0f};
  center.aiScorePlace = {0.0f, 1.0f, 8.0f};
  center.addGradient.keys = {{0.0f, {0.55f, 1.0f, 0.6f, 1.0f}}, {1.0f, {0.05f, 0.7f, 0.25f, 1.0f}}};
  center.multiplyGradient.keys = {
      {0.0f, {1.0f, 0.95f, 0.3f, 1.0f}}, {0.5f, {1.0f, 0.6f, 0.1f, 1.0f}}, {1.0f, {1.0f, 0.2f, 0.1f, 1.0f}}};
  for (const auto& off : {center.waitForClickObj, center.activatedObj, center.goldVisual, center.goldObj,
                          center.additionalChessSprite, center.trail})
    off->SetActive(false);
  center.operationText->gameObject().SetActive(false);
  return icons.transform();
}

engine::GameObject& Root(engine::World& world, engine::Transform& parent, const char* name) {
  engine::GameObject& root = SceneParts::TemplateRoot(world, name, &parent);
  root.SetLayer(BoardLayers::Center);
  return root;
}

}  // namespace

CenterNew& CenterTemplate::BuildNew(engine::World& world, engine::Transform& parent, const BoardLook& look) {
  engine::GameObject& root = Root(world, parent, "CenterNew");
  CenterNew& center = root.AddComponent<CenterNew>();
  engine::Transform& icons = BuildCommon(world, center, look);
  const std::pair<engine::Ref<engine::MeshRenderer>*, std::shared_ptr<engine::Mesh>> meshes[] = {
      {&center.addRenderer, BoardMeshes::Plus()},
      {&center.multiplyRenderer, BoardMeshes::Cross()},
      {&center.divideRenderer, BoardMeshes::DivideSign()},
      {&center.stealRenderer, BoardMeshes::PercentSign()},
      {&center.moveRenderer, BoardMeshes::Arrow()}};
  for (const auto& [field, mesh] : meshes) {
    engine::MeshRenderer& renderer = SceneParts::Mesh(world, mesh->name(), icons, mesh, look.strengths[0]);
    renderer.gameObject().SetActive(false);
    *field = &renderer;
  }
  engine::MeshRenderer& owner =
      SceneParts::Mesh(world, "OwnerMark", center.transform(), BoardMeshes::TriangleMark(0.8f),
                       look.ownerMark, {0.0f, 0.08f, 0.0f});
  owner.gameObject().SetActive(false);
  center.ownerRenderer = &owner;
  engine::MeshRenderer& cover =
      SceneParts::Mesh(world, "Hidden", center.transform(), BoardMeshes::TrianglePlate(0.72f), look.hidden,
                       {0.0f, 0.06f, 0.0f});
  center.hiddenObject = &cover.gameObject();
  center.questionText =
      &Text(world, "Question", cover.transform(), "?", 7.0f, engine::Color::white(), {0.0f, 0.1f, 0.0f});
  cover.gameObject().SetActive(false);
  return center;
}

Center& CenterTemplate::BuildClassic(engine::World& world, engine::Transform& parent, const BoardLook& look) {
  engine::GameObject& root = Root(world, parent, "Center");
  Center& center = root.AddComponent<Center>();
  engine::Transform& icons = BuildCommon(world, center, look);
  const std::pair<engine::Ref<engine::SpriteRenderer>*, const char*> sprites[] = {
      {&center.addSprite, "board/add"},
      {&center.multiplySprite, "board/multiply"},
      {&center.divideSprite, "board/divide"},
      {&center.stealSprite, "board/steal"},
      {&center.moveSprite, "board/move"}};
  for (const auto& [field, id] : sprites) {
    engine::GameObject& icon = SceneParts::Child(world, id + 6, icons, {}, false);
    icon.transform().SetLocalEulerAngles(kFlat);
    auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(id);
    sprite.SetSharedMaterial(look.icon);
    *field = &sprite;
  }
  engine::GameObject& newVisual = SceneParts::Mesh(world, "NewVisual", center.transform(),
                                                   BoardMeshes::TrianglePlate(0.86f), look.centerPlate)
                                      .gameObject();
  newVisual.SetActive(false);
  center.newVisual = &newVisual;
  engine::GameObject& mark =
      SceneParts::Child(world, "OwnerMark", center.transform(), {0.0f, 0.08f, 0.0f}, false);
  auto& markSprite = mark.AddComponent<engine::SpriteRenderer>();
  markSprite.SetSprite("board/triangle");
  center.spriteRenderer = &markSprite;
  center.questionText =
      &Text(world, "Question", center.transform(), "?", 7.0f, engine::Color::white(), {0.0f, 0.12f, 0.0f});
  center.questionText->gameObject().SetActive(false);
  return center;
}

}  // namespace board
