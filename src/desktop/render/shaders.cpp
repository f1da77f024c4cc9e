// The GLSL 3.30 programs.
#include "desktop/render/shaders.hpp"

namespace lh::shaders {

// Three vertex and fragment pairs share the work: the shadow pair fills a depth map from the sun,
// the lit pair looks it up through the same uLightViewProjection, and the sky pair fills the
// background. The lit vertex stage hands on two finished colours, with and without sun, so the
// fragment stage only mixes them. Attribute locations are fixed: a mat4 takes 2 to 5 and a mat3 6
// to 8, which puts aColor at 9.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per shape (instance).
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec3 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uEyeForward;
out vec3 vLit;
out float vDepth;
#ifdef SHADOWS
out vec3 vShaded;
out vec3 vShadow;
#endif
#ifdef PATCHES
out vec2 vPatch;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormalMatrix * aNormal);
  float sun = max(dot(n, -uLightDirection), 0.0);
  // Sky light from above, less of it bounced up from the ground; a touch of sheen where the sun
  // glances off towards the eye, so paint reads as paint. Added up in linear light (aColor comes
  // squared), handed on as display colours (square roots).
  vec3 ambient = aColor * uAmbient * (0.75 + 0.25 * n.y);
  float s = max(dot(reflect(uLightDirection, n), normalize(uEye - world.xyz)), 0.0);
  s *= s;
  s *= s;
  s *= s;
  vLit = sqrt(ambient + uLightColor * (aColor * sun + s * s * 0.15 * sun));
  vDepth = dot(world.xyz - uEye, uEyeForward);
#ifdef SHADOWS
  vShaded = sqrt(ambient);
  // Looked up a little off the surface, along its normal, so that it does not shadow itself.
  vShadow = (uLightViewProjection * vec4(world.xyz + n * mix(0.12, 0.04, sun), 1.0)).xyz * 0.5 + 0.5;
  vShadow.z -= 0.0004;
#endif
#ifdef PATCHES
  vPatch = world.xz * 0.02;
#endif
  gl_Position = uViewProjection * world;
}
)";

// uFog holds the start depth and the inverse of the fog's length: from 100 to 300 it is (100,
// 0.005), so depth 200 gives 0.5, and a y of 0 gives no fog. uSky is a display colour here, since
// it is blended after the square roots. Patches scale the colour by 0.87 to 1.13.
const char* const kLitFragment = R"(
in vec3 vLit;
in float vDepth;
#ifdef SHADOWS
in vec3 vShaded;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef PATCHES
in vec2 vPatch;
uniform sampler2D uPatches;
#endif
uniform vec3 uSky;
uniform vec2 uFog;
out vec4 fragColor;

void main() {
#ifdef SHADOWS
  vec3 colour = mix(vShaded, vLit, texture(uShadowMap, vShadow));
#else
  vec3 colour = vLit;
#endif
#ifdef PATCHES
  colour *= 0.87 + 0.26 * texture(uPatches, vPatch).r;
#endif
  float fog = clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(colour, uSky, fog * fog * (3.0 - 2.0 * fog)), 1.0);
}
)";

// Keeps aPosition and aModel at the lit shader's locations, so the same vertex setup can feed both
// passes.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth is written without any colour output.
const char* const kShadowFragment = R"(
void main() {}
)";

// Needs no vertex attributes: vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), one triangle
// covering the screen. Its depth is exactly 1, so over a depth buffer cleared to 1 the test must
// accept equal values.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  // The way from the eye to this corner's point on the far plane, scaled by that point's w: unlike
  // the point itself, it varies linearly across the screen, so each pixel only normalises it.
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = far.xyz - uEye * far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Here uSky must come in squared, unlike in kLitFragment, because the root is taken at the end.
// The glow is the cosine to the sun raised to 16; the disc begins at 0.9995, about 1.8 degrees
// from its centre.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSky;
uniform vec3 uTowardsSun;
out vec4 fragColor;

void main() {
  vec3 dir = normalize(vRay);
  // Colours in linear light (squared); a deeper blue overhead.
  vec3 zenith = vec3(0.026, 0.13, 0.52);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 colour = mix(uSky, zenith, sqrt(up));
  float sun = max(dot(dir, uTowardsSun), 0.0);
  float glow = sun * sun;
  glow *= glow;
  glow *= glow;
  glow *= glow;
  colour += vec3(1.0, 0.8, 0.5) * (glow * 0.25 + step(0.9995, sun) * 4.0);
  fragColor = vec4(sqrt(colour), 1.0);
}
)";

}  // namespace lh::shaders
