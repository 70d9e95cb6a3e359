/*
 * Pins down when two listeners count as the same, who keeps a lambda's captures alive, and what a
 * dispatch does when its list changes underneath it. Listeners append to a shared vector of names,
 * so one comparison checks both who was called and in what order. Listeners can be added and
 * removed by identity, or held through a Subscription that removes its own registration when it is
 * reset or goes out of scope. The later tests change or destroy things from inside a running pass:
 * entries, owners, and the list itself.
 */
#include "engine/objects/listener_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;
using IntListener = Listener<int>;
using List = ListenerList<int>;

// The first line of each logged error; the exception's text follows on the next line.
constexpr const char* kHead = "Test listener raised an exception:";

// A listener's owner whose members leave a trace. The pointer must be set before a dispatch
// reaches them; the identity tests leave it null because they call nothing.
struct Owner {
  Calls* calls = nullptr;
  void OnA(int) { calls->push_back("A"); }
  void OnB(int) { calls->push_back("B"); }
};

struct Base {
  virtual ~Base() = default;
  void On(int) {}
};
struct Other {
  virtual ~Other() = default;
  int pad = 0;
};
// Other is listed first so that, with the usual object layouts, the Base part does not sit at the
// start of the object. A Base pointer and a Derived pointer to one object then hold different
// addresses, and comparing those raw addresses would wrongly tell two owners apart.
struct Derived : Other, Base {};

void FreeOne(int) {}
void FreeTwo(int) {}

TEST(Listener, IdentityIsOwnerAndOperation) {
  Owner first;
  Owner second;
  Derived derived;
  const auto lambda = [](int) {};
  // Identity comes from the call to Unique, not from the callable: a copy stays the same listener,
  // while a second call with the same lambda makes another one.
  const IntListener unique = IntListener::Unique(lambda);
  const IntListener uniqueCopy = unique;  // NOLINT(performance-unnecessary-copy-initialization)
  struct Case {
    const char* what;
    IntListener a;
    IntListener b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"same member of one owner", {&first, &Owner::OnA}, {&first, &Owner::OnA}, true},
      {"another member of that owner", {&first, &Owner::OnA}, {&first, &Owner::OnB}, false},
      {"same member of another owner", {&first, &Owner::OnA}, {&second, &Owner::OnA}, false},
      {"one owner seen through a second base",
       {static_cast<Base*>(&derived), &Base::On},
       {&derived, &Base::On},
       true},
      {"same free function", {&FreeOne}, {&FreeOne}, true},
      {"another free function", {&FreeOne}, {&FreeTwo}, false},
      {"same owner and tag", IntListener::Tagged(&first, "coins", lambda),
       IntListener::Tagged(&first, std::string("coins"), [](int) {}), true},
      {"same owner, another tag", IntListener::Tagged(&first, "coins", lambda),
       IntListener::Tagged(&first, "gems", lambda), false},
      {"same tag, another owner", IntListener::Tagged(&first, "coins", lambda),
       IntListener::Tagged(&second, "coins", lambda), false},
      {"tagged lambda against a member of its owner",
       IntListener::Tagged(&first, "OnA", lambda),
       {&first, &Owner::OnA},
       false},
      {"a unique lambda and its copy", unique, uniqueCopy, true},
      {"two unique lambdas from one callable", unique, IntListener::Unique(lambda), false},
  };
  // Compared both ways round, so that a one-sided rule cannot pass.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.SameAs(c.b), c.same) << c.what;
    EXPECT_EQ(c.b.SameAs(c.a), c.same) << c.what;
  }
}

TEST(Listener, IsAFewPointersAndNullFormsAreEmpty) {
  // On a 64-bit platform the limit is 48 bytes, which keeps listeners cheap to store and copy in a
  // list.
  EXPECT_LE(sizeof(IntListener), 6 * sizeof(void*));
  // A null owner empties the listener even though the member function beside it is valid; calling
  // it would have no object to work on.
  Owner* none = nullptr;
  void (*noFunction)(int) = nullptr;
  const std::vector<IntListener> empties = {IntListener(), IntListener(nullptr),
                                            IntListener(none, &Owner::OnA), IntListener(noFunction),
                                            IntListener::Unique(std::function<void(int)>())};
  for (const IntListener& listener : empties) EXPECT_FALSE(listener);
  List list(kHead);
  for (const IntListener& listener : empties) EXPECT_FALSE(list.Add(listener));
  EXPECT_TRUE(list.Empty());
}

// The lambda's captures live exactly as long as some copy of the listener.
TEST(Listener, CopiesShareTheLambdaUntilTheLastGoes) {
  auto token = std::make_shared<int>(0);
  std::optional<IntListener> listener = IntListener::Unique([token](int v) { *token += v; });
  // One count for the local token and one for the capture.
  EXPECT_EQ(token.use_count(), 2);
  {
    const IntListener copy = *listener;
    IntListener moved = IntListener(copy);
    // Still 2 with three listeners around, so copying and moving share the one stored lambda. The
    // sum below could not prove this, since copied captures would point at the same int anyway.
    EXPECT_EQ(token.use_count(), 2);
    moved(3);
  }
  (*listener)(4);
  EXPECT_EQ(*token, 7);
  listener.reset();
  EXPECT_EQ(token.use_count(), 1);
}

TEST(ListenerList, OrderedAndAddingAgainMovesToTheEnd) {
  Calls calls;
  Owner owner{&calls};
  List list(kHead);
  list.Add({&owner, &Owner::OnA});
  list.Add({&owner, &Owner::OnB});
  list.Add(IntListener::Tagged(&owner, "c", [&](int) { calls.push_back("C"); }));
  list.Add({&owner, &Owner::OnA});
  // Adding A again does not make a fourth entry; it takes A from the front and puts it behind C.
  EXPECT_EQ(list.Count(), 3u);
  list.Dispatch(1);
  EXPECT_EQ(calls, (Calls{"B", "C", "A"}));

  // A fresh tagged listener replaces the one of the same owner and tag.
  list.Add(IntListener::Tagged(&owner, "c", [&](int) { calls.push_back("C2"); }));
  list.Remove({&owner, &Owner::OnB});
  list.Remove({&owner, &Owner::OnB});  // not there any more: nothing happens
  calls.clear();
  list.Dispatch(2);
  // Replacing the tagged listener put it at the end, giving B, A, C2, and removing B leaves these
  // two. The old lambda would have written C.
  EXPECT_EQ(calls, (Calls{"A", "C2"}));
  EXPECT_TRUE(list.Contains({&owner, &Owner::OnA}));
  EXPECT_FALSE(list.Contains({&owner, &Owner::OnB}));
}

TEST(ListenerList, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  List list(kHead);
  Calls calls;
  // The subscriptions must be kept in variables: a discarded one would take its listener off the
  // list before the dispatch.
  const Subscription a = list.Subscribe([&](int) { calls.push_back("a"); });
  const Subscription b = list.Subscribe([&](int v) {
    calls.push_back("b");
    if (v == 1) throw std::runtime_error("till jammed");
  });
  const Subscription c = list.Subscribe([&](int v) {
    calls.push_back("c");
    // There is no what() to read from an int, so the log falls back to a fixed text.
    if (v == 1) throw 42;  // not an std::exception
  });
  const Subscription d = list.Subscribe([&](int) { calls.push_back("d"); });
  EXPECT_NO_THROW(list.Dispatch(1));
  EXPECT_EQ(calls, (Calls{"a", "b", "c", "d"}));
  EXPECT_EQ(log.Count(LogLevel::kError, "Test listener raised an exception:\ntill jammed"), 1);
  EXPECT_EQ(log.Count(LogLevel::kError, "Test listener raised an exception:\nunknown exception"),
            1);
  // Two in total, so the healthy listeners log nothing and no failure is reported twice.
  EXPECT_EQ(log.AtLevel(LogLevel::kError).size(), 2u);
  EXPECT_EQ(list.Count(), 4u);  // nobody is dropped for failing
}

// Each case changes the list from inside the first listener of a pass over
// "first", "second", "third"; the pass keeps the list it started with, minus the removed.
TEST(ListenerList, ChangesDuringAPass) {
  struct Case {
    const char* what;
    // What the first listener does, given the list and the subscriptions by name.
    std::function<void(List&, std::vector<Subscription>&, Calls&)> change;
    Calls thisPass;
    // Left empty where the second pass is not checked.
    Calls nextPass;
  };
  const std::vector<Case> cases = {
      {"removing a later one",
       [](List&, std::vector<Subscription>& subs, Calls&) { subs[1].Reset(); },
       {"first", "third"},
       {"first", "third"}},
      {"removing itself",
       [](List&, std::vector<Subscription>& subs, Calls&) { subs[0].Reset(); },
       {"first", "second", "third"},
       {"second", "third"}},
      {"adding one",
       [](List& list, std::vector<Subscription>& subs, Calls& calls) {
         // Growing the vector may relocate the subscriptions it holds, and the next pass shows
         // that their registrations survive this.
         subs.push_back(list.Subscribe([&calls](int) { calls.push_back("added"); }));
       },
       {"first", "second", "third"},
       {"first", "second", "third", "added"}},
      {"a nested pass",
       [](List& list, std::vector<Subscription>&, Calls& calls) {
         calls.push_back("(");
         // The first listener is called again in here but returns early because changed is already
         // set. The inner pass therefore runs through all three, and the outer one then resumes
         // with second.
         list.Dispatch(1);
         calls.push_back(")");
       },
       {"first", "(", "first", "second", "third", ")", "second", "third"},
       {}},
  };
  for (const Case& c : cases) {
    List list(kHead);
    Calls calls;
    std::vector<Subscription> subs;
    bool changed = false;
    subs.push_back(list.Subscribe([&](int) {
      calls.push_back("first");
      if (changed) return;
      // Set before the change is made, because a nested dispatch comes back into this listener and
      // would otherwise recurse without end.
      changed = true;
      c.change(list, subs, calls);
    }));
    subs.push_back(list.Subscribe([&](int) { calls.push_back("second"); }));
    subs.push_back(list.Subscribe([&](int) { calls.push_back("third"); }));
    list.Dispatch(0);
    EXPECT_EQ(calls, c.thisPass) << c.what;
    if (c.nextPass.empty()) continue;
    calls.clear();
    list.Dispatch(0);
    EXPECT_EQ(calls, c.nextPass) << c.what;
  }
}

TEST(ListenerList, AddingAgainDuringAPassWaitsAtTheEndForTheNextPass) {
  Calls calls;
  Owner owner{&calls};
  List list(kHead);
  list.Add(IntListener::Tagged(&owner, "mover", [&](int v) {
    calls.push_back("mover");
    // Adding A again takes away its place in the running pass, and its new place belongs to the
    // next one. A is therefore skipped altogether in the first dispatch, not merely called late.
    if (v == 1) list.Add({&owner, &Owner::OnA});
  }));
  list.Add({&owner, &Owner::OnA});
  list.Add({&owner, &Owner::OnB});
  list.Dispatch(1);
  EXPECT_EQ(calls, (Calls{"mover", "B"}));
  calls.clear();
  list.Dispatch(2);
  EXPECT_EQ(calls, (Calls{"mover", "B", "A"}));
}

// A listener removed during a pass may be destroyed with its owner at once; its lambda
// may remove itself and still use its captures until it returns.
TEST(ListenerList, RemovedOwnersAreNeverCalledAndSelfRemovalKeepsTheLambdaAlive) {
  List list(kHead);
  auto victim = std::make_unique<Owner>();
  Calls calls;
  victim->calls = &calls;
  Subscription self;
  auto captured = std::make_shared<std::string>("still here");
  // Everything but the string is captured by reference, so self and victim are the test's own
  // variables and the lambda can really reset them.
  self = list.Subscribe([&, captured](int) {
    self.Reset();
    // The removal must come before the owner dies, as the pass would otherwise go on to call OnA
    // on a destroyed object.
    list.Remove({victim.get(), &Owner::OnA});
    victim.reset();
    calls.push_back(*captured);
  });
  list.Add({victim.get(), &Owner::OnA});
  // From here the lambda's capture is the only owner of the string. If the lambda were destroyed
  // by its own self.Reset(), the read after it would touch freed memory.
  captured.reset();
  list.Dispatch(0);
  EXPECT_EQ(calls, (Calls{"still here"}));
  EXPECT_TRUE(list.Empty());
}

TEST(ListenerList, DestroyedDuringItsOwnPassCallsNobodyElse) {
  auto list = std::make_unique<List>(kHead);
  Calls calls;
  Subscription killer = list->Subscribe([&](int) {
    calls.push_back("killer");
    // The dispatch is still on the stack when its list is destroyed, so once this listener returns
    // it must stop without reading the list's members again.
    list.reset();
  });
  Subscription later = list->Subscribe([&](int) { calls.push_back("later"); });
  list->Dispatch(0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(calls, (Calls{"killer"}));
  // Subscriptions outliving the list do nothing.
  killer.Reset();
  later.Reset();
}

TEST(ListenerList, SubscriptionRemovesOnlyItsOwnRegistration) {
  List list(kHead);
  int a = 0;
  int b = 0;
  Subscription first = list.Subscribe([&](int) { ++a; });
  {
    // Goes out of scope after the first dispatch, which leaves a single listener for the second: a
    // reaches 2 while b stays at 1.
    const Subscription second = list.Subscribe([&](int) { ++b; });
    list.Dispatch(0);
  }
  list.Dispatch(0);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(list.Count(), 1u);
  first.Reset();
  EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace engine
