#pragma once

namespace modules::triggers {

// What a floor area tells its owner about one invoker.
enum class TriggerState : int { Enter = 0, Stay = 1, Exit = 2 };

}  // namespace modules::triggers
