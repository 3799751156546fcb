#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "board/lattice/BoardText.h"
#include "board/lattice/CenterSide.h"
#include "board/lattice/ColorGradient.h"
#include "board/lattice/Node.h"
#include "board/pieces/Chess.h"
#include "board/rules/Board.h"
#include "board/rules/CenterState.h"
#include "board/rules/CenterStrength.h"
#include "board/rules/OperationType.h"
#include "board/rules/Random.h"
#include "board/rules/User.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "shell/pools/VfxPool.h"

namespace board {

// A unit triangle of the lattice: shows its operation, strength and value,
// the wait for a piece and the owner's mark. Everything the rules know about
// it (sides, deal, state, owner, hidden) lives in the board state it is bound
// to; the center shows it and animates its changes. This look draws with
// sprites; CenterNew draws with meshes.
//
// States: Empty -> WaitingForClick (a line completed it: the value is revealed)
// -> Activated (a piece landed: the value flies to the owner's money).
class Center : public engine::Component {
 public:
  engine::Ref<engine::GameObject> emptyObject;
  engine::Ref<engine::GameObject> waitForClickObj;
  engine::Ref<engine::GameObject> activatedObj;
  engine::Ref<engine::GameObject> triangleVisual;
  engine::Ref<engine::GameObject> goldVisual;
  engine::Ref<Chess> thisChess;
  engine::Ref<engine::SpriteRenderer> addSprite;
  engine::Ref<engine::SpriteRenderer> multiplySprite;
  engine::Ref<engine::SpriteRenderer> divideSprite;
  engine::Ref<engine::SpriteRenderer> stealSprite;
  engine::Ref<engine::SpriteRenderer> moveSprite;
  engine::Ref<engine::GameObject> additionalChessSprite;
  // Icon colours of Low, Medium and High.
  std::array<engine::Color, 3> colors{engine::Color::white(), engine::Color::white(), engine::Color::white()};
  std::shared_ptr<engine::Material> defaultMaterial;
  std::shared_ptr<engine::Material> goldMaterial;
  engine::Ref<BoardText> operationText;
  engine::Ref<BoardText> questionText;
  std::shared_ptr<engine::Material> playerMaterial;
  std::shared_ptr<engine::Material> aiMaterial;
  engine::Ref<engine::GameObject> trail;
  engine::Ref<engine::GameObject> newVisual;
  // The owner's mark.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vector3 playerScorePlace;
  engine::Vector3 aiScorePlace;
  float readyCenterAlpha = 0.7f;
  // Mesh material by strength (0-3); entry 4 carries the text colour of Divide and Steal.
  std::array<std::shared_ptr<engine::Material>, 5> strengthMaterials;
  engine::Ref<engine::GameObject> goldObj;
  engine::Ref<shell::VfxPool> vfxPool;
  ColorGradient addGradient;
  ColorGradient multiplyGradient;
  bool UseNewColorPalette = false;
  bool rotatebleCenter = false;

  // ---- the board state this center shows
  void Bind(std::shared_ptr<Board> board, int index);
  int Index() const { return index_; }
  const std::shared_ptr<Board>& BoardState() const { return board_; }

  board::CenterState CenterState() const;
  board::OperationType operationType() const;
  float value() const;
  board::CenterStrength CenterStrength() const;
  bool IsHidden() const;
  User Owner() const;
  // Completed by a line.
  bool Clicked() const;
  bool isScoreCounted() const;
  // All three sides covered; a center with no sides (not on a board) never is.
  bool IsReady() const;
  bool AlmostReady() const;
  std::vector<CenterSide> centerSides() const;

  // ---- operations, in the order of the game's virtual slots
  virtual void Initialize(const std::vector<Node*>& triangleNodes);
  virtual void SetActivated();
  virtual void SetState(board::CenterState newState, bool blocked);
  virtual void FastActivate(bool isAi);
  virtual void SetOwner(bool isAI, Chess* chess);
  virtual void SetOwnerFast(bool isAI);
  // Re-deals the center: the board state takes the new deal at once, the look
  // shrinks, waits half a second and grows back with it.
  virtual engine::Routine SetOperationOnShuffle(board::OperationType type, float newValue,
                                                board::CenterStrength strength);
  virtual void SetOperation(board::OperationType type, Random& generator, board::CenterStrength strength);
  virtual void MakeHidden();

  // Shows the deal the board state holds (after the level recipe dealt it).
  virtual void ShowDeal();
  // The look of a re-dealt center once it has shrunk away.
  virtual void ShowShuffledDeal(float newValue);

  bool IsLeftTriangle() const;
  bool ContainsNode(const Node* node) const;
  std::array<Node*, 3> GetNodesArray() const;
  void SetDefaultOperation();
  void RevealGolded();
  void ResetState();
  virtual void ResetForPool();

  // Whether the question-mark look is on (a look, not a rule).
  bool ShowsHiddenLook() const { return showsHidden_; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  Board* State() const { return board_.get(); }
  // The icon of each operation (the classic look's sprites).
  engine::Renderer* IconFor(board::OperationType type) const;
  virtual void HideIcons();
  virtual void ShowOwnerMark(bool isAI, bool grow);
  virtual void HideOwnerMark();
  virtual void SetHiddenLook(bool hidden);
  virtual void TurnToOrientation(bool left);
  // The value text and its colour for the deal the board state holds.
  void WriteValueText();
  void PlaceTextForExtraMoves(bool showNow);
  engine::Color ValueTextColor() const;
  // The sprite look of the deal; the shuffle's re-skin keeps the classic icon sizes.
  void ShowSpriteDeal(bool shuffled);
  void RevealValue();
  void GrowValueText(float delay, float duration);
  void CountValueUp();
  void FlyValueText();
  // The opening effect (true) or the star of a gold reveal, half a unit above the center.
  void PlayEffect(bool opening) const;
  engine::Color OwnerColor(bool isAI) const;

  bool showsHidden_ = false;

 private:
  std::shared_ptr<Board> board_;
  int index_ = -1;
  std::array<engine::Ref<Node>, 3> nodes_;
};

}  // namespace board
