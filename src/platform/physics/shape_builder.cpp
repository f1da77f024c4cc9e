// Box, cylinder, plane and mesh shapes, combined into a compound when a body has several parts.
#include "platform/physics/shape_builder.hpp"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace lh {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void checkSize(const ShapePart& part) {
  if (!finite(part.center)) throw std::invalid_argument("collider: a centre is not finite");
  // The finite test is needed beside the comparisons because NaN <= 0 is false and would pass
  // them.
  if (!finite(part.size) || part.size.x <= 0.0f || part.size.y <= 0.0f || part.size.z <= 0.0f)
    throw std::invalid_argument("collider: every size must be positive and finite");
}

// Copies the triangles into arrays the body owns, since the Bullet shape keeps pointers into them
// for as long as it lives.
btCollisionShape& buildMesh(const TriangleMesh* mesh, PhysicsBody& body) {
  if (!mesh || mesh->indices.empty() || mesh->indices.size() % 3 != 0)
    throw std::invalid_argument("mesh collider: needs triangles, three indices each");
  auto arrays = std::make_unique<MeshArrays>();
  for (const glm::vec3& v : mesh->vertices) {
    if (!finite(v)) throw std::invalid_argument("mesh collider: a vertex is not finite");
    arrays->vertices.insert(arrays->vertices.end(), {v.x, v.y, v.z});
  }
  for (std::uint32_t i : mesh->indices) {
    // With 4 vertices the valid indices are 0 to 3; a larger one would make Bullet read past the
    // vertex array.
    if (i >= mesh->vertices.size())
      throw std::invalid_argument("mesh collider: index " + std::to_string(i) + " is past the last vertex");
    arrays->indices.push_back(static_cast<int>(i));
  }
  // The raw pointers below are taken only after both loops, because a growing vector may move its
  // storage. Moving the owning unique_ptr into the body later leaves these addresses unchanged.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(arrays->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(arrays->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(arrays->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  arrays->view = std::make_unique<btTriangleIndexVertexArray>();
  arrays->view->addIndexedMesh(part, PHY_INTEGER);
  // The constructor builds its bounding tree from the view at once, so the triangles must have
  // been added before this.
  body.shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(arrays->view.get(), true));
  body.meshes.push_back(std::move(arrays));
  return *body.shapes.back();
}

btCollisionShape& buildConvex(const ShapePart& part, PhysicsBody& body) {
  checkSize(part);
  if (part.kind == ShapePart::Kind::Box) {
    // Bullet takes half extents: a box of 2 by 1 by 4 metres is passed as 1, 0.5, 2.
    body.shapes.push_back(std::make_unique<btBoxShape>(bullet::toBt(part.size * 0.5f)));
  } else {
    // This Bullet cylinder stands along y, which matches the order diameter, height, diameter in
    // the part's size.
    body.shapes.push_back(std::make_unique<btCylinderShape>(bullet::toBt(part.size * 0.5f)));
  }
  return *body.shapes.back();
}

}  // namespace

// A throw can leave finished pieces in `body`; PhysicsWorld::add holds that body in a local
// pointer until everything is built, so they go with it.
btCollisionShape& buildShape(const ColliderShape& shape, bool dynamic, const glm::vec3& origin,
                             PhysicsBody& body) {
  if (shape.parts.empty()) throw std::invalid_argument("collider: has no shape");
  const ShapePart& first = shape.parts.front();
  const bool alone = first.kind == ShapePart::Kind::Plane || first.kind == ShapePart::Kind::Mesh;
  for (const ShapePart& part : shape.parts) {
    const bool concave = part.kind == ShapePart::Kind::Plane || part.kind == ShapePart::Kind::Mesh;
    if (concave && (shape.parts.size() > 1 || dynamic))
      throw std::invalid_argument("collider: a plane or mesh stands alone and is static");
  }
  if (alone && first.kind == ShapePart::Kind::Mesh) return buildMesh(first.mesh, body);
  if (alone) {
    if (!finite(first.center)) throw std::invalid_argument("plane collider: the point is not finite");
    // The plane equation needs only the height along the +y normal, so x and z of the point have
    // no effect. A point at y 2 with the origin at 0 gives the constant 2.
    body.shapes.push_back(
        std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), first.center.y - origin.y));
    return *body.shapes.back();
  }
  // A lone part needs a compound only when it sits off the origin. A dynamic box whose centre of
  // mass is its own centre takes this short way, while a static box with a centre away from zero
  // does not, because its origin stays at zero.
  if (shape.parts.size() == 1 && first.center == origin) return buildConvex(first, body);
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shape.parts.size()));
  for (const ShapePart& part : shape.parts) {
    btCollisionShape& child = buildConvex(part, body);
    // The compound keeps a plain pointer to the child, which body.shapes owns. A part centred at y
    // 1.5 with the origin at y 0.5 lands at y 1 in the body's frame.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), bullet::toBt(part.center - origin)),
                            &child);
  }
  body.shapes.push_back(std::move(compound));
  return *body.shapes.back();
}

}  // namespace lh
