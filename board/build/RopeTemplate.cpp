#include "board/build/RopeTemplate.h"

#include "board/build/SceneParts.h"
#include "board/ropes/SingleRope.h"
#include "engine/render/MeshRenderer.h"

namespace board {

namespace {

engine::ProceduralMesh& RingAt(engine::World& world, engine::Transform& anchor, const BoardLook& look) {
  engine::GameObject& ring = SceneParts::Child(world, "Torus", anchor);
  engine::TorusShape shape;
  shape.radius = 0.32f;
  shape.tubeRadius = 0.06f;
  auto& mesh = ring.AddComponent<engine::ProceduralMesh>(shape);
  ring.AddComponent<engine::MeshRenderer>().SetSharedMaterial(look.playerRope);
  return mesh;
}

}  // namespace

GameRope& RopeTemplate::Build(engine::World& world, engine::Transform& parent, const BoardLook& look) {
  engine::GameObject& root = SceneParts::TemplateRoot(world, "Rope", &parent);
  GameRope& rope = root.AddComponent<SingleRope>();
  engine::GameObject& first = SceneParts::Child(world, "FirstPivot", root.transform());
  engine::GameObject& second = SceneParts::Child(world, "SecondPivot", root.transform());
  rope.firstPivot = &first.transform();
  rope.secondPivot = &second.transform();
  rope.leftTorusPivot = &SceneParts::Child(world, "LeftTorusPivot", first.transform()).transform();
  rope.leftTorusPivot2 = &SceneParts::Child(world, "LeftTorusPivot2", first.transform()).transform();
  rope.rightTorusPivot = &SceneParts::Child(world, "RightTorusPivot", second.transform()).transform();
  rope.rightTorusPivot2 = &SceneParts::Child(world, "RightTorusPivot2", second.transform()).transform();
  rope.leftTorus = &RingAt(world, *rope.leftTorusPivot, look);
  rope.rightTorus = &RingAt(world, *rope.rightTorusPivot, look);
  rope.toruses = {rope.leftTorus->GetComponent<engine::MeshRenderer>(),
                  rope.rightTorus->GetComponent<engine::MeshRenderer>()};

  engine::GameObject& strandObject = SceneParts::Child(world, "Strand", root.transform());
  auto& strand = strandObject.AddComponent<engine::Rope>();
  strand.SetEnds(&first.transform(), &second.transform());
  strand.SetSegmentCount(12);
  auto& tube = strandObject.AddComponent<engine::RopeMesh>();
  tube.SetRadius(0.08f);
  tube.SetSharedMaterial(look.playerRope);
  rope.ropes = {&strand};

  rope.playerMaterial = look.playerRope;
  rope.aiMaterial = look.opponentRope;
  rope.playerColorMaterial = look.playerRopeColored;
  rope.aiColorMaterial = look.opponentRopeColored;
  return rope;
}

}  // namespace board
