/*
 * Makes the celebration's records and components known to the type registry, so that content can
 * refer to them by name and fill their fields. Each Field line ties a text name to a member
 * pointer, and some add a check on the value. Plain records come first, then the components, and
 * last a check that looks across two objects: the trigger name on one and the animator on another.
 * Values that only exist while running, such as observables and subscriptions, are not registered.
 */
#include "modules/new_level_ui/new_level_ui_types.h"

#include "engine/content/component_check.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/animator_names.h"
#include "modules/new_level_ui/level_rewards_card_settings.h"
#include "modules/new_level_ui/new_level_animation_references.h"
#include "modules/new_level_ui/new_level_animation_settings.h"
#include "modules/new_level_ui/show_interstitial_after_new_level_animation.h"
#include "modules/new_level_ui/start_new_level_animation_on_player_level.h"
#include "modules/new_level_ui/ui_button.h"
#include "modules/new_level_ui/ui_collect_button.h"
#include "modules/new_level_ui/ui_collect_button_presenter.h"
#include "modules/new_level_ui/ui_collect_button_view.h"
#include "modules/new_level_ui/ui_level_rewards_card_model.h"
#include "modules/new_level_ui/ui_level_rewards_card_presenter.h"
#include "modules/new_level_ui/ui_money_reward_model.h"
#include "modules/new_level_ui/ui_money_reward_presenter.h"
#include "modules/new_level_ui/ui_money_reward_view.h"
#include "modules/new_level_ui/ui_new_level_animation.h"
#include "modules/new_level_ui/ui_new_level_animation_presenter.h"

namespace modules::new_level_ui {

// Taking a member pointer needs the complete type, which is why the headers of all the registered
// types are included here. The quoted names are independent of the C++ names: renaming a member
// leaves its string as it was, and a new member stays unknown to the registry until it gets its
// own Field line.
void RegisterTypes(engine::TypeRegistry& registry) {
  // Each field whose name ends in Delay or Duration carries NotNegative, so 0 is accepted and -0.5
  // is not. Colours, positions, angles, scale factors and fill amounts have no check, and neither
  // has `_blurFade`. A new timing should follow the same pattern, since nothing in the struct
  // itself guards against a negative value.
  registry.Record<NewLevelAnimationSettings>("NewLevelAnimationSettings")
      .Field("_blurFade", &NewLevelAnimationSettings::_blurFade)
      .Field("_backgroundStarColor", &NewLevelAnimationSettings::_backgroundStarColor)
      .Field("_backgroundStarMaxFade", &NewLevelAnimationSettings::_backgroundStarMaxFade)
      .Field("_fadeDuration", &NewLevelAnimationSettings::_fadeDuration,
             engine::checks::NotNegative<float>())
      .Field("_rotateStarSizeOnStart", &NewLevelAnimationSettings::_rotateStarSizeOnStart)
      .Field("_rotateStarDuration", &NewLevelAnimationSettings::_rotateStarDuration,
             engine::checks::NotNegative<float>())
      .Field("_rotateStarEndAngle", &NewLevelAnimationSettings::_rotateStarEndAngle)
      .Field("_backgroundStarDuration", &NewLevelAnimationSettings::_backgroundStarDuration,
             engine::checks::NotNegative<float>())
      .Field("_flyStarDelay", &NewLevelAnimationSettings::_flyStarDelay,
             engine::checks::NotNegative<float>())
      .Field("_flyStarDuration", &NewLevelAnimationSettings::_flyStarDuration,
             engine::checks::NotNegative<float>())
      .Field("_scaleLevelStarDuration", &NewLevelAnimationSettings::_scaleLevelStarDuration,
             engine::checks::NotNegative<float>())
      .Field("_scaleLevelStarFactor", &NewLevelAnimationSettings::_scaleLevelStarFactor)
      .Field("_lerpProgressFillDuration", &NewLevelAnimationSettings::_lerpProgressFillDuration,
             engine::checks::NotNegative<float>())
      .Field("_newProgressFill", &NewLevelAnimationSettings::_newProgressFill)
      .Field("_scaleLevelTextFactor", &NewLevelAnimationSettings::_scaleLevelTextFactor)
      .Field("_scaleHeaderTextFactor", &NewLevelAnimationSettings::_scaleHeaderTextFactor)
      .Field("_scaleHeaderTextDuration", &NewLevelAnimationSettings::_scaleHeaderTextDuration,
             engine::checks::NotNegative<float>())
      .Field("_cardMoveAnimationDelay", &NewLevelAnimationSettings::_cardMoveAnimationDelay,
             engine::checks::NotNegative<float>())
      .Field("_moveCardDuration", &NewLevelAnimationSettings::_moveCardDuration,
             engine::checks::NotNegative<float>())
      .Field("_cardScaleAnimationDelay", &NewLevelAnimationSettings::_cardScaleAnimationDelay,
             engine::checks::NotNegative<float>())
      .Field("_scaleCardDuration", &NewLevelAnimationSettings::_scaleCardDuration,
             engine::checks::NotNegative<float>())
      .Field("_scaleCardFactor", &NewLevelAnimationSettings::_scaleCardFactor)
      .Field("_newCardEulerAngles", &NewLevelAnimationSettings::_newCardEulerAngles)
      .Field("_rotateCardDelay", &NewLevelAnimationSettings::_rotateCardDelay,
             engine::checks::NotNegative<float>())
      .Field("_rotateCardDuration", &NewLevelAnimationSettings::_rotateCardDuration,
             engine::checks::NotNegative<float>())
      .Field("_showButtonDelay", &NewLevelAnimationSettings::_showButtonDelay,
             engine::checks::NotNegative<float>())
      .Field("_showButtonDuration", &NewLevelAnimationSettings::_showButtonDuration,
             engine::checks::NotNegative<float>())
      .Field("_defaultButtonPosition", &NewLevelAnimationSettings::_defaultButtonPosition)
      .Field("_hiddenButtonPosition", &NewLevelAnimationSettings::_hiddenButtonPosition)
      .Field("_moveProgressBarDuration", &NewLevelAnimationSettings::_moveProgressBarDuration,
             engine::checks::NotNegative<float>())
      .Field("_rotateCardOnCollectDuration",
             &NewLevelAnimationSettings::_rotateCardOnCollectDuration,
             engine::checks::NotNegative<float>())
      .Field("_moveCardOnCollectDelay", &NewLevelAnimationSettings::_moveCardOnCollectDelay,
             engine::checks::NotNegative<float>())
      .Field("_moveCardOnCollectDuration", &NewLevelAnimationSettings::_moveCardOnCollectDuration,
             engine::checks::NotNegative<float>())
      .Field("_defaultProgressBarPosition", &NewLevelAnimationSettings::_defaultProgressBarPosition)
      .Field("_hiddenProgressBarPosition", &NewLevelAnimationSettings::_hiddenProgressBarPosition)
      .Field("_fadeOutDelay", &NewLevelAnimationSettings::_fadeOutDelay,
             engine::checks::NotNegative<float>())
      .Field("_fadeOutDuration", &NewLevelAnimationSettings::_fadeOutDuration,
             engine::checks::NotNegative<float>());
  // All 23 handles of the struct are listed, none with a check, because an overlay is allowed to
  // lack any of its parts. A misplaced or forgotten reference is therefore not reported by these
  // lines; the part is just left out of the animation.
  registry.Record<NewLevelAnimationReferences>("NewLevelAnimationReferences")
      .Field("_currentLevelStarEffect", &NewLevelAnimationReferences::_currentLevelStarEffect)
      .Field("_levelTextEffect", &NewLevelAnimationReferences::_levelTextEffect)
      .Field("_nextLevelStarEffect", &NewLevelAnimationReferences::_nextLevelStarEffect)
      .Field("_headerTextEffect", &NewLevelAnimationReferences::_headerTextEffect)
      .Field("_cardEffect", &NewLevelAnimationReferences::_cardEffect)
      .Field("_blur", &NewLevelAnimationReferences::_blur)
      .Field("_canvasGroupRoot", &NewLevelAnimationReferences::_canvasGroupRoot)
      .Field("_headerOutput", &NewLevelAnimationReferences::_headerOutput)
      .Field("_levelOutput", &NewLevelAnimationReferences::_levelOutput)
      .Field("_animatedStarRoot", &NewLevelAnimationReferences::_animatedStarRoot)
      .Field("_animatedStar", &NewLevelAnimationReferences::_animatedStar)
      .Field("_animatedStarMask", &NewLevelAnimationReferences::_animatedStarMask)
      .Field("_animatedStarEffect", &NewLevelAnimationReferences::_animatedStarEffect)
      .Field("_animatedStarAnimator", &NewLevelAnimationReferences::_animatedStarAnimator)
      .Field("_animatedStarBackground", &NewLevelAnimationReferences::_animatedStarBackground)
      .Field("_currentLevelStar", &NewLevelAnimationReferences::_currentLevelStar)
      .Field("_nextLevelStar", &NewLevelAnimationReferences::_nextLevelStar)
      .Field("_progressBar", &NewLevelAnimationReferences::_progressBar)
      .Field("_progressFill", &NewLevelAnimationReferences::_progressFill)
      .Field("_card", &NewLevelAnimationReferences::_card)
      .Field("_cardBasePoint", &NewLevelAnimationReferences::_cardBasePoint)
      .Field("_cardFlyPoint", &NewLevelAnimationReferences::_cardFlyPoint)
      .Field("_collectButton", &NewLevelAnimationReferences::_collectButton);
  // A record and not a component, because a look is a value: it is handed to the card model's
  // ChangeConfig, stored there in an optional, and then read by the card presenter.
  registry.Record<LevelRewardsCardSettings>("LevelRewardsCardSettings")
      .Field("_title", &LevelRewardsCardSettings::_title)
      .Field("_icon", &LevelRewardsCardSettings::_icon);
  // These three fields are what content can set on the overlay. Its Finished signal is left out,
  // since listeners subscribe to it in code through NewLevelAnimationLink.
  registry.Component<UiNewLevelAnimation>("UiNewLevelAnimation")
      .Field("_settings", &UiNewLevelAnimation::_settings)
      .Field("_references", &UiNewLevelAnimation::_references)
      .Field("_levels", &UiNewLevelAnimation::_levels);
  registry.Component<UiLevelRewardsCardModel>("UiLevelRewardsCardModel")
      .Field("_cardTransform", &UiLevelRewardsCardModel::_cardTransform)
      .Field("_frontSide", &UiLevelRewardsCardModel::_frontSide)
      .Field("_backSide", &UiLevelRewardsCardModel::_backSide)
      .Field("_canvasGroup", &UiLevelRewardsCardModel::_canvasGroup)
      .Field("_moneyRewardModels", &UiLevelRewardsCardModel::_moneyRewardModels);
  // `_model` may be left out when the presenter sits on the same object as the card model, as
  // OnCreate then looks for it there. Either output may be missing too; its text or picture is
  // then skipped.
  registry.Component<UiLevelRewardsCardPresenter>("UiLevelRewardsCardPresenter")
      .Field("_model", &UiLevelRewardsCardPresenter::_model)
      .Field("_titleOutput", &UiLevelRewardsCardPresenter::_titleOutput)
      .Field("_iconOutput", &UiLevelRewardsCardPresenter::_iconOutput);
  // Has nothing to configure: the card presenter writes LootData and Visible each time it shows a
  // reward.
  registry.Component<UiMoneyRewardModel>("UiMoneyRewardModel");
  // The prefix, icon and label belong to the view, so two money lines can look different while
  // using the same kind of model.
  registry.Component<UiMoneyRewardView>("UiMoneyRewardView")
      .Field("_moneyPrefix", &UiMoneyRewardView::_moneyPrefix)
      .Field("_moneyIcon", &UiMoneyRewardView::_moneyIcon)
      .Field("_moneyOutput", &UiMoneyRewardView::_moneyOutput);
  // Names its model and view explicitly, so the three parts of a money line can be placed on
  // different objects.
  registry.Component<UiMoneyRewardPresenter>("UiMoneyRewardPresenter")
      .Field("_model", &UiMoneyRewardPresenter::_model)
      .Field("_view", &UiMoneyRewardPresenter::_view);
  // Needs no fields, as clicks arrive through the pointer handler and listeners attach to OnClick
  // in code.
  registry.Component<UiButton>("UiButton");
  // `_rectTransform` is only needed when something other than the button's own object should
  // slide. Interactable is published through the class's property table instead and starts as
  // true.
  registry.Component<UiCollectButton>("UiCollectButton")
      .Field("_rectTransform", &UiCollectButton::_rectTransform);
  // The two handles do different jobs: `_image` is where touches are switched on and off,
  // `_button` is where clicks come from. Both should belong to the same visible button, otherwise
  // switching the image would not stop the clicks.
  registry.Component<UiCollectButtonView>("UiCollectButtonView")
      .Field("_image", &UiCollectButtonView::_image)
      .Field("_button", &UiCollectButtonView::_button);
  // Unlike the card presenter, this one has no fallback: if either handle is empty, OnStart
  // subscribes to nothing and the button neither follows Interactable nor starts the collect part.
  registry.Component<UiCollectButtonPresenter>("UiCollectButtonPresenter")
      .Field("_model", &UiCollectButtonPresenter::_model)
      .Field("_view", &UiCollectButtonPresenter::_view);
  // Registered by name alone, with no field for content to set.
  registry.Component<UiNewLevelAnimationPresenter>("UiNewLevelAnimationPresenter");
  // Also without fields: it reaches the overlay through NewLevelAnimationLink and the advert
  // service through KelLocator, so it can sit on any object in the scene.
  registry.Component<ShowInterstitialAfterNewLevelAnimation>(
      "ShowInterstitialAfterNewLevelAnimation");
  // `_playerAnimationName` is set as text, but the component turns it into a hash in OnCreate and
  // only uses that hash for the trigger. The text therefore has to be in place before the
  // component is created.
  registry.Component<StartNewLevelAnimationOnPlayerLevel>("StartNewLevelAnimationOnPlayerLevel")
      .Field("_modelPlayer", &StartNewLevelAnimationOnPlayerLevel::_modelPlayer)
      .Field("_animator", &StartNewLevelAnimationOnPlayerLevel::_animator)
      .Field("_playerAnimationName", &StartNewLevelAnimationOnPlayerLevel::_playerAnimationName)
      .Field("_upgradeEffectPoint", &StartNewLevelAnimationOnPlayerLevel::_upgradeEffectPoint)
      .Field("_upgradeEffect", &StartNewLevelAnimationOnPlayerLevel::_upgradeEffect);
  // Compares the trigger name with the animator's parameters while content is being examined. It
  // works on outline entries, not on live objects, so it can only use what the outline shows.
  registry.AddComponentCheck([](const engine::ComponentCheckContext& ctx) {
    // The callback is added for the registry as a whole and not for one type, so entries of other
    // components have to be turned away first.
    if (!engine::EntryIs<StartNewLevelAnimationOnPlayerLevel>(ctx.Entry())) return;
    // Without an animator this file can see there is nothing to check the trigger against.
    const engine::OutlineNode* object = ctx.Referenced("_animator");
    if (object == nullptr) return;
    // `_animator` leads to the outline node of an object, so the Animator entry still has to be
    // picked from that node's components before the name can be compared with its parameters.
    engine::CheckAnimatorParameter(
        ctx, "_playerAnimationName",
        engine::ComponentCheckContext::ComponentOf(*object, &engine::EntryIs<engine::Animator>),
        object->name);
  });
}

}  // namespace modules::new_level_ui
