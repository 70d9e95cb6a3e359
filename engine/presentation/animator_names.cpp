#include "engine/presentation/animator_names.h"

#include <fmt/format.h>

#include "engine/presentation/animator.h"

namespace engine {
namespace {

const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() ? &*it : nullptr;
}

// Whether one of the objects of the array `list` has "name": `name`.
bool ListNames(const Json* list, std::string_view name) {
  if (list == nullptr || !list->is_array()) return false;
  for (const Json& item : *list) {
    const Json* named = Member(item, "name");
    if (named != nullptr && named->is_string() && named->get<std::string>() == name) return true;
  }
  return false;
}

const Json* Controller(const Json& animatorFields) {
  return Member(animatorFields, "controller");
}

std::string TextAt(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

void CheckLayers(const ComponentCheckContext& ctx) {
  const Json* controller = Controller(ctx.Component().fields);
  const Json* layers = controller != nullptr ? Member(*controller, "layers") : nullptr;
  if (layers == nullptr || !layers->is_array()) return;
  const Json* parameters = Member(*controller, "parameters");
  for (std::size_t l = 0; l < layers->size(); ++l) {
    const Json& layer = (*layers)[l];
    const Json* states = Member(layer, "states");
    const std::string at = fmt::format("controller/layers/{}", l);
    auto state = [&](const std::string& name, const std::string& where) {
      if (!name.empty() && !ListNames(states, name)) {
        ctx.Error(where, fmt::format("no state \"{}\" in layer {} of the Animator", name, l));
      }
    };
    state(TextAt(layer, "defaultState"), at + "/defaultState");
    const Json* transitions = Member(layer, "transitions");
    if (transitions == nullptr || !transitions->is_array()) continue;
    for (std::size_t t = 0; t < transitions->size(); ++t) {
      const Json& transition = (*transitions)[t];
      const std::string tAt = fmt::format("{}/transitions/{}", at, t);
      state(TextAt(transition, "from"), tAt + "/from");
      state(TextAt(transition, "to"), tAt + "/to");
      const Json* conditions = Member(transition, "conditions");
      if (conditions == nullptr || !conditions->is_array()) continue;
      for (std::size_t c = 0; c < conditions->size(); ++c) {
        const std::string parameter = TextAt((*conditions)[c], "parameter");
        if (!parameter.empty() && !ListNames(parameters, parameter)) {
          ctx.Error(fmt::format("{}/conditions/{}/parameter", tAt, c),
                    fmt::format("no parameter \"{}\" on the Animator", parameter));
        }
      }
    }
  }
}

}  // namespace

bool AnimatorNamesParameter(const Json& animatorFields, std::string_view name) {
  const Json* controller = Controller(animatorFields);
  return controller != nullptr && ListNames(Member(*controller, "parameters"), name);
}

bool AnimatorNamesState(const Json& animatorFields, std::string_view name) {
  const Json* controller = Controller(animatorFields);
  const Json* layers = controller != nullptr ? Member(*controller, "layers") : nullptr;
  if (layers == nullptr || !layers->is_array()) return false;
  for (const Json& layer : *layers) {
    if (ListNames(Member(layer, "states"), name)) return true;
  }
  return false;
}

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
  registry.AddComponentCheck([](const ComponentCheckContext& ctx) {
    if (EntryIs<Animator>(ctx.Entry())) CheckLayers(ctx);
  });
}

}  // namespace engine
