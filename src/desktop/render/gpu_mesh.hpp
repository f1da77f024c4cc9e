// A mesh uploaded to the GPU: vertex array, vertex and index buffers; drawn once per instance.
#pragma once

#include <cstddef>

#include "desktop/render/draw_batches.hpp"
#include "desktop/render/gl.hpp"
#include "desktop/render/mesh_data.hpp"

namespace lh {

class GpuMesh {
 public:
  /// Position at attribute 0, normal at attribute 1; per instance (MeshInstance) the model matrix at
  /// 2-5, the normal matrix at 6-8 and the colour at 9.
  static constexpr GLuint kModelAttribute = 2;
  static constexpr GLuint kNormalMatrixAttribute = 6;
  static constexpr GLuint kColorAttribute = 9;

  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Draws `count` instances from `instances` (a buffer of MeshInstance), starting at `first`.
  void draw(GLuint instances, std::size_t first, std::size_t count) const;

 private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  GLsizei indexCount_ = 0;
};

}  // namespace lh
