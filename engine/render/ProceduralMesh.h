#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"
#include "engine/scene/Component.h"

namespace engine {

// A mesh generated from a shape's parameters (box, chamfered box, open-top box, rounded
// slab, sphere, cylinder, capsule, quad, torus) into the MeshFilter of its object (one is
// added when missing). The parameters are kept; change them with shape<T>() or SetShape
// and call Rebuild(). Each copy made by Instantiate builds a mesh of its own when it wakes.
class ProceduralMesh : public Component {
 public:
  ProceduralMesh() = default;
  explicit ProceduralMesh(MeshShape shape) : shape_(shape) {}
  ProceduralMesh(const ProceduralMesh& other)
      : Component(other), shape_(other.shape_), pivotOffset_(other.pivotOffset_) {}

  const MeshShape& shape() const { return shape_; }
  // The parameters as a T, switching the shape to a default T when it is another kind.
  template <class T>
  T& shape() {
    if (!std::holds_alternative<T>(shape_)) shape_ = T{};
    return std::get<T>(shape_);
  }
  // Sets the parameters and rebuilds at once.
  void SetShape(const MeshShape& shape);
  Vector3 pivotOffset() const { return pivotOffset_; }
  void SetPivotOffset(Vector3 offset) { pivotOffset_ = offset; }

  // Regenerates the vertex data from the current parameters.
  void Rebuild();
  int rebuildCount() const { return rebuildCount_; }
  // Null before the first build.
  const std::shared_ptr<Mesh>& generatedMesh() const { return mesh_; }

  void Awake() override;

 private:
  MeshShape shape_;
  Vector3 pivotOffset_;
  std::shared_ptr<Mesh> mesh_;
  int rebuildCount_ = 0;
};

}  // namespace engine
