/*
 * Keeps shared material handles and private copies in two lists matched by slot index. The copy
 * list is filled on demand and may be shorter, and a missing copy means that the shared material
 * is drawn. Replacing a shared material destroys the slot's copy, so a pointer from
 * MaterialInstance must not be kept across that.
 */
#include "engine/presentation/renderer.h"

#include "engine/content/type_registry.h"

namespace engine {

Material* Renderer::SharedMaterial(std::size_t index) const {
  return index < materials_.size() ? materials_[index].Get() : nullptr;
}

void Renderer::SetSharedMaterials(std::vector<Handle<Material>> materials) {
  materials_ = std::move(materials);
  instances_.clear();
}

void Renderer::SetMaterial(const Handle<Material>& material) {
  if (materials_.empty()) {
    materials_.push_back(material);
  } else {
    materials_.front() = material;
  }
  if (!instances_.empty()) instances_.front().reset();
}

Material* Renderer::MaterialInstance(std::size_t index) {
  if (index >= materials_.size()) return nullptr;
  // Resizing moves only the owning pointers, so copies handed out earlier keep their addresses.
  if (instances_.size() < materials_.size()) instances_.resize(materials_.size());
  std::unique_ptr<Material>& instance = instances_[index];
  if (instance == nullptr) {
    const Material* shared = materials_[index].Get();
    instance = shared != nullptr ? shared->Instantiate() : std::make_unique<Material>();
  }
  return instance.get();
}

const Material* Renderer::DrawnMaterial(std::size_t index) const {
  // Looks without creating, so drawing alone never splits a slot from its shared material.
  if (HasInstance(index)) return instances_[index].get();
  return SharedMaterial(index);
}

void Renderer::RegisterType(TypeRegistry& registry) {
  registry.Component<Renderer>("Renderer").Field("materials", &Renderer::materials_);
}

}  // namespace engine
