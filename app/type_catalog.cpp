/*
 * Fills one registry with the types of the engine, the core and the modules, in that order.
 */
#include "app/type_catalog.h"

#include "core/core_types.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "modules/modules_types.h"

namespace bistro::app {

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  core::RegisterCoreTypes(registry);
  modules::RegisterModuleTypes(registry);
}

}  // namespace bistro::app
