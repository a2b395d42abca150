// The process's image host.
#include "framework/graphics/image_host.h"

#include "framework/sound/dsound_manager.h"
#include "framework/sound/music_interface.h"

#include <atomic>
#include <memory>

#include "framework/graphics/dd_image.h"
#include "framework/graphics/dd_interface.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "framework/widgets/widget.h"
#include "platform/window/clipboard.h"
#include "platform/window/keyboard.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {
// Gives a host its working defaults: display questions go to DDInterface, files are decoded
// through ImageLib into new MemoryImage objects, and key and clipboard calls pass to the platform
// layer. The display is fetched afresh on each call, and its absence reads as no 3D and no
// textures to drop. Widgets queued for deletion wait in mWidgetsToDelete until
// DeletePendingWidgets or the destructor runs.
std::atomic<ImageHost*> gProcessHost{nullptr};
}

ImageHost::~ImageHost() { DeletePendingWidgets(); }

ImageHost* ImageHost::GetProcessHost() { return gProcessHost.load(); }

// The host is not owned. A MemoryImage made by the default constructor reads this pointer once, so
// images built before a change keep the earlier host.
void ImageHost::SetProcessHost(ImageHost* host) { gProcessHost.store(host); }

NativeDisplay* ImageHost::GetNativeDisplay() { return GetDDInterface(); }

void ImageHost::DeleteTextureData(MemoryImage& image) {
    if (DDInterface* display = GetDDInterface()) display->RemoveImageTextures(&image);
}

bool ImageHost::Is3D() const {
    const DDInterface* display = GetDDInterface();
    return display && display->mIs3D;
}

bool ImageHost::Is3DScreen(const Image& image) const {
    const DDInterface* display = GetDDInterface();
    return display && display->mIs3D && display->mScreenImage.get() == &image;
}

SharedImageRef ImageHost::GetSharedImage(const std::string& path, const std::string& /*variant*/, bool* newlyLoaded) {
    if (newlyLoaded) *newlyLoaded = false;
    SharedImageRef ref;
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(path, true));
    if (!decoded) return ref;
    auto* image = new MemoryImage(this);
    // SetBits copies the pixels, so the decoded image can go at return; the last argument has the
    // alpha flags scanned from them.
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);
    image->mPath = path;
    ref = image;
    // No table records this image, so the reference must own it; a second call for the same path
    // decodes a second copy.
    ref.mOwnsImage = true;
    if (newlyLoaded) *newlyLoaded = true;
    return ref;
}

MemoryImage* ImageHost::ImageFromFile(const std::string& path, bool /*commitBits*/) {
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(path, true));
    if (!decoded) return nullptr;
    auto* image = new MemoryImage(this);
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);
    image->mPath = path;
    return image;
}

bool ImageHost::IsKeyHeld(int32_t key) const { return platform::window::key_down(key); }

void ImageHost::ShowFatalErrorNarrow(const std::string& text) { quill::log_error().open() << text << '\n'; }

SoundManager* ImageHost::GetSoundManager() {
    static DSoundManager silent(nullptr, false);
    return &silent;
}

MusicInterface* ImageHost::GetMusicInterface() {
    static MusicInterface silent;
    return &silent;
}

// Goes through the virtual getter, so a host that overrides only GetSoundManager still receives
// the volume there.
void ImageHost::SetSfxVolume(double volume) { GetSoundManager()->SetVolume(volume); }

void ImageHost::SetMusicVolume(double volume) { GetMusicInterface()->SetVolume(volume); }

void ImageHost::CopyToClipboard(const std::string& text) { platform::window::set_clipboard_text(text); }

std::string ImageHost::GetClipboardText() { return platform::window::clipboard_text(); }

void ImageHost::DeleteWidgetLater(Widget* widget) {
    if (widget) mWidgetsToDelete.push_back(widget);
}

void ImageHost::DeletePendingWidgets() {
    // Deleting a widget may queue others.
    while (!mWidgetsToDelete.empty()) {
        std::vector<Widget*> batch;
        // Swapping empties the member, so a destructor that calls DeleteWidgetLater appends there
        // and not to the vector being walked, which could reallocate under the loop.
        batch.swap(mWidgetsToDelete);
        for (Widget* widget : batch) delete widget;
    }
}

}  // namespace Brio
