/*
 * Checks how the analytics service passes a record on to every live provider. The service and its
 * providers are components in a test world; providers are found through a shared set, so a test
 * just creates them and sends. Each recording provider writes to one common log, which makes the
 * order across providers visible. A provider that throws, is destroyed, or sends from within its
 * own Send must not keep records from the others. The last test needs no world and covers a record
 * that outlives the object it names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/analytics/a_analytics_provider.h"
#include "core/analytics/service_kel_analytics.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace core::analytics {
namespace {

using dependency_management::KelLocator;

// Records "<name>:<record kind>" into a log shared by all providers of a test.
class RecordingProvider : public AAnalyticsProvider {
 public:
  std::string name;
  std::vector<std::string>* heard = nullptr;
  // Optional; lets a test make this provider throw or send again.
  std::function<void(const AnalyticsEvent&)> onSend;

  void Send(const AnalyticsEvent& payload) override {
    // Logged before onSend runs, so a provider that throws is still seen to have been reached, and
    // a nested send appears after the record that caused it. The number is the position of the
    // record's type in the AnalyticsEvent variant.
    heard->push_back(name + ":" + std::to_string(payload.index()));
    if (onSend) onSend(payload);
  }
};

// Positions in the AnalyticsEvent variant. They, and the digits written out in the expected logs
// below, must change if its alternatives are reordered.
constexpr std::size_t kNodeUpgraded = 1;
constexpr std::size_t kGameEnd = 8;

class ServiceKelAnalyticsTest : public ::testing::Test {
 protected:
  ServiceKelAnalytics& MakeService() {
    return world_.CreateObject("Analytics").AddComponent<ServiceKelAnalytics>();
  }
  RecordingProvider& MakeProvider(const std::string& name) {
    auto& p = world_.CreateObject(name).AddComponent<RecordingProvider>();
    p.name = name;
    p.heard = &heard_;
    return p;
  }

  engine::World world_;
  std::vector<std::string> heard_;
};

TEST_F(ServiceKelAnalyticsTest, RegistersWhileItLives) {
  ServiceKelAnalytics& service = MakeService();
  EXPECT_EQ(KelLocator::Resolve<ServiceKelAnalytics>().Get(), &service);
  world_.DestroyImmediate(service.Owner());
  // Passing true allows the lookup to come back unassigned, which is the expected result here.
  EXPECT_FALSE(KelLocator::Resolve<ServiceKelAnalytics>(true).Assigned());
}

TEST_F(ServiceKelAnalyticsTest, WithoutProvidersARecordIsDropped) {
  engine::LogCapture log;
  MakeService().Send(EventGameEnd{});
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(ServiceKelAnalyticsTest, AThrowingProviderIsLoggedAndTheOthersAndLaterRecordsStillArrive) {
  engine::LogCapture log;
  ServiceKelAnalytics& service = MakeService();
  MakeProvider("a");
  RecordingProvider& b = MakeProvider("b");
  MakeProvider("c");
  // Throws for one kind of record only, so the second send shows that a provider that failed once
  // is still called.
  b.onSend = [](const AnalyticsEvent& e) {
    if (std::holds_alternative<EventNodeUpgraded>(e)) throw std::runtime_error("backend down");
  };

  service.Send(EventNodeUpgraded("Kitchen", 3, true));
  service.Send(EventGameEnd{});

  // The set's order: newest member first.
  const std::string up = std::to_string(kNodeUpgraded);
  const std::string end = std::to_string(kGameEnd);
  EXPECT_EQ(heard_, (std::vector<std::string>{"c:" + up, "b:" + up, "a:" + up, "c:" + end,
                                              "b:" + end, "a:" + end}));
  EXPECT_EQ(log.Count(engine::LogLevel::kError,
                      "Analytics service provider raised an exception:\nbackend down"),
            1);
  // One error in all: the failure is reported once and the sends after it add none.
  EXPECT_EQ(log.AtLevel(engine::LogLevel::kError).size(), 1u);
}

TEST_F(ServiceKelAnalyticsTest, AnExceptionOfNoKnownKindIsLoggedToo) {
  engine::LogCapture log;
  ServiceKelAnalytics& service = MakeService();
  // An int is not a std::exception and has no message to quote, so the log falls back to fixed
  // words.
  MakeProvider("a").onSend = [](const AnalyticsEvent&) { throw 42; };
  service.Send(EventRewardedSuggested("PassiveIncome"));
  EXPECT_EQ(log.Count(engine::LogLevel::kError,
                      "Analytics service provider raised an exception:\nunknown exception"),
            1);
}

TEST_F(ServiceKelAnalyticsTest, ADestroyedProviderHearsNoMore) {
  ServiceKelAnalytics& service = MakeService();
  MakeProvider("a");
  RecordingProvider& b = MakeProvider("b");
  world_.DestroyImmediate(b.Owner());
  service.Send(EventBotOffer{});
  EXPECT_EQ(heard_, (std::vector<std::string>{"a:2"}));
  EXPECT_EQ(AAnalyticsProvider::Set().Count(), 1);
}

TEST_F(ServiceKelAnalyticsTest, AProviderMayReportFromInsideItsSend) {
  ServiceKelAnalytics& service = MakeService();
  MakeProvider("a");
  RecordingProvider& b = MakeProvider("b");
  // Reacts to the bot offer alone; answering its own game end record too would recurse without
  // end.
  b.onSend = [&service](const AnalyticsEvent& e) {
    if (std::holds_alternative<EventBotOffer>(e)) service.Send(EventGameEnd{});
  };
  service.Send(EventBotOffer{});
  // The nested record reaches both providers before the outer one goes on: b hears 2 and sends 8,
  // b and a hear 8, and then a gets the 2 it was still owed.
  EXPECT_EQ(heard_, (std::vector<std::string>{"b:2", "b:8", "a:8", "a:2"}));
}

TEST(AnalyticsEvents, ALootRecordOutlivingItsLootableReadsAnEmptyName) {
  auto money = std::make_unique<utils::ScriptableObjectWithGuid>();
  money->SetName("Money");
  const EventLootTransaction record(
      LootTransactionType::Get, EventLootTransaction::Lootable(money.get()), 40, 140,
      LootTransactionReason::Rewarded, "impression", "sourceType", "sourceId");
  EXPECT_EQ(record.DefinitionName(), "Money");
  // The record does not keep the lootable alive, so its name is looked up on request and turns
  // empty, while the reference text below is unaffected.
  money.reset();
  EXPECT_EQ(record.DefinitionName(), "");
  EXPECT_EQ(record.ReasonReference(), "impression");
}

}  // namespace
}  // namespace core::analytics
