#pragma once

#include <string>
#include <string_view>

#include "engine/content/component_check.h"

namespace engine {

// Names an Animator's content gives its parameters and states, for the checks of
// components that name them (a typo there only shows as a warning once the game runs).
bool AnimatorNamesParameter(const Json& animatorFields, std::string_view name);
bool AnimatorNamesState(const Json& animatorFields, std::string_view name);

// Reports the text field `field` of the checked component when `animator`, the Animator
// of the object at `animatorPath` (null: none was found), has no parameter of that name.
void CheckAnimatorParameter(const ComponentCheckContext& ctx, std::string_view field,
                            const OutlineComponent* animator, std::string_view animatorPath);

// The Animator's own transitions and default states name states and parameters it has.
void AddAnimatorNameChecks(TypeRegistry& registry);

}  // namespace engine
