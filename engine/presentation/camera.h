#pragma once

#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class GameObject;
class TypeRegistry;

// What a camera shows and how: the layers it draws and its projection. It looks along its
// object's forward axis (+z), with +y up on the screen.
class Camera final : public Component {
 public:
  LayerMask CullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
  // Whether objects on `object`'s layer are drawn by this camera.
  bool Draws(const GameObject& object) const;

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Vertical, in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Half the height of the view, in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClipPlane() const { return nearClip_; }
  void SetNearClipPlane(float distance) { nearClip_ = distance; }
  float FarClipPlane() const { return farClip_; }
  void SetFarClipPlane(float distance) { farClip_ = distance; }

  // Width over height of the picture; the screen's unless set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0.0f; }

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // x and y from 0 at the lower left of the picture to 1 at the upper right; z is the
  // distance in front of the camera (negative behind it).
  Vec3 WorldToViewportPoint(const Vec3& world) const;

  static void RegisterType(TypeRegistry& registry);

 private:
  LayerMask cullingMask_ = kAllLayers;
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClip_ = 0.3f;
  float farClip_ = 1000.0f;
  float aspect_ = 0.0f;  // 0: the screen's
};

}  // namespace engine
