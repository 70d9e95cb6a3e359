/*
 * Queues review requests and launches as pending operations and settles them on Tick. A successful
 * request yields an info id, held as unused until a launch spends it. The success flags are read
 * at the tick, not at the call.
 */
#include "sdk/review/review_flow.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace sdk {

std::shared_ptr<const ReviewOperation> ReviewFlow::RequestReviewFlow() {
  calls_.Add("requestReviewFlow");
  auto operation = std::make_shared<ReviewOperation>();
  pending_.push_back({operation, false, 0});
  return operation;
}

std::shared_ptr<const ReviewOperation> ReviewFlow::LaunchReviewFlow(const ReviewInfo& info) {
  calls_.Add(fmt::format("launchReviewFlow {}", info.id));
  auto operation = std::make_shared<ReviewOperation>();
  pending_.push_back({operation, true, info.id});
  return operation;
}

void ReviewFlow::Tick() {
  // Empties the queue before the loop, so an operation started later waits for the next tick.
  const std::vector<Pending> due = std::exchange(pending_, {});
  for (const Pending& p : due) {
    ReviewOperation& op = *p.operation;
    op.done_ = true;
    if (!p.launch) {
      if (!requestSucceeds_) {
        op.error_ = "the review service cannot be reached";
        continue;
      }
      op.info_ = ReviewInfo{nextInfoId_++};
      unusedInfos_.push_back(op.info_->id);
      continue;
    }
    const auto it = std::find(unusedInfos_.begin(), unusedInfos_.end(), p.infoId);
    if (it == unusedInfos_.end()) {
      op.error_ = "the review info is not valid";
    } else if (!launchSucceeds_) {
      op.error_ = "the review dialog cannot be shown";
    } else {
      // Spent only here: a launch refused by launchSucceeds_ keeps its id for another try.
      unusedInfos_.erase(it);
      ++dialogsShown_;
    }
  }
}

}  // namespace sdk
