/*
 * Checks how ObservableData stores a value, decides whether a set counts as a change, and passes
 * changes on to its listeners. The first half covers value equality and listener identity, the
 * second what happens when a listener throws, sets the value again, adds or removes listeners, or
 * destroys the observable in the middle of a pass. Adding a listener calls it at once with the
 * current value, so expected counts include that call unless a test clears its records first.
 * Subscriptions are kept in locals because letting one go removes its listener.
 */
#include "core/mvvm/observable_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace core::mvvm {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Records what each of its operations received.
struct Recorder {
  std::vector<int> a;
  std::vector<int> b;
  void OnA(const int& v) { a.push_back(v); }
  void OnB(int v) { b.push_back(v); }
};

TEST(ObservableData, ConstructorStoresWithoutNotifyingAndAddCallsAtOnce) {
  ObservableData<int> data(5);
  Recorder r;
  data.AddListener(&r, &Recorder::OnA);
  EXPECT_EQ(r.a, std::vector<int>{5});
  data.SetValue(6);
  EXPECT_EQ(r.a, (std::vector<int>{5, 6}));
}

TEST(ObservableData, EqualValueDoesNothingTouchReNotifies) {
  ObservableData<std::string> data("x");
  std::vector<std::string> seen;
  auto sub = data.Subscribe([&](const std::string& v) { seen.push_back(v); });
  data.SetValue("x");
  EXPECT_EQ(seen.size(), 1u);
  // Touch skips the equality check, so the unchanged "x" is delivered a second time.
  data.Touch();
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "x"}));
}

TEST(ObservableData, FloatEqualityTreatsNaNAndSignedZeroAsEqual) {
  struct Case {
    float from;
    float to;
    bool notifies;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Under plain == a NaN differs from itself, so setting NaN over NaN would notify without end of
  // change. The two zeros compare equal under == but would differ in a bitwise comparison.
  const Case cases[] = {{nan, nan, false},  {0.0f, -0.0f, false}, {1.0f, 1.0f, false},
                        {1.0f, 2.0f, true}, {nan, 1.0f, true},    {1.0f, nan, true}};
  for (const Case& c : cases) {
    ObservableData<float> data(c.from);
    int calls = 0;
    auto sub = data.Subscribe([&](const float&) { ++calls; });
    data.SetValue(c.to);
    // One call comes from Subscribe and a second only from a real change: nan to 1.0 gives 2, nan
    // to nan stays at 1.
    EXPECT_EQ(calls, c.notifies ? 2 : 1) << c.from << " -> " << c.to;
  }
}

TEST(ObservableData, OptionalEqualWhenBothEmptyOrEqual) {
  ObservableData<std::optional<int>> data;
  int calls = 0;
  auto sub = data.Subscribe([&](const std::optional<int>&) { ++calls; });
  // A default-constructed optional is already empty, so this set is no change. Only the first set
  // to 3 adds to the call made by Subscribe, giving 2.
  data.SetValue(std::nullopt);
  data.SetValue(3);
  data.SetValue(3);
  EXPECT_EQ(calls, 2);
}

TEST(ObservableData, SameOwnerAndOperationIsOneRegistrationMovedToEnd) {
  ObservableData<int> data(0);
  Recorder r;
  std::vector<std::string> order;
  auto first = data.Subscribe([&](const int&) { order.push_back("lambda"); });
  data.AddListener(&r, &Recorder::OnA);
  // Lambdas cannot be compared, so the owner together with the tag "log" serves as the identity of
  // this listener.
  data.AddListener(
      Listener<const int&>::Tagged(&r, "log", [&](const int&) { order.push_back("tagged"); }));
  data.AddListener(&r, &Recorder::OnA);  // again: moves behind "tagged"
  // The same owner and tag replace the earlier lambda, so "tagged" is not recorded again and the
  // count stays at three: the lambda, OnA and this one.
  data.AddListener(
      Listener<const int&>::Tagged(&r, "log", [&](const int&) { order.push_back("tagged2"); }));
  EXPECT_EQ(data.ListenerCount(), 3u);
  EXPECT_EQ(r.a, (std::vector<int>{0, 0}));  // once per AddListener

  // Drops what the immediate calls recorded, so that the list shows the order of a single pass.
  order.clear();
  data.SetValue(1);
  EXPECT_EQ(r.a, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(order, (std::vector<std::string>{"lambda", "tagged2"}));

  // Another operation of the same owner is another listener.
  data.AddListener(&r, &Recorder::OnB);
  EXPECT_EQ(data.ListenerCount(), 4u);
  data.RemoveListener(&r, &Recorder::OnA);
  data.SetValue(2);
  EXPECT_EQ(r.a.back(), 1);
  // OnB received 1 when it was added and 2 from the set, while OnA, removed in between, still ends
  // with 1.
  EXPECT_EQ(r.b, (std::vector<int>{1, 2}));
}

TEST(ObservableData, OwnerSeenThroughAnotherBaseIsTheSameOwner) {
  struct Base {
    virtual ~Base() = default;
    int calls = 0;
    void On(const int&) { ++calls; }
  };
  struct Other {
    virtual ~Other() = default;
    int pad = 0;
  };
  // Other comes first and has state, so the Base part lies at another address than the whole
  // object. Registration goes through a Base pointer and removal through a Derived one; comparing
  // the two raw addresses would miss the match.
  struct Derived : Other, Base {};
  Derived d;
  ObservableData<int> data(0);
  data.AddListener(static_cast<Base*>(&d), &Base::On);
  data.RemoveListener(&d, &Base::On);
  EXPECT_EQ(data.ListenerCount(), 0u);
}

TEST(ObservableData, NullListenerAndUnknownRemovalAreIgnored) {
  ObservableData<int> data(0);
  data.AddListener(nullptr);
  // The cast supplies the owner type, which a bare nullptr could not. A null owner is ignored even
  // though the method itself is valid.
  data.AddListener(static_cast<Recorder*>(nullptr), &Recorder::OnA);
  void (*none)(const int&) = nullptr;
  data.AddListener(none);
  Recorder r;
  data.RemoveListener(&r, &Recorder::OnA);
  EXPECT_EQ(data.ListenerCount(), 0u);
}

// A plain function cannot capture a local, so its calls are counted here and the test resets the
// counter before using it.
int freeCalls = 0;
void CountFree(const int&) {
  ++freeCalls;
}

TEST(ObservableData, FreeFunctionIdentityIsTheFunction) {
  freeCalls = 0;
  ObservableData<int> data(0);
  data.AddListener(&CountFree);
  data.AddListener(&CountFree);
  data.SetValue(1);
  // Two immediate calls plus one for the set make 3. A duplicate registration would have made 4.
  EXPECT_EQ(freeCalls, 3);
  data.RemoveListener(&CountFree);
  data.SetValue(2);
  EXPECT_EQ(freeCalls, 3);
}

TEST(ObservableData, ListenerErrorIsLoggedTheOthersStillRunAndValueStays) {
  LogCapture log;
  ObservableData<int> data(0);
  std::vector<std::string> calls;
  bool fail = true;
  auto s1 = data.Subscribe([&](const int&) { calls.push_back("first"); });
  auto s2 = data.Subscribe([&](const int&) {
    calls.push_back("second");
    // Throwing only at 1 keeps the immediate call at 0 clean; an error there would leave Subscribe
    // instead of being logged.
    if (fail && data.Value() == 1) throw std::runtime_error("boom");
  });
  auto s3 = data.Subscribe([&](const int&) { calls.push_back("third"); });
  calls.clear();

  EXPECT_NO_THROW(data.SetValue(1));
  EXPECT_EQ(data.Value(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(log.Count(LogLevel::kError, "ObservableData listener raised an exception:\nboom"), 1);
  EXPECT_EQ(log.AtLevel(LogLevel::kError).size(), 1u);

  calls.clear();
  // The listener that threw is still registered and takes its usual place in the next pass.
  data.SetValue(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(ObservableData, ErrorInTheImmediateCallReachesTheCaller) {
  ObservableData<int> data(0);
  // The call made while adding is not guarded like a pass: its exception leaves AddListener
  // unchanged in type.
  EXPECT_THROW(data.AddListener(Listener<const int&>::Unique(
                   [](const int&) { throw std::logic_error("init"); })),
               std::logic_error);
}

TEST(ObservableData, ReentrantSetRunsNestedPassFirstOuterKeepsOlderValue) {
  ObservableData<int> data(0);
  std::vector<int> before;
  std::vector<int> after;
  auto s1 = data.Subscribe([&](const int& v) { before.push_back(v); });
  auto s2 = data.Subscribe([&](const int& v) {
    // The test for 1 ends the recursion, since the nested pass arrives here with 2 and sets
    // nothing.
    if (v == 1) data.SetValue(2);
  });
  auto s3 = data.Subscribe([&](const int& v) { after.push_back(v); });
  before.clear();
  after.clear();

  data.SetValue(1);
  EXPECT_EQ(data.Value(), 2);
  EXPECT_EQ(before, (std::vector<int>{1, 2}));
  // The nested pass delivers 2 to the third listener before the outer pass reaches it with 1. The
  // last argument can therefore be older than Value(), so a listener that needs the current state
  // must read Value().
  EXPECT_EQ(after, (std::vector<int>{2, 1}));  // the outer pass goes on with 1
}

TEST(ObservableData, ListenersAddedDuringPassWaitForTheNextOne) {
  ObservableData<int> data(0);
  std::vector<int> late;
  // Declared outside the lambda so that the late listener stays registered after the lambda
  // returns. The Active() check keeps it from being subscribed twice.
  engine::Subscription lateSub;
  auto adder = data.Subscribe([&](const int& v) {
    if (v == 1 && !lateSub.Active()) {
      lateSub = data.Subscribe([&](const int& x) { late.push_back(x); });
    }
  });
  data.SetValue(1);
  EXPECT_EQ(late, std::vector<int>{1});  // only the call made by adding it
  data.SetValue(2);
  EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(ObservableData, ListenerRemovedDuringPassIsNotCalledByIt) {
  ObservableData<int> data(0);
  auto victim = std::make_unique<Recorder>();
  // Subscribed before the victim, so it runs first and removes the victim ahead of its turn in the
  // same pass.
  auto remover = data.Subscribe([&](const int& v) {
    if (v == 1) {
      // Removal has to come before the reset, because afterwards victim.get() would be null and no
      // longer identify the registration.
      data.RemoveListener(victim.get(), &Recorder::OnA);
      victim.reset();  // its owner is gone: calling it now would be fatal
    }
  });
  data.AddListener(victim.get(), &Recorder::OnA);
  data.SetValue(1);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(data.ListenerCount(), 1u);
}

TEST(ObservableData, DestroyedDuringItsOwnPassCallsNobodyElse) {
  auto data = std::make_unique<ObservableData<int>>(0);
  int after = 0;
  auto killer = data->Subscribe([&](const int& v) {
    // Destroys the observable while its own SetValue is still running, so the pass must not touch
    // its members once this listener returns.
    if (v == 1) data.reset();
  });
  auto later = data->Subscribe([&](const int&) { ++after; });
  after = 0;
  data->SetValue(1);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(after, 0);
  // Subscriptions outliving the observable are harmless.
  killer.Reset();
  later.Reset();
}

TEST(ObservableData, SubscriptionRemovesOnlyItsListener) {
  ObservableData<int> data(0);
  int a = 0;
  int b = 0;
  auto sa = data.Subscribe([&](const int&) { ++a; });
  {
    // The inner scope ends this subscription, so b keeps the 1 from its immediate call while a
    // reaches 2.
    auto sb = data.Subscribe([&](const int&) { ++b; });
  }
  data.SetValue(1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(data.ListenerCount(), 1u);
}

TEST(ObservableData, ModifyChangesInPlaceAndNotifies) {
  ObservableData<std::vector<int>> data;
  std::vector<std::size_t> sizes;
  auto sub = data.Subscribe([&](const std::vector<int>& v) { sizes.push_back(v.size()); });
  data.Modify([](std::vector<int>& v) { v.push_back(4); });
  // Size 0 comes from Subscribe and size 1 from the notification that Modify sends after the edit.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1}));
}

TEST(ObservableData, TypeWithoutEqualityAlwaysNotifies) {
  // Has no operator==, so a set cannot be recognised as equal: even a second default value with
  // the same content notifies.
  struct Opaque {
    int v = 0;
  };
  ObservableData<Opaque> data;
  int calls = 0;
  auto sub = data.Subscribe([&](const Opaque&) { ++calls; });
  data.SetValue(Opaque{});
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace core::mvvm
