/*
 * Keeps a material's named values in three unsorted lists, one per value type, and finds them by
 * walking the list. A set by name compares strings and appends when nothing matches; a lookup by
 * identifier hashes each stored name until one fits. Identifiers are not stored beside the names,
 * so there is no second key to keep in step.
 */
#include "engine/presentation/material.h"

#include <cstdint>

#include "engine/content/type_registry.h"

namespace engine {

int Material::PropertyToID(std::string_view name) {
  // FNV-1a: no table to fill, and the same name gives the same number in every run.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
    // identifier would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    // Relies on unsigned wrap-around modulo 2^32; the same overflow in a signed type would be
    // undefined.
    hash *= 16777619u;
  }
  // Hashes above 2147483647 come out negative, so a negative identifier is valid and cannot serve
  // as a "not found" mark.
  return static_cast<int>(hash);
}

std::unique_ptr<Material> Material::Instantiate() const {
  auto copy = std::make_unique<Material>();
  copy->SetName(Name() + " (Instance)");
  // The values are copied field by field, so a field added to the class must be added here too or
  // instances will start with its default.
  copy->shader_ = shader_;
  copy->color_ = color_;
  copy->mainTexture_ = mainTexture_;
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  copy->textures_ = textures_;
  return copy;
}

template <class V>
void Material::Put(std::vector<Property<V>>& list, std::string_view name, V value) {
  // Compares the names themselves, not their hashes, so two names that share a hash still get
  // separate entries.
  for (Property<V>& p : list) {
    if (p.name == name) {
      p.value = std::move(value);
      return;
    }
  }
  list.push_back(Property<V>{std::string(name), std::move(value)});
}

float Material::GetFloat(int id) const {
  const Property<float>* p = Find(floats_, id);
  return p != nullptr ? p->value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
  Put(floats_, name, value);
}

bool Material::SetFloat(int id, float value) {
  for (Property<float>& p : floats_) {
    if (PropertyToID(p.name) == id) {
      p.value = value;
      return true;
    }
  }
  // Nothing is added here: a new entry needs a name, and the hash cannot be turned back into one.
  return false;
}

Color Material::GetColor(int id) const {
  const Property<Color>* p = Find(colors_, id);
  return p != nullptr ? p->value : Color();
}

void Material::SetColor(std::string_view name, const Color& value) {
  Put(colors_, name, value);
}

std::string Material::GetTexture(int id) const {
  const Property<std::string>* p = Find(textures_, id);
  return p != nullptr ? p->value : std::string();
}

void Material::SetTexture(std::string_view name, std::string texture) {
  Put(textures_, name, std::move(texture));
}

void Material::RegisterType(TypeRegistry& registry) {
  // Each value type makes Property a distinct type, so each is registered under a record name of
  // its own.
  registry.Record<Property<float>>("MaterialFloat")
      .Field("name", &Property<float>::name)
      .Field("value", &Property<float>::value);
  registry.Record<Property<Color>>("MaterialColor")
      .Field("name", &Property<Color>::name)
      .Field("value", &Property<Color>::value);
  registry.Record<Property<std::string>>("MaterialTexture")
      .Field("name", &Property<std::string>::name)
      .Field("value", &Property<std::string>::value);
  registry.Asset<Material>("Material")
      .Field("shader", &Material::shader_)
      .Field("color", &Material::color_)
      .Field("mainTexture", &Material::mainTexture_)
      .Field("floats", &Material::floats_)
      .Field("colors", &Material::colors_)
      .Field("textures", &Material::textures_);
}

}  // namespace engine
