// A render-target image: the drawing context draws into its own device texture, which can be
// drawn like any image and read back into memory.
#pragma once

#include <memory>

#include "framework/d3d/d3d_image.h"
#include "platform/d3d9/d3d9_types.h"

namespace platform::d3d9 {
class Surface;
class Texture;
}  // namespace platform::d3d9

namespace Brio {

// Its content lives only on the device: a device reset loses it, and every begin_draw clears
// it. Reading pixels copies the whole target from the device each time. Without a device it is
// a plain memory image whose drawing does nothing.
class RTImage : public D3DImage {
public:
    explicit RTImage(ImageHost* app = nullptr, D3DInterface* d3d = nullptr);
    ~RTImage() override;

    void do_lock(Lock& lock, const Rect& rect, LockMode mode) override;
    void do_unlock(Lock& lock) override;
    // The device's pixel, through a 1 x 1 lock.
    Color do_get_pixel(int32_t x, int32_t y) override;
    // Makes the device texture of that size, or, without a device, the memory bits alone.
    void Create(int32_t width, int32_t height) override;
    bool is_valid() override;
    void begin_draw() override;
    void end_draw() override;
    void* render_surface() override;
    // The memory bits, refreshed from the device when it holds the texture.
    uint32_t* GetBits() override;

    bool HasTexture() const { return mRenderTexture != nullptr; }
    std::shared_ptr<platform::d3d9::Texture> GetTexture() const { return mRenderTexture; }
    // Drops every device object; the next begin_draw makes the texture again (empty).
    virtual void cleanup();
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ);
    bool WasDrawn() const { return mDrawn; }

private:
    // Copies the render target into the read-back texture; false when it cannot.
    bool ReadBack();
    void ReleaseSurfaces();

    std::shared_ptr<platform::d3d9::Texture> mRenderTexture;
    std::shared_ptr<platform::d3d9::Texture> mReadbackTexture;
    platform::d3d9::Viewport mViewport;
    platform::d3d9::Viewport mSavedViewport;
    std::shared_ptr<platform::d3d9::Surface> mSavedTarget;
    std::shared_ptr<platform::d3d9::Surface> mSavedDepth;
    std::shared_ptr<platform::d3d9::Surface> mSurface;
    std::shared_ptr<platform::d3d9::Surface> mReadbackSurface;
    uint32_t mSavedSeparateAlpha = 0;
    uint32_t mSavedBlendOpAlpha = 1;
    bool mDrawing = false;
    bool mDrawn = false;
};

}  // namespace Brio
