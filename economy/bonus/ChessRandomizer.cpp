#include "economy/bonus/ChessRandomizer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/pieces/ChessPool.h"
#include "board/pieces/PregameChess.h"
#include "board/rules/OperationType.h"
#include "economy/rules/BonusChipValues.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "match/Player.h"
#include "shell/GameSystem.h"
#include "shell/SceneKit.h"

namespace economy {
namespace {

constexpr const char* Tag = "ChessRandomizer";

bool OnlineChips() {
  const shell::GameType type =
      shell::GameSystem::Agent ? shell::GameSystem::Agent->GameType : shell::GameType::Default;
  return type != shell::GameType::Default;
}

}  // namespace

ChessRandomizer& ChessRandomizer::Build(engine::World& world, engine::Transform& parent) {
  engine::GameObject& root = world.CreateObject("ChessRandomizer", &parent);
  auto& game = root.AddComponent<ChessRandomizer>();
  engine::GameObject& box = world.CreateObject("ChessBox", &root.transform());
  box.transform().SetLocalPosition({0, 0, ChipRowZ});
  game.chessBox = &shell::SceneKit::Hidden(box);

  engine::GameObject& overlay = world.CreateUIObject("SelectChessCanvas", &root.transform());
  auto& canvas = overlay.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = 700;
  auto& group = overlay.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;  // taps go through to the chips
  engine::Label& hint =
      shell::SceneKit::TranslatedText(world, "Hint", overlay.transform(), "Ui.pickachip", {0, 900});
  hint.SetFontSize(100);
  hint.raycastTarget = false;
  game.selectChessCanvasGroupPrefab = &shell::SceneKit::Hidden(overlay);
  return game;
}

void ChessRandomizer::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_chessPool);
  for (auto& chip : pregameChesses) map.Remap(chip);
  map.Remap(selectedChess);
  map.Remap(MainPlayer);
  map.Remap(selectChessCanvasGroupPrefab);
  map.Remap(selectChessCanvas);
  map.Remap(chessBox);
}

void ChessRandomizer::InitValues() {
  const std::int64_t stack = MainPlayer && MainPlayer->GetStack() ? MainPlayer->GetStack()->Value : 0;
  const auto values = OnlineChips() ? BonusChipValues::Online : BonusChipValues::Offline(stack);
  _availableValues.assign(values.begin(), values.end());
  Shuffle(_availableValues);
}

int ChessRandomizer::GetMultiplieValueForChess() {
  if (_availableValues.empty()) InitValues();
  const int value = _availableValues.front();
  _availableValues.erase(_availableValues.begin());
  engine::Log::Info("chip value " + std::to_string(value), Tag);
  return value;
}

board::PregameChess* ChessRandomizer::Deal(int index, bool online) {
  board::PregameChess* chip = _chessPool->GetPregameChess();
  if (!chip) return nullptr;
  if (online)
    chip->InitMult(board::OperationType::Add, BonusChipValues::Online[static_cast<std::size_t>(index)]);
  else
    chip->InitMult(board::OperationType::Multiply, GetMultiplieValueForChess());
  // Picked by a ray, so every chip needs something to hit.
  if (!chip->GetComponent<engine::Collider>())
    chip->gameObject().AddComponent<engine::SphereCollider>().SetRadius(0.35f);
  engine::Transform& t = chip->transform();
  t.SetPosition({-offset + offset * static_cast<float>(index), 50, ChipRowZ});
  t.SetEulerAngles({0, 0, 0});
  engine::DoMoveY(t, ChipHeight, 0.5f);
  t.SetLocalScale(engine::Vector3::one() * ChipScale);
  return chip;
}

engine::Routine ChessRandomizer::ShowChess(match::Player& mainPlayer, bool, bool onWin) {
  _chessPool = board::ChessPool::Agent;
  if (!_chessPool) co_return;
  const engine::Ref<ChessRandomizer> self(this);
  MainPlayer = &mainPlayer;
  InitValues();
  if (chessBox) {
    chessBox->SetActive(true);
    chessBox->transform().SetLocalScale({0, 0, 0});
    engine::DoScale(chessBox->transform(), 1, 0.3f);
  }
  selectedChess = nullptr;
  pregameChesses.clear();
  const bool online = OnlineChips();
  for (int i = 0; i < ChipCount; ++i)
    if (board::PregameChess* chip = Deal(i, online)) pregameChesses.emplace_back(chip);
  co_await engine::Wait(1.0f);
  if (!self) co_return;

  for (const auto& chip : pregameChesses) {
    if (!chip) continue;
    engine::Transform& t = chip->transform();
    engine::DoMoveY(t, t.position().y + 1, 0.5f);
    engine::DoRotate(t, {180, 0, 0}, 0.5f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(0.3f);
  }
  co_await engine::Wait(2.3f);
  if (!self) co_return;

  for (const auto& chip : pregameChesses) {
    if (!chip) continue;
    engine::Transform& t = chip->transform();
    engine::DoMoveY(t, t.position().y - 1, 0.5f).SetDelay(0.3f);
    engine::DoRotate(t, {180, 0, 0}, 0.5f, engine::RotateMode::WorldAxisAdd).SetEase(engine::Ease::InOutSine);
  }
  co_await engine::Wait(1.3f);
  if (!self) co_return;

  co_await ShuffleCards(pregameChesses, SwapCount, SwapSeconds);
  if (!self) co_return;
  co_await Pick();
  if (!self) co_return;
  co_await ApplyChess(onWin);
}

engine::Routine ChessRandomizer::ShuffleCards(std::vector<engine::Ref<board::PregameChess>> cards,
                                              int swapsCount, float swapDuration) {
  const int count = static_cast<int>(cards.size());
  if (count < 2) co_return;
  for (int swap = 0; swap < swapsCount; ++swap) {
    const int a = engine::Random::Range(0, count);
    int b = engine::Random::Range(0, count);
    while (b == a) b = engine::Random::Range(0, count);
    board::PregameChess* first = cards[static_cast<std::size_t>(a)].Get();
    board::PregameChess* second = cards[static_cast<std::size_t>(b)].Get();
    if (!first || !second) co_return;
    const float side = engine::Random::value() > 0.5f ? 1.0f : -1.0f;
    const engine::Vector3 from = first->transform().position();
    const engine::Vector3 to = second->transform().position();
    const engine::Vector3 middle = (from + to) * 0.5f;
    const engine::Vector3 lean{0, 0, side};
    const engine::Tween there = engine::DoPath(first->transform(), {middle + lean, to}, swapDuration)
                                    .SetEase(engine::Ease::InOutSine);
    const engine::Tween back = engine::DoPath(second->transform(), {middle - lean, from}, swapDuration)
                                   .SetEase(engine::Ease::InOutSine);
    co_await engine::WaitUntil(
        [](const engine::Tween& toFirst, const engine::Tween& toSecond) {
          return (!toFirst.IsActive() || toFirst.IsComplete()) &&
                 (!toSecond.IsActive() || toSecond.IsComplete());
        },
        there, back);
    co_await engine::Wait(0.05f);
  }
}

board::PregameChess* ChessRandomizer::ChipUnderPointer() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Input& input = world().System<engine::Input>();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(input.mousePosition()), hit, PickDistance))
    return nullptr;
  auto* chip = hit.gameObject().GetComponentInParent<board::PregameChess>();
  const bool dealt =
      std::any_of(pregameChesses.begin(), pregameChesses.end(),
                  [chip](const engine::Ref<board::PregameChess>& c) { return c.Get() == chip; });
  return dealt ? chip : nullptr;
}

engine::Routine ChessRandomizer::Pick() {
  const engine::Ref<ChessRandomizer> self(this);
  allowToSelectChess = true;
  if (selectChessCanvasGroupPrefab) {
    engine::GameObject& overlay = world().Instantiate(*selectChessCanvasGroupPrefab, &transform());
    overlay.SetActive(true);
    if (auto* group = overlay.GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(0);
      engine::DoFade(*group, 1, 0.5f);
    }
    selectChessCanvas = &overlay;
  }
  while (self && !selectedChess) {
    co_await engine::NextFrame();
    if (!self) co_return;
    if (!allowToSelectChess || !world().System<engine::Input>().GetMouseButtonDown(0)) continue;
    if (board::PregameChess* chip = ChipUnderPointer()) {
      allowToSelectChess = false;
      selectedChess = chip;
    }
  }
  if (selectChessCanvas) engine::Destroy(selectChessCanvas.Get());
  selectChessCanvas = nullptr;
}

engine::Routine ChessRandomizer::ApplyChess(bool onWin) {
  const engine::Ref<ChessRandomizer> self(this);
  board::PregameChess* chosen = selectedChess.Get();
  if (!chosen) co_return;
  engine::Transform& t = chosen->transform();
  engine::DoMoveY(t, t.position().y + 1, 0.5f);
  engine::DoRotate(t, {180, 0, 0}, 0.5f, engine::RotateMode::FastBeyond360);
  co_await engine::Wait(1.0f);
  if (!self) co_return;
  for (const auto& chip : pregameChesses) {
    if (!chip || chip == selectedChess) continue;
    const engine::Ref<board::PregameChess> other = chip;
    const engine::Ref<board::ChessPool> pool = _chessPool;
    engine::DoScale(chip->transform(), 0, 0.5f).OnComplete([other, pool] {
      if (other && pool) pool->ReturnChess(other.Get());
    });
  }
  if (chessBox) engine::DoScale(chessBox->transform(), 0, 0.3f);
  if (MainPlayer && selectedChess) co_await MainPlayer->ApplyChessToStack(selectedChess.Get(), onWin);
  if (!self) co_return;
  if (chessBox) chessBox->SetActive(false);
  if (selectedChess && _chessPool) _chessPool->ReturnChess(selectedChess.Get());
  pregameChesses.clear();
  co_await engine::Wait(1.0f);
}

}  // namespace economy
