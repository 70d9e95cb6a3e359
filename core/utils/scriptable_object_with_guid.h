#pragma once

#include "engine/content/asset.h"

namespace core::utils {

// Base of configuration assets that need a stable identity: their `guid` builds the keys
// under which the game stores what belongs to them.
class ScriptableObjectWithGuid : public engine::Asset {};

}  // namespace core::utils
