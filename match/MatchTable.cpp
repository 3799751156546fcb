#include "match/MatchTable.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "shell/localisation/Localization.h"

namespace match {
namespace {

constexpr float kStackX = 5.2f;
// The seats' cameras look down at 57 degrees or more with a 70-degree view from about 25
// units up, so the top edge of the view meets the ground some 65 units beyond the table;
// a floor 400 units across leaves a wide margin, also for a taller view.
constexpr float kFloorScale = 40.0f;
constexpr float kFloorHeight = -0.5f;

void Paint(engine::GameObject& object, engine::Color color) {
  if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) renderer->material().SetColor(color);
}

}  // namespace

engine::GameObject& MatchTable::BuildFloor(engine::World& world, engine::Transform& parent,
                                           engine::Color color) {
  engine::GameObject& ground =
      engine::Primitives::Create(world, engine::PrimitiveType::Plane, "Floor", &parent);
  ground.transform().SetLocalPosition({0.0f, kFloorHeight, 0.0f});
  ground.transform().SetLocalScale({kFloorScale, 1.0f, kFloorScale});
  Paint(ground, color);
  return ground;
}

void MatchTable::Dress(engine::World& world, Player& seat, board::MainService& board, board::User user,
                       int index, float side) {
  const bool near = side < 0.0f;
  const std::string name = seat.gameObject().name();
  seat.UserType = user;
  seat.playerIndex = index;
  seat.MainService = &board;
  // The stacks stand in from the table's edges: a tall stack seen from the finish's camera
  // keeps its bills' values on the screen.
  seat.stackPosition = {near ? -kStackX : kStackX, 0.0f, 5.0f * side};
  seat.cardLayAngle = near ? 0.0f : 180.0f;
  seat.blockingPieceStart = {0.0f, 0.0f, 12.0f * side};
  // At the finish the stacks wait side by side in the middle of the table.
  seat.centerStackPosition = {near ? -1.5f : 1.5f, 1.1f, 2.0f * side};

  engine::GameObject& place =
      engine::Primitives::Create(world, engine::PrimitiveType::Cube, name + "Place", &seat.transform());
  place.transform().SetLocalPosition({0.0f, -0.1f, 7.5f * side});
  place.transform().SetLocalScale({14.0f, 0.05f, 3.0f});
  Paint(place, near ? kPlayerSide : kBotSide);

  engine::GameObject& containers = world.CreateObject(name + "Containers", &seat.transform());
  containers.transform().SetLocalPosition({0.0f, 0.0f, 6.5f * side});
  seat.containerParent = &containers.transform();

  engine::GameObject& crown =
      engine::Primitives::Create(world, engine::PrimitiveType::Cylinder, name + "Crown", &seat.transform());
  crown.transform().SetLocalPosition({near ? -kStackX : kStackX, 2.5f, 5.0f * side});
  crown.transform().SetLocalScale({0.6f, 0.2f, 0.6f});
  Paint(crown, kCrown);
  seat.crownSprite = &crown;

  engine::GameObject& banner = world.CreateObject(name + "LeaderBanner", &seat.transform());
  banner.transform().SetLocalPosition({near ? -6.0f : 6.0f, 3.2f, 5.0f * side});
  banner.transform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
  auto& bannerText = banner.AddComponent<engine::TextMesh>();
  bannerText.SetCharacterSize(0.04f);
  bannerText.SetFontSize(40);
  bannerText.SetColor(kCrown);
  bannerText.SetText(shell::Localization::GetTranslation("Game.lead"));
  banner.SetActive(false);
  seat.leadingText = &bannerText;

  // Each counter starts at its own side's edge of the table and grows towards the middle,
  // so a long value never leaves the screen: the player's reads from the left edge, the
  // bot's ends at the right edge.
  engine::GameObject& counter = world.CreateObject(name + "Counter", &seat.transform());
  counter.transform().SetLocalPosition({near ? -6.6f : 6.6f, 0.1f, near ? -3.8f : 3.5f});
  counter.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& text = counter.AddComponent<engine::TextMesh>();
  text.SetAlignment(near ? engine::TextAlignment::MiddleLeft : engine::TextAlignment::MiddleRight);
  text.SetCharacterSize(Player::kCounterCharacterSize);
  // Read over the stacks that grow in front of it.
  text.SetSortingOrder(10);
  text.SetFontSize(40);
  text.SetColor(near ? kPlayerSide : kBotSide);
  seat.stackValueOutput = &text;
  engine::GameObject& effect = world.CreateObject(name + "ScoreEffect", &counter.transform());
  auto& sparks = effect.AddComponent<engine::ParticleSystem>();
  sparks.SetStartColor(kCrown);
  sparks.SetPlayOnAwake(false);
  sparks.SetLoop(false);
  sparks.SetDuration(0.3f);
  sparks.SetStartLifetime(0.5f);
  seat.updateScoreEffect = &sparks;

  // The figure faces the board: the bot's is turned round.
  PlayerAvatar& figure = PlayerAvatar::Build(world, &seat.transform(), name + "Avatar", !near);
  figure.transform().SetLocalPosition({0.0f, 0.0f, 10.0f * side});
  figure.transform().SetLocalEulerAngles({0.0f, near ? 0.0f : 180.0f, 0.0f});
  seat.PlayerAvatar = &figure;
  seat.PlayerRightHand = figure.PlayerRightHand;
  seat.PlayerRightHand->isMainPlayer = near;
}

}  // namespace match
