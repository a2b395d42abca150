// The application object and its view.
#include "kestrel/graphics/app_view.h"

#include "framework/host/image_host.h"

namespace quill::kestrel {

math::Point2<int> view_offset() {
    math::Point2<int> offset;
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) host->GetViewOffset(offset.x, offset.y);
    return offset;
}

}  // namespace quill::kestrel
