/*
 * Measures world boxes round the built meshes and the room's, and uses them to choose where a
 * camera looks, how far it zooms and how far back it may stand. The three public queries first
 * refresh the boxes when due, so an answer can rest on boxes some frames old. A refresh finds the
 * meshes, gathers their matrices and measures again only if these or the margin changed. Zoom and
 * distance come from halving searches, whose results are kept under the inputs they used.
 */
#include "modules/camera/camera_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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
  // Each bit of i picks a side on one axis: 5 is binary 101, so it takes high x, low y and high z.
  for (int i = 0; i < 8; ++i) {
    corners[static_cast<std::size_t>(i)] = {(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y,
                                            (i & 4) != 0 ? hi.z : lo.z};
  }
  return corners;
}

}  // namespace

// Appends to `meshes` without clearing it, so that several parts can add up in one list; only the
// scratch list is emptied.
void CameraFraming::FindShown(const engine::GameObject& part,
                              std::vector<engine::MeshRenderer*>& meshes) {
  renderers_.clear();
  part.GetComponentsInChildren(renderers_, false);
  for (engine::MeshRenderer* renderer : renderers_) {
    if (renderer->IsActiveAndEnabled()) meshes.push_back(renderer);
  }
}

void CameraFraming::FindMeshes() {
  // The kept renderers are alive while the count stands: none can go without moving it.
  const std::uint64_t hierarchy = GetWorld().HierarchyVersion();
  // Compares what the handles point to now with what they pointed to at the last search, in order.
  // A part added, removed, swapped or destroyed makes the lists differ.
  const auto sameParts = [this] {
    return std::ranges::equal(built, foundParts_, [](const auto& handle, const auto* part) {
      return handle.Get() == part;
    });
  };
  // `foundAt_` starts empty and equals no version, so the first call always searches.
  if (foundAt_ == hierarchy && room.Get() == foundRoom_ && sameParts()) return;
  foundAt_ = hierarchy;
  foundParts_.clear();
  builtRenderers_.clear();
  for (const auto& handle : built) {
    const engine::GameObject* part = handle.Get();
    // Null parts are recorded too: leaving them out would make the lists differ in length and
    // force a search on every refresh.
    foundParts_.push_back(part);
    if (part != nullptr && part->ActiveInHierarchy()) FindShown(*part, builtRenderers_);
  }
  foundRoom_ = room.Get();
  roomRenderers_.clear();
  if (foundRoom_ != nullptr && foundRoom_->ActiveInHierarchy()) {
    FindShown(*foundRoom_, roomRenderers_);
  }
}

void CameraFraming::Gather(const std::vector<engine::MeshRenderer*>& meshes) {
  gathered_.clear();
  for (const engine::MeshRenderer* renderer : meshes) {
    gathered_.push_back(renderer->OwnerTf().LocalToWorld());
  }
}

bool CameraFraming::MeasureChanged(std::vector<engine::Mat4>& kept, engine::Bounds& box,
                                   bool& measured, bool force) {
  // The matrices are compared byte by byte. Two empty lists count as equal before memcmp is
  // reached, since their data pointers may be null.
  if (!force && gathered_.size() == kept.size() &&
      (kept.empty() ||
       std::memcmp(gathered_.data(), kept.data(), kept.size() * sizeof(engine::Mat4)) == 0)) {
    return false;
  }
  // Swapping hands the old storage to `gathered_`, which the next Gather fills again.
  std::swap(kept, gathered_);
  measured = false;
  for (const engine::Mat4& toWorld : kept) {
    // The meshes are unit shapes about their origin: their transform is their box.
    for (const engine::Vec3& corner : Corners(engine::Bounds({0, 0, 0}, {1, 1, 1}))) {
      const engine::Vec3 world(toWorld * engine::Vec4(corner, 1.0f));
      // The first corner starts the box at zero size; growing from a default box could wrongly
      // take in the world's origin.
      if (!measured) {
        box = engine::Bounds(world, engine::Vec3(0.0f));
        measured = true;
      } else {
        box.Encapsulate(world);
      }
    }
  }
  return true;
}

void CameraFraming::Refresh() {
  // A new margin forces a measurement, because the kept box already includes the old one.
  // Expanding only after measuring keeps the margin from piling up.
  const bool sameMargin = measured_ && margin == measuredMargin_;
  FindMeshes();
  Gather(builtRenderers_);
  if (MeasureChanged(builtMeshes_, bounds_, hasBounds_, !sameMargin) && hasBounds_) {
    bounds_.Expand(engine::Vec3(2.0f * margin, 0.0f, 2.0f * margin));
  }
  Gather(roomRenderers_);
  MeasureChanged(roomMeshes_, roomBounds_, hasRoom_, !measured_);
  measuredMargin_ = margin;
  measured_ = true;
}

void CameraFraming::RefreshWhenDue() {
  const long long frame = GetWorld().Time().frameCount;
  // Measured at frame 100, the boxes are next measured at 115. The first call and a frame count
  // that has gone back also measure at once.
  if (measuredAt_ < 0 || frame - measuredAt_ >= kRefreshFrames || frame < measuredAt_) {
    Refresh();
    measuredAt_ = frame;
  }
}

// Three limits apply in turn: the dead zone, the room, then the character's place in the picture.
// The last one wins, so the picture may pass the room's edge rather than lose the character.
engine::Vec3 CameraFraming::FramedPoint(const engine::Vec3& character, const CameraState& state,
                                        const engine::Camera& camera, float distance) {
  RefreshWhenDue();
  // The floor's axes as the picture shows them: across, and away from the camera.
  engine::Vec3 across = state.Tf().Right();
  engine::Vec3 along = state.Tf().Forward();
  across.y = 0.0f;
  along.y = 0.0f;
  // Looking straight down flattens the forward axis to nothing, and normalizing it would divide by
  // zero.
  if (glm::length(across) < 1e-4f || glm::length(along) < 1e-4f) return character;
  across = glm::normalize(across);
  along = glm::normalize(along);
  // Most of the floor the picture shows round its middle, so that the character stays in it.
  const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
  // The steeper the view, the less floor it covers lengthwise; the 0.3 keeps a nearly level view
  // from giving a huge zone. At distance 10, a 60 degree field, aspect 0.5 and a 45 degree pitch,
  // the limits are about 2.0 across and 5.7 along.
  const float sinPitch = std::max(0.3f, -state.Tf().Forward().y);
  constexpr float kInView = 0.7f;
  const float inViewAcross = kInView * distance * tanHalf * camera.Aspect();
  const float inViewAlong = kInView * distance * tanHalf / sinPitch;
  // `point` moved to within `zoneAcross` and `zoneAlong` of the character.
  const auto nearCharacter = [&](const engine::Vec3& point, float zoneAcross, float zoneAlong) {
    engine::Vec3 offset = point - character;
    offset.y = 0.0f;
    const float x = std::clamp(glm::dot(offset, across), -zoneAcross, zoneAcross);
    const float z = std::clamp(glm::dot(offset, along), -zoneAlong, zoneAlong);
    return character + across * x + along * z;
  };
  // The picture leans toward the middle of what is built as far as the dead zone lets it,
  // and keeps within the room unless that would leave the character out of it.
  const engine::Vec3 leaning =
      nearCharacter(hasBounds_ ? bounds_.Center() : character, std::min(deadZone.x, inViewAcross),
                    std::min(deadZone.y, inViewAlong));
  return nearCharacter(KeepInRoom(state, camera, leaning, distance), inViewAcross, inViewAlong);
}

std::optional<FloorFootprint> CameraFraming::Footprint(const CameraState& state,
                                                       const FloorFootprint::SplitRays& rays,
                                                       const engine::Vec3& framed,
                                                       float distance) const {
  const engine::Vec3 eye = framed - state.Tf().Forward() * distance;
  // Higher up the far wall rises behind the interface.
  return rays.From(eye, roomBounds_.Max().y);
}

const FloorFootprint::SplitRays& CameraFraming::RoomRays(const CameraState& state,
                                                         const engine::Camera& camera) {
  // The eye's position is not in the key, since the rays depend on rotation and lens alone: a
  // camera that only moves reuses them.
  const LensKey key{state.Tf().Rotation(), camera.FieldOfView(), camera.Aspect(), roomSideTop};
  if (const FloorFootprint::SplitRays* kept = roomRays_.Find(key)) return *kept;
  return roomRays_.Keep(key, FloorFootprint::SplitRays(key.rotation, key.fieldOfView, key.aspect,
                                                       kRoomTop, key.sideTop));
}

engine::Vec3 CameraFraming::KeepInRoom(const CameraState& state, const engine::Camera& camera,
                                       const engine::Vec3& framed, float distance) {
  if (!hasRoom_ || camera.Orthographic()) return framed;
  const std::optional<FloorFootprint> seen =
      Footprint(state, RoomRays(state, camera), framed, distance);
  if (!seen) return framed;
  // Moving the framed point moves the picture's floor with it: slide it back inside the
  // room, or centre it where the room is the narrower.
  const auto inside = [](float at, float seenMin, float seenMax, float roomMin, float roomMax) {
    // With the room at 0 to 10, a picture seeing -1 to 5 moves by 1 to see 0 to 6. One seeing -2
    // to 10 is wider than the room and moves by 1 to see -1 to 11, equally far past both edges.
    if (seenMax - seenMin >= roomMax - roomMin)
      return at + 0.5f * (roomMin + roomMax - seenMin - seenMax);
    if (seenMin < roomMin) return at + roomMin - seenMin;
    if (seenMax > roomMax) return at + roomMax - seenMax;
    return at;
  };
  const engine::Vec3 lo = roomBounds_.Min();
  const engine::Vec3 hi = roomBounds_.Max();
  // The footprint is flat: its y holds world z.
  return {inside(framed.x, seen->min.x, seen->max.x, lo.x, hi.x), framed.y,
          inside(framed.z, seen->min.y, seen->max.y, lo.z, hi.z)};
}

float CameraFraming::RoomDistance(const CameraState& state, const engine::Camera& camera,
                                  float wanted) {
  RefreshWhenDue();
  if (!hasRoom_ || camera.Orthographic()) return wanted;
  const RoomKey key{roomBounds_.Center(),
                    roomBounds_.Extents(),
                    state.Tf().Position(),
                    state.Tf().Rotation(),
                    camera.FieldOfView(),
                    camera.Aspect(),
                    wanted};
  if (const float* kept = roomDistance_.Find(key)) return *kept;
  return roomDistance_.Keep(key, SearchRoomDistance(state, RoomRays(state, camera), wanted));
}

float CameraFraming::SearchRoomDistance(const CameraState& state,
                                        const FloorFootprint::SplitRays& rays, float wanted) const {
  const engine::Vec2 roomSize(roomBounds_.Size().x, roomBounds_.Size().z);
  const engine::Vec3 position = state.Tf().Position();
  const engine::Vec3 forward = state.Tf().Forward();
  const float floorY = roomBounds_.Max().y;
  // Only the footprint's size is compared with the room's; KeepInRoom takes care of where it lies.
  // A view without a footprint does not fit.
  const auto fits = [&](float distance) {
    const std::optional<FloorFootprint> seen = rays.From(position - forward * distance, floorY);
    return seen && seen->Size().x <= roomSize.x && seen->Size().y <= roomSize.y;
  };
  if (fits(wanted)) return wanted;
  // A nearer camera always sees less floor: halve the range between a distance that fits
  // and one that does not.
  float near = 0.0f;
  // Twelve halvings narrow the range to 1/4096: a wanted 16 is settled to about 0.004. Returning
  // `near` gives the side that fitted, or 0 if no distance tried did.
  float far = wanted;
  for (int i = 0; i < 12; ++i) {
    const float mid = 0.5f * (near + far);
    (fits(mid) ? near : far) = mid;
  }
  return near;
}

// Projects the box's corners by hand for a trial zoom, without moving the camera. The eye looks at
// the box's middle in x and z, at the height of the state's position.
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
    // A corner level with the eye or behind it cannot be projected, so the zoom is too near.
    if (depth <= 0.0f) return false;
    // 0.5 is the middle of the viewport. A corner 2 to the right at depth 10, with tanHalf 0.5 and
    // aspect 1, lands at 0.5 + 0.5 * 2 / 5 = 0.7.
    const float x = 0.5f + 0.5f * glm::dot(d, right) / (depth * tanHalf * aspect);
    const float y = 0.5f + 0.5f * glm::dot(d, up) / (depth * tanHalf);
    if (x < kFitMinX || x > kFitMaxX || y < kFitMinY || y > kFitMaxY) return false;
  }
  return true;
}

float CameraFraming::FitZoom(const CameraState& state, const engine::Camera& camera) {
  RefreshWhenDue();
  if (!hasBounds_ || camera.Orthographic()) return 1.0f;
  // Only the height of the state's position is in the key, because Fits takes x and z from the
  // box. An input added to Fits must be added here too, or stale zooms come back.
  const FitKey key{bounds_.Center(),
                   bounds_.Extents(),
                   state.Tf().Rotation(),
                   state.Tf().Position().y,
                   state.distance,
                   state.AspectRatio(),
                   camera.FieldOfView(),
                   camera.Aspect(),
                   minZoom,
                   maxZoom};
  if (const float* kept = fitZoom_.Find(key)) return *kept;
  return fitZoom_.Keep(key, SearchFitZoom(state, camera));
}

float CameraFraming::SearchFitZoom(const CameraState& state, const engine::Camera& camera) const {
  // The nearest zoom wins if it already fits. If even the farthest does not, it is returned anyway
  // and the parts overflow the limits.
  if (Fits(state, camera, minZoom)) return minZoom;
  if (!Fits(state, camera, maxZoom)) return maxZoom;
  // Farther back always fits more: halve the range between a zoom that fits and one that
  // does not.
  float near = minZoom;
  float far = maxZoom;
  // Between 0.6 and 1.6 the first trial is 1.1; if it fits, the next is 0.85. `far` always holds a
  // zoom that fitted, so it is the one returned.
  for (int i = 0; i < 12; ++i) {
    const float mid = 0.5f * (near + far);
    (Fits(state, camera, mid) ? far : near) = mid;
  }
  return far;
}

}  // namespace modules::camera
