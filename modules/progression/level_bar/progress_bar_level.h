#pragma once

namespace modules::progression::level_bar {

// One row of the level bar: the total experience at which its player level is complete.
// Experience is never reset, so the values grow from row to row.
struct ProgressBarLevel {
  int requiredExperience = 0;
};

}  // namespace modules::progression::level_bar
