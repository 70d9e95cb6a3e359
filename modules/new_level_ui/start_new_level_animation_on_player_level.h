#pragma once

#include <string>

#include "engine/objects/component.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/animator.h"
#include "modules/new_level_ui/new_level_animation_link.h"
#include "modules/player/model_player.h"

namespace modules::new_level_ui {

// When a celebration ends the character plays its level-up animation and an effect
// bursts at `_upgradeEffectPoint`.
class StartNewLevelAnimationOnPlayerLevel : public engine::Component {
 public:
  // Configuration.
  engine::Handle<player::ModelPlayer> _modelPlayer;
  engine::Handle<engine::Animator> _animator;
  std::string _playerAnimationName = "OnLevel";
  engine::Handle<engine::GameObject> _upgradeEffectPoint;
  engine::Handle<engine::Template> _upgradeEffect;

  int AnimationHash() const { return _animationHash; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnFinished();

  int _animationHash = 0;
  NewLevelAnimationLink link_;
};

}  // namespace modules::new_level_ui
