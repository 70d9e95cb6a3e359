#pragma once

#include <string>

namespace modules::rechargeable_actions {

// "hh:mm:ss" of the hours, minutes and seconds (begun ones count) of a span under a day.
std::string CountdownText(float seconds);

}  // namespace modules::rechargeable_actions
