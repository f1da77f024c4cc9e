// OpenGL 3.3 core straight from Mesa's libGL (no loader library), or OpenGL ES 3 on WebGL 2 in the
// browser build: the renderer uses only what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace lh::gl {

/// The first line(s) of every shader: GLSL 3.30 core, or GLSL ES 3.00 with the precisions it asks for.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace lh::gl
