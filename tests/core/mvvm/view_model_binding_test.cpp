/*
 * Checks how bindings find a view model and connect to its observables and commands. A binding
 * searches from its own object upwards for the nearest view model, looks its property up by name
 * and type in that model's PropertyTable, and subscribes; data bindings receive the current value
 * at once, command bindings wait for an emission. Other tests cover failed lookups, inactive
 * objects, and the destruction of either side. Destruction through the world takes effect in the
 * next Frame, so those tests run one before checking. The last tests cover the component and
 * parent lookups that behaviours share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mvvm/a_binding.h"
#include "core/mvvm/a_view_model.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace core::mvvm {
namespace {

// Offers two values and two commands. A name is found only if it is listed in the table; a member
// alone is not enough.
class ModelCounter : public AViewModel {
 public:
  ObservableData<int> Coins{3};
  ObservableData<bool> Open{false};
  ObservableCommand<> Ring;
  ObservableCommand<int> Pay;

  static const PropertyTable& Table() {
    // Built once on first use and shared by all instances, because it holds member pointers rather
    // than addresses inside one object.
    static const PropertyTable table = PropertyTable(&AViewModel::Table())
                                           .Add("Coins", &ModelCounter::Coins)
                                           .Add("Open", &ModelCounter::Open)
                                           .Add("Ring", &ModelCounter::Ring)
                                           .Add("Pay", &ModelCounter::Pay);
    return table;
  }
  // Virtual, so a lookup made through AViewModel uses the table of the actual class.
  const PropertyTable& Properties() const override { return Table(); }
};

// A derived view model sees its base's properties and adds its own.
class ModelBigCounter : public ModelCounter {
 public:
  ObservableData<float> Speed{1.5f};

  static const PropertyTable& Table() {
    // Starts from the base's table, which is how Coins, Open, Ring and Pay stay available next to
    // Speed.
    static const PropertyTable table =
        PropertyTable(&ModelCounter::Table()).Add("Speed", &ModelBigCounter::Speed);
    return table;
  }
  // Without this override, lookups would use the table of ModelCounter and Speed would not be
  // found.
  const PropertyTable& Properties() const override { return Table(); }
};

// Keeps each delivered value in order, so tests can tell the first call from later changes.
template <class T>
class RecordingBinding : public ABindingData<T> {
 public:
  std::vector<T> seen;

 protected:
  void OnValue(const T& value) override { seen.push_back(value); }
};

class RingBinding : public ABindingCommand<> {
 public:
  int rings = 0;

 protected:
  void OnCommand() override { ++rings; }
};

class PayBinding : public ABindingCommand<int> {
 public:
  std::vector<int> payments;

 protected:
  void OnCommand(const int& amount) override { payments.push_back(amount); }
};

// Adds nothing to KelBehaviour; it gives the tests an object on which to call the lookup methods.
struct Probe : KelBehaviour {};

class ViewModelBindingTest : public ::testing::Test {
 protected:
  // The property name is set before attaching, because attaching to an active object looks it up
  // at once. The object owns the binding afterwards, so the returned reference is valid only until
  // the component is destroyed.
  template <class B>
  B& AddBinding(engine::GameObject& object, std::string property) {
    auto binding = std::make_unique<B>();
    binding->property = std::move(property);
    B& ref = *binding;
    object.AttachComponent(std::move(binding));
    return ref;
  }

  engine::World world;
  // Declared after the world and therefore destroyed before it, so the capture ends before the
  // world tears down its objects.
  engine::LogCapture log;
};

TEST_F(ViewModelBindingTest, BindsToTheNearestViewModelAboveAndShowsTheCurrentValueAtOnce) {
  auto& root = world.CreateObject("Counter");
  auto& vm = root.AddComponent<ModelCounter>();
  // Has no view model of its own, so the search from the leaf has to pass through it to the root.
  auto& middle = world.CreateObject("Middle", &root);
  auto& leaf = world.CreateObject("Leaf", &middle);
  auto& onSameObject = AddBinding<RecordingBinding<int>>(root, "Coins");
  auto& twoBelow = AddBinding<RecordingBinding<int>>(leaf, "Coins");

  EXPECT_EQ(onSameObject.seen, std::vector<int>{3});
  EXPECT_EQ(twoBelow.seen, std::vector<int>{3});
  EXPECT_TRUE(twoBelow.IsValid());
  EXPECT_EQ(twoBelow.VM(), &vm);

  vm.Coins.SetValue(5);
  EXPECT_EQ(twoBelow.seen, (std::vector<int>{3, 5}));
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(ViewModelBindingTest, NearestViewModelWinsOverOneFurtherUp) {
  auto& outer = world.CreateObject("Outer");
  auto& outerVm = outer.AddComponent<ModelCounter>();
  auto& inner = world.CreateObject("Inner", &outer);
  auto& innerVm = inner.AddComponent<ModelCounter>();
  // Set before the binding exists, so its first call already brings 9. The later 100 on the outer
  // model must not arrive.
  innerVm.Coins.SetValue(9);
  auto& binding = AddBinding<RecordingBinding<int>>(inner, "Coins");
  outerVm.Coins.SetValue(100);
  EXPECT_EQ(binding.seen, std::vector<int>{9});
}

TEST_F(ViewModelBindingTest, MissingPropertiesWarnOncePerLookupAndStayUnbound) {
  struct Case {
    std::function<bool(engine::GameObject&)> bind;
    std::string warning;
  };
  // The lambdas delay each binding until the log is cleared and a new object is ready. The
  // messages name value types as Single, String and Int32 for float, std::string and int, and give
  // the class of the view model.
  const std::vector<Case> cases = {
      {[this](engine::GameObject& o) {
         return AddBinding<RecordingBinding<float>>(o, "Speed").IsValid();
       },
       "ObservableData<Single> Speed in ModelCounter not found (Property required)"},
      {[this](engine::GameObject& o) {
         return AddBinding<RecordingBinding<std::string>>(o, "Title").IsValid();
       },
       "ObservableData<String> Title in ModelCounter not found (Property required)"},
      {[this](engine::GameObject& o) { return AddBinding<RingBinding>(o, "Bell").IsValid(); },
       "ObservableCommand Bell in ModelCounter not found (Property required)"},
      {[this](engine::GameObject& o) { return AddBinding<PayBinding>(o, "Tip").IsValid(); },
       "ObservableCommand<Int32> Tip in ModelCounter not found (Property required)"},
  };
  for (const Case& c : cases) {
    log.Clear();
    auto& object = world.CreateObject("Counter");
    object.AddComponent<ModelCounter>();
    // One lookup at creation, one for IsValid: two warnings, each with the exact text.
    EXPECT_FALSE(c.bind(object));
    EXPECT_EQ(log.Count(engine::LogLevel::kWarning, c.warning), 2) << c.warning;
    EXPECT_EQ(log.Records().size(), 2u) << c.warning;
  }
}

TEST_F(ViewModelBindingTest, PropertyOfAnotherTypeStaysUnboundSilently) {
  auto& object = world.CreateObject("Counter");
  auto& vm = object.AddComponent<ModelCounter>();
  // The name exists but holds an int, and the next binding asks for data where there is a command.
  // Unlike a missing name, neither mismatch logs a warning.
  auto& binding = AddBinding<RecordingBinding<bool>>(object, "Coins");
  auto& commandAsData = AddBinding<RecordingBinding<int>>(object, "Ring");
  EXPECT_FALSE(binding.IsValid());
  EXPECT_FALSE(commandAsData.IsValid());
  vm.Coins.SetValue(4);
  EXPECT_TRUE(binding.seen.empty());
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(ViewModelBindingTest, NoViewModelAboveStaysUnboundSilently) {
  auto& object = world.CreateObject("Lonely");
  auto& binding = AddBinding<RecordingBinding<int>>(object, "Coins");
  EXPECT_FALSE(binding.IsValid());
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(ViewModelBindingTest, DerivedViewModelPublishesBaseAndOwnProperties) {
  auto& object = world.CreateObject("Big");
  auto& vm = object.AddComponent<ModelBigCounter>();
  // Address comparisons show that lookups return the model's own members, for those of the base as
  // well as for Speed.
  EXPECT_EQ(vm.GetData<int>("Coins"), &vm.Coins);
  EXPECT_EQ(vm.GetData<float>("Speed"), &vm.Speed);
  EXPECT_EQ(vm.GetCommand("Ring"), &vm.Ring);
  EXPECT_EQ(vm.GetCommand<int>("Pay"), &vm.Pay);
  // A command is matched by its parameter type too: Pay takes an int, so asking for float gives
  // null.
  EXPECT_EQ(vm.GetCommand<float>("Pay"), nullptr);
  // Checked before and after the misspelled lookup, so the single warning is known to come from
  // that lookup.
  EXPECT_EQ(
      log.Count(engine::LogLevel::kWarning,
                "ObservableData<Int32> coins in ModelBigCounter not found (Property required)"),
      0);
  EXPECT_EQ(vm.GetData<int>("coins"), nullptr);  // names are case-sensitive
  EXPECT_EQ(
      log.Count(engine::LogLevel::kWarning,
                "ObservableData<Int32> coins in ModelBigCounter not found (Property required)"),
      1);
}

TEST_F(ViewModelBindingTest, CommandBindingsReceiveEmissionsButNotOnSubscribe) {
  auto& object = world.CreateObject("Counter");
  auto& vm = object.AddComponent<ModelCounter>();
  auto& ring = AddBinding<RingBinding>(object, "Ring");
  auto& pay = AddBinding<PayBinding>(object, "Pay");
  // A command has no current value to deliver, so subscribing alone triggers nothing.
  EXPECT_EQ(ring.rings, 0);
  EXPECT_TRUE(pay.payments.empty());
  vm.Ring.Emit();
  vm.Pay.Emit(7);
  EXPECT_EQ(ring.rings, 1);
  EXPECT_EQ(pay.payments, std::vector<int>{7});
}

TEST_F(ViewModelBindingTest, DestroyingTheBindingUnsubscribesItButDisablingDoesNot) {
  auto& object = world.CreateObject("Counter");
  auto& vm = object.AddComponent<ModelCounter>();
  auto& child = world.CreateObject("Label", &object);
  auto& binding = AddBinding<RecordingBinding<int>>(child, "Coins");
  EXPECT_EQ(vm.Coins.ListenerCount(), 1u);

  child.SetActive(false);
  vm.Coins.SetValue(8);
  EXPECT_EQ(binding.seen, (std::vector<int>{3, 8}));  // a disabled binding keeps reacting

  // Only marks the object; the binding is unsubscribed once the following frame has carried out
  // the destruction.
  world.Destroy(child);
  world.Frame(1.0f / 60);
  EXPECT_EQ(vm.Coins.ListenerCount(), 0u);
  vm.Coins.SetValue(10);  // must not reach the destroyed binding (ASan would tell)
}

TEST_F(ViewModelBindingTest, BindingOnInactiveObjectSubscribesAtFirstActivation) {
  auto& object = world.CreateObject("Counter");
  auto& vm = object.AddComponent<ModelCounter>();
  auto& child = world.CreateObject("Hidden", &object);
  child.SetActive(false);
  auto& binding = AddBinding<RecordingBinding<int>>(child, "Coins");
  vm.Coins.SetValue(4);
  EXPECT_TRUE(binding.seen.empty());
  child.SetActive(true);
  // The change to 4 happened before the subscription, so the binding sees the value current at
  // activation and not the initial 3.
  EXPECT_EQ(binding.seen, std::vector<int>{4});
}

TEST_F(ViewModelBindingTest, ViewModelDestroyedFirstLeavesTheBindingInert) {
  auto& object = world.CreateObject("Counter");
  auto& vm = object.AddComponent<ModelCounter>();
  auto& binding = AddBinding<RecordingBinding<int>>(object, "Coins");
  // Destroys the component only. The object and its binding live on, with a subscription to an
  // observable that no longer exists.
  world.Destroy(vm);
  world.Frame(1.0f / 60);
  EXPECT_FALSE(binding.IsValid());
  EXPECT_EQ(binding.seen, std::vector<int>{3});
  world.Destroy(object);
  world.Frame(1.0f / 60);  // the binding's destruction must not touch the dead observable
}

TEST_F(ViewModelBindingTest, ErrorInTheFirstCallEndsOnlyThatBindingsCreation) {
  struct Throwing : ABindingData<int> {
    void OnValue(const int&) override { throw std::runtime_error("bad label"); }
  };
  auto& object = world.CreateObject("Counter");
  object.AddComponent<ModelCounter>();
  // The exception from the first call is logged as one error and does not reach this caller, so
  // the next binding on the same object is created normally.
  AddBinding<Throwing>(object, "Coins");
  auto& healthy = AddBinding<RecordingBinding<int>>(object, "Coins");
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError, ""), 1);
  EXPECT_EQ(healthy.seen, std::vector<int>{3});
}

TEST_F(ViewModelBindingTest, ResolveComponentCreatesOnlyWhenAsked) {
  auto& object = world.CreateObject("Thing");
  auto& probe = object.AddComponent<Probe>();
  EXPECT_EQ(probe.ResolveComponent<ModelCounter>(false), nullptr);
  EXPECT_EQ(object.GetComponent<ModelCounter>(), nullptr);
  ModelCounter* made = probe.ResolveComponent<ModelCounter>(true);
  ASSERT_NE(made, nullptr);
  // An existing component is returned whatever the flag says, so asking for creation twice does
  // not make a second one.
  EXPECT_EQ(probe.ResolveComponent<ModelCounter>(true), made);
  EXPECT_EQ(probe.ResolveComponent<ModelCounter>(false), made);
}

TEST_F(ViewModelBindingTest, ParentLookupRemembersNothingFound) {
  auto& object = world.CreateObject("Thing");
  auto& probe = object.AddComponent<Probe>();
  // The failed search is remembered, so a view model added afterwards stays invisible to this
  // probe. Call this only once the hierarchy is complete.
  EXPECT_EQ(probe.ResolveParent<ModelCounter>(), nullptr);
  object.AddComponent<ModelCounter>();
  EXPECT_EQ(probe.ResolveParent<ModelCounter>(), nullptr);  // cached "nothing"
}

TEST_F(ViewModelBindingTest, ComponentBehaviourRetriesUntilFound) {
  auto& object = world.CreateObject("Thing");
  auto& child = world.CreateObject("Child", &object);
  auto& behaviour = child.AddComponent<ComponentBehaviour<ModelCounter>>();
  // Unlike ResolveParent, a failed lookup is not remembered here: the view model added to the
  // parent afterwards is found by the next call.
  EXPECT_EQ(behaviour.VM(), nullptr);
  auto& vm = object.AddComponent<ModelCounter>();
  EXPECT_EQ(behaviour.VM(), &vm);
}

}  // namespace
}  // namespace core::mvvm
