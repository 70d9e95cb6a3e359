#pragma once

namespace modules::progression::level_bar {

// What the level bar asks of the level-up celebration once the experience is ahead of the
// player level: play. The celebration registers itself under this key in the locator.
class ILevelUpCelebration {
 public:
  virtual ~ILevelUpCelebration() = default;
  // Plays once; a request while it plays is ignored.
  virtual void StartAnimation() = 0;
};

}  // namespace modules::progression::level_bar
