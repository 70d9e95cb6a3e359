/*
 * Keeps the registered component, asset, record and enumeration types and uses their field lists
 * to check or read JSON objects. Add stores each entry in an owning vector and points the lookup
 * maps at it, so the entry references handed out stay good while more types are added.
 * DecodeFields matches an object's keys to fields through DecodeField, which climbs the Base
 * links, and CheckRequired then climbs the same links for fields left out. RunInnerChecks stands
 * apart from the registry's data and walks down into one field's JSON value.
 */
#include "engine/content/type_registry.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// Deeper chains of Base declarations than this are taken for a cycle.
constexpr int kMaxBaseDepth = 32;

const char* KindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::kComponent:
      return "Component";
    case TypeKind::kAsset:
      return "Asset";
    case TypeKind::kRecord:
      break;
  }
  return "Record";
}

}  // namespace

namespace {

// The first array element a path segment names: "*" every element, "*N" those from N on,
// "N" element N alone; nothing for a key.
std::optional<std::size_t> ElementsFrom(std::string_view segment) {
  const std::string_view digits = segment.starts_with('*') ? segment.substr(1) : segment;
  // A lone "*" leaves no digits and starts at 0, while an empty segment is a key. "*2" gives 2,
  // "3" gives 3 and "row" gives nothing.
  if (digits.empty()) return segment.empty() ? std::nullopt : std::optional<std::size_t>(0);
  std::size_t index = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return index;
}

void WalkInner(const Json& value, const InnerCheck& check, std::size_t depth, DecodeContext& ctx) {
  if (depth == check.path.size()) {
    check.check(value, ctx);
    return;
  }
  const std::string& segment = check.path[depth];
  // A number is an index only when the value is an array; in an object the same segment is looked
  // up as a key.
  if (const std::optional<std::size_t> from = ElementsFrom(segment); from && value.is_array()) {
    // With three elements, "*1" visits 1 and 2, and "1" visits 1 alone. "5" gives an end of 3,
    // below its start, so nothing is visited.
    const std::size_t to =
        segment.front() == '*' ? value.size() : std::min(*from + 1, value.size());
    for (std::size_t i = *from; i < to; ++i) {
      const auto step = ctx.At(i);
      WalkInner(value[i], check, depth + 1, ctx);
    }
    return;
  }
  // An absent part keeps its default, which the type itself vouches for.
  if (!value.is_object()) return;
  const auto it = value.find(segment);
  if (it == value.end()) return;
  const auto step = ctx.At(segment);
  WalkInner(*it, check, depth + 1, ctx);
}

}  // namespace

void RunInnerChecks(const Json& value, const std::vector<InnerCheck>& checks, DecodeContext& ctx) {
  for (const InnerCheck& check : checks) {
    // Calling an empty std::function would throw, so an entry without one is skipped.
    if (check.check) WalkInner(value, check, 0, ctx);
  }
}

TypeEntry& TypeRegistry::Add(std::string name, TypeKind kind, std::type_index type,
                             void (*throwSelf)()) {
  // Names are unique per kind, so a component and an asset may share one. A class may be
  // registered once across all kinds, and both tests come before anything is stored.
  auto& names = kind == TypeKind::kComponent ? components_
                : kind == TypeKind::kAsset   ? assets_
                                             : records_;
  if (names.count(name) != 0) {
    throw std::logic_error(std::string(KindName(kind)) + " type \"" + name +
                           "\" is registered twice");
  }
  if (byType_.count(type) != 0) {
    throw std::logic_error("Type \"" + name + "\" is already registered as \"" +
                           byType_.at(type)->name + "\"");
  }
  auto entry = std::make_unique<TypeEntry>();
  entry->name = std::move(name);
  entry->kind = kind;
  entry->type = type;
  entry->throwSelf = throwSelf;
  TypeEntry& ref = *entry;
  // The key comes from the entry because `name` has been moved from.
  names.emplace(ref.name, &ref);
  byType_.emplace(type, &ref);
  entries_.push_back(std::move(entry));
  return ref;
}

EnumEntry& TypeRegistry::AddEnum(std::string name, std::type_index type) {
  if (enumsByType_.count(type) != 0) {
    throw std::logic_error("Enumeration \"" + name + "\" is registered twice");
  }
  auto entry = std::make_unique<EnumEntry>();
  entry->name = std::move(name);
  EnumEntry& ref = *entry;
  enumsByType_.emplace(type, &ref);
  enums_.push_back(std::move(entry));
  return ref;
}

const TypeEntry* TypeRegistry::FindComponent(std::string_view name) const {
  const auto it = components_.find(name);
  return it != components_.end() ? it->second : nullptr;
}

const TypeEntry* TypeRegistry::FindAsset(std::string_view name) const {
  const auto it = assets_.find(name);
  return it != assets_.end() ? it->second : nullptr;
}

const TypeEntry* TypeRegistry::FindByType(std::type_index type) const {
  const auto it = byType_.find(type);
  return it != byType_.end() ? it->second : nullptr;
}

const EnumEntry* TypeRegistry::FindEnum(std::type_index type) const {
  const auto it = enumsByType_.find(type);
  return it != enumsByType_.end() ? it->second : nullptr;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : components_) names.push_back(name);
  for (const auto& [name, entry] : assets_) names.push_back(name);
  // Each map is sorted by itself, but the two lists joined are not: A, C followed by B needs this
  // sort.
  std::sort(names.begin(), names.end());
  return names;
}

// Walks the bases with an explicit stack, comparing addresses, as each class has a single entry.
// At most 256 entries are visited, so a cycle of bases ends with false.
bool TypeRegistry::Inherits(const TypeEntry& entry, const TypeEntry& named) const {
  std::vector<const TypeEntry*> open{&entry};
  for (int guard = 0; !open.empty() && guard < kMaxBaseDepth * 8; ++guard) {
    const TypeEntry* e = open.back();
    open.pop_back();
    if (e == &named) return true;
    for (const auto& base : e->bases) {
      if (const TypeEntry* b = FindByType(base.type)) open.push_back(b);
    }
  }
  return false;
}

void TypeRegistry::DecodeFields(const TypeEntry& entry, const Json& object, void* target,
                                DecodeContext& ctx,
                                std::initializer_list<std::string_view> reserved,
                                bool partial) const {
  if (!object.is_object()) {
    ctx.Error("expected an object of the fields of " + entry.name + ", got " +
              JsonKindName(object));
    return;
  }
  // Goes through the keys of the object rather than the fields of the type, so that a misspelled
  // key is reported.
  for (const auto& item : object.items()) {
    if (std::find(reserved.begin(), reserved.end(), item.key()) != reserved.end()) continue;
    auto step = ctx.At(item.key());
    // True means that the field exists, not that its value was good; the field's decoder reports a
    // bad value itself.
    if (!DecodeField(entry, item.key(), item.value(), target, ctx, 0)) {
      ctx.Error(entry.name + " has no field \"" + item.key() + "\"");
    }
  }
  if (!partial) CheckRequired(entry, object, ctx, 0);
}

// A class's own fields are tried before those of its bases, so a derived field hides a base field
// of the same name. Bases follow in the order they were declared, and the first match ends the
// search.
bool TypeRegistry::DecodeField(const TypeEntry& entry, const std::string& key, const Json& value,
                               void* target, DecodeContext& ctx, int depth) const {
  for (const auto& field : entry.fields) {
    if (field.name == key) {
      field.decode(value, target, ctx);
      return true;
    }
  }
  if (depth >= kMaxBaseDepth) return false;
  for (const auto& base : entry.bases) {
    const TypeEntry* baseEntry = FindByType(base.type);
    if (baseEntry == nullptr) continue;
    // A base can lie at another address inside the object, and its decoders cast the void pointer
    // straight to their own class, so it must be converted first. Null stays null and keeps the
    // call a check only.
    void* baseTarget = target != nullptr ? base.toBase(target) : nullptr;
    if (DecodeField(*baseEntry, key, value, baseTarget, ctx, depth + 1)) return true;
  }
  return false;
}

// Needs `object` to be a JSON object, which DecodeFields has made sure of. Only the presence of
// the key counts here, and each missing field gets its own report.
void TypeRegistry::CheckRequired(const TypeEntry& entry, const Json& object, DecodeContext& ctx,
                                 int depth) const {
  for (const auto& field : entry.fields) {
    if (field.required && !object.contains(field.name)) {
      // Steps to the absent key so that the problem is reported where the field belongs.
      auto step = ctx.At(field.name);
      ctx.Error("required field of " + entry.name + " is missing");
    }
  }
  if (depth >= kMaxBaseDepth) return;
  for (const auto& base : entry.bases) {
    if (const TypeEntry* baseEntry = FindByType(base.type)) {
      CheckRequired(*baseEntry, object, ctx, depth + 1);
    }
  }
}

}  // namespace engine
