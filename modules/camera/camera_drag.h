#pragma once

#include <set>

#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "engine/presentation/camera.h"

namespace modules::camera {

// Pans a map camera with the finger: the world point first touched stays under it, and the
// camera's local x and y stay inside the bounds. Any block (an animation, a window) stops it.
class CameraDrag : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Vec2 _minBounds{0.0f};
  engine::Vec2 _maxBounds{0.0f};
  engine::Handle<engine::Camera> _camera;

  bool IsEnabled = true;
  // The camera's local position at creation.
  engine::Vec3 DefaultLocalPosition{0.0f};

  // Blocks are told apart by address; the same one twice counts once.
  void AddBlock(const void* block) { _blocks.insert(block); }
  void RemoveBlock(const void* block) { _blocks.erase(block); }
  void ClearBlocks() { _blocks.clear(); }
  bool Blocked() const { return !_blocks.empty(); }

  void SetLocalPosition(const engine::Vec3& position);
  void SetDefaultLocalPosition() { SetLocalPosition(DefaultLocalPosition); }

  bool Dragging() const { return _drag; }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  // The world point under the pointer, in the camera's near plane.
  engine::Vec3 PointerWorld(const engine::Camera& camera) const;
  void ClampToBounds(engine::Transform& camera) const;

  std::set<const void*> _blocks;
  engine::Vec3 _currentPosition{0.0f};
  engine::Vec3 _origin{0.0f};
  engine::Vec3 _difference{0.0f};
  bool _drag = false;
};

}  // namespace modules::camera
