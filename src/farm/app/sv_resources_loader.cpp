// The game's resource loader.
#include "farm/app/sv_resources_loader.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <memory>

#include "framework/fonts/image_font.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"

namespace sun_vale {

// Each loader turns a path into a handle, and a file that gives nothing becomes an empty handle.
// Animations go through a reader function looked up on each call, so a newly installed reader
// serves the next load and an unset one gives an empty handle. Images are decoded first and then
// handed to a memory image, while fonts build themselves from their descriptor.
AnimationHandle SVResourcesLoader::load_animation(const std::string& path) {
    const auto& read = resource_services().read_animation;
    return read ? read(path) : AnimationHandle();
}

ImageHandle SVResourcesLoader::load_image(const std::string& path) {
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(path, true));
    if (!decoded) return ImageHandle();
    auto* image = new Brio::MemoryImage(Brio::ImageHost::GetProcessHost());
    // The handle owns the image before the pixels and the path are filled in, so an exception in
    // those steps still frees it.
    ImageHandle handle(image);
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);
    image->mPath = path;
    return handle;
}

FontHandle SVResourcesLoader::load_font(const std::string& path) {
    try {
        return FontHandle(new Brio::ImageFont(Brio::ImageHost::GetProcessHost(), path));
    } catch (const std::exception&) {
        // A broken descriptor gives no font; the font data reports its own errors.
        return FontHandle();
    }
}

GenericHandle SVResourcesLoader::load_kind0(const std::string&) { return boost::make_shared<int>(0); }

GenericHandle SVResourcesLoader::load_kind1(const std::string&) { return boost::make_shared<int>(0); }

}  // namespace sun_vale
