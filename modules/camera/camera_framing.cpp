#include "modules/camera/camera_framing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/objects/game_object.h"
#include "engine/presentation/camera.h"
#include "engine/presentation/mesh_renderer.h"
#include "engine/world/world.h"
#include "modules/camera/camera_state.h"

namespace modules::camera {

namespace {

// The eight corners of a box.
std::array<engine::Vec3, 8> Corners(const engine::Bounds& box) {
  const engine::Vec3 lo = box.Min();
  const engine::Vec3 hi = box.Max();
  std::array<engine::Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    corners[static_cast<std::size_t>(i)] = {(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y,
                                            (i & 4) != 0 ? hi.z : lo.z};
  }
  return corners;
}

}  // namespace

void CameraFraming::Refresh() {
  hasBounds_ = false;
  for (const auto& handle : built) {
    const engine::GameObject* part = handle.Get();
    if (part == nullptr || !part->ActiveInHierarchy()) continue;
    renderers_.clear();
    part->GetComponentsInChildren(renderers_, false);
    for (const engine::MeshRenderer* renderer : renderers_) {
      if (!renderer->IsActiveAndEnabled()) continue;
      // The meshes are unit shapes about their origin: their transform is their box.
      const engine::Mat4 toWorld = renderer->OwnerTf().LocalToWorld();
      for (const engine::Vec3& corner : Corners(engine::Bounds({0, 0, 0}, {1, 1, 1}))) {
        const engine::Vec3 world(toWorld * engine::Vec4(corner, 1.0f));
        if (!hasBounds_) {
          bounds_ = engine::Bounds(world, engine::Vec3(0.0f));
          hasBounds_ = true;
        } else {
          bounds_.Encapsulate(world);
        }
      }
    }
  }
  if (hasBounds_) bounds_.Expand(engine::Vec3(2.0f * margin, 0.0f, 2.0f * margin));
}

void CameraFraming::RefreshWhenDue() {
  const long long frame = GetWorld().Time().frameCount;
  if (measuredAt_ < 0 || frame - measuredAt_ >= kRefreshFrames || frame < measuredAt_) {
    Refresh();
    measuredAt_ = frame;
  }
}

engine::Vec3 CameraFraming::FramedPoint(const engine::Vec3& character, const CameraState& state,
                                        const engine::Camera& camera, float distance) {
  RefreshWhenDue();
  if (!hasBounds_) return character;
  // The floor's axes as the picture shows them: across, and away from the camera.
  engine::Vec3 across = state.Tf().Right();
  engine::Vec3 along = state.Tf().Forward();
  across.y = 0.0f;
  along.y = 0.0f;
  if (glm::length(across) < 1e-4f || glm::length(along) < 1e-4f) return character;
  across = glm::normalize(across);
  along = glm::normalize(along);
  // Most of the floor the picture shows round its middle, so that the character stays in it.
  const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
  const float sinPitch = std::max(0.3f, -state.Tf().Forward().y);
  constexpr float kInView = 0.7f;
  const float zoneAcross = std::min(deadZone.x, kInView * distance * tanHalf * camera.Aspect());
  const float zoneAlong = std::min(deadZone.y, kInView * distance * tanHalf / sinPitch);
  engine::Vec3 offset = bounds_.Center() - character;
  offset.y = 0.0f;
  const float x = std::clamp(glm::dot(offset, across), -zoneAcross, zoneAcross);
  const float z = std::clamp(glm::dot(offset, along), -zoneAlong, zoneAlong);
  return character + across * x + along * z;
}

bool CameraFraming::Fits(const CameraState& state, const engine::Camera& camera, float zoom) const {
  const engine::Transform& pose = state.Tf();
  const engine::Vec3 forward = pose.Forward();
  const engine::Vec3 right = pose.Right();
  const engine::Vec3 up = pose.Up();
  engine::Vec3 middle = bounds_.Center();
  middle.y = pose.Position().y;
  // The zoom areas' pull comes on top of the fit: it is left out here.
  const engine::Vec3 eye = middle - forward * (state.distance * state.AspectRatio() * zoom);
  const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
  const float aspect = camera.Aspect();
  for (const engine::Vec3& corner : Corners(bounds_)) {
    const engine::Vec3 d = corner - eye;
    const float depth = glm::dot(d, forward);
    if (depth <= 0.0f) return false;
    const float x = 0.5f + 0.5f * glm::dot(d, right) / (depth * tanHalf * aspect);
    const float y = 0.5f + 0.5f * glm::dot(d, up) / (depth * tanHalf);
    if (x < kFitMinX || x > kFitMaxX || y < kFitMinY || y > kFitMaxY) return false;
  }
  return true;
}

float CameraFraming::FitZoom(const CameraState& state, const engine::Camera& camera) {
  RefreshWhenDue();
  if (!hasBounds_ || camera.Orthographic()) return 1.0f;
  if (Fits(state, camera, minZoom)) return minZoom;
  if (!Fits(state, camera, maxZoom)) return maxZoom;
  // Farther back always fits more: halve the range between a zoom that fits and one that
  // does not.
  float near = minZoom;
  float far = maxZoom;
  for (int i = 0; i < 12; ++i) {
    const float mid = 0.5f * (near + far);
    (Fits(state, camera, mid) ? far : near) = mid;
  }
  return far;
}

}  // namespace modules::camera
