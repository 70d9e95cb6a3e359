#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The class name of a type without its namespaces or template arguments' namespaces,
// as messages show it ("ServiceInventory", "ObservableData<Int32>" is built elsewhere).
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace engine
