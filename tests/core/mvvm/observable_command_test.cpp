/*
 * Checks how a command treats its listeners, added either as an object with a method or as a
 * callable whose subscription object controls its lifetime. Emitting calls them in turn, and the
 * tests cover duplicates, listeners that throw and listeners that come or go during the emission.
 * The last test checks the short type names.
 */
#include "core/mvvm/observable_command.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/mvvm/type_short_name.h"
#include "engine/log/log.h"
#include "engine/math/color.h"

namespace core::mvvm {
namespace {

using engine::LogCapture;
using engine::LogLevel;

struct Pad {
  int entered = 0;
  std::vector<std::string> payloads;
  void OnEnter() { ++entered; }
  void OnPayload(const std::string& p) { payloads.push_back(p); }
};

TEST(ObservableCommand, AddingDoesNotCallAndEmitCallsInOrderOnce) {
  ObservableCommand<> command;
  Pad pad;
  std::vector<int> order;
  command.AddListener(&pad, &Pad::OnEnter);
  auto s1 = command.Subscribe([&] { order.push_back(1); });
  auto s2 = command.Subscribe([&] { order.push_back(2); });
  // The same object and method a second time is ignored: one emit gives one call, and a single
  // removal below is enough.
  command.AddListener(&pad, &Pad::OnEnter);
  EXPECT_EQ(pad.entered, 0);
  command.Emit();
  EXPECT_EQ(pad.entered, 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  command.RemoveListener(&pad, &Pad::OnEnter);
  command.Emit();
  EXPECT_EQ(pad.entered, 1);
}

TEST(ObservableCommand, PayloadReachesEveryListener) {
  ObservableCommand<std::string> command;
  Pad pad;
  std::string copy;
  command.AddListener(&pad, &Pad::OnPayload);
  auto sub = command.Subscribe([&](const std::string& p) { copy = p; });
  command.Emit("Enter");
  EXPECT_EQ(pad.payloads, std::vector<std::string>{"Enter"});
  EXPECT_EQ(copy, "Enter");
}

TEST(ObservableCommand, ErrorIsLoggedTheOthersStillRunAndCommandStaysUsable) {
  LogCapture log;
  ObservableCommand<int> command;
  std::vector<std::string> calls;
  auto s1 = command.Subscribe([&](const int&) { calls.push_back("first"); });
  auto s2 = command.Subscribe([&](const int& v) {
    // Recorded before the throw, so the list shows that the second listener ran and the third
    // still followed.
    calls.push_back("second");
    if (v == 1) throw std::runtime_error("no till");
  });
  auto s3 = command.Subscribe([&](const int&) { calls.push_back("third"); });
  EXPECT_NO_THROW(command.Emit(1));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(log.Count(LogLevel::kError, "ObservableCommand listener raised an exception:\nno till"),
            1);
  calls.clear();
  // With 2 nobody throws; three calls show that the failing listener was not dropped.
  command.Emit(2);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(ObservableCommand, ListenerRemovedDuringEmissionIsSkippedAddedWaits) {
  ObservableCommand<> command;
  int removedCalls = 0;
  int addedCalls = 0;
  // Declared before the listener that captures them, and after `command`, so they are released
  // before it is destroyed.
  engine::Subscription removed;
  engine::Subscription added;
  auto first = command.Subscribe([&] {
    removed.Reset();
    // The check keeps the second emit from adding another listener, which is why `addedCalls` ends
    // at 1.
    if (!added.Active()) added = command.Subscribe([&] { ++addedCalls; });
  });
  removed = command.Subscribe([&] { ++removedCalls; });
  command.Emit();
  EXPECT_EQ(removedCalls, 0);
  EXPECT_EQ(addedCalls, 0);
  command.Emit();
  EXPECT_EQ(addedCalls, 1);
}

// Basic types give their .NET names, and classes their bare name without the namespace.
TEST(TypeShortName, PlatformNamesAndClassNames) {
  EXPECT_EQ(TypeShortName<bool>(), "Boolean");
  EXPECT_EQ(TypeShortName<int>(), "Int32");
  EXPECT_EQ(TypeShortName<float>(), "Single");
  EXPECT_EQ(TypeShortName<std::string>(), "String");
  EXPECT_EQ(TypeShortName<engine::Color>(), "Color");
  EXPECT_EQ(TypeShortName<Pad>(), "Pad");
}

}  // namespace
}  // namespace core::mvvm
