#include "board/lattice/Center.h"

#include <algorithm>
#include <string>

#include "board/lattice/SceneRootFlags.h"
#include "board/lattice/TreeTweens.h"
#include "board/rules/ValueText.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "shell/localisation/Localization.h"

namespace board {

namespace {

constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr engine::Color kMultiplyTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color kExtraMoveTextColor{1.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kExtraPieceTextColor{0.0f, 1.0f, 0.0f, 1.0f};

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

void ShowRenderer(engine::Renderer* renderer, bool on) {
  if (renderer && renderer->gameObject().activeSelf() != on) renderer->gameObject().SetActive(on);
}

std::string TranslatedWord(OperationType type) {
  if (type == OperationType::AdditionalMove) return shell::Localization::GetTranslation("Generic.move");
  if (type == OperationType::AdditionalChess) return shell::Localization::GetTranslation("Generic.addchess");
  return {};
}

}  // namespace

// ---------------------------------------------------------------- board state

void Center::Bind(std::shared_ptr<Board> board, int index) {
  board_ = std::move(board);
  index_ = board_ ? index : -1;
}

board::CenterState Center::CenterState() const {
  return board_ ? board_->State(index_) : board::CenterState::Empty;
}
OperationType Center::operationType() const {
  return board_ ? board_->Operation(index_) : OperationType::Add;
}
float Center::value() const { return board_ ? board_->Value(index_) : 1.0f; }
board::CenterStrength Center::CenterStrength() const {
  return board_ ? board_->Strength(index_) : board::CenterStrength::Low;
}
bool Center::IsHidden() const { return board_ && board_->IsHidden(index_); }
User Center::Owner() const { return board_ ? board_->Owner(index_) : User::None; }
bool Center::Clicked() const { return board_ && board_->IsClicked(index_); }
bool Center::isScoreCounted() const {
  return board_ && (board_->IsClicked(index_) || board_->State(index_) != board::CenterState::Empty);
}
bool Center::IsReady() const { return board_ && board_->IsReady(index_); }
bool Center::AlmostReady() const { return board_ && board_->AlmostReady(index_); }

std::vector<CenterSide> Center::centerSides() const {
  std::vector<CenterSide> sides;
  if (!board_) return sides;
  const std::uint8_t ready = board_->SidesReady(index_);
  for (int k = 0; k < 3; ++k)
    sides.push_back(
        {{nodes_[static_cast<std::size_t>(k)].Get(), nodes_[static_cast<std::size_t>((k + 1) % 3)].Get()},
         ((ready >> k) & 1u) != 0});
  return sides;
}

// ---------------------------------------------------------------- creation

void Center::Initialize(const std::vector<Node*>& triangleNodes) {
  if (triangleNodes.size() != 3) {
    engine::Log::Error("Центр треугольника должен быть связан с тремя узлами!");
    return;
  }
  for (std::size_t i = 0; i < 3; ++i) nodes_[i] = triangleNodes[i];
  SetState(board::CenterState::Empty, false);
  TurnToOrientation(IsLeftTriangle());
  Show(trail, false);
  if (operationText) operationText->transform().SetLocalScale(engine::Vector3::zero());
  HideIcons();
  if (operationText) operationText->gameObject().SetActive(false);
  Show(additionalChessSprite, false);
  UseNewColorPalette = SceneRootFlags::UseNewPaletteForMultiplyers();
  vfxPool = shell::VfxPool::Agent;
  // The score places follow the seats' stack labels once a match manager with seats
  // owns the board; until then they keep the places they were given.
}

void Center::TurnToOrientation(bool left) {
  if (spriteRenderer) spriteRenderer->transform().SetLocalEulerAngles({left ? 90.0f : -90.0f, -90.0f, 0.0f});
  for (const auto& visual : {triangleVisual, newVisual})
    if (visual) visual->transform().SetLocalEulerAngles({0.0f, left ? -90.0f : 90.0f, 0.0f});
  if (operationText) operationText->transform().SetLocalPosition({left ? -0.1f : 0.1f, 0.7f, 0.0f});
}

bool Center::IsLeftTriangle() const {
  if (!nodes_[0] || !nodes_[1] || !nodes_[2]) return false;
  const int firstQ = nodes_[0]->HexCoordinate.q;
  int sameCount = 0;
  int otherQ = firstQ;
  for (const auto& node : nodes_) {
    if (node->HexCoordinate.q == firstQ) {
      ++sameCount;
    } else {
      otherQ = node->HexCoordinate.q;
    }
  }
  const int otherCount = 3 - sameCount;
  return sameCount < otherCount ? firstQ < otherQ : firstQ >= otherQ;
}

bool Center::ContainsNode(const Node* node) const {
  return node && std::any_of(nodes_.begin(), nodes_.end(), [node](const auto& n) { return n.Get() == node; });
}

std::array<Node*, 3> Center::GetNodesArray() const {
  return {nodes_[0].Get(), nodes_[1].Get(), nodes_[2].Get()};
}

// ---------------------------------------------------------------- deal

void Center::SetOperation(OperationType type, Random& generator, board::CenterStrength strength) {
  if (!board_) {
    engine::Log::Error("Center " + gameObject().name() + " has no board to deal into");
    return;
  }
  board_->SetOperation(index_, type, generator, strength);
  ShowDeal();
}

void Center::ShowDeal() { ShowSpriteDeal(false); }

engine::Renderer* Center::IconFor(OperationType type) const {
  switch (type) {
    case OperationType::Add:
      return addSprite.Get();
    case OperationType::Multiply:
      return multiplySprite.Get();
    case OperationType::Divide:
      return divideSprite.Get();
    case OperationType::Steal:
      return stealSprite.Get();
    case OperationType::AdditionalMove:
      return moveSprite.Get();
    case OperationType::AdditionalChess:
      break;
  }
  return nullptr;
}

void Center::HideIcons() {
  for (const auto& icon : {addSprite, multiplySprite, divideSprite, stealSprite, moveSprite})
    ShowRenderer(icon.Get(), false);
}

void Center::ShowSpriteDeal(bool shuffled) {
  const OperationType type = operationType();
  const board::CenterStrength strength = CenterStrength();
  const int s = static_cast<int>(strength);
  const float v = value();
  HideIcons();
  Show(goldVisual, strength == board::CenterStrength::ExtraHigh);
  if (operationText) operationText->transform().SetLocalPosition(0.7f * kUp);
  const bool addOrMultiply = type == OperationType::Add || type == OperationType::Multiply;
  if (addOrMultiply) {
    auto* icon = static_cast<engine::SpriteRenderer*>(IconFor(type));
    if (icon) {
      ShowRenderer(icon, true);
      icon->SetSharedMaterial(strength == board::CenterStrength::ExtraHigh ? goldMaterial : defaultMaterial);
      if (strength != board::CenterStrength::ExtraHigh)
        icon->SetColor(colors[static_cast<std::size_t>(std::min(s, 2))]);
      float scale = static_cast<float>(s) / 7.0f + 1.0f;
      if (UseNewColorPalette && !shuffled) {
        if (type == OperationType::Add) {
          static constexpr float kAddScales[] = {0.7f, 1.2f, 1.8f, 2.0f};
          scale = kAddScales[s];
          if (strength == board::CenterStrength::Medium || strength == board::CenterStrength::High)
            icon->SetColor(addGradient.Evaluate(v / 500.0f));
        } else {
          scale = 1.0f;
          if (strength != board::CenterStrength::ExtraHigh)
            icon->SetColor(multiplyGradient.Evaluate(v / 9.0f));
        }
      }
      icon->transform().SetLocalScale(engine::Vector3::one() * scale);
    }
    // The gold rest look waits for the gold reveal.
    if (strength == board::CenterStrength::ExtraHigh) Show(emptyObject, false);
  } else if (type == OperationType::Divide || type == OperationType::Steal) {
    ShowRenderer(IconFor(type), true);
  }
  WriteValueText();
  if (type == OperationType::AdditionalMove) PlaceTextForExtraMoves(true);
  if (type == OperationType::AdditionalChess) {
    Show(additionalChessSprite, true);
    PlaceTextForExtraMoves(false);
  }
  if (type != OperationType::AdditionalMove && type != OperationType::AdditionalChess && operationText)
    operationText->transform().SetLocalScale(engine::Vector3::zero());
}

void Center::WriteValueText() {
  if (!operationText) return;
  const OperationType type = operationType();
  operationText->SetText(OperationValueText(type, value(), TranslatedWord(type)));
  operationText->SetColor(ValueTextColor());
}

engine::Color Center::ValueTextColor() const {
  switch (operationType()) {
    case OperationType::Add:
      return engine::Color::white();
    case OperationType::Multiply:
      return kMultiplyTextColor;
    case OperationType::Divide:
    case OperationType::Steal:
      return strengthMaterials[4] ? strengthMaterials[4]->color() : engine::Color::white();
    case OperationType::AdditionalMove:
      return UseNewColorPalette ? engine::Color::white() : kExtraMoveTextColor;
    case OperationType::AdditionalChess:
      break;
  }
  return kExtraPieceTextColor;
}

void Center::PlaceTextForExtraMoves(bool showNow) {
  if (!operationText) return;
  operationText->SetSize(2.5f);
  operationText->SetLineSpacing(-50.0f);
  operationText->SetAutoSize(false);
  operationText->transform().SetLocalScale(engine::Vector3::one());
  operationText->transform().SetLocalPosition(0.1f * kUp);
  operationText->gameObject().SetActive(showNow);
}

void Center::MakeHidden() {
  if (board_) board_->MakeHidden(index_);
  SetHiddenLook(true);
}

void Center::SetHiddenLook(bool hidden) {
  showsHidden_ = hidden;
  if (questionText) {
    questionText->gameObject().SetActive(hidden);
    questionText->transform().SetLocalScale(engine::Vector3::one());
  }
  if (!hidden) return;
  HideIcons();
  if (operationText) operationText->gameObject().SetActive(false);
}

void Center::SetDefaultOperation() {
  if (operationText) operationText->gameObject().SetActive(false);
  if (board_) board_->SetOperation(index_, OperationType::Add, 1.0f, CenterStrength());
  if (operationText) operationText->SetText(OperationValueText(OperationType::Add, 1.0f));
}

engine::Routine Center::SetOperationOnShuffle(OperationType type, float newValue,
                                              board::CenterStrength strength) {
  if (board_) board_->SetOperation(index_, type, newValue, strength);
  engine::DoScale(transform(), 0.0f, 0.5f);
  co_await engine::Wait(0.5f);
  engine::DoScale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
  HideIcons();
  Show(additionalChessSprite, false);
  if (operationText) {
    operationText->gameObject().SetActive(false);
    operationText->transform().SetLocalPosition(0.7f * kUp);
    operationText->SetAutoSize(true);
  }
  Show(goldVisual, strength == board::CenterStrength::ExtraHigh);
  ShowShuffledDeal(newValue);
}

void Center::ShowShuffledDeal(float) { ShowSpriteDeal(true); }

// ---------------------------------------------------------------- states

void Center::SetActivated() {
  if (board_) board_->SetState(index_, board::CenterState::Activated);
  Show(emptyObject, false);
  Show(waitForClickObj, false);
  Show(activatedObj, true);
}

void Center::ResetState() {
  if (board_) board_->SetState(index_, board::CenterState::Empty);
}

void Center::SetState(board::CenterState newState, bool blocked) {
  if (board_) board_->SetState(index_, newState);
  Show(emptyObject, newState == board::CenterState::Empty);
  Show(waitForClickObj, newState == board::CenterState::WaitingForClick);
  Show(activatedObj, newState == board::CenterState::Activated);
  if (newState == board::CenterState::WaitingForClick) {
    if (!rotatebleCenter || !emptyObject) {
      RevealValue();
      return;
    }
    Show(emptyObject, true);
    Show(waitForClickObj, false);
    engine::Transform& flip = emptyObject->transform();
    engine::DoScale(flip, 0.8f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
    engine::DoLocalMoveY(flip, flip.localPosition().y + 3.0f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
    const engine::Ref<Center> self(this);
    engine::DoLocalRotate(flip, {180.0f, 0.0f, 0.0f}, 0.5f, engine::RotateMode::LocalAxisAdd)
        .OnComplete([self] {
          if (!self) return;
          Show(self->waitForClickObj, true);
          Show(self->emptyObject, false);
          self->emptyObject->transform().SetLocalRotation(engine::Quaternion::identity());
          self->RevealValue();
        });
    return;
  }
  if (newState == board::CenterState::Activated) {
    if (blocked) {
      if (operationText) operationText->gameObject().SetActive(false);
      return;
    }
    FlyValueText();
  }
}

void Center::RevealValue() {
  if (!showsHidden_ || !questionText) {
    GrowValueText(0.0f, 0.5f);
    return;
  }
  engine::Transform& question = questionText->transform();
  const engine::Ref<Center> self(this);
  engine::DoLocalMoveY(question, question.localPosition().y + 0.5f, 0.5f);
  engine::DoScale(question, 0.0f, 0.5f).OnComplete([self] {
    if (self) self->SetHiddenLook(false);
  });
  GrowValueText(0.2f, 0.3f);
}

void Center::GrowValueText(float delay, float duration) {
  if (!operationText) return;
  PlayEffect(true);
  operationText->gameObject().SetActive(true);
  const engine::Ref<Center> self(this);
  engine::DoScale(operationText->transform(), 1.0f, duration)
      .SetDelay(delay)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (self) self->CountValueUp();
      });
}

void Center::CountValueUp() {
  if (!operationText) return;
  const OperationType type = operationType();
  engine::Transform& text = operationText->transform();
  if (type == OperationType::AdditionalMove || type == OperationType::AdditionalChess) {
    engine::DoLocalMove(text, {text.localPosition().x, 0.7f, text.localPosition().z}, 0.3f);
    return;
  }
  if (!CountsUp(type, value())) return;
  BoardText* label = operationText.Get();
  const std::string stealWord =
      type == OperationType::Steal ? shell::Localization::GetTranslation("Generic.steal") : std::string{};
  engine::Tweens::Value<int>(
      1, static_cast<int>(value()), 0.5f,
      [label, type, stealWord](int n) { label->SetText(CountingText(type, n, stealWord)); })
      .SetEase(engine::Ease::Linear)
      .SetTarget(text);
}

void Center::FlyValueText() {
  if (!operationText) return;
  engine::Transform& text = operationText->transform();
  engine::Tweens::Kill(&text);
  Show(trail, true);
  text.SetLocalScale(engine::Vector3::one());
  const OperationType type = operationType();
  const bool byAi = Owner() == User::AI;
  engine::Sequence fly = engine::Tweens::CreateSequence().SetTarget(text);
  fly.Append(engine::DoScale(text, 4.0f, 0.25f).SetLoops(2, engine::LoopType::Yoyo));
  if (type == OperationType::Steal) {
    fly.Append(engine::DoScale(text, 0.0f, 0.5f));
  } else {
    engine::Vector3 target = byAi ? aiScorePlace : playerScorePlace;
    if (type == OperationType::Divide) target = byAi ? playerScorePlace : aiScorePlace;
    if (type == OperationType::AdditionalChess) target = {0.0f, 0.0f, byAi ? 7.0f : -7.0f};
    fly.Append(engine::DoJump(text, target, 3.0f, 1, 0.5f));
  }
  const engine::Ref<BoardText> label = operationText;
  fly.AppendCallback([label] {
    if (label) label->gameObject().SetActive(false);
  });
}

void Center::FastActivate(bool isAi) {
  if (board_) board_->SetState(index_, board::CenterState::Activated);
  Show(emptyObject, false);
  Show(waitForClickObj, false);
  Show(activatedObj, true);
  if (operationText) operationText->gameObject().SetActive(false);
  SetOwner(isAi, nullptr);
}

// ---------------------------------------------------------------- owner

engine::Color Center::OwnerColor(bool isAI) const {
  return (isAI ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 1.0f, 0.0f, 1.0f})
      .WithAlpha(readyCenterAlpha);
}

void Center::SetOwner(bool isAI, Chess* chess) {
  Show(waitForClickObj, false);
  thisChess = chess;
  if (chess) {
    chess->transform().SetParent(&transform());
    chess->transform().SetLocalPosition(engine::Vector3::zero());
    chess->transform().SetLocalScale(engine::Vector3::one());
  }
  ShowOwnerMark(isAI, true);
  if (board_) board_->SetOwner(index_, isAI ? User::AI : User::Player);
}

void Center::SetOwnerFast(bool isAI) {
  Show(waitForClickObj, false);
  ShowOwnerMark(isAI, false);
  if (board_) board_->SetOwner(index_, isAI ? User::AI : User::Player);
}

void Center::ShowOwnerMark(bool isAI, bool grow) {
  if (!spriteRenderer) return;
  spriteRenderer->gameObject().SetActive(true);
  spriteRenderer->SetColor(OwnerColor(isAI));
  engine::Transform& mark = spriteRenderer->transform();
  mark.SetLocalScale(engine::Vector3::one() * (grow ? 0.0f : 1.2f));
  if (grow) engine::DoScale(mark, 1.2f, 0.5f);
}

void Center::HideOwnerMark() { ShowRenderer(spriteRenderer.Get(), false); }

// ---------------------------------------------------------------- gold and effects

void Center::RevealGolded() {
  if (!goldObj) return;
  Show(goldObj, true);
  engine::Transform& gold = goldObj->transform();
  const engine::Vector3 rest = gold.localPosition();
  gold.SetLocalPosition(rest + 50.0f * kUp);
  const engine::Ref<Center> self(this);
  engine::DoLocalMoveY(gold, rest.y, 0.5f).SetEase(engine::Ease::InQuad).OnComplete([self, rest] {
    if (!self) return;
    Show(self->goldObj, false);
    self->goldObj->transform().SetLocalPosition(rest);
    Show(self->emptyObject, true);
    self->PlayEffect(false);
  });
}

void Center::PlayEffect(bool opening) const {
  if (!vfxPool) return;
  engine::ParticleSystem* effect = opening ? vfxPool->GetOpenVfx() : vfxPool->GetStarVfx();
  if (effect) effect->transform().SetPosition(transform().position() + 0.5f * kUp);
}

// ---------------------------------------------------------------- reuse

void Center::ResetForPool() {
  TreeTweens::Complete(gameObject());
  StopAllRoutines();
  for (engine::SphereCollider* touch : GetComponents<engine::SphereCollider>()) engine::Destroy(touch);
  // The deal, state and sides belong to the board state; the center only lets go of it.
  Bind(nullptr, -1);
  thisChess.Reset();
  for (auto& node : nodes_) node.Reset();
  Show(emptyObject, true);
  for (const auto& off : {waitForClickObj, activatedObj, trail, goldVisual, additionalChessSprite, goldObj})
    Show(off, false);
  HideOwnerMark();
  HideIcons();
  for (const auto& icon : {addSprite, multiplySprite}) {
    if (!icon) continue;
    icon->SetSharedMaterial(defaultMaterial);
    icon->transform().SetLocalScale(engine::Vector3::one());
  }
  // A recycled center never carries the question mark of its last board.
  SetHiddenLook(false);
  if (operationText) {
    operationText->gameObject().SetActive(false);
    operationText->transform().SetLocalScale(engine::Vector3::zero());
    operationText->transform().SetLocalPosition(0.7f * kUp);
    operationText->SetAutoSize(true);
  }
  transform().SetLocalScale(engine::Vector3::one());
}

void Center::RemapReferences(const engine::CloneMap& map) {
  for (auto* ref : {&emptyObject, &waitForClickObj, &activatedObj, &triangleVisual, &goldVisual,
                    &additionalChessSprite, &trail, &newVisual, &goldObj})
    map.Remap(*ref);
  for (auto* ref : {&addSprite, &multiplySprite, &divideSprite, &stealSprite, &moveSprite, &spriteRenderer})
    map.Remap(*ref);
  map.Remap(operationText);
  map.Remap(questionText);
  map.Remap(thisChess);
}

}  // namespace board
