#pragma once

#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace board {

// The board's colours: bright nodes and ropes over a dark table, operations
// coloured by strength, gold for the extra-high centers. Each build makes its
// own materials (a material is shared by the objects made from one template).
struct BoardLook {
  // Strengths Low, Medium, High, ExtraHigh, then the text colour of Divide and Steal.
  static constexpr std::array<engine::Color, 5> StrengthColors{{{0.45f, 0.95f, 0.55f, 1.0f},
                                                                {0.30f, 0.72f, 1.00f, 1.0f},
                                                                {1.00f, 0.55f, 0.15f, 1.0f},
                                                                {1.00f, 0.80f, 0.10f, 1.0f},
                                                                {1.00f, 0.35f, 0.40f, 1.0f}}};
  static constexpr engine::Color PlayerRope{0.20f, 0.90f, 0.40f, 1.0f};
  static constexpr engine::Color OpponentRope{1.00f, 0.32f, 0.25f, 1.0f};
  static constexpr engine::Color PlayerPiece{0.25f, 0.60f, 1.00f, 1.0f};
  static constexpr engine::Color OpponentPiece{1.00f, 0.45f, 0.20f, 1.0f};

  std::shared_ptr<engine::Material> node;
  std::shared_ptr<engine::Material> nodeSelected;
  std::shared_ptr<engine::Material> nodeSecondSelected;
  std::shared_ptr<engine::Material> nodePost;
  std::shared_ptr<engine::Material> centerPlate;
  std::shared_ptr<engine::Material> centerWaiting;
  std::shared_ptr<engine::Material> centerActivated;
  std::shared_ptr<engine::Material> gold;
  std::shared_ptr<engine::Material> hidden;
  std::shared_ptr<engine::Material> ownerMark;
  std::shared_ptr<engine::Material> icon;
  std::array<std::shared_ptr<engine::Material>, 5> strengths;
  std::shared_ptr<engine::Material> playerRope;
  std::shared_ptr<engine::Material> opponentRope;
  std::shared_ptr<engine::Material> playerRopeColored;
  std::shared_ptr<engine::Material> opponentRopeColored;
  std::shared_ptr<engine::Material> marker;
  std::shared_ptr<engine::Material> hintLine;
  std::shared_ptr<engine::Material> table;
  std::shared_ptr<engine::Material> tableNew;
  std::shared_ptr<engine::Material> ground;
  std::shared_ptr<engine::Material> pieceNeutral;
  std::shared_ptr<engine::Material> piecePlayer;
  std::shared_ptr<engine::Material> pieceOpponent;
  std::shared_ptr<engine::Material> pieceRing;
  std::shared_ptr<engine::Material> shadow;
  std::shared_ptr<engine::Material> trayOld;
  std::shared_ptr<engine::Material> trayNew;

  static BoardLook Create();
};

}  // namespace board
