// The application object (the process's image host) and where the game's view starts in the display.
#pragma once

#include "quill/math/point2.h"

namespace Brio {
class ImageHost;
}

namespace quill::kestrel {

// Where the game's area starts inside a larger display: the view offset of the process's image
// host, (0, 0) without one.
math::Point2<int> view_offset();

}  // namespace quill::kestrel
