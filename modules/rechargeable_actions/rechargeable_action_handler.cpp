#include "modules/rechargeable_actions/rechargeable_action_handler.h"

#include <algorithm>
#include <limits>

#include "core/mvvm/observable_utils.h"
#include "engine/prefs/prefs.h"
#include "engine/world/world.h"
#include "modules/rechargeable_actions/local_date_time.h"

namespace modules::rechargeable_actions {

std::string RechargeableActionHandler::Key() const {
  const RechargeableActionDefinition* definition = _definition.Get();
  const progression::ProgressionNode* node = definition != nullptr ? definition->Node() : nullptr;
  return std::string(kKeyPrefix) + (node != nullptr ? node->Guid() : std::string());
}

void RechargeableActionHandler::OnCreate() {
  RechargeableActionDefinition* definition = _definition.Get();
  if (definition == nullptr) return;
  performed_ = definition->Performed.Subscribe([this] { OnPerformed(); });
  Load();
}

RechargeableActionHandler::TimePoint RechargeableActionHandler::ReadLastUse(TimePoint never) const {
  engine::Prefs& prefs = GetWorld().GetPrefs();
  const std::string key = Key();
  const std::optional<engine::PrefValue> stored = prefs.GetValue(key);
  if (!stored) return never;
  if (const std::string* text = std::get_if<std::string>(&*stored)) {
    if (const std::optional<TimePoint> moment = LocalDateTime::FromJson(*text)) return *moment;
  }
  // Kept aside and gone from the key, so the warning comes once and the next use stores anew.
  core::mvvm::detail::KeepDamagedPref(prefs, key, *stored, "not a date; the action is ready");
  prefs.DeleteKey(key);
  return never;
}

void RechargeableActionHandler::Load() {
  RechargeableActionDefinition* definition = _definition.Get();
  const TimePoint now = GetWorld().GetWallClock().Now();
  const auto cooldown = std::chrono::duration<double>(_cooldownInSeconds);
  _lastClickTime = ReadLastUse(now - std::chrono::duration_cast<TimePoint::duration>(cooldown));
  const double elapsed = std::chrono::duration<double>(now - _lastClickTime).count();
  definition->InCooldown.SetValue(elapsed < cooldown.count());
  // A last use in the future (the device clock was set back, or a save came from a clock
  // that ran ahead) waits one whole cooldown, never longer.
  SetRemaining(cooldown.count() - std::max(elapsed, 0.0));
  _timer = _tickCooldown;
}

void RechargeableActionHandler::OnUpdate() {
  RechargeableActionDefinition* definition = _definition.Get();
  if (definition == nullptr || !definition->InCooldown.Value()) return;
  if (remaining_ > 0.0) {
    const float dt = GetWorld().Time().deltaTime;
    _timer += dt;
    remaining_ -= dt;
    definition->RemainingTime.SetValue(static_cast<float>(std::max(remaining_, 0.0)));
    if (_timer >= _tickCooldown) {
      _timer = 0.0f;
      definition->CooldownTick.Emit(definition->RemainingTime.Value());
    }
  }
  if (remaining_ <= 0.0) {
    SetRemaining(0.0);
    definition->InCooldown.SetValue(false);
    _timer = 0.0f;
    definition->Recharged.Emit();
  }
}

void RechargeableActionHandler::SetRemaining(double seconds) {
  remaining_ = std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<float>::max()));
  if (RechargeableActionDefinition* definition = _definition.Get()) {
    definition->RemainingTime.SetValue(static_cast<float>(remaining_));
  }
}

void RechargeableActionHandler::OnPerformed() {
  RechargeableActionDefinition* definition = _definition.Get();
  // The use shows its tick now; the next one comes a whole tick later, not one frame later
  // with the same second shown short by a frame.
  _timer = 0.0f;
  definition->InCooldown.SetValue(true);
  SetRemaining(_cooldownInSeconds);
  definition->CooldownTick.Emit(definition->RemainingTime.Value());
  _lastClickTime = GetWorld().GetWallClock().Now();
  engine::Prefs& prefs = GetWorld().GetPrefs();
  prefs.SetString(Key(), LocalDateTime::ToJson(_lastClickTime));
  prefs.Flush();
}

void RechargeableActionHandler::OnDisable() {
  _timer = _tickCooldown;
}

void RechargeableActionHandler::OnDestroy() {
  performed_.Reset();
  if (RechargeableActionDefinition* definition = _definition.Get()) {
    definition->InCooldown.SetValue(false);
    definition->RemainingTime.SetValue(0.0f);
  }
  remaining_ = 0.0;
}

}  // namespace modules::rechargeable_actions
