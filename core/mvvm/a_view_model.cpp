/*
 * Builds the class name and the missing-property warning used by the lookups.
 */
#include "core/mvvm/a_view_model.h"

#include "engine/objects/game_object.h"
#include "engine/objects/type_name.h"

namespace core::mvvm {

std::string AViewModel::ClassName() const {
  // typeid of the dereferenced object yields the derived class, not AViewModel, because the type
  // is polymorphic.
  return engine::ShortTypeName(typeid(*this));
}

void AViewModel::WarnMissing(const std::string& kind, std::string_view key) const {
  engine::Log::Warning(
      fmt::format("{}{} in {} not found (Property required)", kind, key, ClassName()),
      Owner().Name());
}

}  // namespace core::mvvm
