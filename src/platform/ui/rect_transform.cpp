// Rectangle rotation goes through the object's transform, so the renderer sees one rotation.
#include "platform/ui/rect_transform.hpp"

#include "platform/engine/transform.hpp"

namespace lh {

void RectTransform::rotateZ(float degrees) { transform().rotateZ(degrees); }

float RectTransform::zRotation() const { return transform().eulerAngles().z; }

}  // namespace lh
