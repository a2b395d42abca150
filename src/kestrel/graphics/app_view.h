// The application object (the process's image host) and where the game's view starts in the display.
#pragma once

#include "quill/math/point2.h"

namespace Brio {
class ImageHost;
}

namespace quill::kestrel {

// The application object (the process's image host), or null.
Brio::ImageHost* app();
math::Point2<int> view_offset();

}  // namespace quill::kestrel
