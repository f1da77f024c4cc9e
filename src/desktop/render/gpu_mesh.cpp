// Uploading and drawing a mesh.
#include "desktop/render/gpu_mesh.hpp"

#include <cstddef>

namespace lh {

// Keeps a mesh in GPU buffers and draws runs of instances from a buffer the caller owns. The
// constructor records in the vertex array what stays fixed: mesh attributes, indices and which
// attributes advance per instance. draw() sets the instance pointers on every call, since buffer
// and start vary. An instance is 28 floats, 112 bytes, without padding.
static_assert(sizeof(MeshInstance) == (16 + 9 + 3) * sizeof(float), "instances are packed floats");

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(2, buffers_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be made while vao_ is bound; draw() then
  // gets its indices by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                        reinterpret_cast<const void*>(offsetof(MeshData::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                        reinterpret_cast<const void*>(offsetof(MeshData::Vertex, normal)));
  // A matrix takes one attribute per column, hence locations 2 to 9. Divisor 1 advances them once
  // per instance instead of once per vertex.
  for (GLuint a = kModelAttribute; a <= kColorAttribute; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw(GLuint instances, std::size_t first, std::size_t count) const {
  glBindVertexArray(vao_);
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this has to
  // precede the pointers below.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // Without a base instance in OpenGL ES 3, the run's first instance is where the pointers start.
  const std::size_t base = first * sizeof(MeshInstance);
  // For first = 3 the base is 336 bytes, and column 1 of the normal matrix starts at 336 + 64 + 12
  // = 412.
  const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  constexpr GLsizei stride = sizeof(MeshInstance);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(kNormalMatrixAttribute + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
  glVertexAttribPointer(kColorAttribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
  // The null pointer means offset 0 in the vertex array's index buffer. vao_ stays bound
  // afterwards; drawBatches() unbinds it after its last batch.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace lh
