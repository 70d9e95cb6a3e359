/*
 * Picks, at compile time, how a JSON value becomes a field of a given C++ type. Decode tests T
 * against a chain of cases, hands the JSON work to the untemplated Read functions and converts
 * their result to T. Vectors and optionals call Decode again for their content, handles go to
 * DecodeHandle, and other classes go to ReadRecord. A type takes the first case it fits, so the
 * order of the chain matters. Problems are reported to the DecodeContext rather than returned, so
 * a caller that must know whether decoding worked compares its error count before and after.
 */
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_json.h"
#include "engine/content/decode_context.h"
#include "engine/content/ref_resolver.h"
#include "engine/content/type_entry.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/objects/type_name.h"

// How a field of each supported C++ type is written in content:
//   bool, integers, float, double, std::string  as JSON values
//   enums                                       by value name (or declared number)
//   Vec2, Vec3                                  [x, y(, z)]
//   Quat                                        Euler angles in degrees, [x, y, z]
//   Color                                       "#RRGGBB(AA)", a colour name, or [r, g, b(, a)]
//   std::vector<T>, std::optional<T>            arrays; null for nothing
//   registered records                          objects of their fields
//   Handle<GameObject>                          {"ref": "Root/Child"}
//   Handle<T>, T a component or interface       {"ref": "Root/Child", "component": "Type"}
//   Handle<T>, T an asset                       {"asset": "folder/file.json"} or {"guid": "..."}
//   Handle<Template>                            {"template": "folder/file.json"}
// Every decoder checks when handed no target, and reads when handed one.
namespace engine::codec {

// The readers that return bool write `out` only when they return true, and have reported an error
// when they return false.
bool ReadBool(const Json& value, DecodeContext& ctx, bool& out);
bool ReadInteger(const Json& value, long long lo, long long hi, DecodeContext& ctx, long long& out);
bool ReadNumber(const Json& value, DecodeContext& ctx, double& out);
bool ReadString(const Json& value, DecodeContext& ctx, std::string& out);
bool ReadFloats(const Json& value, std::size_t count, DecodeContext& ctx, float* out);
bool ReadColor(const Json& value, DecodeContext& ctx, Color& out);
bool ReadEnum(const Json& value, std::type_index type, const std::string& typeName,
              DecodeContext& ctx, long long& out);
void ReadRecord(const Json& value, std::type_index type, const std::string& typeName, void* target,
                DecodeContext& ctx);
// Null from this and the other reference readers can mean a written null, a reported failure or,
// for objects and components, that the context is only checking. Only the context's errors tell
// these apart.
GameObject* ReadObjectRef(const Json& value, DecodeContext& ctx);
Component* ReadComponentRef(const Json& value, const ComponentTest& test, DecodeContext& ctx);
Asset* ReadAssetRef(const Json& value, DecodeContext& ctx);
Template* ReadTemplateRef(const Json& value, DecodeContext& ctx);
void WrongAssetType(const Asset& asset, const std::string& wanted, DecodeContext& ctx);

// These traits match the named templates themselves; a class that derives from std::vector does
// not match and is decoded as a record.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

// On failure a plain value leaves `*out` as it was. A vector has already been cleared, an optional
// already holds a fresh item, and a handle is set to null.
template <class T>
void Decode(const Json& value, T* out, DecodeContext& ctx);

template <class T>
void DecodeHandle(const Json& value, Handle<T>* out, DecodeContext& ctx) {
  if constexpr (std::is_same_v<T, GameObject>) {
    GameObject* target = ReadObjectRef(value, ctx);
    if (out != nullptr) *out = Handle<GameObject>(target);
  } else if constexpr (std::is_same_v<T, Template>) {
    Template* target = ReadTemplateRef(value, ctx);
    if (out != nullptr) *out = Handle<Template>(target);
  } else if constexpr (std::is_base_of_v<Asset, T>) {
    Asset* asset = ReadAssetRef(value, ctx);
    // Covers a written null as well as a failed lookup, and clears the handle so that it keeps no
    // earlier asset.
    if (asset == nullptr) {
      if (out != nullptr) out->Reset();
      return;
    }
    // The lookup knows nothing of T, so the class is tested here, with or without a target. A
    // mismatch is reported and leaves the handle null.
    T* target = dynamic_cast<T*>(asset);
    if (target == nullptr) WrongAssetType(*asset, ShortTypeName<T>(), ctx);
    if (out != nullptr) *out = Handle<T>(target);
  } else {
    static_assert(std::is_polymorphic_v<T>, "a reference field must point at a tracked type");
    const ComponentTest test{&EntryIs<T>, ShortTypeName<T>()};
    Component* component = ReadComponentRef(value, test, ctx);
    // The cast is dynamic because T may be an interface that does not derive from Component. A
    // null component stays null through it.
    if (out != nullptr) *out = Handle<T>(dynamic_cast<T*>(component));
  }
}

template <class T>
void Decode(const Json& value, T* out, DecodeContext& ctx) {
  // Must come before the integral case, since bool is an integral type too and would otherwise be
  // read as a number.
  if constexpr (std::is_same_v<T, bool>) {
    bool v = false;
    if (ReadBool(value, ctx, v) && out != nullptr) *out = v;
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(sizeof(T) <= sizeof(long long));
    constexpr long long lo = static_cast<long long>(std::numeric_limits<T>::min());
    // For int this is 2147483647. For a 64-bit unsigned type the maximum does not fit in long
    // long, so the bound becomes 9223372036854775807.
    constexpr long long hi =
        std::numeric_limits<T>::max() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max())
            ? std::numeric_limits<long long>::max()
            : static_cast<long long>(std::numeric_limits<T>::max());
    long long v = 0;
    if (ReadInteger(value, lo, hi, ctx, v) && out != nullptr) *out = static_cast<T>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    double v = 0.0;
    if (ReadNumber(value, ctx, v) && out != nullptr) *out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    std::string v;
    if (ReadString(value, ctx, v) && out != nullptr) *out = std::move(v);
  } else if constexpr (std::is_enum_v<T>) {
    long long v = 0;
    if (ReadEnum(value, typeid(T), ShortTypeName<T>(), ctx, v) && out != nullptr) {
      *out = static_cast<T>(v);
    }
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                       std::is_same_v<T, Vec4>) {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The length of the vector type sets how many numbers are required: 2 for Vec2, 3 for Vec3.
    constexpr std::size_t n = T::length();
    if (ReadFloats(value, n, ctx, v) && out != nullptr) {
      for (std::size_t i = 0; i < n; ++i) (*out)[static_cast<typename T::length_type>(i)] = v[i];
    }
  } else if constexpr (std::is_same_v<T, Quat>) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (ReadFloats(value, 3, ctx, v) && out != nullptr)
      *out = QuatFromEuler(Vec3(v[0], v[1], v[2]));
  } else if constexpr (std::is_same_v<T, Color>) {
    Color v;
    if (ReadColor(value, ctx, v) && out != nullptr) *out = v;
  } else if constexpr (IsVector<T>::value) {
    using Item = typename T::value_type;
    if (!value.is_array()) {
      ctx.Error("expected an array, got " + JsonKindName(value));
      return;
    }
    if (out != nullptr) out->clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
      auto step = ctx.At(i);
      if (out == nullptr) {
        Decode<Item>(value[i], nullptr, ctx);
      } else {
        // A failed item is still added with its default value, so the remaining items keep the
        // indices they have in the JSON.
        Item item{};
        Decode<Item>(value[i], &item, ctx);
        out->push_back(std::move(item));
      }
    }
  } else if constexpr (IsOptional<T>::value) {
    using Item = typename T::value_type;
    if (value.is_null()) {
      if (out != nullptr) out->reset();
      return;
    }
    if (out == nullptr) {
      Decode<Item>(value, nullptr, ctx);
    } else {
      // The optional is filled with a default item first and decoded in place.
      Decode<Item>(value, &out->emplace(), ctx);
    }
  } else if constexpr (IsHandle<T>::value) {
    DecodeHandle(value, out, ctx);
  } else if constexpr (std::is_class_v<T>) {
    // The last class case: strings, vectors, colours and the like must be caught above, or they
    // would be looked up as registered records. A null `out` makes ReadRecord only check.
    ReadRecord(value, typeid(T), ShortTypeName<T>(), out, ctx);
  } else {
    // The condition is false whenever this branch is reached, but it depends on T, so it fails
    // only for a type that really gets here, such as a raw pointer.
    static_assert(std::is_class_v<T>, "this field type cannot be written in content");
  }
}

}  // namespace engine::codec
