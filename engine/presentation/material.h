#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/math/color.h"

namespace engine {

class TypeRegistry;

// How a surface is drawn: a shader, its main colour and texture, and further named
// values the shader reads. Renderers share a material until one asks for its own copy.
class Material final : public Asset {
 public:
  // One named value of the shader. Its identifier is the hash of its name, so a caller
  // can look the identifier up once and reuse it.
  template <class V>
  struct Property {
    std::string name;
    V value{};
  };

  // A stable identifier for a property name (the same in every run).
  static int PropertyToID(std::string_view name);

  // A copy with the same values and its own identity, named "<name> (Instance)".
  std::unique_ptr<Material> Instantiate() const;

  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const std::string& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }

  // Named values; a get of a value never set gives the type's default. A set by name adds
  // the value when the material lacks it; a set by identifier only changes a known one
  // (it returns false otherwise).
  bool HasFloat(int id) const { return Find(floats_, id) != nullptr; }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  void SetFloat(std::string_view name, float value);
  bool SetFloat(int id, float value);

  bool HasColor(int id) const { return Find(colors_, id) != nullptr; }
  Color GetColor(int id) const;
  void SetColor(std::string_view name, const Color& value);

  std::string GetTexture(int id) const;
  void SetTexture(std::string_view name, std::string texture);

  static void RegisterType(TypeRegistry& registry);

 private:
  template <class V>
  static const Property<V>* Find(const std::vector<Property<V>>& list, int id) {
    for (const Property<V>& p : list) {
      if (PropertyToID(p.name) == id) return &p;
    }
    return nullptr;
  }
  template <class V>
  static void Put(std::vector<Property<V>>& list, std::string_view name, V value);

  std::string shader_ = "Standard";
  Color color_ = kColorWhite;
  std::string mainTexture_;
  std::vector<Property<float>> floats_;
  std::vector<Property<Color>> colors_;
  std::vector<Property<std::string>> textures_;
};

}  // namespace engine
