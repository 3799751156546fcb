/*
 * Composes each board shape from boxes, cylinders, a sphere or a single triangle, added to a
 * MeshBuilder with an offset and a turn and then built under a name. The flat icons share one
 * thickness, so their parts end level with each other. Every call runs the builder again, so a
 * caller that needs a shape many times does better to keep the result.
 */
#include "board/build/BoardMeshes.h"

#include "board/build/MeshBuilder.h"

namespace board {

namespace {

constexpr float kThick = 0.08f;

engine::Quaternion Yaw(float degrees) { return engine::Quaternion::Euler(0.0f, degrees, 0.0f); }

engine::CylinderShape Cylinder(float radius, float height) {
  engine::CylinderShape c;
  c.radius = radius;
  c.height = height;
  return c;
}

engine::BoxShape Box(float x, float z) { return {{x, kThick, z}}; }

}  // namespace

std::shared_ptr<engine::Mesh> BoardMeshes::Plus() {
  return MeshBuilder().Add(Box(0.8f, 0.22f)).Add(Box(0.22f, 0.8f)).Build("Plus");
}

std::shared_ptr<engine::Mesh> BoardMeshes::Cross() {
  return MeshBuilder()
      .Add(Box(0.8f, 0.2f), {}, Yaw(45.0f))
      .Add(Box(0.8f, 0.2f), {}, Yaw(-45.0f))
      .Build("Cross");
}

std::shared_ptr<engine::Mesh> BoardMeshes::DivideSign() {
  return MeshBuilder()
      .Add(Box(0.8f, 0.16f))
      .Add(Cylinder(0.11f, kThick), {0.0f, 0.0f, 0.3f})
      .Add(Cylinder(0.11f, kThick), {0.0f, 0.0f, -0.3f})
      .Build("Divide");
}

std::shared_ptr<engine::Mesh> BoardMeshes::PercentSign() {
  return MeshBuilder()
      .Add(Box(0.9f, 0.14f), {}, Yaw(-55.0f))
      .Add(Cylinder(0.13f, kThick), {-0.25f, 0.0f, 0.25f})
      .Add(Cylinder(0.13f, kThick), {0.25f, 0.0f, -0.25f})
      .Build("Percent");
}

std::shared_ptr<engine::Mesh> BoardMeshes::Arrow() {
  return MeshBuilder()
      .Add(Box(0.18f, 0.6f), {0.0f, 0.0f, -0.1f})
      .Add(Box(0.45f, 0.16f), {-0.14f, 0.0f, 0.22f}, Yaw(45.0f))
      .Add(Box(0.45f, 0.16f), {0.14f, 0.0f, 0.22f}, Yaw(-45.0f))
      .Build("Arrow");
}

std::shared_ptr<engine::Mesh> BoardMeshes::TrianglePlate(float size) {
  // A unit triangle's corners lie one unit from its centroid.
  return MeshBuilder()
      .AddTriangle({0.0f, 0.0f, size}, {0.8660254f * size, 0.0f, -0.5f * size},
                   {-0.8660254f * size, 0.0f, -0.5f * size})
      .Build("TrianglePlate");
}

// The left corner comes before the right one here, unlike in the plate; swapping them would turn
// the face round.
std::shared_ptr<engine::Mesh> BoardMeshes::TriangleMark(float size) {
  return MeshBuilder()
      .AddTriangle({0.0f, size, 0.0f}, {-0.8660254f * size, -0.5f * size, 0.0f},
                   {0.8660254f * size, -0.5f * size, 0.0f})
      .Build("TriangleMark");
}

// Each part is centred on its offset: the base spans heights 0 to 0.1, the body 0.1 to 0.46 and
// the head 0.4 to 0.68, sunk into the body so no gap shows.
std::shared_ptr<engine::Mesh> BoardMeshes::Pawn() {
  engine::SphereShape head;
  head.radius = 0.14f;
  return MeshBuilder()
      .Add(Cylinder(0.28f, 0.1f), {0.0f, 0.05f, 0.0f})
      .Add(Cylinder(0.15f, 0.36f), {0.0f, 0.28f, 0.0f})
      .Add(head, {0.0f, 0.54f, 0.0f})
      .Build("Pawn");
}

std::shared_ptr<engine::Mesh> BoardMeshes::Disc(float radius, float height) {
  return MeshBuilder().Add(Cylinder(radius, height)).Build("Disc");
}

}  // namespace board
