#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/content_json.h"

namespace engine {

class Asset;
class Component;
class DecodeContext;

// Checks (target == nullptr) or reads one field value into the object at `target`.
using FieldDecoder = std::function<void(const Json& value, void* target, DecodeContext& ctx)>;

struct FieldInfo {
  std::string name;
  bool required = false;
  FieldDecoder decode;
};

// A base class whose fields a registered type inherits.
struct BaseLink {
  std::type_index type;
  void* (*toBase)(void* derived);
};

enum class TypeKind { kComponent, kAsset, kRecord };

// One registered class: its content name, how to make one and its fields.
struct TypeEntry {
  std::string name;
  TypeKind kind = TypeKind::kRecord;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  std::vector<BaseLink> bases;
  // Empty for abstract classes, which only lend their fields to derived ones.
  std::function<std::unique_ptr<Component>()> makeComponent;
  std::function<std::unique_ptr<Asset>()> makeAsset;
  void* (*componentData)(Component&) = nullptr;
  void* (*assetData)(Asset&) = nullptr;
  // Throws a null pointer of the class, so that a catch clause can tell whether the class
  // converts to another one without an instance at hand (content is checked before any
  // object exists).
  void (*throwSelf)() = nullptr;
  // Answers of EntryIs so far: a thrown exception costs thousands of instructions, and
  // loading content asks the same few questions of every component it checks.
  mutable std::vector<std::pair<std::type_index, bool>> conversions;
};

// Whether objects of the registered class `entry` are T's.
template <class T>
bool EntryIs(const TypeEntry& entry) {
  if (entry.throwSelf == nullptr) return false;
  const std::type_index asked = typeid(T);
  for (const auto& [type, is] : entry.conversions) {
    if (type == asked) return is;
  }
  bool is = false;
  try {
    entry.throwSelf();
  } catch (T*) {
    is = true;
  } catch (...) {
    is = false;
  }
  entry.conversions.emplace_back(asked, is);
  return is;
}

struct EnumEntry {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

}  // namespace engine
