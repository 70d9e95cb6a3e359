/*
 * Plays the level-up celebration as timed tween sequences over a set of optional scene references.
 * The opening brings in a star, flies it to the level badge, counts the level up, turns the reward
 * card over and slides in the collect button; the collect part plays the way back and closes the
 * overlay. A main sequence sets the order of steps in each part, while side sequences run next to
 * it and are waited for with delays of matching length. Poses recorded at creation serve as the
 * start and end points, and InProgress with collecting_ decides which part may start.
 */
#include "modules/new_level_ui/ui_new_level_animation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "core/ez_tween/ez.h"
#include "engine/math/math_util.h"
#include "engine/presentation/particle_system.h"
#include "modules/progression/level_bar/model_level_progress_bar.h"

namespace modules::new_level_ui {

namespace {

using core::ez_tween::EZData;
using progression::level_bar::ILevelUpCelebration;

core::dependency_management::SingleContainer<ILevelUpCelebration>& Celebrations() {
  return core::dependency_management::KelLocator::Single<ILevelUpCelebration>();
}

// Attach and detach both go through this conversion, so they name the same interface of the same
// overlay.
engine::Handle<ILevelUpCelebration> AsCelebration(UiNewLevelAnimation& animation) {
  return engine::Handle<ILevelUpCelebration>(static_cast<ILevelUpCelebration*>(&animation));
}

// A tween action that runs only while the overlay lives.
template <class F>
core::ez_tween::EZAction Guarded(const engine::Handle<UiNewLevelAnimation>& self, F action) {
  // The handle is looked up again on each tick and the live overlay is passed in as a reference,
  // so the actions take what they need from their argument and do not capture this.
  return [self, action = std::move(action)](const EZData& data) mutable {
    if (UiNewLevelAnimation* overlay = self.Get()) action(*overlay, data);
  };
}

// For a component handle this is the object that owns it; the plain overload below takes game
// object handles and returns the object itself. Together they let RectOf and SetActive accept
// either kind of reference.
template <class T>
engine::GameObject* ObjectOf(const engine::Handle<T>& handle) {
  if (T* target = handle.Get()) return &target->Owner();
  return nullptr;
}

engine::GameObject* ObjectOf(const engine::Handle<engine::GameObject>& handle) {
  return handle.Get();
}

template <class T>
engine::RectTransform* RectOf(const engine::Handle<T>& handle) {
  engine::GameObject* object = ObjectOf(handle);
  return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// An empty or dead handle is skipped, so a scene may leave out parts of the overlay without
// breaking the sequences.
template <class T>
void SetActive(const engine::Handle<T>& handle, bool active) {
  if (engine::GameObject* object = ObjectOf(handle)) object->SetActive(active);
}

// The anchored position that puts `rect`'s pivot on `target`'s, or `fallback` without a
// target.
engine::Vec2 AnchoredPositionOver(engine::RectTransform& rect, const engine::RectTransform* target,
                                  const engine::Vec2& fallback) {
  if (target == nullptr) return fallback;
  // The rect is moved onto the target for a moment so that the engine converts between the two
  // parents' spaces, then put back. The caller gets the anchored position and the rect ends where
  // it was.
  const engine::Vec2 kept = rect.AnchoredPosition();
  rect.SetCanvasPosition(target->CanvasPivotPoint());
  const engine::Vec2 over = rect.AnchoredPosition();
  rect.SetAnchoredPosition(kept);
  return over;
}

void SetAlpha(const engine::Handle<engine::CanvasGroup>& group, float alpha) {
  if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}

template <class TGraphic>
void SetGraphicAlpha(const engine::Handle<TGraphic>& graphic, float alpha) {
  if (TGraphic* g = graphic.Get()) g->SetColor(g->GetColor().WithAlpha(alpha));
}

// Progress is clamped, so an easing that overshoots cannot carry the result past either end. From
// (0, -200) to (0, 40), t = 0.25 gives (0, -140) and t = 1.2 still gives (0, 40).
engine::Vec2 Lerp(const engine::Vec2& a, const engine::Vec2& b, float t) {
  return a + (b - a) * engine::Clamp01(t);
}

}  // namespace

const core::mvvm::PropertyTable& UiNewLevelAnimation::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Visible", &UiNewLevelAnimation::Visible)
          .Add("InProgress", &UiNewLevelAnimation::InProgress)
          .Add("Started", &UiNewLevelAnimation::Started)
          .Add("Collected", &UiNewLevelAnimation::Collected)
          .Add("Finished", &UiNewLevelAnimation::Finished)
          .Add("StarAppearing", &UiNewLevelAnimation::StarAppearing)
          .Add("StarFlyingStarted", &UiNewLevelAnimation::StarFlyingStarted)
          .Add("CurrentLevelStarBounceStarted", &UiNewLevelAnimation::CurrentLevelStarBounceStarted)
          .Add("LevelTextBounceStarted", &UiNewLevelAnimation::LevelTextBounceStarted)
          .Add("HeaderAppearing", &UiNewLevelAnimation::HeaderAppearing)
          .Add("CardMovingStarted", &UiNewLevelAnimation::CardMovingStarted)
          .Add("CardRotatingStarted", &UiNewLevelAnimation::CardRotatingStarted);
  return table;
}

// The poses are recorded before anything can animate them. The overlay registers itself under both
// its own type and the celebration interface, then switches its object off until StartAnimation
// turns it on.
void UiNewLevelAnimation::OnCreate() {
  RememberDefaults();
  Container().Attach(engine::Handle<UiNewLevelAnimation>(this));
  Celebrations().Attach(AsCelebration(*this));
  Owner().SetActive(false);
}

void UiNewLevelAnimation::OnDestroy() {
  StopSequences();
  Container().Detach(engine::Handle<UiNewLevelAnimation>(this));
  Celebrations().Detach(AsCelebration(*this));
}

// Returns null when there is no progress bar or the bar has no node; PerformFirstAnimation then
// counts from level 0.
progression::ProgressionNode* UiNewLevelAnimation::ProgressBarNode() const {
  using progression::level_bar::ModelLevelProgressBar;
  const ModelLevelProgressBar* bar = ModelLevelProgressBar::Container().Resolve(true).Get();
  return bar != nullptr ? bar->nodeLevel.Get() : nullptr;
}

void UiNewLevelAnimation::PlayEffect(engine::GameObject* effect) {
  if (effect == nullptr) return;
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
}

// Switches the whole object off, which PlayEffect undoes by activating it before it plays the
// particles.
void UiNewLevelAnimation::StopEffect(engine::GameObject* effect) {
  if (effect != nullptr) effect->SetActive(false);
}

// Records the resting poses that PrepareAnimation restores and the tweens start from or return to.
// It must run before the first celebration, because the animations overwrite these same values. A
// missing reference leaves its default as it was.
void UiNewLevelAnimation::RememberDefaults() {
  const NewLevelAnimationReferences& r = _references;
  if (engine::RectTransform* star = r._animatedStar.Get()) {
    _defaultAnimatedStarSize = star->SizeDelta();
    // Kept as a world position, because the flight goes to the badge's world position and the two
    // need not share a parent.
    _defaultAnimatedStarPosition = star->OwnerTf().Position();
  }
  if (engine::RectTransform* background = RectOf(r._animatedStarBackground)) {
    _defaultAnimatedStarBackgroundSize = background->SizeDelta();
  }
  if (engine::GameObject* badge = ObjectOf(r._currentLevelStar)) {
    _defaultLevelStarScale = badge->Tf().LocalScale();
  }
  if (engine::TextLabel* level = r._levelOutput.Get()) {
    _defaultLevelTextScale = level->OwnerTf().LocalScale();
    _defaultLevelOutputColor = level->GetColor();
  }
  if (engine::TextLabel* header = r._headerOutput.Get()) {
    _defaultHeaderScale = header->OwnerTf().LocalScale();
  }
  if (UiLevelRewardsCardModel* card = r._card.Get()) {
    const engine::Transform& tf = card->CardTransform();
    if (const engine::RectTransform* rect = RectOf(r._card))
      _defaultCardAnchoredPosition = rect->AnchoredPosition();
    _defaultCardScale = tf.LocalScale();
    _defaultCardRotation = tf.LocalRotation();
  }
  if (engine::Image* fill = r._progressFill.Get()) _defaultProgressBarFill = fill->FillAmount();
}

// Starts a new queue that runs alongside the others and first drops those that have finished, so
// the list does not grow with each step. The list holds pointers, so adding a queue does not move
// the earlier ones and a reference such as main stays good while later steps are chained onto it.
core::ez_tween::EZQueue& UiNewLevelAnimation::Sequence() {
  std::erase_if(_sequences, [](const core::ez_tween::EZQueuePtr& q) { return !q->IsRunning(); });
  _sequences.push_back(core::ez_tween::EZ::Spawn());
  return *_sequences.back();
}

void UiNewLevelAnimation::StopSequences() {
  // Clearing may let a queue go; keep them until every one is cleared.
  std::vector<core::ez_tween::EZQueuePtr> running = std::move(_sequences);
  // A moved-from vector is only promised to be valid, so it is emptied explicitly before the
  // queues are cleared.
  _sequences.clear();
  for (const core::ez_tween::EZQueuePtr& queue : running) queue->Clear();
  // The list's room comes back for the next celebration's sequences.
  running.clear();
  // The old storage is swapped in only if clearing added no new sequence, since a swap would
  // otherwise drop that sequence from the list.
  if (_sequences.empty()) _sequences.swap(running);
}

void UiNewLevelAnimation::StopEffects() {
  const NewLevelAnimationReferences& r = _references;
  for (const auto* effect :
       {&r._currentLevelStarEffect, &r._levelTextEffect, &r._nextLevelStarEffect,
        &r._headerTextEffect, &r._cardEffect, &r._animatedStarEffect}) {
    StopEffect(effect->Get());
  }
}

// Does nothing while a celebration is running. The starting pose is set before the object is
// activated, so leftovers of the previous run are not shown. InProgress and Started come last, so
// their listeners find the sequences already queued.
void UiNewLevelAnimation::StartAnimation() {
  if (InProgress.Value()) return;
  PrepareAnimation();
  Owner().SetActive(true);
  Visible.SetValue(true);
  PerformFirstAnimation();
  InProgress.SetValue(true);
  Started.Emit();
}

// Accepted once per celebration: InProgress must be set and collecting_ turns away repeated calls.
// It does not wait for the opening to end; PerformCollectAnimation cuts off whatever is left of
// it.
void UiNewLevelAnimation::StartCollectAnimation() {
  if (!InProgress.Value() || collecting_) return;
  collecting_ = true;
  PerformCollectAnimation();
  Collected.Emit();
}

// Brings the overlay back to its starting pose so that it can be played again. Running sequences
// are stopped first, because a tween still alive would write over the values set here.
void UiNewLevelAnimation::PrepareAnimation() {
  StopSequences();
  StopEffects();
  collecting_ = false;
  const NewLevelAnimationReferences& r = _references;
  // Only the alpha is cleared here; StartStarFlight later blends the text from this transparent
  // colour to its recorded default.
  SetGraphicAlpha(r._levelOutput, 0.0f);
  SetAlpha(r._canvasGroupRoot, 1.0f);
  if (UiLevelRewardsCardModel* card = r._card.Get()) {
    SetAlpha(card->_canvasGroup, 0.0f);
    if (engine::RectTransform* rect = RectOf(r._card))
      rect->SetAnchoredPosition(CardHomePosition());
    engine::Transform& tf = card->CardTransform();
    tf.SetLocalScale(_defaultCardScale);
    tf.SetLocalRotation(_defaultCardRotation);
    // The card starts with its back showing, and the opening turns it to the front halfway through
    // its rotation.
    card->SetBackSide();
  }
  SetAlpha(r._progressBar, 0.0f);
  if (engine::RectTransform* bar = RectOf(r._progressBar)) {
    bar->SetAnchoredPosition(_settings._defaultProgressBarPosition);
  }
  if (engine::RectTransform* star = r._animatedStar.Get()) {
    star->OwnerTf().SetPosition(_defaultAnimatedStarPosition);
    star->SetSizeDelta(_defaultAnimatedStarSize);
  }
  SetActive(r._animatedStar, false);
  SetActive(r._animatedStarBackground, false);
  if (engine::Image* fill = r._progressFill.Get()) fill->SetFillAmount(_defaultProgressBarFill);
  if (UiCollectButton* button = r._collectButton.Get()) {
    if (engine::RectTransform* rect = button->Rect()) {
      rect->SetAnchoredPosition(_settings._hiddenButtonPosition);
    }
    // The button stays unusable until the last step of the opening, after it has slid into place.
    button->Interactable.SetValue(false);
  }
  SetActive(r._collectButton, false);
  SetActive(r._nextLevelStar, false);
  SetActive(r._headerOutput, false);
  // The animator and the mask are on only for the star's entrance; the step after the spin turns
  // both off.
  if (engine::Animator* animator = r._animatedStarAnimator.Get()) animator->SetEnabled(true);
  SetActive(r._animatedStarMask, true);
  // The blur stays a raycast target for the whole celebration, until FinishCollect clears it.
  if (engine::Image* blur = r._blur.Get()) blur->SetRaycastTarget(true);
}

// Queues the whole opening in one go. Durations are read now, while the actions read the settings
// again on each tick. Steps on main run one after another; the blur fade, the star's glow, the
// flight and the card move each get their own queue so that they can overlap with it.
void UiNewLevelAnimation::PerformFirstAnimation() {
  const NewLevelAnimationSettings& s = _settings;
  const NewLevelAnimationReferences& r = _references;
  const engine::Handle<UiNewLevelAnimation> self(this);

  const progression::ProgressionNode* node = ProgressBarNode();
  // The level is read once and captured, so the text later shows oldLevel + 1 even if the node
  // changes in the meantime. A missing node or a negative level counts as 0.
  const int oldLevel = std::max(0, node != nullptr ? node->Level().Value() : 0);
  if (engine::TextLabel* level = r._levelOutput.Get()) level->SetText(std::to_string(oldLevel));
  if (UiLevelRewardsCardModel* card = r._card.Get(); card != nullptr && !_levels.empty()) {
    // Levels beyond the list reuse its last entry. With five entries, level 3 picks index 3 and
    // level 9 picks index 4.
    const int last = static_cast<int>(_levels.size()) - 1;
    card->ChangeConfig(_levels[static_cast<std::size_t>(std::min(oldLevel, last))]);
  }

  // The blur's alpha rises in step with time up to _blurFade: with 0.6, half the duration gives
  // 0.3. It has a queue of its own, so the star does not wait for it.
  Sequence().Tween(s._fadeDuration, Guarded(self, [](UiNewLevelAnimation& a, const EZData& d) {
                     if (engine::Image* blur = a._references._blur.Get()) {
                       blur->SetColor(blur->GetColor().WithAlpha(engine::Clamp01(d.Linear) *
                                                                 a._settings._blurFade));
                     }
                   }));

  const engine::Vec3 badgeScale = _defaultLevelStarScale * s._scaleLevelStarFactor;
  const engine::Vec3 levelTextScale = _defaultLevelTextScale * s._scaleLevelTextFactor;
  const engine::Vec3 cardScale = _defaultCardScale * s._scaleCardFactor;
  const engine::Quat cardRotation = engine::QuatFromEuler(s._newCardEulerAngles);
  // The flag has to outlive single ticks and be the same one for any copy of the action, hence the
  // shared pointer. It makes the card change sides once rather than on every tick past the middle.
  auto frontShown = std::make_shared<bool>(false);

  core::ez_tween::EZQueue& main = Sequence();
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    SetActive(a._references._animatedStar, true);
    // A start size with neither component above zero means no override, and the star keeps the
    // size PrepareAnimation gave it.
    const engine::Vec2 startSize = a._settings._rotateStarSizeOnStart;
    if (engine::RectTransform* star = a._references._animatedStar.Get();
        star != nullptr && (startSize.x > 0.0f || startSize.y > 0.0f)) {
      star->SetSizeDelta(startSize);
    }
    a.StarAppearing.Emit();
  }));
  main.Tween(s._rotateStarDuration, Guarded(self, [](UiNewLevelAnimation& a, const EZData& d) {
               engine::RectTransform* star = a._references._animatedStar.Get();
               if (star == nullptr) return;
               // One progress value drives both spin and growth. With an end angle of 720, half
               // the duration gives 360 degrees at half scale.
               const float t = engine::Clamp01(d.Linear);
               star->OwnerTf().SetLocalEulerAngles(
                   engine::Vec3(0.0f, t * a._settings._rotateStarEndAngle, 0.0f));
               star->OwnerTf().SetLocalScale(engine::kVec3One * t);
             }));
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    const NewLevelAnimationReferences& refs = a._references;
    if (engine::Animator* animator = refs._animatedStarAnimator.Get()) animator->SetEnabled(false);
    SetActive(refs._animatedStarMask, false);
    SetActive(refs._animatedStarBackground, true);
    if (engine::RectTransform* background = RectOf(refs._animatedStarBackground)) {
      // The background starts at the star's own size, so it appears to grow out of it.
      background->SetSizeDelta(a._defaultAnimatedStarSize);
    }
    // The glow fades in over the first half and out over the second, while another queue widens it
    // over the full time. With a duration of 1 and a maximum of 0.8, alpha peaks at 0.8 after 0.5
    // and is back at 0 after 1.
    const float half = a._settings._backgroundStarDuration * 0.5f;
    // The nested actions run after this call has returned, so they need a handle of their own
    // instead of the reference.
    const engine::Handle<UiNewLevelAnimation> overlay(&a);
    a.Sequence()
        .Tween(half, Guarded(overlay,
                             [](UiNewLevelAnimation& o, const EZData& e) {
                               SetGraphicAlpha(o._references._animatedStarBackground,
                                               engine::Clamp01(e.QuadOut()) *
                                                   o._settings._backgroundStarMaxFade);
                             }))
        .Tween(half, Guarded(overlay, [](UiNewLevelAnimation& o, const EZData& e) {
                 SetGraphicAlpha(
                     o._references._animatedStarBackground,
                     (1.0f - engine::Clamp01(e.QuadOut())) * o._settings._backgroundStarMaxFade);
               }));
    a.Sequence().Tween(
        a._settings._backgroundStarDuration,
        Guarded(overlay, [](UiNewLevelAnimation& o, const EZData& e) {
          if (engine::RectTransform* background = RectOf(o._references._animatedStarBackground)) {
            background->SetSizeDelta(Lerp(o._defaultAnimatedStarSize,
                                          o._defaultAnimatedStarBackgroundSize, e.QuadOut()));
          }
        }));
  }));
  // The glow runs on side queues that main does not wait for, so its length is added to the delay
  // here. Without it the star would leave while still glowing.
  main.Delay(s._flyStarDelay + s._backgroundStarDuration);
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    SetActive(a._references._animatedStarBackground, false);
    a.StarFlyingStarted.Emit();
    a.StartStarFlight();
  }));
  // Matches the length of the flight queued by StartStarFlight, so the next step finds the star at
  // the badge. Both must use the same setting.
  main.Delay(s._flyStarDuration);
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    PlayEffect(a._references._currentLevelStarEffect.Get());
    // The flying star disappears on arrival and the badge's own bounce takes over.
    SetActive(a._references._animatedStar, false);
    a.CurrentLevelStarBounceStarted.Emit();
  }));
  main.Tween(s._scaleLevelStarDuration,
             Guarded(self, [badgeScale](UiNewLevelAnimation& a, const EZData& d) {
               if (engine::GameObject* badge = ObjectOf(a._references._currentLevelStar)) {
                 badge->Tf().SetLocalScale(engine::Lerp(a._defaultLevelStarScale, badgeScale,
                                                        engine::Clamp01(d.Bounce())));
               }
             }));
  main.Call(Guarded(self, [oldLevel](UiNewLevelAnimation& a, const EZData&) {
    PlayEffect(a._references._levelTextEffect.Get());
    if (engine::TextLabel* level = a._references._levelOutput.Get()) {
      level->SetText(std::to_string(oldLevel + 1));
    }
    a.LevelTextBounceStarted.Emit();
  }));
  // The progress fill and the bounce of the level text share one tween, so they start and end
  // together.
  main.Tween(s._lerpProgressFillDuration,
             Guarded(self, [levelTextScale](UiNewLevelAnimation& a, const EZData& d) {
               if (engine::Image* fill = a._references._progressFill.Get()) {
                 fill->SetFillAmount(engine::Lerp(a._defaultProgressBarFill,
                                                  a._settings._newProgressFill, d.QuadOut()));
               }
               if (engine::TextLabel* level = a._references._levelOutput.Get()) {
                 level->OwnerTf().SetLocalScale(engine::Lerp(
                     a._defaultLevelTextScale, levelTextScale, engine::Clamp01(d.Bounce())));
               }
             }));
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    PlayEffect(a._references._nextLevelStarEffect.Get());
  }));
  main.Delay(s._cardMoveAnimationDelay);
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) { a.StartCardMove(); }));
  // Waits for the card's move, which StartCardMove runs on a separate queue, before the card is
  // scaled.
  main.Delay(s._moveCardDuration);
  main.Delay(s._cardScaleAnimationDelay);
  main.Tween(s._scaleCardDuration,
             Guarded(self, [cardScale](UiNewLevelAnimation& a, const EZData& d) {
               if (UiLevelRewardsCardModel* card = a._references._card.Get()) {
                 card->CardTransform().SetLocalScale(
                     engine::Lerp(a._defaultCardScale, cardScale, d.QuadOut()));
               }
             }));
  main.Delay(s._rotateCardDelay);
  main.Call(
      Guarded(self, [](UiNewLevelAnimation& a, const EZData&) { a.CardRotatingStarted.Emit(); }));
  main.Tween(s._rotateCardDuration,
             Guarded(self, [cardRotation, frontShown](UiNewLevelAnimation& a, const EZData& d) {
               UiLevelRewardsCardModel* card = a._references._card.Get();
               if (card == nullptr) return;
               const float q = d.QuadOut();
               card->CardTransform().SetLocalRotation(
                   engine::Nlerp(a._defaultCardRotation, cardRotation, q));
               // The front replaces the back on the first tick at or past half of the eased turn.
               // Since the easing is quick at the start, this falls before half of the duration
               // has passed.
               if (q >= 0.5f && !*frontShown) {
                 *frontShown = true;
                 card->SetFrontSide();
               }
             }));
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    PlayEffect(a._references._cardEffect.Get());
  }));
  main.Delay(s._showButtonDelay);
  // Activated while still at its hidden position and not interactable; the tween below brings it
  // in, and only the step after that makes it usable.
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    SetActive(a._references._collectButton, true);
  }));
  main.Tween(
      s._showButtonDuration, Guarded(self, [](UiNewLevelAnimation& a, const EZData& d) {
        if (UiCollectButton* button = a._references._collectButton.Get()) {
          if (engine::RectTransform* rect = button->Rect()) {
            rect->SetAnchoredPosition(Lerp(a._settings._hiddenButtonPosition,
                                           a._settings._defaultButtonPosition, d.QuadInOut()));
          }
        }
      }));
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
    if (UiCollectButton* button = a._references._collectButton.Get()) {
      button->Interactable.SetValue(true);
    }
  }));
}

// Flies the star to the level badge, shrinking or growing it to the badge's size, while a second
// queue fades in the card, the progress bar and the level text. The destination is read once at
// take-off. Without a badge the star's own recorded position and size serve as the target.
void UiNewLevelAnimation::StartStarFlight() {
  const NewLevelAnimationSettings& s = _settings;
  const engine::Handle<UiNewLevelAnimation> self(this);
  engine::Vec3 badgePosition = _defaultAnimatedStarPosition;
  engine::Vec2 badgeSize = _defaultAnimatedStarSize;
  if (engine::GameObject* badge = ObjectOf(_references._currentLevelStar)) {
    badgePosition = badge->Tf().Position();
    if (const auto* rect = badge->GetComponent<engine::RectTransform>())
      badgeSize = rect->SizeDelta();
  }
  Sequence().Tween(
      s._flyStarDuration,
      Guarded(self, [badgePosition, badgeSize](UiNewLevelAnimation& a, const EZData& d) {
        engine::RectTransform* star = a._references._animatedStar.Get();
        if (star == nullptr) return;
        const float q = d.QuadInOut();
        const float m = engine::Clamp01(q);
        const engine::Vec3 from = a._defaultAnimatedStarPosition;
        const float distance = glm::length(badgePosition - star->OwnerTf().Position());
        star->SetSizeDelta(Lerp(a._defaultAnimatedStarSize, badgeSize, m));
        // The star swings sideways on a curve that closes as it arrives.
        const engine::Vec3 straight = engine::Lerp(from, badgePosition, m);
        // The offset is subtracted from x, so the star swings towards lower x. With 100 units left
        // and q = 0.5, it is 0.5 * 100 * sin(45 degrees), about 35.
        const float swing = 0.5f * distance * std::sin(q * std::numbers::pi_v<float> * 0.5f);
        star->OwnerTf().SetPosition(engine::Vec3(straight.x - swing, straight.y, straight.z));
      }));

  const engine::Color levelColorFrom = _references._levelOutput.Alive()
                                           ? _references._levelOutput->GetColor()
                                           : _defaultLevelOutputColor;
  // The fade takes the first fifth of the flight: a flight of 1.5 gives 0.3. The next level's star
  // is switched on once it is done, well before the flying star lands.
  Sequence()
      .Tween(
          0.2f * s._flyStarDuration,
          Guarded(self,
                  [levelColorFrom](UiNewLevelAnimation& a, const EZData& d) {
                    const float t = engine::Clamp01(d.Linear);
                    if (UiLevelRewardsCardModel* card = a._references._card.Get()) {
                      SetAlpha(card->_canvasGroup, t);
                    }
                    SetAlpha(a._references._progressBar, t);
                    if (engine::TextLabel* level = a._references._levelOutput.Get()) {
                      level->SetColor(engine::Lerp(levelColorFrom, a._defaultLevelOutputColor, t));
                    }
                  }))
      .Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) {
        SetActive(a._references._nextLevelStar, true);
      }));
}

void UiNewLevelAnimation::StartCardMove() {
  const NewLevelAnimationSettings& s = _settings;
  const engine::Handle<UiNewLevelAnimation> self(this);
  PlayEffect(_references._headerTextEffect.Get());
  SetActive(_references._headerOutput, true);
  CardMovingStarted.Emit();
  // Both ends are measured once, before the tween starts, because measuring moves the card for a
  // moment and the tween writes the same position.
  const engine::Vec2 home = CardHomePosition();
  const engine::Vec2 shown = CardShownPosition();
  Sequence().Tween(s._moveCardDuration,
                   Guarded(self, [home, shown](UiNewLevelAnimation& a, const EZData& d) {
                     if (engine::RectTransform* rect = RectOf(a._references._card)) {
                       rect->SetAnchoredPosition(Lerp(home, shown, d.QuadOut()));
                     }
                   }));
  HeaderAppearing.Emit();
  const engine::Vec3 headerScale = _defaultHeaderScale * s._scaleHeaderTextFactor;
  Sequence().Tween(s._scaleHeaderTextDuration,
                   Guarded(self, [headerScale](UiNewLevelAnimation& a, const EZData& d) {
                     if (engine::TextLabel* header = a._references._headerOutput.Get()) {
                       header->OwnerTf().SetLocalScale(engine::Lerp(
                           a._defaultHeaderScale, headerScale, engine::Clamp01(d.Bounce())));
                     }
                   }));
}

// Stops the opening, then runs three side queues together: the button slides out, the card turns
// back and the progress bar slides away. After a pause, main brings the card home, fades the whole
// overlay and ends in FinishCollect.
void UiNewLevelAnimation::PerformCollectAnimation() {
  StopSequences();
  StopEffect(_references._cardEffect.Get());
  if (UiCollectButton* button = _references._collectButton.Get()) {
    button->Interactable.SetValue(false);
  }
  const NewLevelAnimationSettings& s = _settings;
  const engine::Handle<UiNewLevelAnimation> self(this);
  const engine::Quat cardRotation = engine::QuatFromEuler(s._newCardEulerAngles);
  const engine::Vec2 shown = CardShownPosition();
  const engine::Vec2 home = CardHomePosition();

  Sequence().Tween(
      s._moveProgressBarDuration, Guarded(self, [](UiNewLevelAnimation& a, const EZData& d) {
        if (UiCollectButton* button = a._references._collectButton.Get()) {
          if (engine::RectTransform* rect = button->Rect()) {
            rect->SetAnchoredPosition(Lerp(a._settings._defaultButtonPosition,
                                           a._settings._hiddenButtonPosition, d.QuadInOut()));
          }
        }
      }));
  CardRotatingStarted.Emit();
  auto backShown = std::make_shared<bool>(false);
  Sequence().Tween(
      s._rotateCardOnCollectDuration,
      Guarded(self, [cardRotation, backShown](UiNewLevelAnimation& a, const EZData& d) {
        UiLevelRewardsCardModel* card = a._references._card.Get();
        if (card == nullptr) return;
        const float q = d.QuadOut();
        // The opening's turn in reverse, from the settings' angles back to the recorded rotation,
        // with the back side put on at the midpoint.
        card->CardTransform().SetLocalRotation(
            engine::Nlerp(cardRotation, a._defaultCardRotation, q));
        if (q >= 0.5f && !*backShown) {
          *backShown = true;
          card->SetBackSide();
        }
      }));
  Sequence().Tween(
      s._showButtonDuration, Guarded(self, [](UiNewLevelAnimation& a, const EZData& d) {
        if (engine::RectTransform* bar = RectOf(a._references._progressBar)) {
          bar->SetAnchoredPosition(Lerp(a._settings._defaultProgressBarPosition,
                                        a._settings._hiddenProgressBarPosition, d.QuadOut()));
        }
      }));

  // Carries the card's scale from the call that reads it to the tween that uses it. It is read
  // when the move begins, not when the steps are queued, so the shrink starts from the size the
  // card has then.
  auto scaleFrom = std::make_shared<engine::Vec3>(_defaultCardScale);
  core::ez_tween::EZQueue& main = Sequence();
  main.Delay(std::max(s._moveProgressBarDuration, s._moveCardOnCollectDuration));
  main.Delay(s._moveCardOnCollectDelay);
  main.Call(Guarded(self, [scaleFrom](UiNewLevelAnimation& a, const EZData&) {
    if (UiLevelRewardsCardModel* card = a._references._card.Get()) {
      *scaleFrom = card->CardTransform().LocalScale();
    }
    a.CardMovingStarted.Emit();
  }));
  main.Tween(
      s._moveCardOnCollectDuration,
      Guarded(self, [scaleFrom, shown, home](UiNewLevelAnimation& a, const EZData& d) {
        UiLevelRewardsCardModel* card = a._references._card.Get();
        if (card == nullptr) return;
        const float q = d.QuadOut();
        card->CardTransform().SetLocalScale(engine::Lerp(*scaleFrom, a._defaultCardScale, q));
        if (engine::RectTransform* rect = RectOf(a._references._card)) {
          rect->SetAnchoredPosition(Lerp(shown, home, q));
        }
      }));
  main.Delay(s._fadeOutDelay);
  main.Tween(s._fadeOutDuration, Guarded(self, [](UiNewLevelAnimation& a, const EZData& d) {
               // Fades everything under the root group together; PrepareAnimation sets the group
               // back to full alpha for the next run.
               SetAlpha(a._references._canvasGroupRoot, 1.0f - engine::Clamp01(d.Linear));
             }));
  main.Call(Guarded(self, [](UiNewLevelAnimation& a, const EZData&) { a.FinishCollect(); }));
}

// The card's resting place: over the base point if there is one, otherwise where the card stood at
// creation.
engine::Vec2 UiNewLevelAnimation::CardHomePosition() {
  engine::RectTransform* rect = RectOf(_references._card);
  if (rect == nullptr) return _defaultCardAnchoredPosition;
  return AnchoredPositionOver(*rect, RectOf(_references._cardBasePoint),
                              _defaultCardAnchoredPosition);
}

engine::Vec2 UiNewLevelAnimation::CardShownPosition() {
  engine::RectTransform* rect = RectOf(_references._card);
  if (rect == nullptr) return _defaultCardAnchoredPosition;
  // Without a fly point the shown position equals the home position, so the card stays in place
  // while the other steps play as usual.
  return AnchoredPositionOver(*rect, RectOf(_references._cardFlyPoint), CardHomePosition());
}

// Closes the overlay and clears both state flags before Finished is sent, so a listener that calls
// StartAnimation from that signal is not turned away by the InProgress check.
void UiNewLevelAnimation::FinishCollect() {
  Owner().SetActive(false);
  Visible.SetValue(false);
  if (engine::Image* blur = _references._blur.Get()) blur->SetRaycastTarget(false);
  collecting_ = false;
  InProgress.SetValue(false);
  Finished.Emit();
}

}  // namespace modules::new_level_ui
