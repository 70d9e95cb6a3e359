#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/field_codec.h"
#include "engine/content/type_entry.h"
#include "engine/objects/component.h"

namespace engine {

class ComponentCheckContext;
class TypeRegistry;

// A check of one component in a checked tree (see ComponentCheckContext), added by the
// layers that know what the component needs of the objects around it.
using ComponentCheck = std::function<void(const ComponentCheckContext&)>;

// Tells what is wrong with a field's value, or returns an empty text when it is good.
template <class M>
using FieldCheck = std::function<std::string(const M&)>;

// A check of the plain values inside a composite field (the rows of a level table, the
// ends of a range): `path` leads from the field to them through keys and array elements
// ("*" every element, "*1" those from index 1 on, "0" the first alone); `check` reports a
// problem of one value at its own path. Make them with checks::Inner.
struct InnerCheck {
  std::vector<std::string> path;
  std::function<void(const Json& value, DecodeContext& ctx)> check;
};

// Runs `checks` over a field's value `value`, at the field's path.
void RunInnerChecks(const Json& value, const std::vector<InnerCheck>& checks, DecodeContext& ctx);

// Declares the fields of one registered class:
//   registry.Component<Spinner>("Spinner").Base<Rotor>().Field("speed", &Spinner::speed);
// A class whose configuration is private registers itself from a static member function.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeEntry& entry) : entry_(entry) {}

  // An optional field: left at the value the constructor gave it when content omits it.
  template <class M, class Owner>
  TypeBuilder& Field(std::string name, M Owner::*member) {
    return Add(std::move(name), member, false);
  }
  // A field that content must give.
  template <class M, class Owner>
  TypeBuilder& Required(std::string name, M Owner::*member) {
    return Add(std::move(name), member, true);
  }
  // Field and Required with a check of the value content gives: `check` returns the
  // problem, or an empty text for a good value. A bad value is reported at the field's
  // path (when content is checked and when it is read) and is not written into the object.
  template <class M, class Owner>
  TypeBuilder& Field(std::string name, M Owner::*member,
                     std::type_identity_t<FieldCheck<M>> check) {
    return AddChecked(std::move(name), member, false, std::move(check));
  }
  template <class M, class Owner>
  TypeBuilder& Required(std::string name, M Owner::*member,
                        std::type_identity_t<FieldCheck<M>> check) {
    return AddChecked(std::move(name), member, true, std::move(check));
  }
  // Field and Required of a composite value with checks of the values inside it. The
  // field is read first; the inner values are checked once it reads without a problem (a
  // file with a problem is not loaded, so the value read is never used).
  template <class M, class Owner>
  TypeBuilder& Field(std::string name, M Owner::*member, std::vector<InnerCheck> checks) {
    return AddInner(std::move(name), member, false, std::move(checks));
  }
  template <class M, class Owner>
  TypeBuilder& Required(std::string name, M Owner::*member, std::vector<InnerCheck> checks) {
    return AddInner(std::move(name), member, true, std::move(checks));
  }
  // Inherits the fields registered for base class B (registered before or after).
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>);
    entry_.bases.push_back(BaseLink{typeid(B), [](void* derived) -> void* {
                                      return static_cast<B*>(static_cast<C*>(derived));
                                    }});
    return *this;
  }

 private:
  template <class M, class Owner>
  TypeBuilder& Add(std::string name, M Owner::*member, bool required) {
    static_assert(std::is_base_of_v<Owner, C>, "the field must be a member of the class");
    entry_.fields.push_back(FieldInfo{
        std::move(name), required, [member](const Json& value, void* target, DecodeContext& ctx) {
          M* field = target != nullptr ? &(static_cast<C*>(target)->*member) : nullptr;
          codec::Decode<M>(value, field, ctx);
        }});
    return *this;
  }

  template <class M, class Owner>
  TypeBuilder& AddChecked(std::string name, M Owner::*member, bool required, FieldCheck<M> check) {
    static_assert(std::is_base_of_v<Owner, C>, "the field must be a member of the class");
    // Checking reads into a temporary, which only plain values allow.
    static_assert(std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string>,
                  "only plain values (numbers, enumerations, texts) can be checked");
    entry_.fields.push_back(FieldInfo{
        std::move(name), required,
        [member, check = std::move(check)](const Json& value, void* target, DecodeContext& ctx) {
          const std::size_t before = ctx.ErrorCount();
          M decoded{};
          codec::Decode<M>(value, &decoded, ctx);
          if (ctx.ErrorCount() != before) return;
          if (check) {
            std::string problem = check(decoded);
            if (!problem.empty()) {
              ctx.Error(std::move(problem));
              return;
            }
          }
          if (target != nullptr) static_cast<C*>(target)->*member = std::move(decoded);
        }});
    return *this;
  }

  template <class M, class Owner>
  TypeBuilder& AddInner(std::string name, M Owner::*member, bool required,
                        std::vector<InnerCheck> checks) {
    static_assert(std::is_base_of_v<Owner, C>, "the field must be a member of the class");
    entry_.fields.push_back(FieldInfo{
        std::move(name), required,
        [member, checks = std::move(checks)](const Json& value, void* target, DecodeContext& ctx) {
          const std::size_t before = ctx.ErrorCount();
          M* field = target != nullptr ? &(static_cast<C*>(target)->*member) : nullptr;
          codec::Decode<M>(value, field, ctx);
          if (ctx.ErrorCount() == before) RunInnerChecks(value, checks, ctx);
        }});
    return *this;
  }

  TypeEntry& entry_;
};

// Names of enumeration values:
//   registry.Enum<ComparsionMode>("ComparsionMode").Value("Exact", ComparsionMode::Exact);
template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(EnumEntry& entry) : entry_(entry) {}
  EnumBuilder& Value(std::string name, E value) {
    entry_.values.emplace_back(std::move(name), static_cast<long long>(value));
    return *this;
  }

 private:
  EnumEntry& entry_;
};

// Every class content may name: component types, asset types, records nested in fields and
// enumerations. One registry serves one game; nothing here is global. Registering a name
// twice, or a class under two names, throws std::logic_error.
class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  template <class C>
  TypeBuilder<C> Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, C>);
    TypeEntry& entry = Add(std::move(name), TypeKind::kComponent, typeid(C), Thrower<C>());
    entry.componentData = [](engine::Component& c) -> void* { return static_cast<C*>(&c); };
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
      entry.makeComponent = [] {
        return std::unique_ptr<engine::Component>(std::make_unique<C>());
      };
    }
    return TypeBuilder<C>(entry);
  }

  template <class A>
  TypeBuilder<A> Asset(std::string name) {
    static_assert(std::is_base_of_v<engine::Asset, A>);
    TypeEntry& entry = Add(std::move(name), TypeKind::kAsset, typeid(A), Thrower<A>());
    entry.assetData = [](engine::Asset& a) -> void* { return static_cast<A*>(&a); };
    if constexpr (!std::is_abstract_v<A> && std::is_default_constructible_v<A>) {
      entry.makeAsset = [] { return std::unique_ptr<engine::Asset>(std::make_unique<A>()); };
    }
    return TypeBuilder<A>(entry);
  }

  // A plain struct used as a field value (a level-table row, a loot entry).
  template <class R>
  TypeBuilder<R> Record(std::string name) {
    static_assert(std::is_default_constructible_v<R>);
    return TypeBuilder<R>(Add(std::move(name), TypeKind::kRecord, typeid(R), Thrower<R>()));
  }

  template <class E>
  EnumBuilder<E> Enum(std::string name) {
    static_assert(std::is_enum_v<E>);
    return EnumBuilder<E>(AddEnum(std::move(name), typeid(E)));
  }

  const TypeEntry* FindComponent(std::string_view name) const;
  const TypeEntry* FindAsset(std::string_view name) const;
  const TypeEntry* FindByType(std::type_index type) const;
  const EnumEntry* FindEnum(std::type_index type) const;

  // Every component and asset type name, sorted.
  std::vector<std::string> TypeNames() const;

  // Checks run on every component of every scene and template once its fields passed.
  void AddComponentCheck(ComponentCheck check) { checks_.push_back(std::move(check)); }
  const std::vector<ComponentCheck>& ComponentChecks() const { return checks_; }

  // Whether `entry` is `named` or inherits from it through Base declarations.
  bool Inherits(const TypeEntry& entry, const TypeEntry& named) const;

  // Checks (target == nullptr) or reads the fields of `entry` from `object`; a partial
  // object may leave required fields out.
  void DecodeFields(const TypeEntry& entry, const Json& object, void* target, DecodeContext& ctx,
                    std::initializer_list<std::string_view> reserved, bool partial = false) const;

 private:
  template <class T>
  static void (*Thrower())() {
    return [] { throw static_cast<T*>(nullptr); };
  }
  TypeEntry& Add(std::string name, TypeKind kind, std::type_index type, void (*throwSelf)());
  EnumEntry& AddEnum(std::string name, std::type_index type);
  bool DecodeField(const TypeEntry& entry, const std::string& key, const Json& value, void* target,
                   DecodeContext& ctx, int depth) const;
  void CheckRequired(const TypeEntry& entry, const Json& object, DecodeContext& ctx,
                     int depth) const;

  std::vector<std::unique_ptr<TypeEntry>> entries_;
  std::map<std::string, const TypeEntry*, std::less<>> components_;
  std::map<std::string, const TypeEntry*, std::less<>> assets_;
  std::map<std::string, const TypeEntry*, std::less<>> records_;
  std::map<std::type_index, const TypeEntry*> byType_;
  std::vector<std::unique_ptr<EnumEntry>> enums_;
  std::map<std::type_index, const EnumEntry*> enumsByType_;
  std::vector<ComponentCheck> checks_;
};

}  // namespace engine
