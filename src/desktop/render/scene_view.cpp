// Walking the active objects once, top-down, to place every shape in the world.
#include "desktop/render/scene_view.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/light.hpp"

namespace lh {
namespace {

// World place of an object as Transform computes it: a parent's own scale moves its children, and
// scales multiply down the tree for the size of what is drawn.
struct Placement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 ownScale{1.0f};
  glm::vec3 scale{1.0f};
};

Placement place(const Placement* parent, const Transform& t) {
  if (!parent) return {t.localPosition(), t.localRotation(), t.localScale(), t.localScale()};
  return {parent->position + parent->rotation * (parent->ownScale * t.localPosition()),
          parent->rotation * t.localRotation(), t.localScale(), parent->scale * t.localScale()};
}

bool near(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(std::abs(a), std::abs(b)); }

// The unit cylinder stands along y; one whose x or z size stands out is laid along that axis.
glm::mat4 cylinderAxis(glm::vec3 size) {
  if (near(size.y, size.z) && !near(size.x, size.y))
    return glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(0, 0, 1));
  if (near(size.x, size.y) && !near(size.z, size.x))
    return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
  return glm::mat4(1.0f);
}

// Sizes as the axis-laid cylinder needs them: its own length on y, the two diameters on x and z.
glm::vec3 cylinderScale(glm::vec3 size) {
  if (near(size.y, size.z) && !near(size.x, size.y)) return {size.y, size.x, size.z};
  if (near(size.x, size.y) && !near(size.z, size.x)) return {size.x, size.z, size.y};
  return size;
}

struct Walk {
  SceneView& view;
  const Light* light = nullptr;

  void visit(const GameObject& object, const Placement* parent) {
    if (!object.activeSelf()) return;
    const Placement here = place(parent, object.transform());
    for (const auto& component : object.components()) {
      if (const auto* shape = dynamic_cast<const Shape*>(component.get())) {
        add(*shape, here);
      } else if (const auto* l = dynamic_cast<const Light*>(component.get()); l && !light) {
        light = l;
        view.lightDirection = glm::normalize(here.rotation * glm::vec3(0, 0, 1));
      }
    }
    for (const GameObject* child : object.children()) visit(*child, &here);
  }

  void add(const Shape& shape, const Placement& at) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), at.position) * glm::mat4_cast(at.rotation);
    const glm::vec3 size = at.scale * shape.size;
    if (shape.kind == Shape::Kind::Cylinder) {
      // Scale in the object's frame first, then lay the unit cylinder along the axis that stands out.
      model = model * cylinderAxis(size) * glm::scale(glm::mat4(1.0f), cylinderScale(size));
    } else {
      model = glm::scale(model, size);
    }
    view.items.push_back({shape.kind, model, glm::vec3(shape.color)});
  }
};

}  // namespace

SceneView collectSceneView(Engine& engine, float aspect) {
  SceneView view;
  glm::vec3 up(0, 1, 0);
  float fov = 60.0f;
  if (const Camera* camera = activeCamera(engine)) {
    const Transform& t = camera->transform();
    view.eye = t.position();
    view.forward = t.forward();
    up = t.up();
    fov = camera->fieldOfView;
    view.nearClip = camera->nearClip;
    view.farClip = std::max(camera->farClip, camera->nearClip * 2.0f);
    view.sky = camera->skyColor;
    view.fogStart = camera->fogStart;
    view.fogEnd = camera->fogEnd;
    view.fromCamera = true;
  } else {
    view.eye = {0.0f, 6.0f, -16.0f};
    view.forward = glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) - view.eye);
  }
  view.view = glm::lookAtLH(view.eye, view.eye + view.forward, up);
  view.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, view.nearClip, view.farClip);
  // A noon sun, a little from the side, until the scene brings its own light.
  view.lightDirection = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));

  Walk walk{view};
  for (const GameObject* root : engine.rootObjects()) walk.visit(*root, nullptr);
  if (walk.light) {
    view.lightColor = walk.light->color * walk.light->intensity;
    view.ambient = walk.light->ambient;
    view.shadows = walk.light->shadows;
  } else {
    const Light noon;
    view.lightColor = noon.color * noon.intensity;
    view.ambient = noon.ambient;
  }
  return view;
}

}  // namespace lh
