#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { kFloat, kInt, kBool, kTrigger };

struct AnimatorParameterConfig {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::kFloat;
  float defaultValue = 0.0f;  // also the default of int and bool parameters (non-zero: true)
};

// A named moment of a state, at a normalised time (0 the start, 1 the end of one pass).
struct AnimatorStateEvent {
  float normalizedTime = 0.0f;
  std::string name;
};

struct AnimatorStateConfig {
  std::string name;
  float length = 1.0f;  // seconds of one pass at speed 1
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimatorStateEvent> events;
};

enum class AnimatorConditionMode { kIf, kIfNot, kGreater, kLess, kEquals, kNotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::kIf;
  float threshold = 0.0f;
};

// Moves a layer from `from` (empty: from any state) to `to` when every condition holds
// and, with `hasExitTime`, once the source state has reached `exitTime`.
struct AnimatorTransitionConfig {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.0f;  // seconds of the blend
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
};

struct AnimatorLayerConfig {
  std::string name = "Base Layer";
  std::vector<AnimatorStateConfig> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorTransitionConfig> transitions;
};

// What an animator can do: its parameters and, per layer, its states and transitions.
struct AnimatorController {
  std::vector<AnimatorParameterConfig> parameters;
  std::vector<AnimatorLayerConfig> layers;
};

}  // namespace engine
