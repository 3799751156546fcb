/*
 * Builds the built-in shapes as meshes and as ready scene objects. Name and Shape translate the
 * type, CreateMesh turns the shape into vertex data plus a recipe, and Create puts that mesh on a
 * new object and picks the collider. Each call makes a mesh of its own, so editing one leaves
 * other primitives alone.
 */
#include "engine/render/Primitives.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRecipe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
const char* Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Cube:
      return "Cube";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
  }
  // Reached only by a value outside the enumerators; Shape then falls back to a box, and Create
  // adds no collider.
  return "Primitive";
}

MeshShape Shape(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return SphereShape{};
    case PrimitiveType::Capsule:
      return CapsuleShape{};
    case PrimitiveType::Cylinder:
      return CylinderShape{};
    case PrimitiveType::Cube:
      return BoxShape{};
    case PrimitiveType::Plane:
      // The plane is a box flattened to zero height.
      return BoxShape{{10.0f, 0.0f, 10.0f}};
    case PrimitiveType::Quad:
      return QuadShape{};
  }
  return BoxShape{};
}
}  // namespace

std::shared_ptr<Mesh> Primitives::CreateMesh(PrimitiveType type) {
  auto mesh = std::make_shared<Mesh>(Name(type));
  // One shape value feeds both the builder and the recipe, so the two describe the same geometry.
  // The recipe has a single part with no offset, turn or scaling.
  const MeshShape shape = Shape(type);
  MeshShapes::Build(shape, *mesh);
  mesh->SetRecipe(std::make_shared<MeshRecipe>(
      MeshRecipe{{{shape, Vector3::zero(), Quaternion::identity(), Vector3::one()}}}));
  return mesh;
}

GameObject& Primitives::Create(World& world, PrimitiveType type, std::string name, Transform* parent) {
  GameObject& go = world.CreateObject(name.empty() ? Name(type) : std::move(name), parent);
  go.AddComponent<MeshFilter>().SetSharedMesh(CreateMesh(type));
  go.AddComponent<MeshRenderer>();
  switch (type) {
    case PrimitiveType::Sphere:
      go.AddComponent<SphereCollider>();
      break;
    case PrimitiveType::Capsule:
    // A cylinder shares the capsule's collider type.
    case PrimitiveType::Cylinder:
      go.AddComponent<CapsuleCollider>();
      break;
    case PrimitiveType::Cube:
      go.AddComponent<BoxCollider>();
      break;
    case PrimitiveType::Plane:
      go.AddComponent<PlaneCollider>();
      break;
    case PrimitiveType::Quad:
      // The quad faces along z, so its box is given no thickness on that axis.
      go.AddComponent<BoxCollider>().SetSize({1.0f, 1.0f, 0.0f});
      break;
  }
  return go;
}

}  // namespace engine
