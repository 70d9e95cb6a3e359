/*
 * Looks up parameter and state names in an Animator's JSON fields and reports references to names
 * that are not there. Lookups go through one member helper that gives null for a missing key or a
 * non-object, so absent or misshapen parts are passed over and only unresolved names become
 * errors. One check, hooked in through the registry, covers the Animator's own layers; the
 * exported functions let checks of other components ask about an Animator's names.
 */
#include "engine/presentation/animator_names.h"

#include <fmt/format.h>

#include "engine/presentation/animator.h"

namespace engine {
namespace {

// The result points into `object`, so it holds only while that JSON lives unchanged.
const Json* AnimatorMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() ? &*it : nullptr;
}

// Whether one of the objects of the array `list` has "name": `name`.
bool AnimatorListNames(const Json* list, std::string_view name) {
  if (list == nullptr || !list->is_array()) return false;
  for (const Json& item : *list) {
    const Json* named = AnimatorMember(item, "name");
    if (named != nullptr && named->is_string() && named->get<std::string>() == name) return true;
  }
  return false;
}

const Json* AnimatorControllerOf(const Json& animatorFields) {
  return AnimatorMember(animatorFields, "controller");
}

// Missing and non-text values both come back empty, which the layer check takes as no name given.
std::string AnimatorTextAt(const Json& object, std::string_view key) {
  const Json* value = AnimatorMember(object, key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

void CheckAnimatorLayers(const ComponentCheckContext& ctx) {
  const Json* controller = AnimatorControllerOf(ctx.Component().fields);
  const Json* layers = controller != nullptr ? AnimatorMember(*controller, "layers") : nullptr;
  if (layers == nullptr || !layers->is_array()) return;
  // Parameters belong to the controller, so conditions in every layer share this one list, while
  // state names are looked up in their own layer only.
  const Json* parameters = AnimatorMember(*controller, "parameters");
  for (std::size_t l = 0; l < layers->size(); ++l) {
    const Json& layer = (*layers)[l];
    const Json* states = AnimatorMember(layer, "states");
    const std::string at = fmt::format("controller/layers/{}", l);
    auto state = [&](const std::string& name, const std::string& where) {
      // An empty name is let through: an empty `from` means any state and an empty default means
      // the first state.
      if (!name.empty() && !AnimatorListNames(states, name)) {
        ctx.Error(where, fmt::format("no state \"{}\" in layer {} of the Animator", name, l));
      }
    };
    state(AnimatorTextAt(layer, "defaultState"), at + "/defaultState");
    const Json* transitions = AnimatorMember(layer, "transitions");
    if (transitions == nullptr || !transitions->is_array()) continue;
    for (std::size_t t = 0; t < transitions->size(); ++t) {
      const Json& transition = (*transitions)[t];
      // Error paths grow level by level with zero-based indices: the `from` of the second layer's
      // first transition is controller/layers/1/transitions/0/from.
      const std::string tAt = fmt::format("{}/transitions/{}", at, t);
      state(AnimatorTextAt(transition, "from"), tAt + "/from");
      state(AnimatorTextAt(transition, "to"), tAt + "/to");
      const Json* conditions = AnimatorMember(transition, "conditions");
      if (conditions == nullptr || !conditions->is_array()) continue;
      for (std::size_t c = 0; c < conditions->size(); ++c) {
        const std::string parameter = AnimatorTextAt((*conditions)[c], "parameter");
        if (!parameter.empty() && !AnimatorListNames(parameters, parameter)) {
          ctx.Error(fmt::format("{}/conditions/{}/parameter", tAt, c),
                    fmt::format("no parameter \"{}\" on the Animator", parameter));
        }
      }
    }
  }
}

}  // namespace

bool AnimatorNamesParameter(const Json& animatorFields, std::string_view name) {
  const Json* controller = AnimatorControllerOf(animatorFields);
  return controller != nullptr && AnimatorListNames(AnimatorMember(*controller, "parameters"), name);
}

// Searches the layers in turn and stops at the first match, so a true result does not tell which
// layer has the state.
bool AnimatorNamesState(const Json& animatorFields, std::string_view name) {
  const Json* controller = AnimatorControllerOf(animatorFields);
  const Json* layers = controller != nullptr ? AnimatorMember(*controller, "layers") : nullptr;
  if (layers == nullptr || !layers->is_array()) return false;
  for (const Json& layer : *layers) {
    if (AnimatorListNames(AnimatorMember(layer, "states"), name)) return true;
  }
  return false;
}

// A missing or non-text field is passed over, but an empty text is looked up like any other name,
// unlike in the layer check.
void CheckAnimatorParameter(const ComponentCheckContext& ctx, std::string_view field,
                            const OutlineComponent* animator, std::string_view animatorPath) {
  const Json* value = ctx.Field(field);
  if (value == nullptr || !value->is_string()) return;
  const std::string name = value->get<std::string>();
  if (animator == nullptr) {
    ctx.Error(field, fmt::format("no Animator with a parameter \"{}\"", name));
  } else if (!AnimatorNamesParameter(animator->fields, name)) {
    ctx.Error(field,
              fmt::format("no parameter \"{}\" on the Animator of \"{}\"", name, animatorPath));
  }
}

void AddAnimatorNameChecks(TypeRegistry& registry) {
  // Entries of other component types pass through without a report.
  registry.AddComponentCheck([](const ComponentCheckContext& ctx) {
    if (EntryIs<Animator>(ctx.Entry())) CheckAnimatorLayers(ctx);
  });
}

}  // namespace engine
