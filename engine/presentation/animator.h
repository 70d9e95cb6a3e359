#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"
#include "engine/presentation/animator_controller.h"

namespace engine {

class TypeRegistry;

// Where a layer of an animator is: its state and how far into it.
struct AnimatorStateInfo {
  int shortNameHash = 0;        // 0: no state
  float normalizedTime = 0.0f;  // passes so far: 1 at the end of the first, on past it
  float length = 0.0f;          // seconds of one pass at speed 1
  float speed = 0.0f;
  bool loop = false;

  bool IsName(std::string_view name) const;
};

struct AnimatorEvent {
  std::string name;
  int stateHash = 0;
  int layer = 0;
};

// The limbs whose placement inverse kinematics can take over.
enum class AvatarIKGoal { kLeftFoot = 0, kRightFoot = 1, kLeftHand = 2, kRightHand = 3 };

// The record of an animated model: parameters that bindings set, states per layer that
// play for their lengths on scaled time, cross-fades, transitions and state events from
// its controller. Parameters and states are named by content; names are used by hash.
class Animator final : public Component {
 public:
  static int StringToHash(std::string_view name);

  // Puts every parameter to its default and every layer into its default state.
  void SetController(AnimatorController controller);
  const AnimatorController& Controller() const { return controller_; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Parameters. Unknown names and kinds are reported once per animator and ignored.
  bool HasParameter(int hash) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  bool IsTriggerSet(int hash) const;

  // States. A layer of -1 means the first layer that has the state.
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  bool HasState(int layer, int stateHash) const;
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f) {
    Play(StringToHash(state), layer, normalizedTime);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
  // Blends into the state over `normalizedDuration` passes of the state playing now.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1) {
    CrossFade(StringToHash(state), normalizedDuration, layer);
  }
  void CrossFade(int stateHash, float normalizedDuration, int layer = -1);
  void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1);

  // During a blend the current state is the one being left; the next is the target.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  Subscription AddEventListener(std::function<void(const AnimatorEvent&)> listener) {
    return events_.Subscribe(std::move(listener));
  }

  // Inverse kinematics. Listeners run in the pass that follows each update (with the
  // layer's index) and place the goals and the look point; a renderer blends the pose
  // towards them by the weights, which are kept in [0, 1].
  Subscription AddIKListener(std::function<void(int layer)> listener) {
    return ik_.Subscribe(std::move(listener));
  }
  void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
  Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
  Quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
  void SetLookAtPosition(const Vec3& position) { lookAtPosition_ = position; }
  const Vec3& LookAtPosition() const { return lookAtPosition_; }
  void SetLookAtWeight(float weight);
  float LookAtWeight() const { return lookAtWeight_; }

  // Moves every layer on by `deltaTime` seconds, then runs the inverse-kinematics pass;
  // the frame loop does this every frame.
  void Update(float deltaTime);

  // Content gives "controller" and "speed"; the controller takes effect at creation.
  static void RegisterType(TypeRegistry& registry);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct IKGoalState {
    Vec3 position{0.0f};
    Quat rotation = QuatIdentity();
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  // A goal outside the four raises std::out_of_range.
  IKGoalState& Goal(AvatarIKGoal goal);
  const IKGoalState& Goal(AvatarIKGoal goal) const;

  struct Parameter {
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::kFloat;
    float value = 0.0f;
  };
  struct Playing {
    int state = -1;            // index into the layer's states
    float time = 0.0f;         // state seconds at the state's speed
    float eventCursor = 0.0f;  // normalised time up to which events have fired
  };
  struct Layer {
    std::vector<int> stateHashes;
    Playing current;
    Playing next;
    bool inTransition = false;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
  };

  Parameter* Find(int hash, AnimatorParameterType type);
  const Parameter* Find(int hash, AnimatorParameterType type) const;
  void WarnOnce(const std::string& message) const;
  int ResolveLayer(int stateHash, int layer) const;
  int StateIndex(int layer, int stateHash) const;
  const AnimatorStateConfig& StateConfig(int layer, int state) const;
  float Normalized(int layer, const Playing& p) const;
  AnimatorStateInfo Info(int layer, const Playing& p) const;
  Playing Enter(int layer, int state, float normalizedTime) const;
  void BlendTo(int layer, int state, float seconds);
  bool ConditionsHold(const AnimatorTransitionConfig& t) const;
  void ConsumeTriggers(const AnimatorTransitionConfig& t);
  void EvaluateTransitions(int layer);
  void Advance(int layer, Playing& p, float dt, std::vector<AnimatorEvent>& fired);

  AnimatorController controller_;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  float speed_ = 1.0f;
  // False while controller_ holds only what content wrote into it.
  bool controllerApplied_ = false;
  ListenerList<const AnimatorEvent&> events_{"Animator event listener raised an exception:"};
  ListenerList<int> ik_{"Animator IK listener raised an exception:"};
  std::array<IKGoalState, 4> ikGoals_{};
  Vec3 lookAtPosition_{0.0f};
  float lookAtWeight_ = 0.0f;
  mutable std::unordered_set<std::string> warned_;  // reported once each
};

}  // namespace engine
