#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "render/scene_frame.h"

namespace render {

// Meshes of one shape drawn with one instanced call: `count` instances from `first` in
// the instance order. `cull`: a closed opaque shape, whose faces turned away may be
// skipped; `detail`: the cut of a round shape, coarse for those drawn small; `mirrored`: its models
// turn it inside out (a negative scale), so its front faces wind the other way round.
struct MeshRun {
  Primitive primitive = Primitive::kBox;
  Detail detail = Detail::kFine;
  std::size_t first = 0;
  std::size_t count = 0;
  bool cull = false;
  bool mirrored = false;
};

// Orders a frame's meshes into as few draw calls as the picture allows, leaving out those
// wholly outside the view: a software renderer would transform every one of their
// vertices only to clip them all away. Opaque meshes are
// sorted by shape and handedness (the depth test makes their order irrelevant); a see-through mesh
// blends over what was drawn before it, so it keeps its place: the opaque meshes listed
// before it are all drawn first, and it gets a run of its own.
class MeshBatches {
 public:
  // Round shapes fewer pixels across than this are drawn with the coarse cut.
  static constexpr float kCoarseBelowPixels = 48.0f;

  // `view` and `viewportHeight` (pixels) tell how large each mesh is drawn. Keeps its
  // buffers from frame to frame: a steady frame allocates nothing.
  void Plan(const std::vector<MeshDraw>& meshes, const ViewSetup& view, float viewportHeight);

  // How many pixels across a mesh's bounding sphere is drawn, about; 0 behind the eye.
  static float PixelsAcross(const MeshDraw& mesh, const ViewSetup& view, float viewportHeight);

  // Whether some of the mesh's bounding sphere lies inside the view's frustum; `planes`
  // from FrustumPlanes.
  using Planes = std::array<engine::Vec4, 6>;
  static Planes FrustumPlanes(const engine::Mat4& viewProjection);
  static bool InView(const MeshDraw& mesh, const Planes& planes);

  // Indices into the planned meshes, in drawing order.
  const std::vector<std::size_t>& Order() const { return order_; }
  const std::vector<MeshRun>& Runs() const { return runs_; }

 private:
  void FlushOpaque();

  std::vector<std::size_t> order_;
  std::vector<MeshRun> runs_;
  static constexpr std::size_t kBuckets = 2 * kDetailCount * kPrimitiveCount;
  static std::size_t Bucket(Primitive primitive, Detail detail, bool mirrored);

  // Waiting opaque meshes by handedness, cut and shape.
  std::array<std::vector<std::size_t>, kBuckets> opaque_;
};

}  // namespace render
