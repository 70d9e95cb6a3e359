/*
 * Mirrors one booster's definition into observable values for a card. The picture and title are
 * taken once, at creation; the running flag, time text and share are written again on each update.
 * The property table lists the same values by name, on top of those of the base view model.
 */
#include "modules/boosters/model_booster_card.h"

#include <fmt/format.h>

#include <cmath>

namespace modules::boosters {

std::string ModelBoosterCard::FormatRemaining(float seconds) {
  // Zero, negative and NaN seconds all become 0. Fractions are dropped: 125.9 gives 125 and
  // "02:05", while 3725 gives "62:05".
  const long long whole = seconds > 0.0f ? static_cast<long long>(std::floor(seconds)) : 0;
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

const core::mvvm::PropertyTable& ModelBoosterCard::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Icon", &ModelBoosterCard::Icon)
          .Add("Title", &ModelBoosterCard::Title)
          .Add("BoosterActive", &ModelBoosterCard::BoosterActive)
          .Add("BoosterEstimate", &ModelBoosterCard::BoosterEstimate)
          .Add("BoosterPercent", &ModelBoosterCard::BoosterPercent);
  return table;
}

void ModelBoosterCard::OnCreate() {
  if (const BoosterDefinition* definition = booster.Get()) {
    Icon.SetValue(definition->icon);
    Title.SetValue(definition->title);
  }
}

void ModelBoosterCard::OnUpdate() {
  const BoosterDefinition* definition = booster.Get();
  const bool active = definition != nullptr && definition->Active();
  BoosterActive.SetValue(active);
  // An idle or missing booster changes the flag alone; the time text and share keep their last
  // values.
  if (!active) return;
  if (definition->IsInfinite()) {
    BoosterEstimate.SetValue(kEndlessLabel);
    BoosterPercent.SetValue(1.0f);
    return;
  }
  const float remaining = definition->Estimates();
  BoosterEstimate.SetValue(FormatRemaining(remaining));
  // A zero-length start has no share to show; it counts as full.
  const float total = definition->TotalSeconds();
  BoosterPercent.SetValue(total > 0.0f ? remaining / total : 1.0f);
}

}  // namespace modules::boosters
