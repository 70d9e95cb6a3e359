/*
 * Gathers the handles to the objects, images, labels, card and button that the celebration works
 * on, as plain data with no behaviour of its own. Content fills it through the field names
 * registered in new_level_ui_types.cpp, so a handle added here also needs a line there.
 */
#pragma once

#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "modules/new_level_ui/ui_collect_button.h"
#include "modules/new_level_ui/ui_level_rewards_card_model.h"

namespace modules::new_level_ui {

// The parts of the celebration overlay. Any of them may be missing: what is not there is
// not animated.
struct NewLevelAnimationReferences {
  engine::Handle<engine::GameObject> _currentLevelStarEffect;
  engine::Handle<engine::GameObject> _levelTextEffect;
  engine::Handle<engine::GameObject> _nextLevelStarEffect;
  engine::Handle<engine::GameObject> _headerTextEffect;
  engine::Handle<engine::GameObject> _cardEffect;
  engine::Handle<engine::Image> _blur;
  engine::Handle<engine::CanvasGroup> _canvasGroupRoot;
  engine::Handle<engine::TextLabel> _headerOutput;
  engine::Handle<engine::TextLabel> _levelOutput;
  engine::Handle<engine::GameObject> _animatedStarRoot;
  engine::Handle<engine::RectTransform> _animatedStar;
  engine::Handle<engine::GameObject> _animatedStarMask;
  engine::Handle<engine::GameObject> _animatedStarEffect;
  engine::Handle<engine::Animator> _animatedStarAnimator;
  engine::Handle<engine::Image> _animatedStarBackground;
  engine::Handle<engine::Image> _currentLevelStar;
  engine::Handle<engine::Image> _nextLevelStar;
  engine::Handle<engine::CanvasGroup> _progressBar;
  engine::Handle<engine::Image> _progressFill;
  // Held as the card's model, not as a bare object, so that the moving transform, the visible side
  // and the look can all be reached through this one handle.
  engine::Handle<UiLevelRewardsCardModel> _card;
  engine::Handle<engine::GameObject> _cardBasePoint;
  engine::Handle<engine::GameObject> _cardFlyPoint;
  // Gives both the rectangle that slides, through Rect, and the Interactable switch that the
  // button's presenter passes on to the image.
  engine::Handle<UiCollectButton> _collectButton;
};

}  // namespace modules::new_level_ui
