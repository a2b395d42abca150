// The render-target image: its device texture, drawing into it, and reading it back.
#include "framework/d3d/rt_image.h"

#include <cstring>

#include "framework/d3d/d3d_interface.h"
#include "framework/d3d/texture_data.h"
#include "platform/d3d9/device.h"
#include "quill/profile/profiler.h"

namespace Brio {

namespace d3d = platform::d3d9;

RTImage::RTImage(ImageHost* app, D3DInterface* d3d) : D3DImage(app, d3d) { mIsRenderTarget = true; }

// The surfaces go before the textures they belong to, so an open read-back lock is undone while
// its texture still exists. Only then does the image leave the lists of mD3D, when it has one.
RTImage::~RTImage() {
    ReleaseSurfaces();
    mReadbackTexture.reset();
    mRenderTexture.reset();
    if (mD3D) {
        mD3D->RemoveRenderTarget(this);
        mD3D->RemoveImageTextures(*this);
    }
}

void RTImage::ReleaseSurfaces() {
    // A non-null mReadbackSurface stands for a lock still open on the read-back texture, so it is
    // unlocked before the reference is dropped.
    if (mReadbackSurface) {
        mReadbackSurface->unlock_rect();
        mReadbackSurface.reset();
    }
    mSurface.reset();
    mSavedTarget.reset();
    mSavedDepth.reset();
}

void RTImage::Create(int32_t width, int32_t height) {
    quill::ProfileScope section("RTImage:Create");
    D3DInterface* d3d = Ready();
    if (!d3d || width <= 0 || height <= 0) {
        MemoryImage::Create(width, height);
        return;
    }
    mWidth = width;
    mHeight = height;
    std::shared_ptr<d3d::Texture> texture;
    // CheckD3DResult answers true for a failed call. A failed creation thus leaves a null texture,
    // is_valid turns false, and locks and GetBits fall back to the memory bits.
    if (d3d->CheckD3DResult(
            d3d->GetDevice()->create_texture(uint32_t(width), uint32_t(height), 1, d3d::kUsageRenderTarget,
                                             d3d::kFormatA8R8G8B8, d3d::kPoolDefault, texture),
            ""))
        texture.reset();
    mRenderTexture = texture;
    mViewport = d3d::Viewport{0, 0, uint32_t(width), uint32_t(height), 0.0f, 1.0f};
    MemoryImage::Create(width, height);
    if (mRenderTexture) d3d->AddRenderTarget(this);
    // The base version is named explicitly, as the override would copy the still undrawn target
    // back from the device.
    MemoryImage::GetBits();
}

bool RTImage::is_valid() { return mRenderTexture != nullptr; }

void* RTImage::render_surface() { return mRenderTexture ? &mRenderTexture->level0() : nullptr; }

void RTImage::begin_draw() {
    quill::ProfileScope section("RTImage:begin_draw");
    D3DInterface* d3d = Ready();
    // A second begin_draw before end_draw is ignored; otherwise it would save this image's own
    // surface as the target to restore.
    if (!d3d || mDrawing) return;
    // After cleanup the texture is gone but mWidth and mHeight remain, so it is made again at the
    // same size. If that fails, mDrawing stays false and the matching end_draw does nothing.
    if (!mRenderTexture) Create(mWidth, mHeight);
    if (!mRenderTexture) return;
    d3d::Device& dev = *d3d->GetDevice();
    mSurface = mRenderTexture->surface_level(0);
    // Read before the target changes, because Direct3D 9 resets the viewport to the full size of a
    // newly set render target. For the same reason mViewport is applied after set_render_target.
    dev.get_viewport(mSavedViewport);
    d3d->CheckD3DResult(dev.get_render_target(0, mSavedTarget), "");
    d3d->CheckD3DResult(dev.get_depth_stencil_surface(mSavedDepth), "");
    d3d->CheckD3DResult(dev.set_render_target(0, mSurface), "");
    d3d->CheckD3DResult(dev.set_viewport(mViewport), "");
    d3d->ApplyDrawState(mGraphics);
    d3d->BeginNestedScene();
    d3d->CheckD3DResult(dev.clear(0, nullptr, d3d::kClearTarget, 0, 1.0f, 0), "");
    // Colours blend as usual while the stored alpha keeps the larger of source and destination.
    mSavedSeparateAlpha = dev.render_state(d3d::kRsSeparateAlphaBlendEnable);
    mSavedBlendOpAlpha = dev.render_state(d3d::kRsBlendOpAlpha);
    dev.set_render_state(d3d::kRsSeparateAlphaBlendEnable, 1);
    // Source alpha 0x40 drawn over a stored 0xC0 leaves 0xC0, so a faint layer does not make an
    // opaque part of the image more transparent.
    dev.set_render_state(d3d::kRsBlendOpAlpha, d3d::kOpMax);
    mDrawing = true;
}

void RTImage::end_draw() {
    quill::ProfileScope section("RTImage:end_draw");
    D3DInterface* d3d = Ready();
    if (!d3d || !mDrawing) return;
    mDrawing = false;
    d3d::Device& dev = *d3d->GetDevice();
    dev.set_render_state(d3d::kRsSeparateAlphaBlendEnable, mSavedSeparateAlpha);
    dev.set_render_state(d3d::kRsBlendOpAlpha, mSavedBlendOpAlpha);
    d3d->EndNestedScene();
    // The target comes back before the viewport, since setting it would overwrite a viewport
    // restored earlier.
    if (mSavedTarget) d3d->CheckD3DResult(dev.set_render_target(0, mSavedTarget), "");
    d3d->CheckD3DResult(dev.set_viewport(mSavedViewport), "");
    dev.set_depth_stencil_surface(mSavedDepth);
    mSurface.reset();
    mSavedTarget.reset();
    mSavedDepth.reset();
    mDrawn = true;
    // Textured copies of the image are refreshed from the new pixels.
    MarkBitsChanged();
}

bool RTImage::ReadBack() {
    D3DInterface* d3d = Ready();
    if (!d3d || !mRenderTexture) return false;
    d3d::Device& dev = *d3d->GetDevice();
    // Direct3D 9 copies a render target only into system memory of the same size and format. The
    // texture is made on first use and kept for later locks, until GetBits or cleanup drops it.
    if (!mReadbackTexture &&
        d3d->CheckD3DResult(dev.create_texture(mRenderTexture->width(), mRenderTexture->height(), 1, d3d::kUsageNone,
                                               d3d::kFormatA8R8G8B8, d3d::kPoolSystemMem, mReadbackTexture),
                            ""))
        return false;
    // The copy needs an unlocked destination, so a lock still open is closed here; pixel pointers
    // handed out by that earlier do_lock end with it.
    if (mReadbackSurface) {
        mReadbackSurface->unlock_rect();
        mReadbackSurface.reset();
    }
    quill::ProfileScope section("RTImage:do_lock:CopyRects");
    return !d3d->CheckD3DResult(dev.get_render_target_data(mRenderTexture->level0(), mReadbackTexture->level0()), "");
}

void RTImage::do_lock(Lock& lock, const Rect& rect, LockMode mode) {
    quill::ProfileScope section("RTImage:do_lock");
    if (!Ready() || !mRenderTexture) {
        MemoryImage::do_lock(lock, rect, mode);
        return;
    }
    if (!ReadBack()) return;
    std::shared_ptr<d3d::Surface> surface = mReadbackTexture->surface_level(0);
    // Position and size become edges, right and bottom exclusive: x 10, y 20, 30 wide and 40 high
    // gives 10, 20, 40, 60.
    const d3d::RectL r{rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
    d3d::LockedRect locked;
    quill::ProfileScope lockSection("RTImage:do_lock:LockRect");
    if (mD3D->CheckD3DResult(surface->lock_rect(locked, &r, d3d::kLockReadOnly), "")) return;
    // Kept until do_unlock, which tells by it that the lock is on the read-back texture and not on
    // the memory bits.
    mReadbackSurface = surface;
    lock.mRect = rect;
    lock.mPixels = static_cast<uint32_t*>(locked.bits);
    lock.mPitch = locked.pitch;
}

void RTImage::do_unlock(Lock& lock) {
    if (mReadbackSurface) {
        mReadbackSurface->unlock_rect();
        mReadbackSurface.reset();
        return;
    }
    MemoryImage::do_unlock(lock);
}

Color RTImage::do_get_pixel(int32_t x, int32_t y) {
    if (!Ready() || !mRenderTexture) return MemoryImage::do_get_pixel(x, y);
    return Image::do_get_pixel(x, y);
}

uint32_t* RTImage::GetBits() {
    quill::ProfileScope section("RTImage:GetBits");
    uint32_t* bits = MemoryImage::GetBits();
    // When the device copy fails, the caller still gets the memory bits, with the content they had
    // before.
    if (!Ready() || !mRenderTexture || !ReadBack()) return bits;
    d3d::LockedRect locked;
    d3d::Surface& surface = mReadbackTexture->level0();
    if (surface.lock_rect(locked, nullptr, d3d::kLockReadOnly) != d3d::kOk) return bits;
    const int32_t w = std::min<int32_t>(mWidth, int32_t(surface.width()));
    const int32_t h = std::min<int32_t>(mHeight, int32_t(surface.height()));
    // Rows are copied one by one because the surface's pitch may exceed its pixels: a width of 100
    // fills 400 bytes, while the next row may start at byte 512.
    for (int32_t j = 0; j < h; ++j)
        std::memcpy(bits + size_t(j) * size_t(mWidth),
                    static_cast<const uint8_t*>(locked.bits) + size_t(j) * size_t(locked.pitch), size_t(w) * 4);
    surface.unlock_rect();
    mReadbackTexture.reset();
    return bits;
}

// mWidth, mHeight and mViewport survive for the next begin_draw, and clearing mDrawing lets it
// start afresh.
void RTImage::cleanup() {
    quill::ProfileScope section("RTImage:cleanup");
    ReleaseSurfaces();
    mReadbackTexture.reset();
    mRenderTexture.reset();
    mDrawing = false;
}

void RTImage::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ) {
    D3DInterface* d3d = Ready();
    if (!d3d || !mRenderTexture) return;
    // Besides taking effect at once, the viewport is remembered and applied by each later
    // begin_draw, until Create sets it back to the whole image.
    mViewport = d3d::Viewport{uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height), minZ, maxZ};
    d3d->CheckD3DResult(d3d->GetDevice()->set_viewport(mViewport), "");
}

}  // namespace Brio
