#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct MeshRecipe;

// Vertex data for the desktop front end: positions, normals, texture coordinates and
// triangles (three indices each; Cross(b - a, c - a) points along the outward normal).
// Blend shapes are named here; their weights live on the SkinnedMeshRenderer.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  // Replaces all vertex data. Refused (logged, nothing changed) when the normal or uv
  // count differs from the vertex count (empty ones are allowed), the triangle list is
  // not whole triangles, or an index is out of range.
  bool SetData(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uv,
               std::vector<int> triangles);
  void Clear();

  // Smallest and largest vertex coordinates (zero for an empty mesh).
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  // -1 when there is none of that name.
  int GetBlendShapeIndex(std::string_view name) const;
  std::string GetBlendShapeName(int index) const;
  // Returns the new shape's index (the existing one for a name already present).
  int AddBlendShape(std::string name);

  // Bumped by every change of the data above.
  int changeCount() const { return changeCount_; }

  // The procedural shapes the data was built from: null when it was not built from
  // them, or when the data changed after the recipe was given.
  const MeshRecipe* recipe() const {
    return recipe_ && recipeChange_ == changeCount_ ? recipe_.get() : nullptr;
  }
  void SetRecipe(std::shared_ptr<const MeshRecipe> recipe) {
    recipe_ = std::move(recipe);
    recipeChange_ = changeCount_;
  }

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  std::vector<std::string> blendShapes_;
  int changeCount_ = 0;
  std::shared_ptr<const MeshRecipe> recipe_;
  int recipeChange_ = 0;
};

}  // namespace engine
