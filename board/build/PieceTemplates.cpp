#include "board/build/PieceTemplates.h"

#include "board/build/BoardLook.h"
#include "board/build/BoardMeshes.h"
#include "board/build/MeshBuilder.h"
#include "board/build/SceneParts.h"
#include "board/pieces/ChessPool.h"
#include "engine/render/TextMesh.h"

namespace board {

namespace {

engine::CylinderShape Cylinder(float radius, float height) {
  engine::CylinderShape c;
  c.radius = radius;
  c.height = height;
  return c;
}

std::shared_ptr<engine::Mesh> Top(int kind) {
  MeshBuilder top;
  switch (kind) {
    case 1:  // knight: a head leaning forward
      top.Add(engine::BoxShape{{0.16f, 0.3f, 0.32f}}, {0.0f, 0.62f, 0.05f},
              engine::Quaternion::Euler(-25.0f, 0.0f, 0.0f));
      break;
    case 2:  // rook: a crenellated drum
      top.Add(Cylinder(0.2f, 0.14f), {0.0f, 0.6f, 0.0f});
      for (int i = 0; i < 4; ++i)
        top.Add(engine::BoxShape{{0.09f, 0.1f, 0.09f}},
                engine::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(i), 0.0f) *
                    engine::Vector3{0.13f, 0.72f, 0.0f});
      break;
    case 3: {  // bishop: a mitre
      engine::CapsuleShape mitre;
      mitre.radius = 0.13f;
      mitre.height = 0.36f;
      top.Add(mitre, {0.0f, 0.66f, 0.0f});
      break;
    }
    case 4: {  // queen: a crown ring over a ball
      engine::TorusShape crown;
      crown.radius = 0.15f;
      crown.tubeRadius = 0.04f;
      engine::SphereShape ball;
      ball.radius = 0.12f;
      top.Add(ball, {0.0f, 0.62f, 0.0f}).Add(crown, {0.0f, 0.7f, 0.0f});
      break;
    }
    default:  // king: a cross
      top.Add(engine::BoxShape{{0.07f, 0.3f, 0.07f}}, {0.0f, 0.72f, 0.0f})
          .Add(engine::BoxShape{{0.22f, 0.07f, 0.07f}}, {0.0f, 0.76f, 0.0f});
      break;
  }
  return top.Build("Top");
}

engine::GameObject& Root(ChessPool& pool, const char* name) {
  return SceneParts::TemplateRoot(pool.world(), name, &pool.transform());
}

template <class T>
T& Piece(ChessPool& pool, const char* name, int value, const BoardLook& look) {
  T& piece = Root(pool, name).template AddComponent<T>();
  piece.Value = value;
  piece.materials = {look.piecePlayer, look.pieceOpponent};
  return piece;
}

// After the body: SetOwner colours the first mesh it finds, which must be the body.
void AddShadow(Chess& piece, const BoardLook& look) {
  engine::MeshRenderer& shadow =
      SceneParts::Mesh(piece.world(), "Shadow", piece.transform(), BoardMeshes::Disc(0.34f, 0.01f),
                       look.shadow, {0.0f, 0.005f, 0.0f});
  piece.shadow = &shadow.gameObject();
}

BonusChess& Bonus(ChessPool& pool, const char* name, int kind, const BoardLook& look) {
  BonusChess& piece = Piece<BonusChess>(pool, name, kind, look);
  engine::World& world = pool.world();
  engine::Transform& t = piece.transform();
  piece.meshRenderers = {
      &SceneParts::Mesh(world, "Base", t, BoardMeshes::Disc(0.3f, 0.12f), look.pieceNeutral,
                        {0.0f, 0.06f, 0.0f}),
      &SceneParts::Mesh(world, "Body", t,
                        MeshBuilder().Add(Cylinder(0.16f, 0.4f), {0.0f, 0.32f, 0.0f}).Build("Body"),
                        look.pieceNeutral),
      &SceneParts::Mesh(world, "Top", t, Top(kind), look.pieceNeutral)};
  engine::TorusShape ringShape;
  ringShape.radius = 0.34f;
  ringShape.tubeRadius = 0.03f;
  engine::MeshRenderer& ring = SceneParts::Mesh(world, "Ring", t, MeshBuilder().Add(ringShape).Build("Ring"),
                                                look.pieceRing, {0.0f, 0.13f, 0.0f});
  ring.gameObject().SetActive(false);
  piece.ring = &ring.gameObject();
  AddShadow(piece, look);
  return piece;
}

}  // namespace

void PieceTemplates::Build(ChessPool& pool) {
  const BoardLook look = BoardLook::Create();
  engine::World& world = pool.world();

  Chess& pawn = Piece<Chess>(pool, "Pawn", 0, look);
  SceneParts::Mesh(world, "Body", pawn.transform(), BoardMeshes::Pawn(), look.pieceNeutral);
  AddShadow(pawn, look);
  pool.pawnPrefab = &pawn;

  Chess& empty = Piece<Chess>(pool, "EmptyChess", 0, look);
  SceneParts::Mesh(world, "Body", empty.transform(), BoardMeshes::Disc(0.26f, 0.06f), look.pieceNeutral,
                   {0.0f, 0.03f, 0.0f});
  AddShadow(empty, look);
  pool.emptyChess = &empty;

  pool.knightPrefab = &Bonus(pool, "Knight", 1, look);
  pool.rookPrefab = &Bonus(pool, "Rook", 2, look);
  pool.bishopPrefab = &Bonus(pool, "Bishop", 3, look);
  pool.queenPrefab = &Bonus(pool, "Queen", 4, look);
  pool.kingPrefab = &Bonus(pool, "King", 5, look);

  // A chip's value is printed on its face, the underside as it is dealt: turned over it
  // shows, turned back it is hidden. Narrow enough that three chips dealt two units
  // apart at four times this size stand clear of each other.
  PregameChess& chip = Piece<PregameChess>(pool, "PregameChip", 6, look);
  SceneParts::Mesh(world, "Body", chip.transform(), BoardMeshes::Disc(0.22f, 0.1f), look.pieceRing,
                   {0.0f, 0.05f, 0.0f});
  engine::GameObject& label = SceneParts::Child(world, "MultText", chip.transform(), {0.0f, -0.01f, 0.0f});
  label.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.SetCharacterSize(0.008f);
  text.SetFontSize(30);
  text.SetColor(engine::Color::black());
  chip.multText = &text;
  AddShadow(chip, look);
  chip.shadow->transform().SetLocalScale({0.7f, 1.0f, 0.7f});
  pool.pregamePrefab = &chip;
}

}  // namespace board
