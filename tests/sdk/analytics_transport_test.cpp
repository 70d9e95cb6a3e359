/*
 * Checks that analytics calls become JSON lines in a file and entries in an in-memory record. A
 * call is recorded at once whether or not a file is open; its line goes to the file when one is
 * open, or waits there while lines are held. The tests make calls on a transport, read the file
 * back from a scratch folder and compare whole lines, so the order of keys and the escaping are
 * part of what is fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sdk/analytics/analytics_transport.h"
#include "tests/support/scratch_dir.h"

namespace sdk {
namespace {

// Opens the file afresh on each call, usually while the transport still has it open, so it sees
// only what has really been written out by then. A file that can't be opened gives an empty list.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsTransportTest : public ::testing::Test {
 protected:
  // Must stay above path_, which is built from it; members are initialised in the order they are
  // declared. GoogleTest makes a new fixture for each test, so no test sees another's file.
  const test_support::ScratchDir dir_;
  const std::string path_ = (dir_ / "analytics.jsonl").string();
};

// One call and the exact text it must produce. The text is compared as a string, not as parsed
// JSON, so a change in key order or spacing fails.
struct LineCase {
  std::function<void(AnalyticsTransport&)> call;
  std::string line;
};

TEST_F(AnalyticsTransportTest, EachCallIsOneLineNamingTheOperationAndItsArguments) {
  // In the raw strings a backslash and n are two characters: a newline in a name is escaped, or
  // one call would spread over two lines. Byte 0x01 is escaped as well while 0x7f passes
  // unchanged, and the two broken bytes 0xff and 0xc3 give two replacement characters, not one.
  const std::vector<LineCase> cases = {
      {[](AnalyticsTransport& t) { t.DesignEvent("NodeUpgraded:Scene2:Kitchen:Level3:Rewarded"); },
       R"({"call":"designEvent","name":"NodeUpgraded:Scene2:Kitchen:Level3:Rewarded"})"},
      {[](AnalyticsTransport& t) { t.Checkpoint("QuestCompleted:Scene0:Step1_Coffee"); },
       R"({"call":"checkpoint","name":"QuestCompleted:Scene0:Step1_Coffee"})"},
      {[](AnalyticsTransport& t) {
         // The amount is the change and the final amount the balance after it: 40 gained, 140
         // held.
         t.ResourceFlow(ResourceFlowType::kSource, "Money", 40, 140, "sourceType", "sourceId",
                        ResourceReason::kRewardedVideo);
       },
       R"({"call":"resourceFlow","flow":"source","currency":"Money","amount":40,"finalAmount":140,"itemType":"sourceType","itemId":"sourceId","reason":"rewardedVideo"})"},
      {[](AnalyticsTransport& t) {
         // A sink's amount stays positive; only the flow field tells that 25 was spent and 0 is
         // left.
         t.ResourceFlow(ResourceFlowType::kSink, "Money", 25, 0, "sourceType", "sourceId",
                        ResourceReason::kObsolete);
       },
       R"({"call":"resourceFlow","flow":"sink","currency":"Money","amount":25,"finalAmount":0,"itemType":"sourceType","itemId":"sourceId","reason":"obsolete"})"},
      {[](AnalyticsTransport& t) { t.LevelStarted(3); }, R"({"call":"levelStarted","level":3})"},
      {[](AnalyticsTransport& t) { t.LevelCompleted(); }, R"({"call":"levelCompleted"})"},
      {[](AnalyticsTransport& t) { t.GameEnded(); }, R"({"call":"gameEnded"})"},
      {[](AnalyticsTransport& t) { t.RewardedSuggested("Offer_money"); },
       R"({"call":"rewardedSuggested","placement":"Offer_money","placementType":"default"})"},
      {[](AnalyticsTransport& t) { t.DesignEvent("say \"hi\"\n"); },
       R"({"call":"designEvent","name":"say \"hi\"\n"})"},
      {[](AnalyticsTransport& t) { t.DesignEvent("tab\tback\\slash\x01\x7f"); },
       "{\"call\":\"designEvent\",\"name\":\"tab\\tback\\\\slash\\u0001\x7f\"}"},
      // Well-formed UTF-8 stays as it is; broken bytes become the replacement character.
      {[](AnalyticsTransport& t) { t.Checkpoint("caf\xc3\xa9 \xff\xc3"); },
       "{\"call\":\"checkpoint\",\"name\":\"caf\xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd\"}"},
  };
  AnalyticsTransport transport;
  std::string error;
  ASSERT_TRUE(transport.Open(path_, error)) << error;
  for (const LineCase& c : cases) c.call(transport);

  const std::vector<std::string> lines = ReadLines(path_);
  // The sizes are asserted before the loop, which indexes the lines and the record by case number.
  ASSERT_EQ(lines.size(), cases.size());
  ASSERT_EQ(transport.Calls().Size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i], cases[i].line) << "case " << i;
    // The record holds the same JSON that went to the file, so its dump equals the line without
    // the line end.
    EXPECT_EQ(transport.Calls()[i].dump(), cases[i].line) << "case " << i;
  }
}

TEST_F(AnalyticsTransportTest, ReasonsHaveTheirOwnNames) {
  // Never opened: the reasons are read from the record, which needs no file.
  AnalyticsTransport transport;
  const std::vector<std::pair<ResourceReason, std::string>> reasons = {
      {ResourceReason::kRewardedVideo, "rewardedVideo"},
      {ResourceReason::kIap, "iap"},
      {ResourceReason::kProgression, "progression"},
      {ResourceReason::kOther, "other"},
      {ResourceReason::kObsolete, "obsolete"}};
  for (const auto& [reason, name] : reasons) {
    transport.ResourceFlow(ResourceFlowType::kSource, "Gem", 1, 1, "t", "i", reason);
    EXPECT_EQ(transport.Calls().Last()["reason"], name);
  }
}

TEST_F(AnalyticsTransportTest, ASecondRunAppendsToTheSameFile) {
  std::string error;
  {
    // The block destroys the first transport before the second opens the file, as when the program
    // is run again. Opening must append; truncating would lose level 0.
    AnalyticsTransport first;
    ASSERT_TRUE(first.Open(path_, error));
    first.LevelStarted(0);
  }
  AnalyticsTransport second;
  ASSERT_TRUE(second.Open(path_, error));
  second.LevelStarted(1);
  EXPECT_EQ(ReadLines(path_), (std::vector<std::string>{R"({"call":"levelStarted","level":0})",
                                                        R"({"call":"levelStarted","level":1})"}));
}

TEST_F(AnalyticsTransportTest, HeldLinesWaitForWriteHeldAndKeepTheirOrder) {
  AnalyticsTransport transport;
  std::string error;
  ASSERT_TRUE(transport.Open(path_, error)) << error;
  transport.LevelStarted(0);
  // From here on calls still enter the record at once, but their lines are kept back from the
  // file.
  transport.HoldLines();
  transport.LevelStarted(1);
  transport.GameEnded();
  // Only the line from before the hold is in the file, while the record already counts three
  // calls.
  EXPECT_EQ(ReadLines(path_).size(), 1u);
  EXPECT_EQ(transport.Calls().Total(), 3u);
  transport.WriteHeld();
  EXPECT_EQ(ReadLines(path_), (std::vector<std::string>{R"({"call":"levelStarted","level":0})",
                                                        R"({"call":"levelStarted","level":1})",
                                                        R"({"call":"gameEnded"})"}));
  // The first WriteHeld emptied the held lines, so a second one adds nothing and the file stays at
  // three.
  transport.WriteHeld();
  EXPECT_EQ(ReadLines(path_).size(), 3u);
}

TEST_F(AnalyticsTransportTest, AFileThatCannotBeOpenedIsReportedAndCallsAreStillRecorded) {
  AnalyticsTransport transport;
  std::string error;
  // The folder "missing" is never created, so the file can't be created in it either.
  const std::string bad = (dir_ / "missing" / "analytics.jsonl").string();
  EXPECT_FALSE(transport.Open(bad, error));
  EXPECT_EQ(error, bad + ": cannot be opened for writing");
  EXPECT_FALSE(transport.IsOpen());
  // A failed open doesn't disable the transport: callers may go on calling it, and the record
  // still grows.
  transport.GameEnded();
  EXPECT_EQ(transport.Calls().Total(), 1u);
}

}  // namespace
}  // namespace sdk
