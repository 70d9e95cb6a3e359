/*
 * Registers the mesh filter, with its mesh handle as the single field.
 */
#include "engine/presentation/mesh_filter.h"

#include "engine/content/type_registry.h"

namespace engine {

void MeshFilter::RegisterType(TypeRegistry& registry) {
  registry.Component<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh_);
}

}  // namespace engine
