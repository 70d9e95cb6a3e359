/*
 * Fills a TypeRegistry with the engine's components, enumerations and their fields.
 * RegisterEngineTypes is the entry point and hands the same registry to one function per area or
 * class, some local to this file and others declared in the included headers. The local helpers
 * open a chain with Component or Enum, then add entries that pair a string with a member pointer
 * or an enumerator, plus a check object on some float fields. No state is kept here; the registry
 * holds the result.
 */
#include "engine/engine_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "engine/math/spline.h"
#include "engine/math/spline_container.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_floor.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio_source.h"
#include "engine/presentation/camera_types.h"
#include "engine/presentation/particle_system.h"
#include "engine/presentation/render_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_widget_types.h"

namespace engine {
namespace {

// Classes whose configuration is public are declared here; the others declare themselves.
void RegisterPhysics(TypeRegistry& registry) {
  // The strings are written apart from the member names, so renaming a member in C++ leaves its
  // registered name as it was until the string is changed too.
  registry.Component<BoxCollider>("BoxCollider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size)
      .Field("isTrigger", &BoxCollider::isTrigger);
  registry.Component<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic);
}

void RegisterNavigation(TypeRegistry& registry) {
  registry.Component<NavAgent>("NavAgent")
      .Field("speed", &NavAgent::speed, engine::checks::NotNegative<float>())
      .Field("acceleration", &NavAgent::acceleration, engine::checks::NotNegative<float>())
      .Field("stoppingDistance", &NavAgent::stoppingDistance, engine::checks::NotNegative<float>())
      .Field("radius", &NavAgent::radius, engine::checks::NotNegative<float>())
      .Field("height", &NavAgent::height);
  registry.Component<NavMeshFloor>("NavMeshFloor")
      .Field("center", &NavMeshFloor::center)
      .Field("size", &NavMeshFloor::size);
  registry.Component<NavMeshObstacle>("NavMeshObstacle")
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size);
  // The two cell sizes take Positive where agentRadius takes NotNegative: a zero cell is ruled
  // out, a zero radius is not.
  registry.Component<NavMeshSurface>("NavMeshSurface")
      .Field("cellSize", &NavMeshSurface::cellSize, engine::checks::Positive<float>())
      .Field("cellHeight", &NavMeshSurface::cellHeight, engine::checks::Positive<float>())
      .Field("agentRadius", &NavMeshSurface::agentRadius, engine::checks::NotNegative<float>())
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
      .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
}

void RegisterAudio(TypeRegistry& registry) {
  // The check on volume sets a lower bound and no upper one, so 1.5 gets past it. Pitch is
  // declared without a check.
  registry.Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume, engine::checks::NotNegative<float>())
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("clipLength", &AudioSource::clipLength, engine::checks::NotNegative<float>());
}

void RegisterSplines(TypeRegistry& registry) {
  // A new SplineKind enumerator needs its own Value entry here, since the list is written out by
  // hand.
  registry.Enum<SplineKind>("SplineKind")
      .Value("CatmullRom", SplineKind::kCatmullRom)
      .Value("Linear", SplineKind::kLinear);
  registry.Component<SplineContainer>("SplineContainer")
      .Field("knots", &SplineContainer::knots)
      .Field("closed", &SplineContainer::closed)
      .Field("kind", &SplineContainer::kind);
}

void RegisterCanvas(TypeRegistry& registry) {
  Canvas::RegisterType(registry);
  CanvasScaler::RegisterType(registry);
  CanvasGroup::RegisterType(registry);
  RectTransform::RegisterType(registry);
  // No fields follow: the component is registered by name alone.
  registry.Component<GraphicRaycaster>("GraphicRaycaster");
  Graphic::RegisterType(registry);
  Image::RegisterType(registry);
}

}  // namespace

// Nothing here discovers types or remembers an earlier call. A new registration function takes
// effect through a line here or in a helper called from here, and a second call on the same
// registry would repeat each registration.
void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterCanvas(registry);
  Animator::RegisterType(registry);
  ParticleSystem::RegisterType(registry);
  RegisterAudio(registry);
  RegisterPhysics(registry);
  RegisterNavigation(registry);
  RegisterSplines(registry);
  RegisterRenderTypes(registry);
  RegisterPointerTypes(registry);
  RegisterUiWidgetTypes(registry);
  RegisterCameraTypes(registry);
}

}  // namespace engine
