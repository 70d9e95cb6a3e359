#pragma once

#include <vector>

#include "engine/world/world.h"
#include "render/component_sieve.h"
#include "render/scene_frame.h"

namespace engine {
class Camera;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace render {

// Walks the live objects of a world and lists what its renderers and particle systems
// draw, seen from the venue camera. Inactive objects and disabled renderers draw nothing.
class SceneCollector {
 public:
  // Degrees the default view looks down at the origin when the world has no camera.
  static constexpr float kDefaultPitch = 50.0f;
  static constexpr float kDefaultDistance = 22.0f;
  static constexpr int kParticlesPerSystem = 10;

  SceneFrame Collect(const engine::World& world, float aspect) const;

  // The camera the venue is seen through: the camera service's, else the first active
  // camera of the world; nullptr when there is none.
  static const engine::Camera* FindCamera(const engine::World& world);
  static ViewSetup DefaultView(float aspect);
  static ViewSetup CameraView(const engine::Camera& camera, float aspect);

 private:
  using Sieve =
      ComponentSieve<engine::MeshRenderer, engine::MeshFilter, engine::SkinnedMeshRenderer,
                     engine::SpriteRenderer, engine::ParticleSystem>;

  void Walk(const engine::GameObject& object, const engine::Camera* camera,
            SceneFrame& frame) const;

  Sieve sieve_;
  mutable std::vector<engine::GameObject*> roots_;  // kept so that a frame allocates less
};

}  // namespace render
