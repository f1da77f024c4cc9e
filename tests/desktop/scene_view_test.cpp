// What the renderer is given: shapes placed in the world as the transforms say, cylinders laid along
// the axis that stands out, hidden objects left out, the active camera and the first light; and unit
// meshes whose triangles all face outwards.
#include "desktop/render/scene_view.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/mesh_data.hpp"
#include "platform/engine/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/light.hpp"

namespace lh {
namespace {

// Builds small scenes in an engine, collects them into a SceneView and checks the matrices, camera
// and light a renderer would draw with; the last test checks the unit meshes those matrices are
// applied to. The two halves depend on each other: meshes reach 0.5 from the centre, so a model
// matrix applied to a point at 0.5 gives half the size of the drawn shape. Expected positions
// follow from the transforms by hand, with +z as forward at zero rotation.
glm::vec3 transformed(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Measures the distance between the points, so one tolerance covers all three axes.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(SceneView, PlacesEveryShownShapeWhereItsTransformsPutIt) {
  Engine engine;
  engine.build([&] {
    GameObject& truck = engine.createObject("Truck");
    truck.transform().setLocalPosition({10, 0, 0});
    truck.transform().setLocalRotation(Transform::euler(0, 90));
    truck.transform().setLocalScale(glm::vec3(2.0f));
    GameObject& cab = engine.createObject("Cab", &truck);
    // Doubled by the truck's scale this is (0, 2, 2). The turn of 90 degrees takes +z to +x,
    // giving (2, 2, 0), and the truck's position makes it (12, 2, 0).
    cab.transform().setLocalPosition({0, 1, 1});
    cab.addComponent<Shape>(Shape::Kind::Box, glm::vec3(1, 2, 3), glm::vec4(1, 0, 0, 1));
    GameObject& wheel = engine.createObject("Wheel", &truck);
    wheel.addComponent<Shape>(Shape::Kind::Cylinder, glm::vec3(0.4f, 1, 1), glm::vec4(0, 0, 0, 1));
    GameObject& post = engine.createObject("Post");
    post.addComponent<Shape>(Shape::Kind::Cylinder, glm::vec3(0.3f, 3, 0.3f), glm::vec4(1));
    GameObject& hidden = engine.createObject("Hidden", &truck);
    // Only the parent is switched off. Ghost itself stays active, so it is left out only if the
    // whole chain of parents is looked at.
    hidden.setActive(false);
    engine.createObject("Ghost", &hidden)
        .addComponent<Shape>(Shape::Kind::Sphere, glm::vec3(1), glm::vec4(1));
  });
  const SceneView view = collectSceneView(engine, 16.0f / 9.0f);
  ASSERT_EQ(view.items.size(), 3u) << "the hidden object's child is not drawn";
  // The items are read by index, in the order their objects were created: cab, wheel, post.
  const DrawItem& cab = view.items[0];
  EXPECT_EQ(cab.color, glm::vec3(1, 0, 0));
  // The parent's scale moves the child (1 forward becomes 2, turned towards +x) and sizes its shape.
  expectNear(transformed(cab.model, {0, 0, 0}), {12, 2, 0}, "cab centre");
  // Length 3 times the truck's scale of 2 is 6, and the point at 0.5 lies half of that from the
  // centre.
  expectNear(transformed(cab.model, {0, 0, 0.5f}) - transformed(cab.model, {0, 0, 0}), {6 * 0.5f, 0, 0},
             "cab length runs along the truck's forward");
  const DrawItem& wheel = view.items[1];
  // Of the sizes 0.4, 1 and 1 the first stands out, so the mesh's y axis is laid along the truck's
  // x, which the turn points to -z. Width 0.4 × 2 = 0.8, half of it 0.4.
  expectNear(transformed(wheel.model, {0, 0.5f, 0}) - transformed(wheel.model, {0, 0, 0}), {0, 0, -0.4f},
             "a wheel's axle runs across the truck");
  const DrawItem& post = view.items[2];
  // Here 3 stands out from two sizes of 0.3, and it is y already, so the cylinder is not turned:
  // half of 3 is 1.5.
  expectNear(transformed(post.model, {0, 0.5f, 0}), {0, 1.5f, 0}, "a post stands up");
  // The scene has no camera; the shapes are collected all the same.
  EXPECT_FALSE(view.fromCamera);
}

TEST(SceneView, LooksThroughTheActiveCameraInTheFirstLight) {
  Engine engine;
  Camera* camera = nullptr;
  engine.build([&] {
    GameObject& eye = engine.createObject("Eye");
    eye.transform().setLocalPosition({0, 5, -10});
    camera = &eye.addComponent<Camera>();
    camera->fogStart = 10;
    camera->fogEnd = 50;
    GameObject& sun = engine.createObject("Sun");
    // Pitching forward (+z) down by 90 degrees gives (0, -1, 0).
    sun.transform().setLocalRotation(Transform::euler(90, 0));
    sun.addComponent<Light>().intensity = 0.5f;
    GameObject& moon = engine.createObject("Moon");
    // A second light with default direction and intensity: picking it instead of the sun would
    // fail both light checks below.
    moon.addComponent<Light>();
  });
  const SceneView view = collectSceneView(engine, 2.0f);
  EXPECT_TRUE(view.fromCamera);
  expectNear(view.eye, {0, 5, -10}, "eye");
  expectNear(view.lightDirection, {0, -1, 0}, "a light pitched 90 degrees shines straight down");
  expectNear(view.lightColor, Light().color * 0.5f, "colour times intensity");
  EXPECT_EQ(view.fogEnd, 50.0f);
  // A point straight ahead lands in the middle of the picture, one to the right on the right.
  const glm::mat4 clip = view.projection * view.view;
  // Ten units in front of the eye at the same height. Dividing by w gives screen coordinates from
  // -1 to 1, with 0 in the middle.
  const glm::vec4 ahead = clip * glm::vec4(0, 5, 0, 1);
  EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-5f);
  // The sign is enough here: w is positive for a point in front of the camera, so the division
  // would not change it.
  EXPECT_GT((clip * glm::vec4(1, 5, 0, 1)).x, 0.0f) << "x right in the world is right on screen";
  EXPECT_GT((clip * glm::vec4(0, 6, 0, 1)).y, 0.0f);
}

TEST(MeshData, EveryTriangleOfTheUnitShapesFacesOutwards) {
  struct Case {
    const char* name;
    MeshData mesh;
  };
  for (const Case& c : {Case{"box", unitBox()}, Case{"cylinder", unitCylinder(16)},
                        Case{"sphere", unitSphere(8, 14)}, Case{"plane", unitPlane()}}) {
    ASSERT_EQ(c.mesh.indices.size() % 3, 0u) << c.name;
    for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3) {
      const glm::vec3 a = c.mesh.vertices[c.mesh.indices[i]].position;
      const glm::vec3 b = c.mesh.vertices[c.mesh.indices[i + 1]].position;
      const glm::vec3 d = c.mesh.vertices[c.mesh.indices[i + 2]].position;
      // The cross product points to the side from which the corners run counter-clockwise, so this
      // tests the order of the indices and not the stored normals.
      const glm::vec3 facing = glm::cross(b - a, d - a);
      // The other shapes are convex around the origin, so a triangle's centre points outwards. The
      // plane passes through the origin, where that direction would lie in the plane and give 0,
      // so it gets up instead.
      const glm::vec3 outward = c.name == std::string("plane") ? glm::vec3(0, 1, 0) : (a + b + d) / 3.0f;
      // Strictly greater than zero, so triangles without area fail too, such as ones collapsed at
      // a sphere's pole.
      ASSERT_GT(glm::dot(facing, outward), 0.0f) << c.name << " triangle " << i / 3;
    }
    for (const MeshData::Vertex& v : c.mesh.vertices) {
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-5f) << c.name;
      ASSERT_LE(std::abs(v.position.x), 0.5f + 1e-5f) << c.name;
      ASSERT_LE(std::abs(v.position.y), 0.5f + 1e-5f) << c.name;
    }
  }
}

}  // namespace
}  // namespace lh
