// GLSL sources of the renderer's programs: the lit shapes, their shadows and the sky.
#pragma once

namespace lh::shaders {

// Sources without their #version line: the renderer puts it, and any #defines, in front. A
// software renderer runs both sides of a branch, so features are compiled in or out, not branched on.

/// Shapes lit by the sun and the sky's ambient, shadowed, fogged into the sky colour. Lighting is
/// worked out at the vertices (the shapes are flat-sided, so it is exact on them), in linear light
/// (display colours come in squared, go out as square roots: a gamma of 2); each pixel only blends
/// between shaded and lit, fogs and writes: a software renderer pays for every pixel.
/// SHADOWS: the sun is shadowed; PATCHES: the colour varies in patches over the ground.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, seen from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// A gradient from the horizon colour to a deeper blue overhead, with the sun's glow; drawn last,
/// where nothing else was, at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace lh::shaders
