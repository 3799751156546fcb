#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/lattice/CenterNew.h"
#include "board/lattice/CenterPool.h"
#include "board/pieces/ChessPool.h"
#include "board/rules/ValueText.h"
#include "board/tests/BoardFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RopeMesh.h"
#include "shell/localisation/Localization.h"

namespace board::testing {
namespace {

bool SameRotation(engine::Quaternion a, engine::Quaternion b) {
  return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.9999f;
}

class CenterLook : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    OpenAndShow(5);
  }
  // Center_0_0, whose corners (-3, 0, 3), (-2, -1, 3), (-2, 0, 2) make a left triangle.
  CenterNew& First() const { return *dynamic_cast<CenterNew*>(Board().TotalCenters().front()); }
  void Deal(OperationType type, CenterStrength strength, float value) {
    Random values(0);
    First().SetOperation(type, values, strength);
    First().ApplyMeshVisuals(nullptr, value);
  }
  // Every distinct text the value shows while the frames run.
  std::vector<std::string> TextsFor(float seconds) {
    std::vector<std::string> texts;
    for (float t = 0.0f; t < seconds; t += Dt) {
      Step();
      const std::string& text = First().operationText->text();
      if (First().operationText->gameObject().activeInHierarchy() && (texts.empty() || texts.back() != text))
        texts.push_back(text);
    }
    return texts;
  }
};

struct LookCase {
  OperationType type;
  CenterStrength strength;
  float value;
  float meshScale;       // the new palette's icon sizes
  bool textShownAtOnce;  // the extra move's word shows before completion
  engine::Color textColor;
};

TEST_F(CenterLook, EachOperationShowsItsMeshTextAndColours) {
  const engine::Color attack = First().strengthMaterials[4]->color();
  const std::vector<LookCase> cases = {
      {OperationType::Add, CenterStrength::Low, 20.0f, 0.7f, false, engine::Color::white()},
      {OperationType::Add, CenterStrength::Medium, 100.0f, 1.2f, false, engine::Color::white()},
      {OperationType::Add, CenterStrength::High, 300.0f, 1.8f, false, engine::Color::white()},
      {OperationType::Add, CenterStrength::ExtraHigh, 1000.0f, 2.0f, false, engine::Color::white()},
      {OperationType::Multiply,
       CenterStrength::Medium,
       3.0f,
       1.0f,
       false,
       {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}},
      {OperationType::Multiply,
       CenterStrength::ExtraHigh,
       10.0f,
       2.0f,
       false,
       {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}},
      {OperationType::Divide, CenterStrength::Low, 3.0f, 1.0f, false, attack},
      {OperationType::Steal, CenterStrength::Low, 30.0f, 1.0f, false, attack},
      {OperationType::AdditionalMove, CenterStrength::Low, 1.0f, 1.0f, true, engine::Color::white()},
  };
  for (const LookCase& c : cases) {
    Deal(c.type, c.strength, c.value);
    CenterNew& center = First();
    const std::string label = std::string(ToString(c.type)) + " " + std::string(ToString(c.strength));
    const std::pair<OperationType, engine::MeshRenderer*> meshes[] = {
        {OperationType::Add, center.addRenderer.Get()},
        {OperationType::Multiply, center.multiplyRenderer.Get()},
        {OperationType::Divide, center.divideRenderer.Get()},
        {OperationType::Steal, center.stealRenderer.Get()},
        {OperationType::AdditionalMove, center.moveRenderer.Get()}};
    for (const auto& [type, mesh] : meshes) {
      EXPECT_EQ(mesh->gameObject().activeSelf(), type == c.type) << label;
      if (type != c.type) continue;
      EXPECT_EQ(mesh->sharedMaterial(), center.strengthMaterials[static_cast<std::size_t>(c.strength)])
          << label;
      EXPECT_NEAR(mesh->transform().localScale().x, c.meshScale, 1e-5f) << label;
    }
    const std::string word =
        c.type == OperationType::AdditionalMove ? shell::Localization::GetTranslation("Generic.move") : "";
    EXPECT_EQ(center.operationText->text(), OperationValueText(c.type, c.value, word)) << label;
    EXPECT_EQ(center.operationText->color(), c.textColor) << label;
    EXPECT_EQ(center.operationText->gameObject().activeSelf(), c.textShownAtOnce) << label;
    EXPECT_EQ(center.operationText->transform().localScale(),
              c.textShownAtOnce ? engine::Vector3::one() : engine::Vector3::zero())
        << label;
    const bool gold = c.strength == CenterStrength::ExtraHigh;
    EXPECT_EQ(center.goldVisual->activeSelf(), gold) << label;
    EXPECT_EQ(center.emptyObject->activeSelf(), !gold) << label;  // the gold look waits for its reveal
    center.emptyObject->SetActive(true);
  }
}

TEST_F(CenterLook, TheExtraPiecesWordWaitsForCompletionBesideItsIcon) {
  Deal(OperationType::AdditionalChess, CenterStrength::Low, 1.0f);
  EXPECT_TRUE(First().additionalChessSprite->activeSelf());
  EXPECT_FALSE(First().operationText->gameObject().activeSelf());
  EXPECT_EQ(First().operationText->text(), shell::Localization::GetTranslation("Generic.addchess"));
  EXPECT_EQ(First().operationText->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_FLOAT_EQ(First().operationText->size(), 2.5f);
  EXPECT_FLOAT_EQ(First().operationText->lineSpacing(), -50.0f);
  EXPECT_FALSE(First().operationText->autoSize());
}

TEST_F(CenterLook, AValueAboveTwoCountsUpWhenItIsRevealed) {
  Deal(OperationType::Multiply, CenterStrength::Medium, 4.0f);
  First().SetState(CenterState::WaitingForClick, false);
  EXPECT_EQ(TextsFor(1.2f), (std::vector<std::string>{"x4", "x1", "x2", "x3", "x4"}));
  EXPECT_EQ(First().operationText->transform().localScale(), engine::Vector3::one());
}

TEST_F(CenterLook, AValueOfTwoOrLessKeepsItsText) {
  Deal(OperationType::Multiply, CenterStrength::Low, 1.5f);
  First().SetState(CenterState::WaitingForClick, false);
  EXPECT_EQ(TextsFor(1.2f), std::vector<std::string>{"x1.5"});
}

TEST_F(CenterLook, AStealEndsItsCountWithTheStealWordAndThePercentage) {
  Deal(OperationType::Steal, CenterStrength::Low, 30.0f);
  First().SetState(CenterState::WaitingForClick, false);
  world->RunFor(1.2f);
  EXPECT_EQ(First().operationText->text(), shell::Localization::GetTranslation("Generic.steal") + "\n30%");
}

TEST_F(CenterLook, ALandedPieceSendsTheValueToTheOwnersMoneyAndABlockedOneHidesIt) {
  Deal(OperationType::Add, CenterStrength::Low, 20.0f);
  CenterNew& center = First();
  center.SetState(CenterState::WaitingForClick, false);
  world->RunFor(1.2f);
  center.SetOwner(false, nullptr);
  center.SetState(CenterState::Activated, false);
  EXPECT_TRUE(center.trail->activeSelf());
  world->RunFor(1.1f);
  EXPECT_FALSE(center.operationText->gameObject().activeSelf());
  EXPECT_EQ(center.operationText->transform().position(), center.playerScorePlace);

  Deal(OperationType::Divide, CenterStrength::Low, 3.0f);
  center.SetState(CenterState::WaitingForClick, false);
  world->RunFor(1.2f);
  const engine::Vector3 before = center.operationText->transform().position();
  center.SetState(CenterState::Activated, true);
  EXPECT_FALSE(center.operationText->gameObject().activeSelf());
  world->RunFor(1.1f);
  EXPECT_EQ(center.operationText->transform().position(), before);  // no jump
}

TEST_F(CenterLook, ADivideFliesToTheOtherSidesMoney) {
  Deal(OperationType::Divide, CenterStrength::Low, 3.0f);
  CenterNew& center = First();
  center.SetState(CenterState::WaitingForClick, false);
  world->RunFor(1.2f);
  center.SetOwner(false, nullptr);
  center.SetState(CenterState::Activated, false);
  world->RunFor(1.1f);
  EXPECT_EQ(center.operationText->transform().position(), center.aiScorePlace);
}

TEST_F(CenterLook, TheOwnersMarkGrowsInTheOwnersColour) {
  CenterNew& center = First();
  Chess* piece = ChessPool::Agent->GetChess(0, true).value();
  center.SetOwner(true, piece);
  EXPECT_EQ(center.Owner(), User::AI);
  EXPECT_EQ(center.ownerRenderer->material().color(), (engine::Color{1.0f, 0.0f, 0.0f, 0.7f}));
  EXPECT_EQ(center.ownerRenderer->transform().localScale(), engine::Vector3::zero());
  EXPECT_EQ(piece->transform().parent(), &center.transform());
  EXPECT_EQ(piece->transform().localPosition(), engine::Vector3::zero());
  world->RunFor(0.55f);
  EXPECT_NEAR(center.ownerRenderer->transform().localScale().x, 1.2f, 1e-5f);

  center.FastActivate(false);
  EXPECT_EQ(center.CenterState(), CenterState::Activated);
  EXPECT_EQ(center.Owner(), User::Player);
  EXPECT_EQ(center.ownerRenderer->material().color(), (engine::Color{0.0f, 1.0f, 0.0f, 0.7f}));
  EXPECT_TRUE(center.activatedObj->activeSelf());
  EXPECT_FALSE(center.emptyObject->activeSelf());
  EXPECT_FALSE(center.operationText->gameObject().activeSelf());

  center.SetOwnerFast(true);  // no growth
  EXPECT_NEAR(center.ownerRenderer->transform().localScale().x, 1.2f, 1e-5f);
  EXPECT_EQ(center.Owner(), User::AI);
}

TEST_F(CenterLook, AHiddenCenterKeepsItsDealUnderACoverUntilItIsRevealed) {
  Deal(OperationType::Add, CenterStrength::Medium, 100.0f);
  CenterNew& center = First();
  center.MakeHidden();
  EXPECT_TRUE(center.IsHidden());
  EXPECT_TRUE(center.hiddenObject->activeSelf());
  EXPECT_TRUE(center.questionText->gameObject().activeInHierarchy());
  EXPECT_FALSE(center.addRenderer->gameObject().activeSelf());
  EXPECT_FALSE(center.operationText->gameObject().activeSelf());
  center.SetState(CenterState::WaitingForClick, false);
  world->RunFor(1.2f);
  EXPECT_FALSE(center.hiddenObject->activeSelf());
  EXPECT_FALSE(center.ShowsHiddenLook());
  EXPECT_TRUE(center.operationText->gameObject().activeSelf());
  EXPECT_EQ(center.operationText->text(), "+100");
}

TEST_F(CenterLook, ACenterTurnsWithItsTriangle) {
  CenterNew& left = First();
  ASSERT_TRUE(left.IsLeftTriangle());
  EXPECT_TRUE(
      SameRotation(left.triangleVisual->transform().localRotation(), engine::Quaternion::Euler(0, -90, 0)));
  EXPECT_TRUE(
      SameRotation(left.ownerRenderer->transform().localRotation(), engine::Quaternion::Euler(90, -90, 0)));
  const auto corners = left.GetNodesArray();
  left.Initialize({corners[0], corners[1], corners[2]});
  EXPECT_EQ(left.operationText->transform().localPosition(), (engine::Vector3{-0.1f, 0.7f, 0.0f}));
  // Center_0_1: (-3, 0, 3), (-2, 0, 2), (-3, 1, 2) has its lone corner on the larger q.
  auto& right = *dynamic_cast<CenterNew*>(Board().TotalCenters()[1]);
  ASSERT_FALSE(right.IsLeftTriangle());
  EXPECT_TRUE(
      SameRotation(right.triangleVisual->transform().localRotation(), engine::Quaternion::Euler(0, 90, 0)));
  // The plate's apex points from the centroid towards the lone corner.
  const engine::Vector3 apex = right.triangleVisual->transform().TransformDirection({0.0f, 0.0f, 1.0f});
  const engine::Vector3 lone = NodeAt({-2, 0, 2}).transform().position() - right.transform().position();
  EXPECT_GT(engine::Vector3::Dot(apex, lone.normalized()), 0.99f);
}

TEST_F(CenterLook, ACenterGoneBackToItsPoolLooksNew) {
  Deal(OperationType::Add, CenterStrength::ExtraHigh, 1000.0f);
  CenterNew& center = First();
  center.MakeHidden();
  center.SetOwnerFast(true);
  CenterPool::Instance->Return(&center);
  EXPECT_FALSE(center.gameObject().activeSelf());
  EXPECT_FALSE(center.goldVisual->activeSelf());
  EXPECT_FALSE(center.hiddenObject->activeSelf());
  EXPECT_FALSE(center.ownerRenderer->gameObject().activeSelf());
  EXPECT_FALSE(center.addRenderer->gameObject().activeSelf());
  EXPECT_TRUE(center.emptyObject->activeSelf());
  EXPECT_EQ(center.BoardState(), nullptr);
  EXPECT_EQ(center.value(), 1.0f);
  EXPECT_FALSE(center.IsReady());
}

TEST_F(CenterLook, EveryPartOfTheBoardIsDrawnWithAMaterial) {
  DrawLine({-3, 0, 3}, {0, -3, 3});
  Board().PlayerMove(User::Player);
  Press({0, 0, 0});  // markers and a rope under the finger
  std::vector<engine::Renderer*> renderers;
  for (auto* r : Board().gameTable->GetComponentsInChildren<engine::Renderer>()) renderers.push_back(r);
  ASSERT_GT(renderers.size(), 37u + 54u * 3u);
  for (const engine::Renderer* r : renderers) {
    if (dynamic_cast<const engine::SpriteRenderer*>(r) || dynamic_cast<const engine::TextMesh*>(r)) continue;
    EXPECT_NE(r->sharedMaterial(), nullptr) << r->gameObject().name();
  }
  // Bright nodes on a dark table, and two sides that look apart.
  const engine::Color node = NodeAt({0, 0, 0}).defaultMat->color();
  EXPECT_GT(node.r + node.g + node.b, 2.5f);
  const engine::Color table =
      Board().newGamePlace->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial()->color();
  EXPECT_LT(table.r + table.g + table.b, 1.0f);
  Chess* pawn = ChessPool::Agent->GetChess(0, false).value();
  EXPECT_NE(pawn->materials[0]->color(), pawn->materials[1]->color());
}

}  // namespace
}  // namespace board::testing
