/*
 * Runs a controller's layers of timed states. SetController turns the configuration into hashed
 * parameters and one Layer of playing state for each configured layer, and callers then steer it
 * through parameters, Play or the cross-fades. Each Update lets every layer pick at most one
 * transition, advances its current and incoming states and collects the events passed; listeners
 * and the IK pass run after all layers are done. Lookups go by name hash, and the state indices
 * kept in a layer point into both its stateHashes and the configuration, so the two must stay in
 * step.
 */
#include "engine/presentation/animator.h"
#include "engine/presentation/animator_names.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"

namespace engine {

namespace {
// Events of a looping state fire at most this many passes per update, so a huge step on
// a very short state cannot stall the frame.
constexpr int kMaxEventPasses = 64;

// Used in the warning about a parameter of the wrong type.
const char* TypeLabel(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::kFloat:
      return "Float";
    case AnimatorParameterType::kInt:
      return "Int";
    case AnimatorParameterType::kBool:
      return "Bool";
    case AnimatorParameterType::kTrigger:
      return "Trigger";
  }
  return "?";
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  // A zero hash is taken as no state, so such an info matches no name at all.
  return shortNameHash != 0 && shortNameHash == Animator::StringToHash(name);
}

// 32-bit FNV-1a: stable across runs and machines, so hashes may be stored in content.
int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    // The cast makes bytes from 0x80 up hash alike whether char is signed or not. The product
    // wraps at 32 bits by intent, and the result may be negative: "a" gives 0xE40C292C, which is
    // -468965076 as an int.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Replaces everything derived from the old controller: parameters return to their defaults and
// each layer restarts in its initial state. Indices and values from before do not carry over.
void Animator::SetController(AnimatorController controller) {
  controller_ = std::move(controller);
  controllerApplied_ = true;
  parameters_.clear();
  for (const auto& p : controller_.parameters) {
    float value = p.defaultValue;
    // All types share one float, so defaults are brought into the form the setters store: an Int
    // of 2.6 becomes 3, and a Bool or Trigger of 0.5 becomes 1.
    if (p.type == AnimatorParameterType::kInt) value = std::round(value);
    if (p.type == AnimatorParameterType::kBool || p.type == AnimatorParameterType::kTrigger) {
      value = value != 0.0f ? 1.0f : 0.0f;
    }
    parameters_.push_back(Parameter{StringToHash(p.name), p.type, value});
  }
  layers_.clear();
  for (std::size_t l = 0; l < controller_.layers.size(); ++l) {
    const auto& config = controller_.layers[l];
    Layer layer;
    for (const auto& s : config.states) layer.stateHashes.push_back(StringToHash(s.name));
    // The layer must be in layers_ before StateIndex and Enter are called for it, as StateIndex
    // searches the hashes stored there.
    layers_.push_back(std::move(layer));
    const int li = static_cast<int>(l);
    // -1 means the layer has no state to play. Without a usable defaultState the first state is
    // taken, so a misspelt name costs a warning and not the whole layer.
    int initial = config.states.empty() ? -1 : 0;
    if (!config.defaultState.empty()) {
      initial = StateIndex(li, StringToHash(config.defaultState));
      if (initial < 0) {
        Log::Warning(fmt::format("Animator layer '{}' has no default state '{}'", config.name,
                                 config.defaultState));
        initial = config.states.empty() ? -1 : 0;
      }
    }
    if (initial >= 0) layers_.back().current = Enter(li, initial, 0.0f);
  }
  // Warnings already given concerned the old controller; the same text may be logged again for the
  // new one.
  warned_.clear();
}

// ---------------------------------------------------------------------------------------
// Parameters

void Animator::WarnOnce(const std::string& message) const {
  // The text itself is the key. Parameters are often read every frame, and without this check one
  // wrong hash would fill the log.
  if (!warned_.insert(message).second) return;
  Log::Warning(message, Owner().Path());
}

// Returns the first parameter with this hash if its type matches, otherwise warns and returns
// null. Setters then do nothing and getters answer zero or false, so a wrong name or type does not
// stop the game.
const Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type) const {
  const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                               [hash](const Parameter& p) { return p.hash == hash; });
  if (it != parameters_.end() && it->type == type) return &*it;
  std::string name = fmt::format("with hash {}", hash);
  // Parameters keep only their hashes, so the readable name is looked up in the configuration, and
  // only on this failing path.
  for (const auto& p : controller_.parameters) {
    if (StringToHash(p.name) == hash) name = "'" + p.name + "'";
  }
  if (it == parameters_.end()) {
    WarnOnce(fmt::format("Animator parameter {} does not exist", name));
  } else {
    WarnOnce(fmt::format("Animator parameter {} is a {}, not a {}", name, TypeLabel(it->type),
                         TypeLabel(type)));
  }
  return nullptr;
}

Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type) {
  // Dropping const is allowed because this object is not const here; the search and its warnings
  // exist once.
  return const_cast<Parameter*>(std::as_const(*this).Find(hash, type));
}

// Asks without a warning and whatever the type, unlike Find.
bool Animator::HasParameter(int hash) const {
  return std::any_of(parameters_.begin(), parameters_.end(),
                     [hash](const Parameter& p) { return p.hash == hash; });
}

void Animator::SetFloat(int hash, float value) {
  if (auto* p = Find(hash, AnimatorParameterType::kFloat)) p->value = value;
}
float Animator::GetFloat(int hash) const {
  const auto* p = Find(hash, AnimatorParameterType::kFloat);
  return p != nullptr ? p->value : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
  if (auto* p = Find(hash, AnimatorParameterType::kInt)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(int hash) const {
  const auto* p = Find(hash, AnimatorParameterType::kInt);
  return p != nullptr ? static_cast<int>(p->value) : 0;
}
void Animator::SetBool(int hash, bool value) {
  if (auto* p = Find(hash, AnimatorParameterType::kBool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int hash) const {
  const auto* p = Find(hash, AnimatorParameterType::kBool);
  return p != nullptr && p->value != 0.0f;
}
void Animator::SetTrigger(int hash) {
  if (auto* p = Find(hash, AnimatorParameterType::kTrigger)) p->value = 1.0f;
}
void Animator::ResetTrigger(int hash) {
  if (auto* p = Find(hash, AnimatorParameterType::kTrigger)) p->value = 0.0f;
}
bool Animator::IsTriggerSet(int hash) const {
  const auto* p = Find(hash, AnimatorParameterType::kTrigger);
  return p != nullptr && p->value != 0.0f;
}

// ---------------------------------------------------------------------------------------
// States

int Animator::StateIndex(int layer, int stateHash) const {
  // A layer out of range gives the same -1 as an unknown state, so callers need a single test.
  // That includes the -1 ResolveLayer returns when no layer has the state.
  if (layer < 0 || layer >= LayerCount()) return -1;
  const auto& hashes = layers_[static_cast<std::size_t>(layer)].stateHashes;
  const auto it = std::find(hashes.begin(), hashes.end(), stateHash);
  return it == hashes.end() ? -1 : static_cast<int>(it - hashes.begin());
}

bool Animator::HasState(int layer, int stateHash) const {
  return StateIndex(ResolveLayer(stateHash, layer), stateHash) >= 0;
}

// A negative layer means the first layer that has the state. A given layer is returned unchecked,
// and StateIndex refuses it later if it does not exist.
int Animator::ResolveLayer(int stateHash, int layer) const {
  if (layer >= 0) return layer;
  for (int l = 0; l < LayerCount(); ++l) {
    if (StateIndex(l, stateHash) >= 0) return l;
  }
  return -1;
}

// Does no range check: both indices must be valid, as those from StateIndex are once -1 is ruled
// out.
const AnimatorStateConfig& Animator::StateConfig(int layer, int state) const {
  return controller_.layers[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(state)];
}

float Animator::Normalized(int layer, const Playing& p) const {
  const float length = StateConfig(layer, p.state).length;
  // Not wrapped for loops: 3 seconds into a state of length 2 is 1.5, one full pass and a half. A
  // state without length counts as finished, so an exit time up to 1 is reached at once.
  return length > 0.0f ? p.time / length : 1.0f;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
  if (p.state < 0) return {};
  const auto& config = StateConfig(layer, p.state);
  AnimatorStateInfo info;
  info.shortNameHash =
      layers_[static_cast<std::size_t>(layer)].stateHashes[static_cast<std::size_t>(p.state)];
  info.normalizedTime = Normalized(layer, p);
  info.length = config.length;
  info.speed = config.speed;
  info.loop = config.loop;
  return info;
}

Animator::Playing Animator::Enter(int layer, int state, float normalizedTime) const {
  Playing p;
  p.state = state;
  // The inverse of Normalized: entering a state of length 2 at 0.25 starts at 0.5 seconds.
  p.time = normalizedTime * std::max(0.0f, StateConfig(layer, state).length);
  // Events at the entry time itself fire on the first update.
  p.eventCursor = normalizedTime - 1e-6f;
  return p;
}

// Switches at once and drops a running blend. Naming the state that is already playing restarts it
// at normalizedTime.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  const int l = ResolveLayer(stateHash, layer);
  const int state = StateIndex(l, stateHash);
  if (state < 0) {
    WarnOnce(fmt::format("Animator: no state with hash {} on layer {}", stateHash, layer));
    return;
  }
  Layer& target = layers_[static_cast<std::size_t>(l)];
  target.current = Enter(l, state, normalizedTime);
  target.inTransition = false;
  target.next = {};
}

void Animator::BlendTo(int layer, int state, float seconds) {
  Layer& target = layers_[static_cast<std::size_t>(layer)];
  // With no time to blend in, or nothing to blend from, the state is entered directly.
  if (seconds <= 0.0f || target.current.state < 0) {
    target.current = Enter(layer, state, 0.0f);
    target.inTransition = false;
    target.next = {};
    return;
  }
  // A blend cut short by another leaves the layer in the state it was blending to.
  if (target.inTransition) target.current = target.next;
  target.next = Enter(layer, state, 0.0f);
  target.inTransition = true;
  target.blendElapsed = 0.0f;
  target.blendDuration = seconds;
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer) {
  const int l = ResolveLayer(stateHash, layer);
  const int state = StateIndex(l, stateHash);
  if (state < 0) {
    WarnOnce(fmt::format("Animator: no state with hash {} on layer {}", stateHash, layer));
    return;
  }
  const Playing& from = layers_[static_cast<std::size_t>(l)].current;
  // The duration is a share of the current state's length: 0.25 of a state lasting 2 seconds
  // blends for 0.5 seconds. Without a current state the result is 0, and BlendTo enters the target
  // directly.
  const float length = from.state >= 0 ? StateConfig(l, from.state).length : 0.0f;
  BlendTo(l, state, normalizedDuration * length);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer) {
  const int l = ResolveLayer(stateHash, layer);
  const int state = StateIndex(l, stateHash);
  if (state < 0) {
    WarnOnce(fmt::format("Animator: no state with hash {} on layer {}", stateHash, layer));
    return;
  }
  BlendTo(l, state, seconds);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  // Outside a transition the answer is an empty info, not the state last blended to.
  return l.inTransition ? Info(layer, l.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() &&
         layers_[static_cast<std::size_t>(layer)].inTransition;
}

// ---------------------------------------------------------------------------------------
// Transitions

bool Animator::ConditionsHold(const AnimatorTransitionConfig& t) const {
  // Every condition must hold, and an empty list holds. EvaluateTransitions therefore has to rule
  // out transitions with neither conditions nor an exit time.
  for (const auto& c : t.conditions) {
    const int hash = StringToHash(c.parameter);
    const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                 [hash](const Parameter& p) { return p.hash == hash; });
    // An unknown parameter blocks the transition without a warning.
    if (it == parameters_.end()) return false;
    // The stored float is compared whatever the parameter's type. Bools and triggers are 0 or 1,
    // so kIf and kIfNot read them directly, and Ints are whole numbers, so kEquals is exact for
    // them.
    const float v = it->value;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::kIf:
        holds = v != 0.0f;
        break;
      case AnimatorConditionMode::kIfNot:
        holds = v == 0.0f;
        break;
      case AnimatorConditionMode::kGreater:
        holds = v > c.threshold;
        break;
      case AnimatorConditionMode::kLess:
        holds = v < c.threshold;
        break;
      case AnimatorConditionMode::kEquals:
        holds = v == c.threshold;
        break;
      case AnimatorConditionMode::kNotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Clears the triggers a taken transition names; other parameter types keep their values.
// Parameters are shared by all layers, so a trigger used up by layer 0 is gone when layer 1 is
// evaluated in the same update.
void Animator::ConsumeTriggers(const AnimatorTransitionConfig& t) {
  for (const auto& c : t.conditions) {
    const int hash = StringToHash(c.parameter);
    for (auto& p : parameters_) {
      if (p.hash == hash && p.type == AnimatorParameterType::kTrigger) p.value = 0.0f;
    }
  }
}

void Animator::EvaluateTransitions(int layer) {
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  // A running blend is not interrupted by the controller, only by a call to Play or a cross-fade.
  if (l.inTransition || l.current.state < 0) return;
  const auto& config = controller_.layers[static_cast<std::size_t>(layer)];
  const int currentHash = l.stateHashes[static_cast<std::size_t>(l.current.state)];
  // Transitions from any state are looked at first.
  for (const bool anyState : {true, false}) {
    for (const auto& t : config.transitions) {
      // An empty `from` marks a transition from any state. The first pass takes only those, the
      // second only those leaving the current state, and within a pass the order of the list
      // decides.
      if (t.from.empty() != anyState) continue;
      if (!anyState && StringToHash(t.from) != currentHash) continue;
      const int target = StateIndex(layer, StringToHash(t.to));
      // A target name the layer does not have is skipped without a warning.
      if (target < 0) continue;
      // Otherwise a condition that stays true would restart the state it has just led to.
      if (anyState && target == l.current.state) continue;
      // Without conditions a transition needs an exit time, or it would fire every frame.
      if (t.conditions.empty() && !t.hasExitTime) continue;
      // Measured over the whole time in the state: with exitTime 0.75 and length 2 it is reached
      // at 1.5 seconds, and for a looping state it then stays reached in later passes.
      if (t.hasExitTime && Normalized(layer, l.current) < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only here, once the transition is certain. One that is still waiting
      // for its exit time leaves them set for a later update.
      ConsumeTriggers(t);
      BlendTo(layer, target, t.duration);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Time

void Animator::Advance(int layer, Playing& p, float dt, std::vector<AnimatorEvent>& fired) {
  // Moves one state on and collects the events passed on the way. It is called for the current and
  // the incoming state alike, so both fire events during a blend.
  if (p.state < 0) return;
  const auto& config = StateConfig(layer, p.state);
  p.time += dt * config.speed;
  const float now = Normalized(layer, p);
  if (!config.events.empty() && now > p.eventCursor) {
    const int hash =
        layers_[static_cast<std::size_t>(layer)].stateHashes[static_cast<std::size_t>(p.state)];
    // The cursor may lie just below 0 after Enter, where floor gives -1; max brings that back to
    // pass 0. A state that does not loop has only pass 0, so its events fire once.
    const int firstPass =
        config.loop ? std::max(0, static_cast<int>(std::floor(p.eventCursor))) : 0;
    // The bound is needed because the step may span many passes. Events beyond it are dropped, not
    // delayed, as the cursor then moves on to now.
    const int lastPass =
        config.loop ? std::min(static_cast<int>(std::floor(now)), firstPass + kMaxEventPasses) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
      for (const auto& e : config.events) {
        const float at = static_cast<float>(pass) + e.normalizedTime;
        // The span excludes the cursor and includes now, so an event exactly on a frame's boundary
        // fires once. With the cursor at 0.9, now at 2.1 and an event at 0.5, passes 0 to 2 give
        // 0.5, 1.5 and 2.5, and only 1.5 fires.
        if (at > p.eventCursor && at <= now) fired.push_back(AnimatorEvent{e.name, hash, layer});
      }
    }
  }
  // max keeps the cursor from going back when a negative speed lowers the time, so events already
  // fired are not repeated.
  p.eventCursor = std::max(p.eventCursor, now);
}

void Animator::Update(float deltaTime) {
  // A negative step counts as 0. speed_ scales the blends as well as the states, so a speed of 0
  // freezes both.
  const float dt = std::max(0.0f, deltaTime) * speed_;
  std::vector<AnimatorEvent> fired;
  for (int l = 0; l < LayerCount(); ++l) {
    // Evaluated before time moves, so exit times are compared with where the last update ended. A
    // transition taken now already advances its target by this step.
    EvaluateTransitions(l);
    Layer& layer = layers_[static_cast<std::size_t>(l)];
    Advance(l, layer.current, dt, fired);
    if (layer.inTransition) {
      Advance(l, layer.next, dt, fired);
      layer.blendElapsed += dt;
      if (layer.blendElapsed >= layer.blendDuration) {
        // The incoming state keeps the time and event cursor it gathered during the blend, so it
        // goes on without a jump or repeated events.
        layer.current = layer.next;
        layer.next = {};
        layer.inTransition = false;
      }
    }
  }
  // Listeners may play other states; they run once the layers are consistent.
  for (const auto& e : fired) events_.Dispatch(e);
  // One pass for the whole model, as for a single layer with the pass switched on.
  ik_.Dispatch(0);
}

// ---------------------------------------------------------------------------------------
// Inverse kinematics

namespace {
float Weight(float weight) {
  // NaN has its own case because std::clamp would return it unchanged. Other values are limited,
  // so -0.5 gives 0 and 1.7 gives 1.
  return std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}
}  // namespace

Animator::IKGoalState& Animator::Goal(AvatarIKGoal goal) {
  return const_cast<IKGoalState&>(std::as_const(*this).Goal(goal));
}

const Animator::IKGoalState& Animator::Goal(AvatarIKGoal goal) const {
  const auto index = static_cast<std::size_t>(goal);
  // An enum can hold a number that names none of its values, and a negative one turns into a huge
  // index, so this one comparison catches both ends.
  if (index >= ikGoals_.size()) {
    throw std::out_of_range("AvatarIKGoal value " + std::to_string(static_cast<int>(goal)) +
                            " is out of range");
  }
  return ikGoals_[index];
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) {
  Goal(goal).position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) {
  Goal(goal).rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).positionWeight = Weight(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotationWeight = Weight(weight);
}
void Animator::SetLookAtWeight(float weight) {
  lookAtWeight_ = Weight(weight);
}

// Content sets the controller's data before creation; the layers and parameters are
// built from it here unless code has already given one.
void Animator::OnCreate() {
  // SetController takes its argument by value, so it works on a copy while it replaces
  // controller_.
  if (!controllerApplied_) SetController(controller_);
}

void Animator::OnUpdate() {
  Update(GetWorld().Time().deltaTime);
}

// Describes the controller's data to the registry by name. Each type is registered before the
// record or component whose fields use it.
void Animator::RegisterType(TypeRegistry& registry) {
  registry.Enum<AnimatorParameterType>("AnimatorParameterType")
      .Value("Float", AnimatorParameterType::kFloat)
      .Value("Int", AnimatorParameterType::kInt)
      .Value("Bool", AnimatorParameterType::kBool)
      .Value("Trigger", AnimatorParameterType::kTrigger);
  registry.Enum<AvatarIKGoal>("AvatarIKGoal")
      .Value("LeftFoot", AvatarIKGoal::kLeftFoot)
      .Value("RightFoot", AvatarIKGoal::kRightFoot)
      .Value("LeftHand", AvatarIKGoal::kLeftHand)
      .Value("RightHand", AvatarIKGoal::kRightHand);
  registry.Enum<AnimatorConditionMode>("AnimatorConditionMode")
      .Value("If", AnimatorConditionMode::kIf)
      .Value("IfNot", AnimatorConditionMode::kIfNot)
      .Value("Greater", AnimatorConditionMode::kGreater)
      .Value("Less", AnimatorConditionMode::kLess)
      .Value("Equals", AnimatorConditionMode::kEquals)
      .Value("NotEqual", AnimatorConditionMode::kNotEqual);
  registry.Record<AnimatorParameterConfig>("AnimatorParameter")
      .Required("name", &AnimatorParameterConfig::name)
      .Field("type", &AnimatorParameterConfig::type)
      .Field("defaultValue", &AnimatorParameterConfig::defaultValue);
  registry.Record<AnimatorStateEvent>("AnimatorStateEvent")
      .Required("name", &AnimatorStateEvent::name)
      .Field("normalizedTime", &AnimatorStateEvent::normalizedTime);
  registry.Record<AnimatorStateConfig>("AnimatorState")
      .Required("name", &AnimatorStateConfig::name)
      .Field("length", &AnimatorStateConfig::length)
      .Field("speed", &AnimatorStateConfig::speed)
      .Field("loop", &AnimatorStateConfig::loop)
      .Field("events", &AnimatorStateConfig::events);
  registry.Record<AnimatorCondition>("AnimatorCondition")
      .Required("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
  // `from` is optional because leaving it out has a meaning: EvaluateTransitions reads it as any
  // state.
  registry.Record<AnimatorTransitionConfig>("AnimatorTransition")
      .Field("from", &AnimatorTransitionConfig::from)
      .Required("to", &AnimatorTransitionConfig::to)
      .Field("conditions", &AnimatorTransitionConfig::conditions)
      .Field("duration", &AnimatorTransitionConfig::duration)
      .Field("hasExitTime", &AnimatorTransitionConfig::hasExitTime)
      .Field("exitTime", &AnimatorTransitionConfig::exitTime);
  registry.Record<AnimatorLayerConfig>("AnimatorLayer")
      .Field("name", &AnimatorLayerConfig::name)
      .Field("states", &AnimatorLayerConfig::states)
      .Field("defaultState", &AnimatorLayerConfig::defaultState)
      .Field("transitions", &AnimatorLayerConfig::transitions);
  registry.Record<AnimatorController>("AnimatorController")
      .Field("parameters", &AnimatorController::parameters)
      .Field("layers", &AnimatorController::layers);
  // The fields are bound to the members directly, so filling in the controller does not pass
  // through SetController; OnCreate makes up for that.
  registry.Component<Animator>("Animator")
      .Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed_);
  AddAnimatorNameChecks(registry);
}

}  // namespace engine
