// A linked GLSL program and its uniforms, looked up by name once.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <stdexcept>
#include <string>

#include "desktop/render/gl.hpp"

namespace lh {

/// A shader that does not compile or link; the message holds the driver's log.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GlProgram {
 public:
  /// Compiles and links GLSL 3.30 sources (without their #version line; `defines` such as
  /// "#define SHADOWS\n" go after it). Throws RenderError naming `name` and the stage that failed.
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
            const std::string& defines = {});
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  /// Uniforms of the program in use; a name the program lacks (optimised away) is ignored.
  void set(const char* name, int value);
  void set(const char* name, float value);
  void set(const char* name, const glm::vec2& value);
  void set(const char* name, const glm::vec3& value);
  void set(const char* name, const glm::vec4& value);
  void set(const char* name, const glm::mat3& value);
  void set(const char* name, const glm::mat4& value);

 private:
  GLint location(const char* name);

  GLuint id_ = 0;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace lh
