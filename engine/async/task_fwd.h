#pragma once

#include <cstdint>

namespace engine {

// The names of the task machinery without <coroutine>: enough to declare functions that
// take or return tasks. Files that write or await coroutines include task.h.
using TaskId = std::uint64_t;
template <class T = void>
class Task;

}  // namespace engine
