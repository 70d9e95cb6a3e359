/*
 * Tells the type registry which player components content can create and which of their members it
 * can fill in. The walk speeds and the booster multiplier also carry value checks.
 */
#include "modules/player/player_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/player/look_override_area.h"
#include "modules/player/model_player.h"
#include "modules/player/nm_walk_component.h"
#include "modules/progression/nodes/progression_table_types.h"

namespace modules::player {

void RegisterTypes(engine::TypeRegistry& registry) {
  // The walk-speed table (ProgressionTable<float>) is registered by the progression types.
  registry.Component<ModelPlayer>("ModelPlayer")
      .Field("nodePlayerLevel", &ModelPlayer::nodePlayerLevel)
      .Field("cameraState", &ModelPlayer::cameraState);
  // The positive check is wrapped in EachRow because channelWalkSpeed is a table: each row is
  // tested on its own. The multiplier is a plain float and takes the same check directly.
  registry.Component<NMWalkComponent>("NMWalkComponent")
      .Field("body", &NMWalkComponent::body)
      .Field("channelWalkSpeed", &NMWalkComponent::channelWalkSpeed,
             {progression::EachRow<float>(engine::checks::Positive<float>())})
      .Field("booster", &NMWalkComponent::booster)
      .Field("boosterMultiplier", &NMWalkComponent::boosterMultiplier,
             engine::checks::Positive<float>());
  registry.Component<LookOverrideArea>("LookOverrideArea")
      .Field("lookTarget", &LookOverrideArea::lookTarget);
}

}  // namespace modules::player
