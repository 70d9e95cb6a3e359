/*
 * Builds view and projection matrices from the camera's fields and its owner's transform, and uses
 * both to place world points on the picture. The matrices are left-handed with clip depth from -1
 * to 1. They are worked out again on each call, so a changed field or a moved object shows at the
 * next query.
 */
#include "engine/presentation/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/type_registry.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"

namespace engine {

bool Camera::Draws(const GameObject& object) const {
  return InMask(object.Layer(), cullingMask_);
}

float Camera::Aspect() const {
  // Zero or a negative value falls through to the screen: 1080 by 2340 gives about 0.46. A screen
  // without height gives 1 instead of a division by zero.
  if (aspect_ > 0.0f) return aspect_;
  const Screen& screen = GetWorld().GetScreen();
  return screen.Height() > 0
             ? static_cast<float>(screen.Width()) / static_cast<float>(screen.Height())
             : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& tf = OwnerTf();
  const Vec3 eye = tf.Position();
  return glm::lookAtLH(eye, eye + tf.Forward(), tf.Up());
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic_) {
    const float h = orthographicSize_;
    // A size of 5 at aspect 2 spans 20 units across and 10 up.
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearClip_, farClip_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, nearClip_, farClip_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
  const Transform& tf = OwnerTf();
  const float depth = glm::dot(world - tf.Position(), tf.Forward());
  // A point in the camera's own plane has no place on the picture; keep it finite.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  // Maps -1..1 to 0..1, so a divided x of 0 lands at 0.5. Depth comes from the forward axis
  // because perspective makes the divided clip z non-linear.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

void Camera::RegisterType(TypeRegistry& registry) {
  registry.Component<Camera>("Camera")
      .Field("cullingMask", &Camera::cullingMask_)
      .Field("orthographic", &Camera::orthographic_)
      .Field("fieldOfView", &Camera::fieldOfView_)
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Field("nearClipPlane", &Camera::nearClip_)
      .Field("farClipPlane", &Camera::farClip_)
      .Field("aspect", &Camera::aspect_);
}

}  // namespace engine
