#pragma once

#include <cstdint>
#include <string>

#include "engine/objects/type_name.h"

namespace core::mvvm {

// The type name that property warnings show ("ObservableData<Int32> Coins in ..."). Game
// types get the short class name; specialise this trait to name a type differently.
template <class T>
struct TypeShortNameTrait {
  static std::string Get() { return engine::ShortTypeName<T>(); }
};

template <class T>
std::string TypeShortName() {
  return TypeShortNameTrait<T>::Get();
}

#define BISTRO_TYPE_SHORT_NAME(type, text)    \
  template <>                                 \
  struct TypeShortNameTrait<type> {           \
    static std::string Get() { return text; } \
  }

BISTRO_TYPE_SHORT_NAME(bool, "Boolean");
BISTRO_TYPE_SHORT_NAME(char, "Char");
BISTRO_TYPE_SHORT_NAME(std::int8_t, "SByte");
BISTRO_TYPE_SHORT_NAME(std::uint8_t, "Byte");
BISTRO_TYPE_SHORT_NAME(std::int16_t, "Int16");
BISTRO_TYPE_SHORT_NAME(std::uint16_t, "UInt16");
BISTRO_TYPE_SHORT_NAME(std::int32_t, "Int32");
BISTRO_TYPE_SHORT_NAME(std::uint32_t, "UInt32");
BISTRO_TYPE_SHORT_NAME(std::int64_t, "Int64");
BISTRO_TYPE_SHORT_NAME(std::uint64_t, "UInt64");
BISTRO_TYPE_SHORT_NAME(float, "Single");
BISTRO_TYPE_SHORT_NAME(double, "Double");
BISTRO_TYPE_SHORT_NAME(std::string, "String");

#undef BISTRO_TYPE_SHORT_NAME

}  // namespace core::mvvm
