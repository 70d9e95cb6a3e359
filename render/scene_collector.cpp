/*
 * Turns a world's object tree into the flat lists of a SceneFrame. Collect picks a camera, derives
 * the view from it or from a fixed default, then walks the roots depth first, so a parent's draws
 * are listed before its children's. The same camera also decides, object by object, what is
 * listed. Particles keep no state here: their places are worked out afresh from the system's time.
 */
#include "render/scene_collector.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/presentation/camera.h"
#include "engine/presentation/mesh_filter.h"
#include "engine/presentation/mesh_renderer.h"
#include "engine/presentation/particle_system.h"
#include "engine/presentation/skinned_mesh_renderer.h"
#include "engine/presentation/sprite_renderer.h"
#include "modules/camera/service_camera.h"

namespace render {

namespace {

using engine::Vec3;

// Untextured materials of imported models are often plain white; a light grey keeps
// their shading visible against a white floor.
engine::Color MaterialColor(const engine::Renderer& renderer) {
  // Slot 0 alone is asked, so a mesh is drawn in one colour however many materials it has.
  const engine::Material* material = renderer.DrawnMaterial(0);
  return material != nullptr ? material->GetColor() : engine::Color(0.8f, 0.8f, 0.8f, 1.0f);
}

// Depth first, the object before its children. An inactive object rules out its whole subtree,
// while a disabled camera only passes the search on to the children.
const engine::Camera* FirstCamera(const engine::GameObject& object) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (const auto* camera = object.GetComponent<engine::Camera>()) {
    if (camera->IsActiveAndEnabled()) return camera;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (const engine::Camera* found = FirstCamera(object.Child(i))) return found;
  }
  return nullptr;
}

// A small burst that rises and spreads over each particle's life; deterministic in the
// system's own time so that a paused game shows a still picture.
void AddParticles(const engine::ParticleSystem& system, const Vec3& origin, float scale,
                  std::vector<BillboardDraw>& out) {
  // The floor keeps the division by lifetime below finite when the start lifetime is zero.
  const float lifetime = std::max(system.Main().startLifetime, 0.05f);
  const engine::Color color = system.Main().startColor;
  for (int i = 0; i < SceneCollector::kParticlesPerSystem; ++i) {
    const float offset = static_cast<float>(i) / SceneCollector::kParticlesPerSystem;
    // Particles are staggered by a tenth of a life each and wrap round. At time 0.5 with lifetime
    // 2, particle 3 is at 0.25 + 0.3 = 0.55, and particle 8 at 1.05, which wraps to 0.05.
    const float phase = std::fmod(system.Time() / lifetime + offset, 1.0f);
    const float angle = 2.399963f * static_cast<float>(i);  // golden angle: an even spread
    const float radius = (0.15f + 0.5f * phase) * scale;
    const Vec3 p = origin + Vec3(std::cos(angle) * radius, (0.2f + 1.2f * phase) * scale,
                                 std::sin(angle) * radius);
    // Alpha reaches zero as the phase nears 1, so the jump back to the start of the path does not
    // show.
    out.push_back(
        {p, 0.18f * scale * (1.0f - 0.5f * phase), color.WithAlpha(color.a * (1.0f - phase)), {}});
  }
}

}  // namespace

const engine::Camera* SceneCollector::FindCamera(const engine::World& world) {
  using modules::camera::ServiceCamera;
  if (ServiceCamera* service = ServiceCamera::Container().Resolve(true).Get()) {
    if (service->IsActiveAndEnabled()) {
      const engine::Camera* camera = service->Camera();
      // A service camera that is missing or disabled falls through to the search of the tree.
      if (camera != nullptr && camera->IsActiveAndEnabled()) return camera;
    }
  }
  for (const engine::GameObject* root : world.Roots()) {
    if (const engine::Camera* camera = FirstCamera(*root)) return camera;
  }
  return nullptr;
}

ViewSetup SceneCollector::DefaultView(float aspect) {
  const float pitch = glm::radians(kDefaultPitch);
  const Vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
  ViewSetup view;
  // At 50 degrees and distance 22 the eye stands at about (0, 16.9, -14.1), looking toward +z.
  view.eye = -forward * kDefaultDistance;
  view.view = glm::lookAtLH(view.eye, Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f));
  view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  view.right = Vec3(1.0f, 0.0f, 0.0f);
  // In this order the cross product points upward, about (0, 0.64, 0.77); swapped, billboards
  // would stand upside down.
  view.up = glm::normalize(glm::cross(forward, view.right));
  return view;
}

ViewSetup SceneCollector::CameraView(const engine::Camera& camera, float aspect) {
  // The picture's aspect is the window's, whatever the camera was told.
  ViewSetup view;
  view.view = camera.ViewMatrix();
  const float fov = glm::radians(camera.FieldOfView());
  if (camera.Orthographic()) {
    // The size is half the height: 5 with an aspect of 1.6 shows 16 by 10 units.
    const float h = camera.OrthographicSize();
    view.projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, camera.NearClipPlane(),
                                      camera.FarClipPlane());
  } else {
    view.projection =
        glm::perspectiveLH_NO(fov, aspect, camera.NearClipPlane(), camera.FarClipPlane());
  }
  view.eye = camera.OwnerTf().Position();
  view.right = camera.OwnerTf().Right();
  view.up = camera.OwnerTf().Up();
  view.fromCamera = true;
  return view;
}

SceneFrame SceneCollector::Collect(const engine::World& world, float aspect) const {
  SceneFrame frame;
  const engine::Camera* camera = FindCamera(world);
  frame.view = camera != nullptr ? CameraView(*camera, aspect) : DefaultView(aspect);
  // The buffer is shared by all calls on this collector, so Collect, though const, must not run on
  // two threads at once.
  world.Roots(roots_);
  for (const engine::GameObject* root : roots_) Walk(*root, camera, frame);
  return frame;
}

void SceneCollector::Walk(const engine::GameObject& object, const engine::Camera* camera,
                          SceneFrame& frame) const {
  // Returning here drops the children too.
  if (!object.ActiveInHierarchy() || object.Destroying()) return;
  // A camera that does not draw this object leaves out only its own draws; the children are still
  // walked below. With no camera nothing is filtered.
  if (camera == nullptr || camera->Draws(object)) {
    const engine::Transform& tf = object.Tf();
    // One look at each component finds all that draw; the first of each kind counts.
    const engine::MeshRenderer* renderer = nullptr;
    const engine::MeshFilter* filter = nullptr;
    const engine::SkinnedMeshRenderer* skinned = nullptr;
    const engine::SpriteRenderer* sprite = nullptr;
    const engine::ParticleSystem* particles = nullptr;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      const engine::Component& c = object.ComponentAt(i);
      const std::uint32_t kinds = sieve_.Of(c);
      if (kinds == 0) continue;
      Sieve::Keep(renderer, c, kinds);
      Sieve::Keep(filter, c, kinds);
      Sieve::Keep(skinned, c, kinds);
      Sieve::Keep(sprite, c, kinds);
      Sieve::Keep(particles, c, kinds);
    }
    if (renderer != nullptr && renderer->IsActiveAndEnabled()) {
      // A missing filter or mesh still gives a box, so the object stays visible.
      const engine::Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
      frame.meshes.push_back({mesh != nullptr ? PrimitiveForSource(mesh->source) : Primitive::kBox,
                              tf.LocalToWorld(), MaterialColor(*renderer)});
    }
    // Not an alternative to the branch above: an object with both renderers gets two draws.
    if (skinned != nullptr && skinned->IsActiveAndEnabled()) {
      const engine::Mesh* mesh = skinned->SharedMesh();
      frame.meshes.push_back(
          {mesh != nullptr ? PrimitiveForSource(mesh->source) : Primitive::kCapsule,
           tf.LocalToWorld(), MaterialColor(*skinned)});
    }
    if (sprite != nullptr && sprite->IsActiveAndEnabled() && !sprite->GetSprite().Empty()) {
      const Vec3 scale = tf.LossyScale();
      // A billboard is square, so the larger side counts, mirrored or not: a scale of (-2, 1, 1)
      // gives size 2.
      frame.billboards.push_back({tf.Position(), std::max(std::abs(scale.x), std::abs(scale.y)),
                                  sprite->GetColor(), sprite->GetSprite().name});
    }
    if (particles != nullptr && particles->IsActiveAndEnabled() && particles->IsAlive()) {
      const Vec3 scale = tf.LossyScale();
      // The 0.1 floor keeps the burst from shrinking to a point when the object's scale is zero.
      AddParticles(*particles, tf.Position(),
                   std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 0.1f}),
                   frame.billboards);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), camera, frame);
}

}  // namespace render
