// A mesh uploaded to the GPU: vertex array, vertex and index buffers.
#pragma once

#include "desktop/render/gl.hpp"
#include "desktop/render/mesh_data.hpp"

namespace lh {

class GpuMesh {
 public:
  /// Position at attribute 0, normal at attribute 1.
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void draw() const;

 private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};
  GLsizei indexCount_ = 0;
};

}  // namespace lh
