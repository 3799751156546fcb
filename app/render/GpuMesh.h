#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace app {

// Vertex layout of lit meshes: position, normal, colour.
struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  std::uint8_t color[4];
};

// One mesh on the GPU (vertex and index buffers in a vertex array).
class GpuMesh {
 public:
  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Replaces the data; the buffers grow as needed and are reused otherwise.
  void Upload(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
  void Draw() const;
  int indexCount() const { return indexCount_; }
  // What was last uploaded, kept for the batches that copy it; the version is new with
  // every upload of any mesh, so it names the data it was given.
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::uint64_t version() const { return version_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
  int indexCount_ = 0;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t version_ = 0;
};

// Vertex data of an engine mesh in the layout above (normals made when the mesh has
// none), optionally pushed out where its blend shapes say (see SceneRenderer).
void BuildMeshVertices(const engine::Mesh& mesh, std::vector<MeshVertex>& vertices,
                       std::vector<std::uint32_t>& indices);

// GPU copies of engine meshes, each made again only when its mesh's change count moves;
// copies of meshes that are gone are dropped by Sweep().
class GpuMeshCache {
 public:
  const GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh);
  void Sweep();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<engine::Mesh> mesh;
    int changeCount = -1;
    std::unique_ptr<GpuMesh> gpu;
  };
  std::unordered_map<const engine::Mesh*, Entry> entries_;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace app
