#include "app/render/GpuMesh.h"

#include <cstddef>

namespace app {

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vertices.size() > vertexCapacity_) {
    vertexCapacity_ = vertices.size();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(MeshVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  if (!vertices.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                    vertices.data());
  if (indices.size() > indexCapacity_) {
    indexCapacity_ = indices.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_ * sizeof(std::uint32_t)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  if (!indices.empty())
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data());
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(indices.size());
  vertices_ = vertices;
  indices_ = indices;
  static std::uint64_t uploads = 0;
  version_ = ++uploads;
}

void GpuMesh::Draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void BuildMeshVertices(const engine::Mesh& mesh, std::vector<MeshVertex>& vertices,
                       std::vector<std::uint32_t>& indices) {
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& triangles = mesh.triangles();
  vertices.resize(positions.size());
  std::vector<engine::Vector3> made;
  if (normals.size() != positions.size()) {
    // Smooth normals from the faces around each vertex.
    made.assign(positions.size(), engine::Vector3::zero());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const auto a = static_cast<std::size_t>(triangles[t]), b = static_cast<std::size_t>(triangles[t + 1]),
                 c = static_cast<std::size_t>(triangles[t + 2]);
      const engine::Vector3 n =
          engine::Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
      made[a] = made[a] + n, made[b] = made[b] + n, made[c] = made[c] + n;
    }
  }
  const auto& useNormals = made.empty() ? normals : made;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const engine::Vector3 n = useNormals[i].normalized();
    vertices[i] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, {255, 255, 255, 255}};
  }
  indices.resize(triangles.size());
  for (std::size_t i = 0; i < triangles.size(); ++i) indices[i] = static_cast<std::uint32_t>(triangles[i]);
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh || mesh->vertexCount() == 0) return nullptr;
  Entry& entry = entries_[mesh.get()];
  const bool same =
      !entry.mesh.expired() && entry.mesh.lock() == mesh && entry.changeCount == mesh->changeCount();
  if (!same) {
    if (!entry.gpu) entry.gpu = std::make_unique<GpuMesh>();
    entry.mesh = mesh;
    entry.changeCount = mesh->changeCount();
    BuildMeshVertices(*mesh, vertices_, indices_);
    entry.gpu->Upload(vertices_, indices_);
  }
  return entry.gpu.get();
}

void GpuMeshCache::Sweep() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

}  // namespace app
