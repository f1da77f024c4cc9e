// What one picture of the scene holds: the camera's matrices, the light, and every shape to draw.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/shape.hpp"

namespace lh {

class Engine;

struct DrawItem {
  Shape::Kind mesh = Shape::Kind::Box;
  /// Unit mesh to world: the object's world place and turn, its scale times the shape's size.
  glm::mat4 model{1.0f};
  glm::vec3 color{1.0f};  ///< display colour 0..1
};

struct SceneView {
  /// World to camera and camera to clip space. The world is left-handed (x right, y up, z forward)
  /// and so is the camera's space: it looks along +z.
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec3 sky{0.55f, 0.72f, 0.9f};
  float fogStart = 0.0f;
  float fogEnd = 0.0f;  ///< at or below fogStart: no fog
  /// The way the sunlight travels (unit length), its colour times intensity, and the sky's ambient.
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.3f};
  bool shadows = true;
  /// False when the scene has no enabled camera and a default viewpoint stands in.
  bool fromCamera = false;
  std::vector<DrawItem> items;
};

/// Every Shape on an active object, seen through the active camera (see activeCamera) for a picture
/// `aspect` wide per unit of height, lit by the first Light on an active object (or a noon sun).
SceneView collectSceneView(Engine& engine, float aspect);

}  // namespace lh
