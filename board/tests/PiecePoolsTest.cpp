/*
 * Exercises the pools that hand out chess pieces and take them back, in default and in merge mode.
 * GetChess maps a kind number to a pool, and ReturnChess maps the piece's Value back to one,
 * accepting the piece only if it came from there. HandedOut and FreeCount show where pieces are
 * after each call. Each test calls Make first, because the mode has to be set before the pool is
 * created. The closing cases cover how pieces, chips and trays look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/pieces/ChessPool.h"
#include "board/pieces/Container.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "shell/GameSystem.h"
#include "shell/IdleGameSystem.h"

namespace board {
namespace {

// Pools in a world of their own; merge mode through a scene root that never wakes.
class PiecePools : public ::testing::Test {
 protected:
  // May be called repeatedly in one test. Each call replaces the world, so pieces and pools from
  // the previous call must not be used afterwards.
  void Make(bool mergeMode) {
    world = std::make_unique<engine::World>();
    engine::World::Scope scope(*world);
    engine::GameObject& rootObject = world->CreateObject("Root");
    rootObject.SetActive(false);
    auto& root = rootObject.AddComponent<shell::IdleGameSystem>();
    root.IsNewChessUpgradeSystemEnabled = mergeMode;
    // The flag and the agent are both in place before the pool is added and initialised.
    shell::GameSystem::Agent = &root;
    pool = &world->CreateObject("ChessPool").AddComponent<ChessPool>();
    pool->Init();
  }
  void TearDown() override {
    // The world owns the root that Agent points to, so the pointer is cleared before the world is
    // destroyed.
    shell::GameSystem::Agent = nullptr;
    world.reset();
  }
  // Records a failure and returns null when no piece is given, so a caller that goes on to use the
  // piece relies on a valid kind number.
  Chess* Take(int kindNumber) {
    auto piece = pool->GetChess(kindNumber, false);
    EXPECT_TRUE(piece.ok()) << kindNumber;
    return piece.ok() ? piece.value() : nullptr;
  }

  std::unique_ptr<engine::World> world;
  ChessPool* pool = nullptr;
};

struct KindCase {
  bool mergeMode;
  int kindNumber;
  std::optional<ChessKind> pool;  // none: an error naming "value"
};

// Merge mode shifts the numbers up by one, because 0 stands for the Empty pool there: a knight is
// 1 in default mode and 2 in merge mode. The numbers just outside each table, -1 with 6 or 7, must
// give an error.
const std::vector<KindCase> kKinds = {
    {false, -1, std::nullopt},   {false, 0, ChessKind::Pawn},   {false, 1, ChessKind::Knight},
    {false, 2, ChessKind::Rook}, {false, 3, ChessKind::Bishop}, {false, 4, ChessKind::Queen},
    {false, 5, ChessKind::King}, {false, 6, std::nullopt},      {true, -1, std::nullopt},
    {true, 0, ChessKind::Empty}, {true, 1, ChessKind::Pawn},    {true, 2, ChessKind::Knight},
    {true, 3, ChessKind::Rook},  {true, 4, ChessKind::Bishop},  {true, 5, ChessKind::Queen},
    {true, 6, ChessKind::King},  {true, 7, std::nullopt},
};

TEST_F(PiecePools, AKindNumberTakesAPieceFromThePoolItsModesTableNames) {
  for (const KindCase& c : kKinds) {
    Make(c.mergeMode);
    const std::string label = std::string(c.mergeMode ? "merge " : "default ") + std::to_string(c.kindNumber);
    auto piece = pool->GetChess(c.kindNumber, true);
    if (!c.pool) {
      ASSERT_FALSE(piece.ok()) << label;
      EXPECT_NE(piece.error().message.find("value"), std::string::npos) << label;
      // A refused request must not take a piece out of any pool.
      EXPECT_EQ(pool->HandedOut(), 0) << label;
      continue;
    }
    ASSERT_TRUE(piece.ok()) << label;
    EXPECT_EQ(pool->HandedOut(*c.pool), 1) << label;
    // The total is checked next to the single pool, so a piece taken from a second pool as well
    // would show.
    EXPECT_EQ(pool->HandedOut(), 1) << label;
    Chess* chess = piece.value();
    EXPECT_TRUE(chess->gameObject().activeSelf()) << label;
    EXPECT_EQ(chess->transform().position(), engine::Vector3::zero()) << label;
    // Only the plain pawn and the empty piece are not of the BonusChess type.
    const bool bonus = *c.pool != ChessKind::Pawn && *c.pool != ChessKind::Empty;
    EXPECT_EQ(dynamic_cast<BonusChess*>(chess) != nullptr, bonus) << label;
  }
}

// One return: where the piece is taken from, the Value it carries when given back, and whether its
// pool accepts it.
struct ReturnCase {
  bool mergeMode;
  ChessKind from;  // the pool the piece came from
  int value;       // its Value when it is given back
  bool returned;   // back in `from`; otherwise it stays out, where it was
};

// In the merge rows two values share a kind, which fits (value + 1) / 2 in whole numbers: 3 and 4
// give 2, the knight, and 12 gives 6, the king. Value 6 gives 3, the rook, so a pre-game chip is
// refused there, and 13 gives 7, which names no pool. In default mode the value is the kind number
// itself, with 6 kept for the chips.
const std::vector<ReturnCase> kReturns = {
    {false, ChessKind::Pawn, 0, true},    {false, ChessKind::Knight, 1, true},
    {false, ChessKind::King, 5, true},    {false, ChessKind::Pregame, 6, true},
    {false, ChessKind::Pawn, 6, false},  // a Value 6 that is not a pre-game chip
    {false, ChessKind::Pawn, 7, false},   {false, ChessKind::Knight, -1, false},
    {true, ChessKind::Empty, 0, true},    {true, ChessKind::Pawn, 1, true},
    {true, ChessKind::Pawn, 2, true},     {true, ChessKind::Knight, 3, true},
    {true, ChessKind::Knight, 4, true},   {true, ChessKind::King, 12, true},
    {true, ChessKind::Pregame, 6, false},  // the rook pool takes no chip
    {true, ChessKind::Pawn, 13, false},
};

TEST_F(PiecePools, AReturnedPieceGoesToThePoolItsValueNamesOnceAndOnlyIfItCameFromThere) {
  for (const ReturnCase& c : kReturns) {
    Make(c.mergeMode);
    const std::string label = std::string(c.mergeMode ? "merge " : "default ") + std::to_string(c.value);
    Chess* piece = nullptr;
    switch (c.from) {
      case ChessKind::Pregame:
        piece = pool->GetPregameChess();
        break;
      case ChessKind::Empty:
        piece = pool->GetEmptyChess();
        break;
      default: {
        // Turns the pool back into a kind number: the king is 5 in default mode and 6 in merge
        // mode, where every number is one higher.
        const int kind = static_cast<int>(c.from) + (c.mergeMode ? 1 : 0);
        piece = Take(kind);
      }
    }
    ASSERT_NE(piece, nullptr) << label;
    // Counted after the piece was taken, so an accepted return raises it by exactly one.
    const int freeBefore = pool->FreeCount(c.from);
    piece->Value = c.value;
    pool->ReturnChess(piece);
    // Without a guard against repeats the free count would rise by two, and the same piece could
    // later be handed out twice.
    pool->ReturnChess(piece);  // a second time changes nothing
    EXPECT_EQ(pool->HandedOut(c.from), c.returned ? 0 : 1) << label;
    EXPECT_EQ(pool->FreeCount(c.from), freeBefore + (c.returned ? 1 : 0)) << label;
    // A piece that was taken back is inactive, and a refused one stays active.
    EXPECT_EQ(piece->gameObject().activeSelf(), !c.returned) << label;
    EXPECT_EQ(pool->HandedOut(), c.returned ? 0 : 1) << label;
    // Whatever stayed out goes home with ReturnAll.
    pool->ReturnAll(true);
    EXPECT_EQ(pool->HandedOut(), 0) << label;
    EXPECT_EQ(pool->FreeCount(c.from), freeBefore + 1) << label;
  }
}

// A knight carrying the rook's number is put in neither pool. It stays counted as handed out by
// the knight pool, and the rook pool's free count does not change.
TEST_F(PiecePools, APieceWhoseValueNamesAnotherPoolIsNotPutThere) {
  Make(false);
  Chess* knight = Take(1);
  knight->Value = 2;  // the rook's number
  const int rooksFree = pool->FreeCount(ChessKind::Rook);
  pool->ReturnChess(knight);
  EXPECT_EQ(pool->FreeCount(ChessKind::Rook), rooksFree);
  EXPECT_EQ(pool->HandedOut(ChessKind::Knight), 1);
}

TEST_F(PiecePools, ThePoolsStartWithTheirSizesAndGrowByOneWhenEmpty) {
  Make(false);
  EXPECT_EQ(pool->FreeCount(ChessKind::Pawn), 30);
  for (ChessKind bonus :
       {ChessKind::Knight, ChessKind::Rook, ChessKind::Bishop, ChessKind::Queen, ChessKind::King})
    EXPECT_EQ(pool->FreeCount(bonus), 5);
  EXPECT_EQ(pool->FreeCount(ChessKind::Pregame), 3);
  EXPECT_EQ(pool->FreeCount(ChessKind::Empty), 15);
  // Takes six knights from a pool that starts with five. The sixth is made on demand, which leaves
  // six handed out and none free.
  for (int i = 0; i < 6; ++i) Take(1);
  EXPECT_EQ(pool->HandedOut(ChessKind::Knight), 6);
  EXPECT_EQ(pool->FreeCount(ChessKind::Knight), 0);
}

// The move lasts one second but only a tenth has passed when the pawn is returned. The tween jumps
// to its end: the callback runs and the position is the target. A tween left running would go on
// moving a piece that lies in the pool.
TEST_F(PiecePools, TweensOfAReturnedPieceAreCompletedBeforeItGoesBack) {
  Make(false);
  Chess* pawn = Take(0);
  bool finished = false;
  engine::DoMove(pawn->transform(), {3.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { finished = true; });
  world->Step(0.1f);
  pool->ReturnChess(pawn);
  EXPECT_TRUE(finished);
  EXPECT_EQ(pawn->transform().position(), (engine::Vector3{3.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(engine::Tweens::IsTweening(&pawn->transform()));
  EXPECT_FALSE(pawn->gameObject().activeSelf());
}

TEST_F(PiecePools, ReturnAllDetachesEveryPieceAndTheNextTakesReuseThem) {
  Make(false);
  engine::GameObject& tray = world->CreateObject("Tray");
  std::vector<Chess*> taken;
  for (int kind = 0; kind <= 5; ++kind) taken.push_back(Take(kind));
  taken.push_back(pool->GetPregameChess());
  taken.push_back(pool->GetEmptyChess());
  // Pieces in play hang under other objects, so they are put under a tray to show that ReturnAll
  // detaches them.
  for (Chess* piece : taken) piece->transform().SetParent(&tray.transform());
  // Counted after all eight pieces are out. Taking the six kinds again must not raise it, which
  // shows that the pool reuses objects and creates none.
  const std::size_t objects = world->objects().size();
  pool->ReturnAll(true);
  for (Chess* piece : taken) {
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_FALSE(piece->gameObject().activeSelf());
  }
  EXPECT_EQ(pool->HandedOut(), 0);
  for (int kind = 0; kind <= 5; ++kind) Take(kind);
  EXPECT_EQ(world->objects().size(), objects);
}

// The first pool keeps the Agent pointer. The second is gone after a step, so its reference must
// not be used from then on; only the component is removed, while its object can still be found by
// name.
TEST_F(PiecePools, ASecondPoolRemovesItselfAndTheFirstStaysTheAgent) {
  Make(false);
  auto& second = world->CreateObject("ChessPool2").AddComponent<ChessPool>();
  second.Init();
  world->Step(0.016f);
  EXPECT_EQ(ChessPool::Agent, pool);
  EXPECT_EQ(world->FindObjectByName("ChessPool2")->GetComponent<ChessPool>(), nullptr);
}

// SetOwner picks the material by seat number. A pawn is also switched back on, and its local
// position is reported as its initial one, while a king stays inactive and has all its mesh parts
// painted.
TEST_F(PiecePools, SetOwnerColoursAPieceForItsSeat) {
  Make(false);
  Chess* pawn = Take(0);
  pawn->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  pawn->gameObject().SetActive(false);
  pawn->SetOwner(1);
  EXPECT_TRUE(pawn->gameObject().activeSelf());
  EXPECT_EQ(pawn->InitialPosition(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
  ASSERT_TRUE(pawn->meshRenderer);
  EXPECT_EQ(pawn->meshRenderer->sharedMaterial(), pawn->materials[1]);
  EXPECT_EQ(pawn->meshRenderer->gameObject().name(), "Body");

  auto* king = dynamic_cast<BonusChess*>(Take(5));
  king->gameObject().SetActive(false);
  king->SetOwner(0);
  EXPECT_FALSE(king->gameObject().activeSelf());
  for (const auto& part : king->meshRenderers) EXPECT_EQ(part->sharedMaterial(), king->materials[0]);
  king->SetRing(true);
  EXPECT_TRUE(king->ring->activeSelf());
  EXPECT_TRUE(king->shadow->activeSelf());  // the new visual style is the root's default
}

// Multiply writes "x" and the number, and Add writes a plus and a percent sign. Divide stores its
// type and value but leaves the text of the previous call.
TEST_F(PiecePools, APreGameChipWritesItsAmount) {
  Make(false);
  PregameChess* chip = pool->GetPregameChess();
  chip->InitMult(OperationType::Multiply, 3);
  EXPECT_EQ(chip->multText->text(), "x3");
  chip->InitMult(OperationType::Add, 25);
  EXPECT_EQ(chip->multText->text(), "+25%");
  chip->InitMult(OperationType::Divide, 3);
  EXPECT_EQ(chip->multText->text(), "+25%");
  EXPECT_EQ(chip->OperationType, OperationType::Divide);
  EXPECT_EQ(chip->MultValue, 3);
  EXPECT_TRUE(chip->CanUse());
}

TEST_F(PiecePools, ATrayTakesTheMaterialOfTheVisualStyle) {
  for (const bool newStyle : {true, false}) {
    Make(false);
    // Set before the tray is switched on, because the style is read when the tray wakes.
    shell::GameSystem::Agent->IsNewVisualEnabled = newStyle;
    engine::GameObject& object = world->CreateObject("Tray");
    // Kept inactive until the renderer and both materials are assigned, since the tray picks its
    // material on waking.
    object.SetActive(false);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& tray = object.AddComponent<Container>();
    tray.meshRenderer = &renderer;
    tray.oldMaterial = engine::Material::Create("old");
    tray.newMaterial = engine::Material::Create("new");
    object.SetActive(true);
    EXPECT_EQ(renderer.sharedMaterial(), newStyle ? tray.newMaterial : tray.oldMaterial);
  }
}

}  // namespace
}  // namespace board
