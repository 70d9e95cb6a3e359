/*
 * Builds a complete level-up celebration in code: overlay, rewards card, collect button and the
 * components that react to them, on top of the level world. The constructor creates the objects
 * inactive, wires their references and settings, and switches on the listeners; Start() then
 * places the HUD and activates the overlay. Tests change settings or rewards between construction
 * and Start(), and afterwards drive the scene by calls on the overlay or by Tap(), which goes
 * through the real pointer input. The public pointers lead straight to the components that tests
 * inspect.
 */
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/presentation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "modules/ads/service_interstitial.h"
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
#include "tests/modules/level_bar/level_world.h"

namespace modules::new_level_ui::testing {

using level_bar::testing::LevelWorld;

// The level world with the whole celebration on a canvas (screen pixels, factor 1) and
// its listeners: the bar's presenter, the advert pacing and the character's animation.
class CelebrationWorld : public LevelWorld {
 public:
  // Both points are measured in pixels from the canvas's lower left corner. With a canvas factor
  // of 1 the shown point is also the screen point that TapCollect() presses, while the hidden one
  // lies below the screen at y = -400.
  static constexpr engine::Vec2 kButtonShown{540.0f, 300.0f};
  static constexpr engine::Vec2 kButtonHidden{540.0f, -400.0f};

  explicit CelebrationWorld(const Options& options) : LevelWorld(options) {
    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::GameObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::GraphicRaycaster>();

    // The overlay stays inactive while its references are filled in, so its components do not come
    // alive half wired. Start() activates it.
    engine::GameObject& root = Inactive("Overlay", &canvas);
    Stretch(root);
    overlay = &root.AddComponent<UiNewLevelAnimation>();
    NewLevelAnimationReferences& r = overlay->_references;
    r._canvasGroupRoot = engine::Handle(&root.AddComponent<engine::CanvasGroup>());
    r._blur = engine::Handle(&Stretch(Part("Blur", root)).AddComponent<engine::Image>());
    r._currentLevelStar = engine::Handle(
        &Part("Badge", root, {100.0f, 2200.0f}, {80.0f, 80.0f}).AddComponent<engine::Image>());
    // The transform gets the same point as the rectangle, so code that reads either of them finds
    // the badge at (100, 2200). The star below is treated the same way.
    r._currentLevelStar->OwnerTf().SetPosition({100.0f, 2200.0f, 0.0f});
    r._levelOutput = engine::Handle(&Part("LevelText", root).AddComponent<engine::TextLabel>());
    r._headerOutput = engine::Handle(&Part("Header", root).AddComponent<engine::TextLabel>());
    r._nextLevelStar = engine::Handle(&Part("NextStar", root).AddComponent<engine::Image>());
    engine::GameObject& star = Part("Star", root, {540.0f, 1200.0f}, {200.0f, 200.0f});
    star.Tf().SetPosition({540.0f, 1200.0f, 0.0f});
    r._animatedStar = engine::Handle(star.GetComponent<engine::RectTransform>());
    r._animatedStarMask = engine::Handle(&Part("Mask", star));
    r._animatedStarBackground = engine::Handle(
        &Part("Glow", root, {540.0f, 1200.0f}, {400.0f, 400.0f}).AddComponent<engine::Image>());
    engine::GameObject& barObject = Part("Bar", root);
    r._progressBar = engine::Handle(&barObject.AddComponent<engine::CanvasGroup>());
    auto& fill = Part("Fill", barObject).AddComponent<engine::Image>();
    fill.SetType(engine::Image::Type::kFilled);
    // Starts at a quarter so that a test can see the first part move the fill: it ends at 0.75
    // with the default settings.
    fill.SetFillAmount(0.25f);
    r._progressFill = engine::Handle(&fill);

    engine::GameObject& cardObject = Part("Card", root, {900.0f, 2200.0f});
    card = &cardObject.AddComponent<UiLevelRewardsCardModel>();
    card->_canvasGroup = engine::Handle(&cardObject.AddComponent<engine::CanvasGroup>());
    card->_frontSide = engine::Handle(&Part("Front", cardObject));
    card->_backSide = engine::Handle(&Part("Back", cardObject));
    auto& presenter = cardObject.AddComponent<UiLevelRewardsCardPresenter>();
    title = &Part("Title", cardObject).AddComponent<engine::TextLabel>();
    icon = &Part("Icon", cardObject).AddComponent<engine::Image>();
    presenter._titleOutput = engine::Handle(title);
    presenter._iconOutput = engine::Handle(icon);
    // Two lines let the card show a reward of up to two currencies. Line() appends to the card's
    // model list, so the card has to be assigned before this loop.
    for (int i = 0; i < 2; ++i) Line(cardObject, i);
    r._card = engine::Handle(card);
    engine::GameObject& flyPoint = Part("CardFly", root);
    flyPoint.Tf().SetPosition({540.0f, 1200.0f, 0.0f});
    r._cardFlyPoint = engine::Handle(&flyPoint);

    engine::GameObject& buttonObject = Part("Button", root, kButtonHidden, {300.0f, 120.0f});
    buttonImage = &buttonObject.AddComponent<engine::Image>();
    auto& click = buttonObject.AddComponent<UiButton>();
    button = &buttonObject.AddComponent<UiCollectButton>();
    auto& view = buttonObject.AddComponent<UiCollectButtonView>();
    view._image = engine::Handle(buttonImage);
    view._button = engine::Handle(&click);
    // The presenter sits on the overlay's root and reaches the button through handles, so it does
    // not depend on the button object itself being active.
    auto& buttonPresenter = root.AddComponent<UiCollectButtonPresenter>();
    buttonPresenter._model = engine::Handle(button);
    buttonPresenter._view = engine::Handle(&view);
    r._collectButton = engine::Handle(button);

    // The settings repeat the points used to lay out the scene: the button is built at the hidden
    // point and the animation moves it between the two.
    overlay->_settings._defaultButtonPosition = kButtonShown;
    overlay->_settings._hiddenButtonPosition = kButtonHidden;
    for (int i = 0; i < 6; ++i) {
      // The index is part of both the title and the sprite name, so a test can tell which entry
      // was picked: entry 2 gives "Level 2" and "card_2". Six entries cover the levels 0 to 5.
      overlay->_levels.push_back({"Level " + std::to_string(i), {"card_" + std::to_string(i)}});
    }

    // The listeners are also built inactive and switched on only after the character's two handles
    // are set. That happens before Start() activates the overlay.
    engine::GameObject& listeners = Inactive("Listeners");
    listeners.AddComponent<UiNewLevelAnimationPresenter>();
    listeners.AddComponent<ShowInterstitialAfterNewLevelAnimation>();
    interstitial = &listeners.AddComponent<ads::ServiceInterstitial>();
    animator = &player->Owner().AddComponent<engine::Animator>();
    // The controller has a single trigger and no more, because tests only ask whether "OnLevel"
    // was set.
    animator->SetController({{{"OnLevel", engine::AnimatorParameterType::kTrigger}}, {}});
    auto& character = listeners.AddComponent<StartNewLevelAnimationOnPlayerLevel>();
    character._animator = engine::Handle(animator);
    character._modelPlayer = engine::Handle(player);
    listeners.SetActive(true);
  }

  // Places the bar, the reward and the (self-hiding) overlay.
  void Start() {
    StartHud();
    // The HUD is up before the overlay is activated. The extra frame lets the overlay do its
    // start-up work, so a test begins with a settled scene.
    world->Find("Canvas/Overlay")->SetActive(true);
    Frames(1);
  }

  // A tap at a screen point: press this frame, release the next.
  void Tap(const engine::Vec2& at) {
    world->GetInput().QueuePointer({engine::PointerPhase::kDown, 0, at});
    Frames(1);
    world->GetInput().QueuePointer({engine::PointerPhase::kUp, 0, at});
    Frames(1);
  }
  // Hits the button only while it stands at its shown point and accepts raycasts; otherwise the
  // tap reaches nothing that collects.
  void TapCollect() { Tap(kButtonShown); }

  // These pointers do not own anything. The components belong to objects of the world and must not
  // be used after it is gone.
  UiNewLevelAnimation* overlay = nullptr;
  UiLevelRewardsCardModel* card = nullptr;
  UiCollectButton* button = nullptr;
  engine::Image* buttonImage = nullptr;
  engine::TextLabel* title = nullptr;
  engine::Image* icon = nullptr;
  UiMoneyRewardView* lines[2] = {nullptr, nullptr};
  ads::ServiceInterstitial* interstitial = nullptr;
  engine::Animator* animator = nullptr;

 private:
  engine::GameObject& Part(const std::string& name, engine::GameObject& parent,
                           engine::Vec2 at = {540.0f, 1200.0f},
                           engine::Vec2 size = {100.0f, 100.0f}) {
    engine::GameObject& o = world->CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Both anchors sit on the parent's lower left corner, so `at` is an offset from that corner
    // and `size` is the real size in pixels. Under the stretched root the offset equals the canvas
    // point, so the card given (900, 2200) is drawn there.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return o;
  }
  static engine::GameObject& Stretch(engine::GameObject& o) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    // Reuses the rectangle that Part() has already added, as for the blur, and adds one for an
    // object that has none, as for the overlay's root.
    if (rect == nullptr) rect = &o.AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // With the anchors on opposite corners the size is relative to the parent, so zero means
    // exactly as large as the parent.
    rect->SetSizeDelta({0.0f, 0.0f});
    return o;
  }
  void Line(engine::GameObject& cardObject, int index) {
    engine::GameObject& o = Part("Line" + std::to_string(index), cardObject);
    auto& model = o.AddComponent<UiMoneyRewardModel>();
    auto& view = o.AddComponent<UiMoneyRewardView>();
    view._moneyIcon = engine::Handle(&Part("LineIcon", o).AddComponent<engine::Image>());
    view._moneyOutput = engine::Handle(&Part("LineText", o).AddComponent<engine::TextLabel>());
    o.AddComponent<UiMoneyRewardPresenter>();
    // The order of the models is the order of the lines: the first currency of a reward goes to
    // lines[0], the second to lines[1].
    card->_moneyRewardModels.push_back(engine::Handle(&model));
    lines[index] = &view;
  }
};

}  // namespace modules::new_level_ui::testing
