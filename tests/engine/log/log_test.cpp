#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogCapture, InnermostCaptureReceivesTheRecordsAndTheOuterResumesAfter) {
  LogCapture outer;
  Log::Info("before");
  {
    LogCapture inner;
    Log::Warning("inside", "Shop/Till");
    ASSERT_EQ(inner.Records().size(), 1u);
    EXPECT_EQ(inner.Records()[0].level, LogLevel::kWarning);
    EXPECT_EQ(inner.Records()[0].message, "inside");
    EXPECT_EQ(inner.Records()[0].context, "Shop/Till");
  }
  Log::Error("after");
  ASSERT_EQ(outer.Records().size(), 2u);
  EXPECT_EQ(outer.Records()[0].message, "before");
  EXPECT_EQ(outer.Records()[1].message, "after");
}

TEST(LogCapture, CountsMatchExactTextsPrefixesAndLevels) {
  LogCapture capture;
  Log::Error("Service X not registered");
  Log::Error("Service X not registered");
  Log::Warning("Service X not registered");
  Log::Error("Service Y not registered");
  Log::Debug("noise");
  EXPECT_EQ(capture.Count(LogLevel::kError, "Service X not registered"), 2);
  EXPECT_EQ(capture.Count(LogLevel::kWarning, "Service X not registered"), 1);
  EXPECT_EQ(capture.Count(LogLevel::kError, "Service X"), 0);  // exact text only
  EXPECT_EQ(capture.CountStartingWith(LogLevel::kError, "Service "), 3);
  EXPECT_EQ(capture.CountStartingWith(LogLevel::kError, "Service X not registered and more"), 0);
  EXPECT_EQ(capture.AtLevel(LogLevel::kDebug).size(), 1u);
  capture.Clear();
  EXPECT_TRUE(capture.Records().empty());
}

TEST(LogCounts, CountErrorsAndWarningsWhetherCapturedOrNot) {
  const Log::Counts before = Log::GetCounts();
  {
    LogCapture capture;
    Log::Error("e1");
    Log::Warning("w1");
    Log::Info("i1");
    {
      LogCapture nested;
      Log::Error("e2");
    }
  }
  Log::SetConsoleLevel(LogLevel::kError);  // keep the printed one quiet
  Log::Warning("printed warning");
  Log::SetConsoleLevel(LogLevel::kInfo);
  const Log::Counts after = Log::GetCounts();
  EXPECT_EQ(after.errors - before.errors, 2);
  EXPECT_EQ(after.warnings - before.warnings, 2);

  Log::ResetCounts();
  EXPECT_EQ(Log::GetCounts().errors, 0);
  EXPECT_EQ(Log::GetCounts().warnings, 0);
}

TEST(LogLevelName, NamesEveryLevel) {
  EXPECT_EQ(engine::LogLevelName(LogLevel::kDebug), "debug");
  EXPECT_EQ(engine::LogLevelName(LogLevel::kInfo), "info");
  EXPECT_EQ(engine::LogLevelName(LogLevel::kWarning), "warning");
  EXPECT_EQ(engine::LogLevelName(LogLevel::kError), "error");
}

}  // namespace
