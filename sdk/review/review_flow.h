#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/tracked.h"
#include "sdk/call_log.h"

namespace sdk {

// What a prepared review request hands back; each one launches the dialog once.
struct ReviewInfo {
  int id = 0;
};

// An asynchronous review-flow operation: done on a later tick, never inside the call
// that started it. Callers poll it (a task waits until Done()).
class ReviewOperation {
 public:
  bool Done() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  const std::string& Error() const { return error_; }
  // The prepared info of a successful request.
  const std::optional<ReviewInfo>& Info() const { return info_; }

 private:
  friend class ReviewFlow;
  bool done_ = false;
  std::string error_;
  std::optional<ReviewInfo> info_;
};

// Stand-in for the platform's in-app review: requests and launches succeed unless set to
// fail (as without network). Calls are recorded: "requestReviewFlow", "launchReviewFlow 1".
class ReviewFlow : public engine::Tracked {
 public:
  void SetRequestSucceeds(bool succeeds) { requestSucceeds_ = succeeds; }
  void SetLaunchSucceeds(bool succeeds) { launchSucceeds_ = succeeds; }

  std::shared_ptr<const ReviewOperation> RequestReviewFlow();
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  // Completes the operations started before this tick.
  void Tick();

  // Times the review dialog was shown.
  int DialogsShown() const { return dialogsShown_; }
  const CallLog<std::string>& Calls() const { return calls_; }

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> operation;
    bool launch = false;
    int infoId = 0;
  };

  bool requestSucceeds_ = true;
  bool launchSucceeds_ = true;
  int nextInfoId_ = 1;
  std::vector<int> unusedInfos_;
  std::vector<Pending> pending_;
  int dialogsShown_ = 0;
  CallLog<std::string> calls_;
};

}  // namespace sdk
