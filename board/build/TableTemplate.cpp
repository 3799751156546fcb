#include "board/build/TableTemplate.h"

#include "board/build/BoardLook.h"
#include "board/build/BoardMeshes.h"
#include "board/build/BoardOverlay.h"
#include "board/build/MeshBuilder.h"
#include "board/build/RopeTemplate.h"
#include "board/build/SceneParts.h"
#include "board/lattice/BoardLayers.h"
#include "board/service/MainService.h"
#include "board/tutorial/Tutorial.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"

namespace board {

namespace {

std::shared_ptr<engine::Mesh> HexTop() {
  engine::CylinderShape top;
  top.radius = 6.4f;
  top.height = 0.3f;
  top.segments = 6;
  return MeshBuilder().Add(top, {}, engine::Quaternion::Euler(0.0f, 30.0f, 0.0f)).Build("TableTop");
}

engine::GameObject& Place(engine::World& world, const char* name, engine::Transform& table,
                          const std::shared_ptr<engine::Material>& top, const BoardLook& look) {
  engine::GameObject& place = SceneParts::Child(world, name, table);
  SceneParts::Mesh(world, "TableTop", place.transform(), HexTop(), top, {0.0f, -0.35f, 0.0f});
  SceneParts::Mesh(world, "Ground", place.transform(),
                   engine::Primitives::CreateMesh(engine::PrimitiveType::Plane), look.ground,
                   {0.0f, -1.2f, 0.0f}, {6.0f, 1.0f, 6.0f});
  return place;
}

engine::GameObject& Marker(engine::World& world, engine::Transform& table, const BoardLook& look) {
  engine::GameObject& marker = SceneParts::Child(world, "Highlight", table, {}, false);
  marker.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  marker.AddComponent<engine::SpriteRenderer>().SetSprite("board/marker");
  SceneParts::Mesh(world, "Disc", marker.transform(), BoardMeshes::Disc(0.32f, 0.03f), look.marker, {},
                   engine::Vector3::one(), {-90.0f, 0.0f, 0.0f});
  return marker;
}

HintTarget& Hint(engine::World& world, engine::Transform& table, const BoardLook& look) {
  engine::GameObject& object = SceneParts::Child(world, "HintTarget", table, {}, false);
  auto& hint = object.AddComponent<HintTarget>();
  hint.firstPivot = &SceneParts::Child(world, "FirstPivot", object.transform()).transform();
  hint.secondPivot = &SceneParts::Child(world, "SecondPivot", object.transform()).transform();
  auto& line = object.AddComponent<engine::LineRenderer>();
  line.SetStartWidth(0.16f);
  line.SetEndWidth(0.16f);
  line.SetStartColor(look.hintLine->color());
  line.SetEndColor(look.hintLine->color());
  line.SetSharedMaterial(look.hintLine);
  hint.lineRenderer = &line;
  hint.lineMaterial = look.hintLine;
  hint.updateSpeed = 2.0f;
  return hint;
}

}  // namespace

void TableTemplate::Build(MainService& board) {
  engine::World& world = board.world();
  const BoardLook look = BoardLook::Create();
  engine::GameObject& table = world.CreateObject("GameTable");
  engine::Transform& t = table.transform();
  board.gameTable = &table;
  board.gamePlace = &Place(world, "GamePlace", t, look.table, look);
  board.newGamePlace = &Place(world, "NewGamePlace", t, look.tableNew, look);
  board.groundMat = look.ground;
  board.nodeParent = &SceneParts::Child(world, "Nodes", t).transform();
  board.centerParent = &SceneParts::Child(world, "Centers", t).transform();
  board.lineParent = &SceneParts::Child(world, "Lines", t).transform();

  engine::GameObject& plane = SceneParts::Child(world, "DragPlane", t);
  plane.SetLayer(BoardLayers::Plane);
  plane.AddComponent<engine::PlaneCollider>().SetSize(engine::PlaneCollider::Unbounded());
  board.nodeLayerMask = BoardLayers::NodeMask();
  board.planeLayerMask = BoardLayers::PlaneMask();
  board.centerMask = BoardLayers::CenterMask();

  GameRope& dragLine = RopeTemplate::Build(world, t, look);
  dragLine.gameObject().SetName("DragLine");
  board.dragLine = &dragLine;
  board.highlighTransform = &Marker(world, t, look);
  board.hintTarget = &Hint(world, t, look);
  board.ownedObjects_.emplace_back(&table);

  if (!board.tutorialPanel) {
    const BoardOverlay overlay = BoardOverlay::BuildTutorial(world);
    board.tutorialPanel = overlay.tutorial;
    board.ownedObjects_.emplace_back(overlay.canvas);
  }
}

}  // namespace board
