/*
 * Registers the level bar's records and components with the type registry, tying each content
 * field name to a member and giving some numbers a range check. The two records are the row types
 * of the `levels` and `_moneyRewards` tables.
 */
#include "modules/progression/level_bar/level_bar_types.h"

#include "core/mvvm/a_binding.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/progression/level_bar/lootable_reward.h"
#include "modules/progression/level_bar/model_level_progress_bar.h"
#include "modules/progression/level_bar/player_money_reward_on_level_up.h"
#include "modules/progression/level_bar/progress_bar_appender.h"
#include "modules/progression/level_bar/progress_bar_level.h"

namespace modules::progression::level_bar {

void RegisterTypes(engine::TypeRegistry& registry) {
  // The bar picks the first row whose requirement is above the shown experience. A first row of 0
  // would be skipped even with 0 experience, so the bar would start at level 2; Positive rules
  // that out.
  registry.Record<ProgressBarLevel>("ProgressBarLevel")
      .Field("requiredExperience", &ProgressBarLevel::requiredExperience,
             engine::checks::Positive<int>());
  registry.Record<LootableReward>("LootableReward").Field("_entries", &LootableReward::_entries);
  // The three durations may be zero but not negative, while the spread and elevation take any
  // value.
  registry.Component<ModelLevelProgressBar>("ModelLevelProgressBar")
      .Field("starParticlePrefab", &ModelLevelProgressBar::starParticlePrefab)
      .Field("starParticleContainer", &ModelLevelProgressBar::starParticleContainer)
      .Field("starTarget", &ModelLevelProgressBar::starTarget)
      .Field("secondsExplode", &ModelLevelProgressBar::secondsExplode,
             engine::checks::NotNegative<float>())
      .Field("secondsDelay", &ModelLevelProgressBar::secondsDelay,
             engine::checks::NotNegative<float>())
      .Field("secondsCollect", &ModelLevelProgressBar::secondsCollect,
             engine::checks::NotNegative<float>())
      .Field("starSpread", &ModelLevelProgressBar::starSpread)
      .Field("starElevation", &ModelLevelProgressBar::starElevation)
      .Field("nodeExperience", &ModelLevelProgressBar::nodeExperience)
      .Field("nodeLevel", &ModelLevelProgressBar::nodeLevel)
      .Field("levels", &ModelLevelProgressBar::levels);
  registry.Component<ProgressBarAppender>("ProgressBarAppender")
      .Base<core::mvvm::ABinding>()
      .Field("amount", &ProgressBarAppender::amount,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount));
  // The limit concerns only the coins drawn in flight; the amount paid comes from the reward
  // entries and is not reduced by it.
  registry.Component<PlayerMoneyRewardOnLevelUp>("PlayerMoneyRewardOnLevelUp")
      .Field("_maxParticlesInAnimationCount",
             &PlayerMoneyRewardOnLevelUp::_maxParticlesInAnimationCount,
             engine::checks::UpTo<int>(engine::checks::kMaxContentCount))
      .Field("_moneyRewards", &PlayerMoneyRewardOnLevelUp::_moneyRewards)
      .Field("_modelPlayer", &PlayerMoneyRewardOnLevelUp::_modelPlayer);
}

}  // namespace modules::progression::level_bar
