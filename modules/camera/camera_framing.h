#pragma once

#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace modules::camera {

class CameraState;

// Frames what the venue has built so far. A camera state on the same object frames the
// middle of the built parts instead of the character, and backs off (or comes closer)
// until they fit the visible part of the screen; the character may stray from that middle
// by the dead zone before the framing follows it, so it never leaves the picture.
class CameraFraming : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  // The parts whose shown meshes make up the built venue (stations, counters, pads).
  std::vector<engine::Handle<engine::GameObject>> built;
  // How far the character may be from the framed point before the framing follows it,
  // across the picture and along the view, in world units on the floor. The camera's
  // distance narrows it so that the character always stays in the picture.
  engine::Vec2 deadZone{3.0f, 3.0f};
  // Room round the built parts, in world units.
  float margin = 0.5f;
  float minZoom = 0.6f;
  float maxZoom = 1.6f;

  // How often the built parts are measured again: building is rare.
  static constexpr int kRefreshFrames = 15;
  // The part of the viewport the built venue must fit: the top is left to the interface.
  static constexpr float kFitMinX = 0.04f;
  static constexpr float kFitMaxX = 0.96f;
  static constexpr float kFitMinY = 0.04f;
  static constexpr float kFitMaxY = 0.84f;

  // The point to frame for a character at `character`, with the camera `distance` from it.
  engine::Vec3 FramedPoint(const engine::Vec3& character, const CameraState& state,
                           const engine::Camera& camera, float distance);
  // The zoom at which the built parts fit the screen of `camera`, seen along `state`.
  float FitZoom(const CameraState& state, const engine::Camera& camera);

  // The built parts' bounds; empty (zero size) when nothing is shown.
  const engine::Bounds& Built() const { return bounds_; }
  bool HasBuilt() const { return hasBounds_; }

 private:
  void RefreshWhenDue();
  void Refresh();
  bool Fits(const CameraState& state, const engine::Camera& camera, float zoom) const;

  engine::Bounds bounds_;
  // Kept between measurements, so that a steady frame takes nothing from the heap.
  std::vector<engine::MeshRenderer*> renderers_;
  bool hasBounds_ = false;
  long long measuredAt_ = -1;
};

}  // namespace modules::camera
