/*
 * Puts together a simple figure from coloured primitive shapes, each a child of the model's
 * transform and placed in its local coordinates. Build picks the colours by the flag, then adds
 * legs, body, arms, head and hair; pairs are made by mirroring x around 0. Since the front is
 * towards -z, shoes, eyes and mouth have negative z and the hair is set back.
 */
#include "progression/CharacterFigure.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace progression {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

constexpr Color kSkin = Color::FromBytes(241, 194, 160);
constexpr Color kEyes = Color::FromBytes(40, 30, 30);
constexpr Color kShoes = Color::FromBytes(45, 40, 50);

// Position, scale and angles are local to the parent, so the whole figure can be moved, turned or
// scaled through the model.
void Part(engine::World& world, engine::Transform& parent, PrimitiveType type, const char* name,
          Vector3 position, Vector3 scale, Color color, Vector3 euler = {}) {
  engine::GameObject& part = engine::Primitives::Create(world, type, name, &parent);
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalScale(scale);
  part.transform().SetLocalEulerAngles(euler);
  part.GetComponent<engine::MeshRenderer>()->material().SetColor(color);
}

}  // namespace

void CharacterFigure::Build(engine::World& world, engine::GameObject& model, bool woman) {
  engine::Transform& root = model.transform();
  const Color clothes = woman ? Color::FromBytes(255, 110, 160) : Color::FromBytes(70, 130, 230);
  // The woman's legs are bare, in the skin colour; the man's get a trouser colour.
  const Color legs = woman ? kSkin : Color::FromBytes(50, 60, 95);
  const Color hair = woman ? Color::FromBytes(150, 80, 40) : Color::FromBytes(70, 45, 30);
  // Legs and shoes.
  for (const float x : {-0.32f, 0.32f}) {
    Part(world, root, PrimitiveType::Capsule, "Leg", {x, 1.1f, 0.0f}, {0.36f, 0.82f, 0.36f}, legs);
    Part(world, root, PrimitiveType::Sphere, "Shoe", {x, 0.2f, -0.12f}, {0.42f, 0.3f, 0.6f}, kShoes);
  }
  // The body: a shirt, or a dress that widens to the knees.
  if (woman) {
    // The skirt is wider than the body above it, 1.5 against 1.05, which gives the dress its
    // flare.
    Part(world, root, PrimitiveType::Cylinder, "Skirt", {0.0f, 2.05f, 0.0f}, {1.5f, 0.5f, 1.1f}, clothes);
    Part(world, root, PrimitiveType::Capsule, "Body", {0.0f, 2.95f, 0.0f}, {1.05f, 0.75f, 0.75f}, clothes);
  } else {
    Part(world, root, PrimitiveType::Capsule, "Body", {0.0f, 2.75f, 0.0f}, {1.25f, 0.95f, 0.8f}, clothes);
  }
  // Arms hang a little away from the body, hands at their ends.
  for (const float side : {-1.0f, 1.0f}) {
    Part(world, root, PrimitiveType::Capsule, "Arm", {side * 0.78f, 2.8f, 0.0f}, {0.3f, 0.6f, 0.3f}, clothes,
         {0.0f, 0.0f, side * 12.0f});
    // The hand sits 0.68 below the arm's centre and 0.14 further out, which matches the arm's 12
    // degrees: 0.68 x tan 12 is about 0.14. Changing the angle means moving the hand too.
    Part(world, root, PrimitiveType::Sphere, "Hand", {side * 0.92f, 2.12f, 0.0f}, {0.3f, 0.3f, 0.3f}, kSkin);
  }
  // Neck, head, face and hair.
  Part(world, root, PrimitiveType::Cylinder, "Neck", {0.0f, 3.75f, 0.0f}, {0.32f, 0.15f, 0.32f}, kSkin);
  Part(world, root, PrimitiveType::Sphere, "Head", {0.0f, 4.35f, 0.0f}, {1.05f, 1.15f, 1.05f}, kSkin);
  for (const float x : {-0.2f, 0.2f})
    Part(world, root, PrimitiveType::Sphere, "Eye", {x, 4.45f, -0.47f}, {0.13f, 0.16f, 0.08f}, kEyes);
  Part(world, root, PrimitiveType::Cube, "Mouth", {0.0f, 4.1f, -0.5f}, {0.28f, 0.05f, 0.05f},
       Color::FromBytes(190, 70, 80));
  // Centred above the middle of the head and a little behind it, so the hair covers the crown and
  // leaves the face open.
  Part(world, root, PrimitiveType::Sphere, "Hair", {0.0f, 4.62f, 0.08f}, {1.12f, 0.75f, 1.1f}, hair);
  if (woman) {
    // Long hair down the back and a bow.
    Part(world, root, PrimitiveType::Capsule, "LongHair", {0.0f, 3.9f, 0.38f}, {1.1f, 0.75f, 0.45f}, hair);
    Part(world, root, PrimitiveType::Sphere, "Bow", {0.42f, 4.95f, -0.1f}, {0.35f, 0.25f, 0.2f}, clothes);
  }
}

}  // namespace progression
