#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "render/scene_frame.h"

namespace render {

// Meshes of one shape drawn with one instanced call: `count` instances from `first` in
// the instance order. `cull`: a closed opaque shape, whose faces turned away may be
// skipped; `mirrored`: its models turn it inside out (a negative scale), so its front
// faces wind the other way round.
struct MeshRun {
  Primitive primitive = Primitive::kBox;
  std::size_t first = 0;
  std::size_t count = 0;
  bool cull = false;
  bool mirrored = false;
};

// Orders a frame's meshes into as few draw calls as the picture allows. Opaque meshes are
// sorted by shape and handedness (the depth test makes their order irrelevant); a see-through mesh
// blends over what was drawn before it, so it keeps its place: the opaque meshes listed
// before it are all drawn first, and it gets a run of its own.
class MeshBatches {
 public:
  // Keeps its buffers from frame to frame: a steady frame allocates nothing.
  void Plan(const std::vector<MeshDraw>& meshes);

  // Indices into the planned meshes, in drawing order.
  const std::vector<std::size_t>& Order() const { return order_; }
  const std::vector<MeshRun>& Runs() const { return runs_; }

 private:
  void FlushOpaque();

  std::vector<std::size_t> order_;
  std::vector<MeshRun> runs_;
  // Waiting opaque meshes by shape, then mirrored ones by shape.
  std::array<std::vector<std::size_t>, 2 * kPrimitiveCount> opaque_;
};

}  // namespace render
