#pragma once

#include "engine/objects/recent_log.h"

namespace sdk {

// What a stand-in was asked to do, for tests and the debug overlay. Long headless runs
// make many calls, so only the most recent ones are kept.
template <class T>
using CallLog = engine::RecentLog<T>;

}  // namespace sdk
