// Shader compilation with the driver's log in the error, and cached uniform locations.
#include "desktop/render/gl_program.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace lh {
namespace {

// Turns a vertex and a fragment source into a linked program and feeds it uniforms. The
// constructor compiles both stages, links them, and on a failure frees its GL objects before
// throwing RenderError with the driver's log. Each set() then finds its uniform through
// location(), which asks the driver once per name. The glUniform calls write to whichever program
// is current, so use() has to come before set().
std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an empty log (length 0) still reads as a terminated empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(const std::string& name, GLenum stage, const char* source, const std::string& defines) {
  const GLuint shader = glCreateShader(stage);
  // GLSL wants #version first, and the defines must precede the source for its #ifdef lines to see
  // them.
  const std::string text = gl::kShaderHeader + defines + source;
  const char* all = text.c_str();
  glShaderSource(shader, 1, &all, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    throw RenderError(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                      " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                     const std::string& defines) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource, defines);
  GLuint fs = 0;
  try {
    fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
  } catch (...) {
    // The vertex shader is a bare handle that nothing else would free when the fragment stage
    // throws.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here; it goes away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(id_, true);
    // The destructor does not run for a constructor that throws, so the program is deleted here.
    glDeleteProgram(id_);
    throw RenderError(name + " shader does not link: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// A missing name gives -1, which is cached too and which glUniform calls silently ignore. Cached
// locations stay valid because the program is linked only once, in the constructor.
GLint GlProgram::location(const char* name) {
  auto found = locations_.find(name);
  if (found != locations_.end()) return found->second;
  const GLint at = glGetUniformLocation(id_, name);
  locations_.emplace(name, at);
  return at;
}

void GlProgram::set(const char* name, int value) { glUniform1i(location(name), value); }
void GlProgram::set(const char* name, float value) { glUniform1f(location(name), value); }
void GlProgram::set(const char* name, const glm::vec2& value) {
  glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec3& value) {
  glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec4& value) {
  glUniform4fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat3& value) {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat4& value) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace lh
