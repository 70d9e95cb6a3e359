#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "sdk/review/review_flow.h"
#include "sdk/store/store_page.h"
#include "sdk/vibrator/vibrator.h"

namespace sdk {
namespace {

TEST(Vibrator, RecordsEffectsAndPlainForms) {
  Vibrator vibrator;
  vibrator.VibrateOneShot(20, 40);
  vibrator.VibrateWaveform({0, 20, 20, 80}, {0, 40, 0, 255}, -1);
  // The effect calls above need a newer system than this; the plain forms below still work at
  // level 25.
  vibrator.SetApiLevel(25);
  vibrator.Vibrate(80);
  vibrator.Vibrate({0, 80, 20, 40}, -1);
  using Kind = VibrationCall::Kind;
  ASSERT_EQ(vibrator.Calls().Size(), 4u);
  // All forms share one record shape: a single pulse is stored as lists of one entry, and the
  // forms without amplitudes leave that list empty.
  EXPECT_EQ(vibrator.Calls()[0], (VibrationCall{Kind::kOneShot, {20}, {40}, -1}));
  EXPECT_EQ(vibrator.Calls()[1],
            (VibrationCall{Kind::kWaveform, {0, 20, 20, 80}, {0, 40, 0, 255}, -1}));
  EXPECT_EQ(vibrator.Calls()[2], (VibrationCall{Kind::kTimed, {80}, {}, -1}));
  EXPECT_EQ(vibrator.Calls()[3], (VibrationCall{Kind::kTimedPattern, {0, 80, 20, 40}, {}, -1}));
}

TEST(Vibrator, RejectsWhatTheDeviceWouldRejectAndRecordsNothingOfIt) {
  struct Case {
    const char* what;
    int apiLevel;
    std::function<void(Vibrator&)> call;
    bool logicError;  // otherwise an invalid argument
  };
  // A lone pulse may not have amplitude 0, though a waveform may, as the test above shows with its
  // 0, 40, 0, 255. The top of the range is 255, so 256 is the first value refused.
  const std::vector<Case> cases = {
      {"effect on an old system", 25, [](Vibrator& v) { v.VibrateOneShot(20, 40); }, true},
      {"waveform on an old system", 25,
       [](Vibrator& v) {
         v.VibrateWaveform({0, 20}, {0, 40}, -1);
       },
       true},
      {"amplitude 0 for a pulse", 33, [](Vibrator& v) { v.VibrateOneShot(20, 0); }, false},
      {"amplitude 256", 33, [](Vibrator& v) { v.VibrateOneShot(20, 256); }, false},
      {"negative length", 33, [](Vibrator& v) { v.Vibrate(-1); }, false},
      {"lists of other lengths", 33,
       [](Vibrator& v) {
         v.VibrateWaveform({0, 20, 20}, {0, 40}, -1);
       },
       false},
      {"repeat past the end", 33,
       [](Vibrator& v) {
         // The list has entries 0 and 1, so 2 is the first repeat index out of range; -1 is
         // accepted and means no repeat.
         v.Vibrate({0, 20}, 2);
       },
       false},
  };
  for (const Case& c : cases) {
    // A new vibrator for each case, so an empty record proves that this very call left nothing
    // behind.
    Vibrator vibrator;
    vibrator.SetApiLevel(c.apiLevel);
    if (c.logicError) {
      EXPECT_THROW(c.call(vibrator), std::logic_error) << c.what;
    } else {
      // std::invalid_argument derives from std::logic_error, so this branch asks for the narrower
      // type and a plain logic_error would fail it.
      EXPECT_THROW(c.call(vibrator), std::invalid_argument) << c.what;
    }
    EXPECT_TRUE(vibrator.Calls().Empty()) << c.what;
  }
}

TEST(ReviewFlow, APreparedInfoLaunchesTheDialogOnceOnALaterTick) {
  ReviewFlow review;
  auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request->Done());
  review.Tick();
  // Asserted, not just expected, because the next line dereferences the info, which is empty when
  // a request fails.
  ASSERT_TRUE(request->Succeeded());
  const ReviewInfo info = *request->Info();

  auto launch = review.LaunchReviewFlow(info);
  EXPECT_FALSE(launch->Done());
  review.Tick();
  EXPECT_TRUE(launch->Succeeded());
  EXPECT_EQ(review.DialogsShown(), 1);

  // The info was used up by the first launch. The second still finishes, but with an error, and
  // the dialog count stays at 1.
  auto again = review.LaunchReviewFlow(info);
  review.Tick();
  EXPECT_TRUE(again->Done());
  EXPECT_EQ(again->Error(), "the review info is not valid");
  EXPECT_EQ(review.DialogsShown(), 1);
  // Entry 0 is the request, so entry 1 is the first launch.
  EXPECT_EQ(review.Calls()[1], "launchReviewFlow " + std::to_string(info.id));
}

TEST(ReviewFlow, WithoutTheServiceTheRequestFails) {
  ReviewFlow review;
  review.SetRequestSucceeds(false);
  auto request = review.RequestReviewFlow();
  review.Tick();
  EXPECT_TRUE(request->Done());
  EXPECT_FALSE(request->Succeeded());
  EXPECT_FALSE(request->Info().has_value());
}

TEST(StorePage, RecordsWebAddressesAndRefusesOthers) {
  // In place before the first OpenUrl, so that the warning for the refused address is captured.
  engine::LogCapture log;
  StorePage store;
  EXPECT_TRUE(store.OpenUrl("https://store.example/app?id=bistro"));
  EXPECT_FALSE(store.OpenUrl("bistro"));
  EXPECT_FALSE(store.OpenUrl(""));
  // Refused addresses aren't recorded; only the accepted one is.
  ASSERT_EQ(store.Opened().Size(), 1u);
  EXPECT_EQ(store.Opened()[0], "https://store.example/app?id=bistro");
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning, "Cannot open \"bistro\": not a web address"), 1);
}

}  // namespace
}  // namespace sdk
