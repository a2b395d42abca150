// The game's resource loader.
#include "farm/base/sv_resources_loader.h"

#include <exception>
#include <memory>

#include "framework/fonts/image_font.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"

namespace sun_vale {

namespace {

// Missing textures are left unreported: the game loads animations in the background.
constexpr std::int32_t kSilentTextures = 2;

}  // namespace

SVResourcesLoader::AnimationPtr SVResourcesLoader::load_animation(const std::string& path) {
    try {
        return quill::kestrel::a3d::load_animation(path, kSilentTextures);
    } catch (const std::exception&) {
        // The worker must not die of a damaged file; the reader has logged what is wrong.
        return AnimationPtr();
    }
}

SVResourcesLoader::ImagePtr SVResourcesLoader::load_image(const std::string& path) {
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(path, true));
    if (!decoded) return ImagePtr();
    auto image = std::make_shared<Brio::MemoryImage>(Brio::ImageHost::GetProcessHost());
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);
    image->mPath = path;
    return image;
}

SVResourcesLoader::FontPtr SVResourcesLoader::load_font(const std::string& path) {
    try {
        return std::make_shared<Brio::ImageFont>(Brio::ImageHost::GetProcessHost(), path);
    } catch (const std::exception&) {
        // A broken descriptor gives no font; the font data reports its own errors.
        return FontPtr();
    }
}

SVResourcesLoader::GenericPtr SVResourcesLoader::load_kind0(const std::string&) { return std::make_shared<int>(0); }

SVResourcesLoader::GenericPtr SVResourcesLoader::load_kind1(const std::string&) { return std::make_shared<int>(0); }

}  // namespace sun_vale
