#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/camera/exact_memo.h"
#include "modules/camera/floor_footprint.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace modules::camera {

class CameraState;

// Frames what the venue has built so far. A camera state on the same object backs off (or
// comes closer) until the built parts fit the visible part of the screen, but never so far
// that the picture shows past the room's floor: on a tall screen the room's width would
// otherwise leave most of the picture bare floor and sky. The picture leans toward the
// middle of the built parts as far as the dead zone round the character lets it, and
// stays where it keeps within the room.
class CameraFraming final : public core::mvvm::KelBehaviour {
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
  // The floor the picture keeps within (its shown meshes' box; the top is the floor's
  // height), so that nothing beyond the venue's walls shows. None: no limit.
  engine::Handle<engine::GameObject> room;
  // The part of the viewport's height that must show floor from side to side, up to
  // `kRoomTop`: where side walls stand tall enough to hide what lies past the floor's edges
  // in the picture's upper part, a wide screen need not come so close that the far wall
  // drops out of the picture.
  float roomSideTop = kRoomTop;

  // How often the built parts are measured again: building is rare.
  static constexpr int kRefreshFrames = 15;
  // The part of the viewport the built venue must fit: the top is left to the interface.
  static constexpr float kFitMinX = 0.04f;
  static constexpr float kFitMaxX = 0.96f;
  static constexpr float kFitMinY = 0.04f;
  static constexpr float kFitMaxY = 0.84f;
  // The part of the viewport's height that shows only the room's floor along the view;
  // above it the far wall, standing tall, fills what the interface leaves.
  static constexpr float kRoomTop = 0.7f;

  // The point to frame for a character at `character`, with the camera `distance` from it.
  engine::Vec3 FramedPoint(const engine::Vec3& character, const CameraState& state,
                           const engine::Camera& camera, float distance);
  // The zoom at which the built parts fit the screen of `camera`, seen along `state`.
  float FitZoom(const CameraState& state, const engine::Camera& camera);
  // The farthest `state` may put `camera` from the framed point, up to `wanted`, so that
  // the picture shows only the room's floor.
  float RoomDistance(const CameraState& state, const engine::Camera& camera, float wanted);

  // The built parts' bounds; empty (zero size) when nothing is shown.
  const engine::Bounds& Built() const { return bounds_; }
  bool HasBuilt() const { return hasBounds_; }
  const engine::Bounds& Room() const { return roomBounds_; }
  bool HasRoom() const { return hasRoom_; }

 private:
  void RefreshWhenDue();
  void Refresh();
  bool Fits(const CameraState& state, const engine::Camera& camera, float zoom) const;
  // Finds the shown meshes of the built parts and of the room again, unless neither the
  // hierarchy nor the parts changed since they were last found.
  void FindMeshes();
  // Adds `part`'s shown meshes to `meshes`.
  void FindShown(const engine::GameObject& part, std::vector<engine::MeshRenderer*>& meshes);
  // `gathered_` takes the world matrices of `meshes`.
  void Gather(const std::vector<engine::MeshRenderer*>& meshes);
  // Measures the boxes of `gathered_` into `box`, unless `force` is false and it holds
  // what `kept` held when `box` was last measured; `kept` then takes the new matrices.
  // Whether it measured.
  bool MeasureChanged(std::vector<engine::Mat4>& kept, engine::Bounds& box, bool& measured,
                      bool force);
  // The floor the picture shows with the camera `distance` back from `framed`.
  std::optional<FloorFootprint> Footprint(const CameraState& state,
                                          const FloorFootprint::SplitRays& rays,
                                          const engine::Vec3& framed, float distance) const;
  // The corner rays of the part of the picture kept on the room's floor.
  const FloorFootprint::SplitRays& RoomRays(const CameraState& state, const engine::Camera& camera);
  engine::Vec3 KeepInRoom(const CameraState& state, const engine::Camera& camera,
                          const engine::Vec3& framed, float distance);
  float SearchFitZoom(const CameraState& state, const engine::Camera& camera) const;
  float SearchRoomDistance(const CameraState& state, const FloorFootprint::SplitRays& rays,
                           float wanted) const;

  engine::Bounds bounds_;
  engine::Bounds roomBounds_;
  bool hasRoom_ = false;
  // Kept between measurements, so that a steady frame takes nothing from the heap.
  std::vector<engine::MeshRenderer*> renderers_;
  std::vector<engine::MeshRenderer*> builtRenderers_;
  std::vector<engine::MeshRenderer*> roomRenderers_;
  std::vector<const engine::GameObject*> foundParts_;
  const engine::GameObject* foundRoom_ = nullptr;
  std::optional<std::uint64_t> foundAt_;
  bool hasBounds_ = false;
  long long measuredAt_ = -1;
  // The matrices of the shown meshes the boxes were last measured from: building is rare,
  // and the same meshes in the same places give the very same boxes.
  std::vector<engine::Mat4> gathered_;
  std::vector<engine::Mat4> builtMeshes_;
  std::vector<engine::Mat4> roomMeshes_;
  float measuredMargin_ = 0.0f;
  bool measured_ = false;

  // The searches run every frame on inputs that mostly stand still: each answer is kept
  // with everything it was computed from.
  struct LensKey {
    engine::Quat rotation;
    float fieldOfView;
    float aspect;
    float sideTop;
  };
  struct FitKey {
    engine::Vec3 center;
    engine::Vec3 extents;
    engine::Quat rotation;
    float height;
    float distance;
    float aspectRatio;
    float fieldOfView;
    float aspect;
    float minZoom;
    float maxZoom;
  };
  struct RoomKey {
    engine::Vec3 center;
    engine::Vec3 extents;
    engine::Vec3 position;
    engine::Quat rotation;
    float fieldOfView;
    float aspect;
    float wanted;
  };
  ExactMemo<LensKey, FloorFootprint::SplitRays> roomRays_;
  ExactMemo<FitKey, float> fitZoom_;
  ExactMemo<RoomKey, float> roomDistance_;
};

}  // namespace modules::camera
