// The image host's default display: the DirectDraw display, when there is one.
#include "framework/host/image_host.h"

#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/memory_image.h"

namespace Brio {

// Answers the image host's display questions from the current DirectDraw interface, which each
// call fetches anew; without one the display is null, texture removal does nothing and both 3D
// tests are false.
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
    // Compares addresses, so a copy of the screen image does not count.
    return display && display->mIs3D && display->mScreenImage.get() == &image;
}

}  // namespace Brio
