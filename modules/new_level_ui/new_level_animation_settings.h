/*
 * Holds the default delays, durations, scale factors, angles and positions of the celebration as
 * plain data. Each value can be replaced from content under its own name. The struct checks
 * nothing itself; the limits are attached where the fields are registered.
 */
#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace modules::new_level_ui {

// Timings and targets of the new-level celebration. Durations are seconds of real time.
struct NewLevelAnimationSettings {
  float _blurFade = 0.5f;
  engine::Color _backgroundStarColor{0.0f, 0.0f, 0.0f, 0.0f};
  float _backgroundStarMaxFade = 0.5f;
  float _fadeDuration = 1.0f;
  engine::Vec2 _rotateStarSizeOnStart{0.0f, 0.0f};
  float _rotateStarDuration = 2.0f;
  // Two full turns of 360 degrees, so the end orientation equals that of 0; a value that is no
  // multiple of 360 ends tilted.
  float _rotateStarEndAngle = 720.0f;
  float _backgroundStarDuration = 0.5f;
  float _flyStarDelay = 0.5f;
  float _flyStarDuration = 0.75f;
  float _scaleLevelStarDuration = 0.5f;
  float _scaleLevelStarFactor = 1.3f;
  float _lerpProgressFillDuration = 1.0f;
  float _newProgressFill = 0.75f;
  float _scaleLevelTextFactor = 2.0f;
  float _scaleHeaderTextFactor = 2.0f;
  float _scaleHeaderTextDuration = 0.3f;
  float _cardMoveAnimationDelay = 0.5f;
  float _moveCardDuration = 0.5f;
  float _cardScaleAnimationDelay = 0.5f;
  float _scaleCardDuration = 0.5f;
  float _scaleCardFactor = 2.0f;
  // Pairs with the half turn about y that UiLevelRewardsCardModel gives the front side on
  // creation: for a front parented to the card, 180 + 180 = 360, the same facing as 0.
  engine::Vec3 _newCardEulerAngles{0.0f, 180.0f, 0.0f};
  float _rotateCardDelay = 0.5f;
  float _rotateCardDuration = 0.5f;
  float _showButtonDelay = 0.25f;
  float _showButtonDuration = 0.3f;
  engine::Vec2 _defaultButtonPosition{0.0f, 0.0f};
  engine::Vec2 _hiddenButtonPosition{0.0f, 0.0f};
  float _moveProgressBarDuration = 0.5f;
  float _rotateCardOnCollectDuration = 0.5f;
  float _moveCardOnCollectDelay = 0.5f;
  float _moveCardOnCollectDuration = 0.5f;
  engine::Vec2 _defaultProgressBarPosition{0.0f, 0.0f};
  engine::Vec2 _hiddenProgressBarPosition{0.0f, 0.0f};
  float _fadeOutDelay = 0.5f;
  float _fadeOutDuration = 0.5f;
};

}  // namespace modules::new_level_ui
