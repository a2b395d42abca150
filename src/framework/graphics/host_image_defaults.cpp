// The image host's default image loading: files decoded into memory images.
#include "framework/host/image_host.h"

#include <memory>

#include "framework/graphics/memory_image.h"
#include "framework/graphics/shared_image_ref.h"
#include "framework/imagelib/image_lib.h"

namespace Brio {

// Decodes the file on each call; nothing is looked up first. An undecodable file gives an empty
// reference, with newlyLoaded already set to false.
SharedImageRef ImageHost::GetSharedImage(const std::string& path, const std::string& /*variant*/, bool* newlyLoaded) {
    if (newlyLoaded) *newlyLoaded = false;
    SharedImageRef ref;
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(path, true));
    if (!decoded) return ref;
    auto* image = new MemoryImage(this);
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);
    image->mPath = path;
    ref = image;
    // Set after the assignment, this marks the reference as the image's owner.
    ref.mOwnsImage = true;
    if (newlyLoaded) *newlyLoaded = true;
    return ref;
}

// The same decoding, but the new image is returned as a bare pointer that no reference here owns.
// Null means the file could not be decoded.
MemoryImage* ImageHost::ImageFromFile(const std::string& path, bool /*commitBits*/) {
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(path, true));
    if (!decoded) return nullptr;
    auto* image = new MemoryImage(this);
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);
    image->mPath = path;
    return image;
}

}  // namespace Brio
