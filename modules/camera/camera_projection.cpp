/*
 * Converts between screen pixels, viewport fractions and world space for a given camera. Going
 * into the world, pixels are divided by the screen size, and the inverse of projection times view
 * gives the line of sight from near to far plane, from which a point or ray is taken. This works
 * for perspective and orthographic cameras alike.
 */
#include "modules/camera/camera_projection.h"

#include <glm/glm.hpp>

#include "engine/objects/transform.h"
#include "engine/presentation/camera.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"

namespace modules::camera {

namespace {

engine::Vec2 ScreenSize(const engine::Camera& camera) {
  const engine::Screen& screen = camera.GetWorld().GetScreen();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

engine::Vec3 Unproject(const engine::Mat4& inverse, const engine::Vec2& viewport, float ndcZ) {
  // Viewport fractions from 0 to 1 become clip coordinates from -1 to 1, so 0.75 turns into 0.5.
  // Dividing by w undoes the perspective.
  const engine::Vec4 p =
      inverse * engine::Vec4(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, ndcZ, 1.0f);
  return engine::Vec3(p) / p.w;
}

// Where the line of sight through the viewport point meets the near and far planes.
void SightLine(const engine::Camera& camera, const engine::Vec2& viewport, engine::Vec3& nearPoint,
               engine::Vec3& farPoint) {
  const engine::Mat4 inverse = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
  nearPoint = Unproject(inverse, viewport, -1.0f);
  farPoint = Unproject(inverse, viewport, 1.0f);
}

}  // namespace

engine::Vec3 ViewportToWorldPoint(const engine::Camera& camera, const engine::Vec2& viewport,
                                  float depth) {
  engine::Vec3 nearPoint;
  engine::Vec3 farPoint;
  SightLine(camera, viewport, nearPoint, farPoint);
  const engine::Transform& tf = camera.OwnerTf();
  const engine::Vec3 forward = tf.Forward();
  const engine::Vec3 along = farPoint - nearPoint;
  // Depth is counted along the camera's forward axis, not along the slanted line. With planes at 1
  // and 101, step is 100, and depth 11 lies (11 - 1) / 100 = 0.1 of the way. A step of zero or
  // less cannot be divided by usefully, so the near point stands in.
  const float step = glm::dot(along, forward);
  if (step <= 0.0f) return nearPoint;
  const float nearDepth = glm::dot(nearPoint - tf.Position(), forward);
  return nearPoint + along * ((depth - nearDepth) / step);
}

engine::Vec3 ScreenToWorldPoint(const engine::Camera& camera, const engine::Vec2& screen,
                                float depth) {
  const engine::Vec2 size = ScreenSize(camera);
  // A screen without area would mean dividing by zero; the camera's own position is returned
  // instead.
  if (size.x <= 0.0f || size.y <= 0.0f) return camera.OwnerTf().Position();
  return ViewportToWorldPoint(camera, screen / size, depth);
}

engine::Ray ScreenPointToRay(const engine::Camera& camera, const engine::Vec2& screen) {
  const engine::Vec2 size = ScreenSize(camera);
  // Without a screen area the ray goes through the viewport's middle.
  const engine::Vec2 viewport =
      size.x > 0.0f && size.y > 0.0f ? screen / size : engine::Vec2(0.5f, 0.5f);
  engine::Vec3 nearPoint;
  engine::Vec3 farPoint;
  SightLine(camera, viewport, nearPoint, farPoint);
  return engine::Ray(nearPoint, farPoint - nearPoint);
}

engine::Vec3 WorldToScreenPoint(const engine::Camera& camera, const engine::Vec3& world) {
  const engine::Vec3 viewport = camera.WorldToViewportPoint(world);
  const engine::Vec2 size = ScreenSize(camera);
  // Only x and y are scaled to pixels; z passes through unchanged.
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

}  // namespace modules::camera
