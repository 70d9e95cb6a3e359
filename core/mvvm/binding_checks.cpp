#include "core/mvvm/binding_checks.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "core/mvvm/a_binding.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_bool.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_float.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_integer.h"
#include "core/mvvm/view_models/animation/bind_animator_bind_trigger.h"
#include "engine/content/component_check.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/animator_names.h"

namespace core::mvvm {
namespace {

using engine::ComponentCheckContext;
using engine::EntryIs;
using engine::TypeEntry;

// The property table of each view model class, read from one instance made for the
// purpose: the table belongs to the class, not to the instance.
class PropertyTables {
 public:
  const PropertyTable* Of(const TypeEntry& entry) {
    const auto known = tables_.find(&entry);
    if (known != tables_.end()) return known->second;
    const PropertyTable* table = nullptr;
    if (entry.makeComponent) {
      const std::unique_ptr<engine::Component> made = entry.makeComponent();
      if (const auto* vm = dynamic_cast<const AViewModel*>(made.get())) table = &vm->Properties();
    }
    tables_.emplace(&entry, table);
    return table;
  }

 private:
  std::map<const TypeEntry*, const PropertyTable*> tables_;
};

void CheckBindingProperty(const ComponentCheckContext& ctx, PropertyTables& tables) {
  const engine::Json* property = ctx.Field("property");
  if (property == nullptr || !property->is_string()) return;
  const std::string name = property->get<std::string>();
  const engine::OutlineComponent* vm = ctx.InParents(&EntryIs<AViewModel>);
  // Without one in content the binding waits for a view model made at run time, or for
  // the one above the place a template is put.
  if (vm == nullptr) return;
  const PropertyTable* table = tables.Of(*vm->entry);
  if (table != nullptr && table->Find(name) == nullptr) {
    // Where the view model sits is only worth naming when the binding's file places it; a
    // template under many view models is reported once.
    const std::string where = vm->at.file == ctx.SpotOf("property").file
                                  ? fmt::format(" of \"{}\"", ctx.OwnerPath(*vm))
                                  : std::string();
    ctx.Error("property", fmt::format("no property \"{}\" on {}{}", name, vm->entry->name, where));
  }
}

bool SetsAnimatorParameter(const TypeEntry& entry) {
  using namespace view_models::animation;
  return EntryIs<BindAnimatorBindBool>(entry) || EntryIs<BindAnimatorBindFloat>(entry) ||
         EntryIs<BindAnimatorBindInteger>(entry) || EntryIs<BindAnimatorBindTrigger>(entry);
}

}  // namespace

void AddBindingChecks(engine::TypeRegistry& registry) {
  auto tables = std::make_shared<PropertyTables>();
  registry.AddComponentCheck([tables](const ComponentCheckContext& ctx) {
    if (!EntryIs<ABinding>(ctx.Entry())) return;
    CheckBindingProperty(ctx, *tables);
    if (SetsAnimatorParameter(ctx.Entry())) {
      // These set the parameter on the Animator of their own object.
      const engine::OutlineComponent* animator = ctx.OnObject(&EntryIs<engine::Animator>);
      engine::CheckAnimatorParameter(ctx, "parameter", animator,
                                     animator != nullptr ? ctx.OwnerPath(*animator) : "");
    }
  });
}

}  // namespace core::mvvm
