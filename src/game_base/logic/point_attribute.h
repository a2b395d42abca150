// Integer points kept in the text parameters of an action record ("x; y").
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel_game::logic {

class Action;

// False when the parameter is missing or its value holds fewer than two numbers; otherwise the
// value's first two integers go to `point`.
bool read_point_attribute(const Action& action, const std::string& name, math::Point2<int>& point);

}  // namespace quill::kestrel_game::logic
