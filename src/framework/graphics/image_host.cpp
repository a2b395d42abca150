// The process's image host.
#include "framework/graphics/image_host.h"

#include <atomic>

namespace Brio {

namespace {
std::atomic<ImageHost*> gProcessHost{nullptr};
}

ImageHost* ImageHost::GetProcessHost() { return gProcessHost.load(); }

void ImageHost::SetProcessHost(ImageHost* host) { gProcessHost.store(host); }

}  // namespace Brio
