/*
 * Builds the set of materials a board is made of, each with its colour and, for the parts meant to
 * stand out, an emission of the same colour. Create fills a fresh BoardLook through Make, so
 * recolouring one board's set leaves another's alone. Colours that have a named constant in
 * BoardLook are taken from there, and the rest are written in place.
 */
#include "board/build/BoardLook.h"

#include <string>

namespace board {

namespace {

// A glowing material needs both the keyword, which turns emission on, and the emission colour;
// without glow neither is touched.
std::shared_ptr<engine::Material> Make(std::string name, engine::Color color, bool glow = false) {
  auto material = engine::Material::Create("Board/" + std::move(name));
  material->SetColor(color);
  if (glow) {
    material->EnableKeyword("_EMISSION");
    material->SetColor("_EmissionColor", color);
  }
  return material;
}

}  // namespace

BoardLook BoardLook::Create() {
  BoardLook look;
  look.node = Make("Node", {0.96f, 0.97f, 1.0f, 1.0f});
  look.nodeSelected = Make("NodeSelected", {1.0f, 0.86f, 0.10f, 1.0f}, true);
  look.nodeSecondSelected = Make("NodeSecondSelected", {1.0f, 0.45f, 0.15f, 1.0f}, true);
  look.nodePost = Make("NodePost", {0.70f, 0.76f, 0.88f, 1.0f});
  look.centerPlate = Make("CenterPlate", {0.13f, 0.18f, 0.40f, 1.0f});
  look.centerWaiting = Make("CenterWaiting", {1.0f, 0.90f, 0.25f, 1.0f}, true);
  look.centerActivated = Make("CenterActivated", {0.26f, 0.30f, 0.46f, 1.0f});
  look.gold = Make("Gold", {1.0f, 0.78f, 0.10f, 1.0f}, true);
  look.hidden = Make("Hidden", {0.58f, 0.32f, 0.90f, 1.0f});
  look.ownerMark = Make("OwnerMark", {0.0f, 1.0f, 0.0f, 0.7f});
  look.icon = Make("Icon", {1.0f, 1.0f, 1.0f, 1.0f});
  const char* strengthNames[] = {"Low", "Medium", "High", "ExtraHigh", "Attack"};
  // Names and colours are matched by index, so the two lists must keep the same order and length.
  // Only index 3, ExtraHigh, glows.
  for (std::size_t i = 0; i < look.strengths.size(); ++i)
    look.strengths[i] = Make(std::string("Strength") + strengthNames[i], StrengthColors[i], i == 3);
  look.playerRope = Make("PlayerRope", PlayerRope);
  look.opponentRope = Make("OpponentRope", OpponentRope);
  look.playerRopeColored = Make("PlayerRopeColored", {0.35f, 1.0f, 0.55f, 1.0f}, true);
  look.opponentRopeColored = Make("OpponentRopeColored", {1.0f, 0.45f, 0.35f, 1.0f}, true);
  look.marker = Make("Marker", engine::Color::white(), true);
  look.hintLine = Make("HintLine", {0.20f, 0.95f, 1.0f, 1.0f}, true);
  look.hintLine->SetMainTexture("board/hint_dash");
  look.table = Make("Table", {0.50f, 0.33f, 0.19f, 1.0f});
  look.tableNew = Make("TableNew", {0.10f, 0.13f, 0.22f, 1.0f});
  look.ground = Make("Ground", {0.06f, 0.15f, 0.18f, 1.0f});
  look.ground->SetMainTexture("board/ground");
  look.pieceNeutral = Make("Piece", {0.92f, 0.90f, 0.84f, 1.0f});
  look.piecePlayer = Make("PiecePlayer", PlayerPiece);
  look.pieceOpponent = Make("PieceOpponent", OpponentPiece);
  look.pieceRing = Make("PieceRing", {1.0f, 0.82f, 0.20f, 1.0f}, true);
  look.shadow = Make("Shadow", {0.0f, 0.0f, 0.0f, 0.35f});
  look.trayOld = Make("TrayOld", {0.45f, 0.30f, 0.18f, 1.0f});
  look.trayNew = Make("TrayNew", {0.20f, 0.24f, 0.36f, 1.0f});
  return look;
}

}  // namespace board
