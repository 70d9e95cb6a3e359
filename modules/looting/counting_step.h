#pragma once

#include <string>

namespace modules::looting {

// One frame of a counter that runs towards `target`: an eased step of the frame's share
// of the distance, but never less than one whole unit, and landing on the target once
// within one unit of it.
float CountTowards(float value, float target, float deltaTime);
// `value` rounded half to even, as text.
std::string RoundedText(float value);

}  // namespace modules::looting
