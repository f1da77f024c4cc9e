// Sky, shadow pass and lit pass; shapes drawn as instances of a few unit meshes, round ones coarser far away.
#include "desktop/render/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "desktop/render/draw_batches.hpp"
#include "desktop/render/gl_program.hpp"
#include "desktop/render/gpu_mesh.hpp"
#include "desktop/render/shaders.hpp"

namespace lh {
namespace {

constexpr int kShadowMapSize = 1024;
// Half the width of the square the shadow map covers, world units, and how far it reaches along the light.
constexpr float kShadowRadius = 24.0f;
constexpr float kShadowDepth = 120.0f;
constexpr int kPatchSize = 64;
// A round shape whose radius is less than this share of its distance is a few pixels across: it is
// drawn with the coarse mesh. Every triangle costs the software renderer's one submitting thread.
constexpr float kCoarseBeyond = 0.04f;

// Wide, flat shapes (fields, yards) get patches; smaller ones keep their plain paint.
bool hasPatches(const DrawItem& item) {
  return std::min(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[2]))) >= 30.0f;
}

// A sphere around the item's unit mesh: its centre and radius in world units.
struct Bounds {
  glm::vec3 centre;
  float radius;
};
Bounds bounds(const DrawItem& item) {
  const glm::vec3 axes(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                       glm::length(glm::vec3(item.model[2])));
  return {glm::vec3(item.model[3]), 0.5f * glm::length(axes)};
}

// Whether a sphere is at least partly inside the clip volume of `viewProjection` (planes taken
// from its rows), and no farther than `reach` from `eye`.
struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool sees(const Bounds& b) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), b.centre) + p.w < -b.radius) return false;
    return true;
  }
};

// Display colours to linear light, with the shaders' gamma of 2.
glm::vec3 linear(glm::vec3 c) { return c * c; }

// Smooth random patches in one tiling texture: the ground's variation costs one lookup.
std::vector<unsigned char> patchTexels() {
  std::vector<float> coarse(16 * 16);
  std::uint32_t state = 0x2545f491u;
  for (float& v : coarse) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    v = static_cast<float>(state % 1000) / 999.0f;
  }
  std::vector<unsigned char> texels(kPatchSize * kPatchSize);
  const float cell = static_cast<float>(kPatchSize) / 16.0f;
  const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  for (int y = 0; y < kPatchSize; ++y) {
    for (int x = 0; x < kPatchSize; ++x) {
      const float fx = static_cast<float>(x) / cell;
      const float fy = static_cast<float>(y) / cell;
      const int x0 = static_cast<int>(fx);
      const int y0 = static_cast<int>(fy);
      const float tx = smooth(fx - static_cast<float>(x0));
      const float ty = smooth(fy - static_cast<float>(y0));
      const auto at = [&](int cx, int cy) {
        return coarse[static_cast<std::size_t>((cy % 16) * 16 + cx % 16)];
      };
      const float v = glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), tx),
                               glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
      texels[static_cast<std::size_t>(y * kPatchSize + x)] = static_cast<unsigned char>(v * 255.0f);
    }
  }
  return texels;
}

const std::array<Shape::Kind, 4> kMeshKinds{Shape::Kind::Box, Shape::Kind::Cylinder, Shape::Kind::Sphere,
                                            Shape::Kind::Plane};

}  // namespace

std::string_view renderQualityName(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Lowest:
      return "lowest";
    case RenderQuality::Low:
      return "low";
    case RenderQuality::Medium:
      return "medium";
    case RenderQuality::High:
      return "high";
  }
  return "?";
}

std::optional<RenderQuality> renderQualityNamed(std::string_view name) {
  for (const RenderQuality q :
       {RenderQuality::Lowest, RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
    if (renderQualityName(q) == name) return q;
  return std::nullopt;
}

struct SceneRenderer::Gpu {
  // Indexed by shadows * 2 + patches.
  std::array<GlProgram, 4> lit{
      GlProgram{"lit", shaders::kLitVertex, shaders::kLitFragment},
      GlProgram{"lit", shaders::kLitVertex, shaders::kLitFragment, "#define PATCHES\n"},
      GlProgram{"lit", shaders::kLitVertex, shaders::kLitFragment, "#define SHADOWS\n"},
      GlProgram{"lit", shaders::kLitVertex, shaders::kLitFragment, "#define SHADOWS\n#define PATCHES\n"}};
  GlProgram shadow{"shadow", shaders::kShadowVertex, shaders::kShadowFragment};
  GlProgram sky{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
  std::array<std::unique_ptr<GpuMesh>, 4> meshes;
  // The cylinder and the sphere with few sides, for far away.
  std::unique_ptr<GpuMesh> coarseCylinder;
  std::unique_ptr<GpuMesh> coarseSphere;
  GLuint emptyVao = 0;
  // The instances of a pass, written anew each time.
  GLuint instanceBuffer = 0;
  DrawBatches batches;
  GLuint shadowTexture = 0;
  GLuint shadowFramebuffer = 0;
  GLuint patchTexture = 0;
  // The smaller picture of low quality: colour and depth, remade when the window's size changes.
  GLuint smallFramebuffer = 0;
  GLuint smallBuffers[2] = {0, 0};
  glm::ivec2 smallSize{0};

  Gpu() {
    meshes[0] = std::make_unique<GpuMesh>(unitBox());
    // Few sides: the look is plain, and a wood of trees stays a few thousand triangles.
    meshes[1] = std::make_unique<GpuMesh>(unitCylinder(16));
    meshes[2] = std::make_unique<GpuMesh>(unitSphere(8, 14));
    meshes[3] = std::make_unique<GpuMesh>(unitPlane());
    coarseCylinder = std::make_unique<GpuMesh>(unitCylinder(6));
    coarseSphere = std::make_unique<GpuMesh>(unitSphere(4, 6));
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);

    const std::vector<unsigned char> patches = patchTexels();
    glGenTextures(1, &patchTexture);
    glBindTexture(GL_TEXTURE_2D, patchTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPatchSize, kPatchSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 patches.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }

  // The shadow map, made the first time it is needed: a run at low quality never holds its memory.
  void makeShadowMap() {
    if (shadowFramebuffer) return;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum noColour = GL_NONE;  // glDrawBuffer is not in OpenGL ES
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void makeSmallFramebuffer(glm::ivec2 size) {
    if (smallFramebuffer && size == smallSize) return;
    if (smallFramebuffer) {
      glDeleteFramebuffers(1, &smallFramebuffer);
      glDeleteRenderbuffers(2, smallBuffers);
    }
    smallSize = size;
    glGenRenderbuffers(2, smallBuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, smallBuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, smallBuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &smallFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, smallFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, smallBuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, smallBuffers[1]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  ~Gpu() {
    if (smallFramebuffer) {
      glDeleteFramebuffers(1, &smallFramebuffer);
      glDeleteRenderbuffers(2, smallBuffers);
    }
    glDeleteTextures(1, &patchTexture);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVao);
  }

  /// The mesh of a batch.
  const GpuMesh& mesh(const BatchKey& key) const {
    if (key.coarse && key.kind == Shape::Kind::Cylinder) return *coarseCylinder;
    if (key.coarse && key.kind == Shape::Kind::Sphere) return *coarseSphere;
    for (std::size_t i = 0; i < kMeshKinds.size(); ++i)
      if (kMeshKinds[i] == key.kind) return *meshes[i];
    return *meshes[0];
  }

  /// Uploads the gathered instances and draws them, batch by batch; `prepare` runs before each draw
  /// for the state its key asks for.
  template <typename Prepare>
  void drawBatches(Prepare prepare) {
    const std::vector<MeshInstance>& instances = batches.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    for (const DrawBatch& batch : batches.batches()) {
      prepare(batch.key);
      mesh(batch.key).draw(instanceBuffer, batch.first, batch.count);
    }
    glBindVertexArray(0);
  }
};

namespace {

// The batch a shape of `radius` seen from `distance` (to its centre) is drawn in.
BatchKey batchKey(const DrawItem& item, float radius, float distance) {
  const bool round = item.mesh == Shape::Kind::Cylinder || item.mesh == Shape::Kind::Sphere;
  return {item.mesh, round && radius < distance * kCoarseBeyond, hasPatches(item)};
}

MeshInstance instanceOf(const DrawItem& item) {
  return {item.model, glm::inverseTranspose(glm::mat3(item.model)), linear(item.color)};
}

}  // namespace

SceneRenderer::SceneRenderer() : gpu_(std::make_unique<Gpu>()) {}
SceneRenderer::~SceneRenderer() = default;

std::string SceneRenderer::contextDescription() {
  const auto text = [](GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

glm::ivec2 SceneRenderer::largestDrawable() {
  GLint viewport[2] = {0, 0};
  GLint texture = 0;
  GLint renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  const GLint both = std::min(texture, renderbuffer);
  return {std::max(1, std::min(viewport[0], both)), std::max(1, std::min(viewport[1], both))};
}

glm::mat4 SceneRenderer::lightViewProjection(const SceneView& view) const {
  const glm::vec3 dir = view.lightDirection;
  const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(-dir, glm::vec3(0.0f), up);
  // The square sits ahead of the camera, where most of what it sees is; its centre moves in whole
  // shadow-map texels so that edges stand still while the camera moves.
  const glm::vec3 focus = view.eye + view.forward * (kShadowRadius * 0.75f);
  glm::vec3 centre = glm::vec3(lightView * glm::vec4(focus, 1.0f));
  const float texel = 2.0f * kShadowRadius / static_cast<float>(kShadowMapSize);
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const glm::mat4 projection =
      glm::ortho(centre.x - kShadowRadius, centre.x + kShadowRadius, centre.y - kShadowRadius,
                 centre.y + kShadowRadius, -centre.z - kShadowDepth, -centre.z + kShadowDepth);
  return projection * lightView;
}

void SceneRenderer::drawShadowMap(const SceneView& view, const glm::mat4& lightViewProjection) {
  gpu_->makeShadowMap();
  glBindFramebuffer(GL_FRAMEBUFFER, gpu_->shadowFramebuffer);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  GlProgram& program = gpu_->shadow;
  program.use();
  program.set("uLightViewProjection", lightViewProjection);
  const Frustum seenBySun(lightViewProjection);
  DrawBatches& batches = gpu_->batches;
  batches.clear();
  for (const DrawItem& item : view.items) {
    // The ground lies under everything: it has nothing to shadow, and it covers the whole map.
    const Bounds b = bounds(item);
    if (hasPatches(item) || !seenBySun.sees(b)) continue;
    const float distance = glm::length(b.centre - view.eye);
    batches.add(batchKey(item, b.radius, distance), distance, {item.model, glm::mat3(1.0f), glm::vec3(0.0f)});
  }
  batches.gather(false);
  gpu_->drawBatches([](const BatchKey&) {});
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::draw(const SceneView& view, glm::ivec2 size) {
  const bool shadows = quality_ == RenderQuality::High && view.shadows;
  const bool small = quality_ == RenderQuality::Low || quality_ == RenderQuality::Lowest;
  if (!small) return drawScene(view, size, shadows);
  const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
  gpu_->makeSmallFramebuffer(half);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu_->smallFramebuffer);
  drawScene(view, half, false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->smallFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, half.x, half.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                    quality_ == RenderQuality::Lowest ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawScene(const SceneView& view, glm::ivec2 size, bool shadows) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const glm::mat4 lightVp = lightViewProjection(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  if (shadows) drawShadowMap(view, lightVp);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, size.x, size.y);
  // No colour to clear: every pixel gets a shape or the sky.
  glClear(GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = view.projection * view.view;
  // The lit shader writes display colours; the sky shader works in linear light.
  const glm::vec3 sky = linear(view.sky);
  // Only what the camera can see, nearest first: the depth test then spares the pixels that nearer
  // shapes already cover, which on a software renderer is most of the work. Past the end of the fog
  // a shape is the colour of the sky.
  const Frustum frustum(viewProjection);
  const bool fog = view.fogEnd > view.fogStart;
  const float reach = fog ? view.fogEnd : view.farClip;
  struct Visible {
    float distance;  // to the nearest point of its bounds
    float radius;
    const DrawItem* item;
  };
  std::vector<Visible> visible;
  visible.reserve(view.items.size());
  for (const DrawItem& item : view.items) {
    const Bounds b = bounds(item);
    const float distance = glm::length(b.centre - view.eye) - b.radius;
    if (distance > reach || !frustum.sees(b)) continue;
    visible.push_back({std::max(distance, 0.0f), b.radius, &item});
  }
  std::sort(visible.begin(), visible.end(),
            [](const Visible& a, const Visible& b) { return a.distance < b.distance; });

  // Meshes are wound counter-clockwise seen from outside in right-handed terms; the world is
  // left-handed, so on screen their front faces turn clockwise.
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0);
  if (shadows) glBindTexture(GL_TEXTURE_2D, gpu_->shadowTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, gpu_->patchTexture);
  // Fog as a start and a rate per world unit; none when it ends before it starts.
  const glm::vec2 fogTerms(fog ? view.fogStart : view.farClip * 2.0f,
                           fog ? 1.0f / (view.fogEnd - view.fogStart) : 0.0f);
  DrawBatches& batches = gpu_->batches;
  batches.clear();
  for (const Visible& seen : visible)
    batches.add(batchKey(*seen.item, seen.radius, seen.distance + seen.radius), seen.distance,
                instanceOf(*seen.item));
  batches.gather();
  const auto setUp = [&](GlProgram& lit) {
    lit.use();
    lit.set("uViewProjection", viewProjection);
    lit.set("uLightViewProjection", lightVp);
    lit.set("uLightDirection", view.lightDirection);
    lit.set("uLightColor", view.lightColor);
    lit.set("uAmbient", view.ambient);
    lit.set("uSky", view.sky);
    lit.set("uEye", view.eye);
    lit.set("uEyeForward", view.forward);
    lit.set("uFog", fogTerms);
    lit.set("uShadowMap", 0);
    lit.set("uPatches", 1);
  };
  GlProgram* inUse = nullptr;
  gpu_->drawBatches([&](const BatchKey& key) {
    // Planes are seen from both sides.
    if (key.kind == Shape::Kind::Plane)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    GlProgram& lit = gpu_->lit[(shadows ? 2 : 0) + (key.patches ? 1 : 0)];
    if (inUse != &lit) setUp(lit);
    inUse = &lit;
  });
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);

  // The sky last, at the far plane: only the pixels no shape covered are shaded.
  glDepthMask(GL_FALSE);
  GlProgram& skyProgram = gpu_->sky;
  skyProgram.use();
  skyProgram.set("uInverseViewProjection", glm::inverse(viewProjection));
  skyProgram.set("uEye", view.eye);
  skyProgram.set("uSky", sky);
  skyProgram.set("uTowardsSun", -view.lightDirection);
  glBindVertexArray(gpu_->emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace lh
