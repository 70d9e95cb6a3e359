/*
 * Turns the cost of one upgrade step into label text and into a fill fraction. Both label builders
 * walk the cost entries, add a line through AppendLine for each one that counts, and leave the
 * trimming and the "FREE" fallback to Finish.
 */
#include "modules/progression/nodes/node_level_info.h"

#include <algorithm>
#include <limits>

#include "core/utils/si_number.h"

namespace modules::progression {

namespace {

constexpr const char* kFree = "FREE";

void AppendLine(std::string& label, int amount, const looting::LootableDefinition& lootable) {
  label += core::utils::SiNumber::ToSiNumber(amount);
  label += "<sprite name=";
  label += lootable.iconLabel;
  label += ">\n";
}

// Trims `label` in place; "FREE" when nothing is left.
void Finish(std::string& label) {
  constexpr const char* kSpace = " \t\r\n\f\v";
  const std::size_t first = label.find_first_not_of(kSpace);
  if (first == std::string::npos) {
    label = kFree;
    return;
  }
  const std::size_t last = label.find_last_not_of(kSpace);
  // The tail is cut first because both positions index the untrimmed text; erasing the front first
  // would shift `last`.
  label.erase(last + 1);
  label.erase(0, first);
}

}  // namespace

std::string NodeLevelInfo::BuildUpgradeLabel() const {
  std::string label;
  BuildUpgradeLabelInto(label);
  return label;
}

void NodeLevelInfo::BuildUpgradeLabelInto(std::string& label) const {
  label.clear();
  // Returning before Finish is what keeps a step without a cost list blank instead of "FREE".
  if (!cost.has_value()) return;
  for (const looting::LootEntry& entry : *cost) {
    const looting::LootableDefinition* lootable = entry.type.Get();
    if (lootable == nullptr || entry.amount <= 0) continue;
    AppendLine(label, entry.amount, *lootable);
  }
  Finish(label);
}

std::string NodeLevelInfo::BuildEstimateLabel(looting::LootAccount& account) const {
  if (!cost.has_value()) return {};
  std::string label;
  for (const looting::LootEntry& entry : *cost) {
    const looting::LootableDefinition* lootable = entry.type.Get();
    if (lootable == nullptr) continue;
    // Widened so that the subtraction does not overflow int. An amount of 100 with 30 held leaves
    // 70; with 100 held it leaves 0 and adds no line.
    const long long missing = static_cast<long long>(entry.amount) - account.GetAmount(*lootable);
    if (missing <= 0) continue;
    AppendLine(label,
               static_cast<int>(std::min<long long>(missing, std::numeric_limits<int>::max())),
               *lootable);
  }
  Finish(label);
  return label;
}

float NodeLevelInfo::CalculateProgress(looting::LootAccount& account) const {
  long long held = 0;
  long long total = 0;
  if (cost.has_value()) {
    for (const looting::LootEntry& entry : *cost) {
      total += entry.amount;
      if (const looting::LootableDefinition* lootable = entry.type.Get()) {
        held += account.GetAmount(*lootable);
      }
    }
  }
  // Dividing by a zero total would show NaN or infinity on a bar with nothing to fill.
  if (total == 0) return 1.0f;
  // Amounts are summed over all entries before dividing: 30 held of 100 and 50 held of another 100
  // give 80 / 200 = 0.4.
  return static_cast<float>(static_cast<double>(held) / static_cast<double>(total));
}

}  // namespace modules::progression
