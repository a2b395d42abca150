// The Direct3D interface: device set-up, error texts, blend and filter states, scenes, the flush
// with device loss, and the textures of images (sizes, grids, upload, registries).
#include "framework/d3d/d3d_interface.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "framework/d3d/rt_image.h"
#include "framework/d3d/texture_data.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "platform/d3d9/direct3d.h"
#include "platform/window/window.h"
#include "quill/profile/profiler.h"

namespace Brio {

namespace d3d = platform::d3d9;

int32_t gMaxTextureWidth = 64;
int32_t gMaxTextureHeight = 64;
int32_t gMinTextureWidth = 64;
int32_t gMinTextureHeight = 64;
int32_t gMaxTextureAspect = 1;
// CreateAndUpload tests these bits before it settles on a 16-bit or 32-bit kind. CreateDevice puts
// the value back to 7 for each new device.
int32_t gTextureFormats = 7;

namespace {

std::mutex gErrorLock;
std::string gD3DErrorText;

// v & (v - 1) clears the lowest set bit, so it is zero for a single-bit value: 64 & 63 is 0, but
// 96 & 95 is 64. Zero and negative values answer false.
bool IsPow2(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// A power of two comes back unchanged, and zero or a negative value gives 1. The loop stops at 1
// << 30 so that the shift cannot overflow; larger inputs get that value.
int32_t NextPow2(int32_t v) {
    int32_t c = 1;
    while (c < v && c < (1 << 30)) c <<= 1;
    return c;
}

// Preferred piece lengths for 0 .. 2047: the next power of two when it wastes under 65 pixels,
// else the largest smaller power of two that leaves a remainder of at most 63 or a power of two.
struct PreferredSizes {
    int32_t size[2048];
    PreferredSizes() {
        for (int32_t i = 0; i < 2048; ++i) {
            // 100 becomes 128, which wastes 28. For 300 the waste to 512 is 212, so 256 is tried
            // and its remainder 44 accepts it. 640 gets 512, because the remainder 128 is a power
            // of two. 600 leaves 88 at 512, 256 and 128 and ends at 64 with remainder 24. The
            // search never goes below 64, since a remainder by 64 is at most 63.
            const int32_t c = i == 0 ? 1 : NextPow2(i);
            if (c - i < 65) {
                size[i] = c;
                continue;
            }
            int32_t d = c >> 1;
            while (d > 1) {
                const int32_t r = i % d;
                if (r <= 63 || IsPow2(r)) break;
                d >>= 1;
            }
            size[i] = d;
        }
    }
};

const PreferredSizes& Preferred() {
    // A function-local static is built once, on the first call, even when several threads arrive
    // together.
    static const PreferredSizes table;
    return table;
}

// A colour word converted into a kind's texel.
inline uint16_t To4444(uint32_t c) {
    // Keeps the top four bits of each channel and moves them together: 0x80FF4020 becomes 0x8F42.
    return uint16_t(((c >> 16) & 0xF000) | ((c >> 12) & 0x0F00) | ((c >> 8) & 0x00F0) | ((c >> 4) & 0x000F));
}
// Alpha is dropped, and red, green and blue keep their top 5, 6 and 5 bits: 0xFFFF8040 becomes
// 0xFC08.
inline uint16_t To565(uint32_t c) { return uint16_t(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F)); }

}  // namespace

// Answers a copy made under the lock, so a later error on another thread cannot change the
// caller's text.
std::string GetD3DErrorText() {
    std::lock_guard<std::mutex> guard(gErrorLock);
    return gD3DErrorText;
}

void ClearD3DErrorText() {
    std::lock_guard<std::mutex> guard(gErrorLock);
    gD3DErrorText.clear();
}

D3DInterface::D3DInterface(ImageHost* app) : mApp(app ? app : ImageHost::GetProcessHost()) {
    mDirect3D = d3d::Direct3D::create(d3d::kSdkVersion);
    // The limits are process-wide, so constructing an interface puts them back to their values
    // from before a device exists; CreateDevice raises them from the capabilities.
    gMinTextureWidth = gMinTextureHeight = 64;
    gMaxTextureWidth = gMaxTextureHeight = 64;
    gMaxTextureAspect = 1;
}

D3DInterface::~D3DInterface() { ReleaseDevice(); }

bool D3DInterface::Init(platform::window::Window* window, int32_t width, int32_t height, int32_t refreshRate,
                        const Rect& presentRect, bool windowed) {
    // Emptied first, so that a text found after a failed Init belongs to this attempt.
    ClearD3DErrorText();
    mWindow = window;
    mWidth = width;
    mHeight = height;
    mRefreshRate = refreshRate;
    mPresentRect = presentRect;
    mWindowed = windowed;
    return CreateDevice();
}

// Builds the present parameters from the values Init stored, makes the device, then reads the
// texture limits from its capabilities. mPresentParams must stay intact afterwards: Flush hands
// the same structure to reset, and SetupViewport takes its upper bounds from it.
bool D3DInterface::CreateDevice() {
    if (!mDirect3D) return false;
    mPresentParams = d3d::PresentParameters{};
    // At least 1, because a negative size would turn into a huge unsigned one.
    mPresentParams.back_buffer_width = uint32_t(std::max(mWidth, 1));
    mPresentParams.back_buffer_height = uint32_t(std::max(mHeight, 1));
    mPresentParams.back_buffer_count = 2;
    // Equal to the back buffer count above. Flush uses it up with black clears after presenting.
    mClearsLeft = 2;
    mPresentParams.auto_depth_stencil = false;
    d3d::DisplayMode mode;
    // An unknown display format fails without an error text, as CheckD3DResult sees a success
    // there.
    if (CheckD3DResult(mDirect3D->get_adapter_display_mode(0, mode), "") || mode.format == d3d::kFormatUnknown)
        return false;
    mPresentParams.back_buffer_format = mode.format;
    mPresentParams.windowed = mWindowed;
    mPresentParams.device_window = mWindow;
    // Direct3D 9 demands a refresh rate of zero for a windowed device.
    mPresentParams.full_screen_refresh_rate = mWindowed ? 0 : uint32_t(mRefreshRate);
    mPresentParams.swap_effect = d3d::kSwapDiscard;
    mPresentParams.presentation_interval =
        mApp && mApp->GetWaitForVSync() ? d3d::kIntervalOne : d3d::kIntervalImmediate;
    // Held in a local until creation has succeeded, so a failure leaves mDevice as it was.
    std::unique_ptr<d3d::Device> device;
    if (CheckD3DResult(mDirect3D->create_device(0, d3d::kDeviceTypeHal, mWindow, d3d::kSoftwareVertexProcessing,
                                                mPresentParams, device),
                       "CreateDevice"))
        return false;
    mDevice = std::move(device);
    d3d::Caps caps;
    if (CheckD3DResult(mDevice->get_device_caps(caps), "")) return false;
    if (caps.max_texture_width == 0) {
        gMaxTextureWidth = gMaxTextureHeight = 64;
        gMinTextureWidth = gMinTextureHeight = 64;
        gMaxTextureAspect = 1;
    } else {
        // Capped at 2048, so a device that reports 8192 still gets pieces of at most 2048.
        // GetTextureSize depends on the cap: any size below the limit is then a valid index into
        // the 2048-entry table.
        gMaxTextureWidth = int32_t(std::min<uint32_t>(caps.max_texture_width, 2048));
        gMaxTextureHeight =
            caps.max_texture_height == 0 ? 64 : int32_t(std::min<uint32_t>(caps.max_texture_height, 2048));
        gMinTextureWidth = gMinTextureHeight = 2;
        // Zero means that the device names no aspect limit; 65536 is large enough never to bind
        // for sides up to 2048.
        gMaxTextureAspect = caps.max_texture_aspect_ratio == 0 ? 65536 : int32_t(caps.max_texture_aspect_ratio);
    }
    // A new device samples by point for minifying and magnifying. The cached flag has to agree, or
    // SetLinearFilter would skip a change that is needed.
    mLinearFilter = false;
    gTextureFormats = 7;
    SetupViewport();
    mDevice->clear(0, nullptr, d3d::kClearTarget, 0xFF000000u, 1.0f, 0);
    return true;
}

// Starts from the stored size and prefers the window's client area where that is not empty; a
// message-only window has none to follow. A client area of 1024 x 768 over a back buffer of 800 x
// 600 gives a viewport of 800 x 600.
void D3DInterface::SetupViewport() {
    if (!mDevice) return;
    uint32_t w = uint32_t(std::max(mWidth, 1)), h = uint32_t(std::max(mHeight, 1));
    if (mWindow && !mWindow->message_only()) {
        const platform::window::Size size = mWindow->client_size();
        if (size.width > 0) w = uint32_t(size.width);
        if (size.height > 0) h = uint32_t(size.height);
    }
    // The viewport cannot pass the back buffer.
    w = std::min(w, mPresentParams.back_buffer_width);
    h = std::min(h, mPresentParams.back_buffer_height);
    mViewport = d3d::Viewport{0, 0, w, h, 0.0f, 1.0f};
    mDevice->set_viewport(mViewport);
}

void D3DInterface::ReleaseDevice() {
    // Must come before the device goes, because it also unbinds the texture stages through
    // mDevice.
    ReleaseAllTextures();
    mTransformStack.clear();
    mFrameOpen = false;
    mSceneDepth = 0;
    mDevice.reset();
}

// True means failure, so callers write "if (CheckD3DResult(...)) return". A new error replaces the
// previous text.
bool D3DInterface::CheckD3DResult(int32_t result, const std::string& message) {
    if (result == d3d::kOk) return false;
    std::string text = message + ": " + d3d::result_text(d3d::Result(result));
    {
        // The lock covers the assignment alone, so the registry write below runs without holding
        // it.
        std::lock_guard<std::mutex> guard(gErrorLock);
        gD3DErrorText = text;
    }
    if (mApp) mApp->WriteRegistryString("Test3D\\RuntimeError", text);
    return true;
}

// The colour and the image take no part in the choice. An unknown mode leaves the device's factors
// untouched.
void D3DInterface::SetBlendMode(int32_t drawMode, const Color&, Image*, Graphics* g) {
    if (!mDevice) return;
    uint32_t src, dest;
    switch (drawMode) {
    case 0:
        src = g ? uint32_t(g->mSrcBlend) : d3d::kBlendSrcAlpha;
        dest = g ? uint32_t(g->mDestBlend) : d3d::kBlendInvSrcAlpha;
        break;
    case 1:
        src = d3d::kBlendSrcAlpha;
        dest = d3d::kBlendOne;
        break;
    case 2:
        // The source contributes nothing by itself and the destination is scaled by it: a
        // destination of 200 under a source channel of 128 gives about 100.
        src = d3d::kBlendZero;
        dest = d3d::kBlendSrcColor;
        break;
    default: return;
    }
    mDevice->set_render_state(d3d::kRsSrcBlend, src);
    mDevice->set_render_state(d3d::kRsDestBlend, dest);
}

void D3DInterface::SetLinearFilter(bool on) {
    // mLinearFilter mirrors the sampler state to spare repeated device calls, so whatever resets
    // that state must reset the flag too, as Flush does.
    if (!mDevice || on == mLinearFilter) return;
    const uint32_t filter = on ? d3d::kFilterLinear : d3d::kFilterPoint;
    const char* step = on ? "SetTextureStageState LINEAR" : "SetTextureStageState Point";
    CheckD3DResult(mDevice->set_sampler_state(0, d3d::kSampMinFilter, filter), step);
    CheckD3DResult(mDevice->set_sampler_state(0, d3d::kSampMagFilter, filter), step);
    CheckD3DResult(mDevice->set_sampler_state(0, d3d::kSampMipFilter, filter), step);
    mLinearFilter = on;
}

void D3DInterface::BeginNestedScene() {
    // Direct3D scenes do not nest, so just the outermost level reaches the device. The depth is
    // counted without a device as well, which keeps begin and end calls paired.
    if (mSceneDepth++ == 0 && mDevice) CheckD3DResult(mDevice->begin_scene(), "BeginScene");
}

void D3DInterface::EndNestedScene() {
    // A surplus end is ignored; a negative depth would keep the next begin from opening a scene.
    if (mSceneDepth <= 0) return;
    if (--mSceneDepth == 0 && mDevice) CheckD3DResult(mDevice->end_scene(), "EndScene");
}

bool D3DInterface::Flush() {
    quill::ProfileScope section("D3DInterface::Flush()");
    if (mFrameOpen) {
        // The level opened by the frame's first primitive is closed before presenting, as Direct3D
        // expects no present inside an open scene.
        EndNestedScene();
        mFrameOpen = false;
        ClearD3DErrorText();
    }
    // Having no device counts as success; false is kept for a lost device or a failed reset.
    if (!mDevice) return true;
    const d3d::Result level = mDevice->test_cooperative_level();
    if (level == d3d::kDeviceLost) return false;
    if (level == d3d::kDeviceNotReset) {
        // Reset fails while render targets and other default-pool resources are alive or still
        // bound, so everything is released first. PrepareImageTexture makes the textures again
        // when the images are next drawn.
        ReleaseAllTextures();
        if (mDevice->reset(mPresentParams) != d3d::kOk) return false;
        // The back buffers are new after a reset, so the black clears are owed again.
        mClearsLeft = int32_t(mPresentParams.back_buffer_count);
        // The reset restored every state: the viewport and the filter start again.
        mLinearFilter = false;
        SetupViewport();
    }
    mDevice->present();
    // Once the counter is at zero, later presents skip the clear until CreateDevice or a reset
    // refills it.
    while (mClearsLeft > 0) {
        mDevice->clear(0, nullptr, d3d::kClearTarget, 0xFF000000u, 0.0f, 0);
        --mClearsLeft;
    }
    return true;
}

// ---------------------------------------------------------------- textures

std::shared_ptr<d3d::Texture> D3DInterface::CreateTexture(int32_t width, int32_t height, int32_t kind) {
    if (!mDevice) return nullptr;
    // Stage 0 is unbound before a new texture is made; if even that fails, the caller gets null.
    if (CheckD3DResult(mDevice->set_texture(0, nullptr), "SetTexture NULL")) return nullptr;
    d3d::Format format;
    switch (kind) {
    case kTextureArgb8888: format = d3d::kFormatA8R8G8B8; break;
    case kTextureArgb4444: format = d3d::kFormatA4R4G4B4; break;
    case kTextureRgb565: format = d3d::kFormatR5G6B5; break;
    case kTexturePalette: format = d3d::kFormatP8; break;
    default: return nullptr;
    }
    // Textures get a single mip level in the managed pool, where Direct3D keeps a system-memory
    // copy. That is what lets UploadPiece and the pixel readers lock them.
    std::shared_ptr<d3d::Texture> texture;
    // A failure is dropped here: the caller sees no texture and leaves the image without any.
    if (mDevice->create_texture(uint32_t(width), uint32_t(height), 1, d3d::kUsageNone, format, d3d::kPoolManaged,
                                texture) != d3d::kOk)
        return nullptr;
    return texture;
}

// Locks the whole texture, converts the covered part of the image row by row, then pads. x and y
// are the piece's origin in image pixels. A failed lock records the error text and leaves the
// texture's contents alone.
void D3DInterface::UploadPiece(MemoryImage& image, d3d::Texture& texture, int32_t x, int32_t y, int32_t textureWidth,
                               int32_t textureHeight, int32_t kind) {
    d3d::LockedRect locked;
    if (CheckD3DResult(texture.lock_rect(0, locked, nullptr, 0), "Lock Texture")) return;
    // For an image 300 wide, the piece at x = 256 in a texture 64 wide covers 44 columns. 45 are
    // written, and column 44 repeats column 43.
    const int32_t cw = std::min(image.mWidth - x, textureWidth);
    const int32_t ch = std::min(image.mHeight - y, textureHeight);
    if (cw >= 1 && ch >= 1) {
        // A piece that ends inside its texture repeats its last column and row once, so filtered
        // sampling at the image's edge reads the edge and not what the texture held before.
        const int32_t rowWidth = cw < textureWidth ? cw + 1 : cw;
        auto* base = static_cast<uint8_t*>(locked.bits);
        // The colour table is used just when the image has no 32-bit pixels; if mBits exists, it
        // wins over the indices.
        const bool palette = image.mColorTable && image.mColorIndices && !image.mBits;
        const uint32_t* bits = palette ? nullptr : image.GetBits();
        const uint32_t* table = image.mColorTable.get();
        const uint8_t* indices = image.mColorIndices.get();
        for (int32_t j = 0; j < ch; ++j) {
            // Widened before multiplying, so a large image cannot overflow 32-bit arithmetic.
            const size_t at = size_t(y + j) * size_t(image.mWidth) + size_t(x);
            // Rows are stepped by the pitch, which may be larger than the width in bytes.
            uint8_t* row = base + size_t(j) * size_t(locked.pitch);
            for (int32_t i = 0; i < rowWidth; ++i) {
                // The extra column of a short piece reads the last real column again instead of
                // running into the image's next row.
                const int32_t k = std::min(i, cw - 1);
                if (kind == kTexturePalette) {
                    row[i] = indices ? indices[at + size_t(k)] : 0;
                    continue;
                }
                const uint32_t c = palette ? table[indices[at + size_t(k)]] : bits[at + size_t(k)];
                switch (kind) {
                case kTextureArgb8888: std::memcpy(row + 4 * i, &c, 4); break;
                case kTextureArgb4444: {
                    const uint16_t v = To4444(c);
                    std::memcpy(row + 2 * i, &v, 2);
                    break;
                }
                case kTextureRgb565: {
                    const uint16_t v = To565(c);
                    std::memcpy(row + 2 * i, &v, 2);
                    break;
                }
                default: break;
                }
            }
        }
        if (ch < textureHeight) {
            const int32_t bpp = kind == kTextureArgb8888 ? 4 : kind == kTexturePalette ? 1 : 2;
            // Copies rowWidth texels, not cw, so the corner below the repeated column is filled
            // too.
            std::memcpy(base + size_t(ch) * size_t(locked.pitch), base + size_t(ch - 1) * size_t(locked.pitch),
                        size_t(rowWidth) * size_t(bpp));
        }
    }
    if (kind == kTexturePalette && image.mColorTable) texture.level0().set_palette(image.mColorTable.get());
    CheckD3DResult(texture.unlock_rect(0), "Texture Unlock");
}

// width and height go in as the wanted size and come out as the texture size. With edge set, a
// side rounds up to a power of two, so 44 becomes 64; without it the preferred table decides, so
// 300 becomes 256 and the rest falls to further pieces.
void D3DInterface::GetTextureSize(int32_t& width, int32_t& height, bool edge, bool pow2, uint32_t flags) {
    // Fixed pieces.
    if (flags & kHintFixed64) {
        width = height = 64;
        return;
    }
    if (pow2) {
        auto round = [&](int32_t v, int32_t max) {
            // Comes before the table lookup, so an image wider than the limit is cut into pieces
            // of the limit.
            if (v >= max) return max;
            if (edge || (flags & kHintPowerOfTwo)) return NextPow2(v);
            return Preferred().size[std::clamp(v, 0, 2047)];
        };
        width = round(width, gMaxTextureWidth);
        height = round(height, gMaxTextureHeight);
    }
    // Applied before the aspect loops, which can only enlarge a side and so keep the minimum. With
    // an aspect limit of 8, 512 x 32 fails because 32 * 8 is 256; the height doubles to 64 and 64
    // * 8 reaches 512.
    width = std::max(width, gMinTextureWidth);
    height = std::max(height, gMinTextureHeight);
    // Keep the sides within the aspect limit; int64 so a huge limit cannot overflow.
    while (int64_t(height) * gMaxTextureAspect < width) height *= 2;
    while (int64_t(width) * gMaxTextureAspect < height) width *= 2;
}

// Sets out the grid without making textures. With the 2048 limit and no hints, 300 x 200 gives
// pieces of 256 x 256 and remainders of 44 and 200. That makes two columns and one row: a piece of
// 256 x 256 and a corner piece of 64 x 256. The image's sides must be positive, which
// PrepareImageTexture checks.
void TextureData::LayoutPieces(const MemoryImage& image) {
    const uint32_t hints = image.mTextureFlags;
    int32_t pw = image.mWidth, ph = image.mHeight;
    D3DInterface::GetTextureSize(pw, ph, false, true, hints);
    mPieceWidth = pw;
    mPieceHeight = ph;
    const int32_t remW = image.mWidth % pw, remH = image.mHeight % ph;
    // Last column, last row and corner: the remainders rounded to powers of two.
    int32_t colW = pw, colH = ph, rowW = pw, rowH = ph, cornerW = pw, cornerH = ph;
    if (remW) {
        colW = remW;
        colH = ph;
        D3DInterface::GetTextureSize(colW, colH, true, true, hints);
    }
    if (remH) {
        rowW = pw;
        rowH = remH;
        D3DInterface::GetTextureSize(rowW, rowH, true, true, hints);
    }
    if (remW || remH) {
        cornerW = remW ? remW : pw;
        cornerH = remH ? remH : ph;
        D3DInterface::GetTextureSize(cornerW, cornerH, true, true, hints);
    }
    // Rounded up, so a remainder gets a column of its own: (300 + 255) / 256 is 2.
    mColumns = (image.mWidth + pw - 1) / pw;
    mRows = (image.mHeight + ph - 1) / ph;
    mPieces.assign(size_t(mColumns) * size_t(mRows), TexturePiece{});
    for (int32_t r = 0; r < mRows; ++r) {
        for (int32_t c = 0; c < mColumns; ++c) {
            TexturePiece& piece = mPieces[size_t(r) * size_t(mColumns) + size_t(c)];
            // Without a remainder the last column or row is full-sized and counts as an ordinary
            // one.
            const bool lastCol = c == mColumns - 1 && remW, lastRow = r == mRows - 1 && remH;
            if (lastCol && lastRow) {
                piece.mWidth = cornerW;
                piece.mHeight = cornerH;
            } else if (lastCol) {
                piece.mWidth = colW;
                piece.mHeight = colH;
            } else if (lastRow) {
                piece.mWidth = rowW;
                piece.mHeight = rowH;
            } else {
                piece.mWidth = pw;
                piece.mHeight = ph;
            }
        }
    }
    // Measured in whole pieces, so the value passes 1 when the image spans several: 300 / 256 is
    // about 1.17.
    mMaxU = float(image.mWidth) / float(pw);
    mMaxV = float(image.mHeight) / float(ph);
}

void TextureData::ReleasePieces() {
    // Drops this record's references; a render target's texture lives on while its RTImage still
    // shares it.
    mPieces.clear();
    mMemory = 0;
}

// width and height are the wanted extent on entry and are cut at the piece's end. For pieces 256
// wide, x = 200 and width = 100 give width 56 and u from 0.78125 to 1; the other 44 columns need a
// second call at x = 256. The outputs are untouched when the position is outside the grid. The
// pointer does not pass ownership.
d3d::Texture* TextureData::GetPiece(int32_t x, int32_t y, int32_t& width, int32_t& height, float& uMin, float& vMin,
                                    float& uMax, float& vMax) const {
    if (mPieceWidth <= 0 || mPieceHeight <= 0 || x < 0 || y < 0) return nullptr;
    const int32_t col = x / mPieceWidth, row = y / mPieceHeight;
    if (col >= mColumns || row >= mRows) return nullptr;
    const TexturePiece& piece = mPieces[size_t(row) * size_t(mColumns) + size_t(col)];
    const int32_t lx = x % mPieceWidth, ly = y % mPieceHeight;
    width = std::min(width, piece.mWidth - lx);
    height = std::min(height, piece.mHeight - ly);
    uMin = float(lx) / float(piece.mWidth);
    vMin = float(ly) / float(piece.mHeight);
    uMax = float(lx + width) / float(piece.mWidth);
    vMax = float(ly + height) / float(piece.mHeight);
    return piece.mTexture.get();
}

bool D3DInterface::CreateAndUpload(TextureData& data, MemoryImage& image) {
    // Palette forms stay: the pieces are filled from them.
    if (!(image.mColorTable && image.mColorIndices)) image.GetBits();
    // Has to run before the kind is chosen, since the choice reads mHasTrans and mHasAlpha.
    image.UpdateAlphaFlags();
    int32_t kind = kTextureArgb8888;
    const uint32_t hints = image.mTextureFlags;
    // An opaque image can do without alpha, so it takes 16 bits a texel unless a hint asks for 32.
    // A piece of 256 x 256 then needs 131072 bytes instead of 262144.
    if (!image.mHasTrans && !image.mHasAlpha && !(hints & kHintKeep32Bits) && (gTextureFormats & kTextureRgb565))
        kind = kTextureRgb565;
    // 4444 is taken when the hint asks for it and the device has it, or as the fallback when the
    // device lacks 8888.
    if (kind == kTextureArgb8888 &&
        (((hints & kHint16BitAlpha) && (gTextureFormats & kTextureArgb4444)) || !(gTextureFormats & kTextureArgb8888)))
        kind = kTextureArgb4444;
    // Kind 0 is the mark a failed build leaves below; it forces every texture to be made again.
    bool make = data.mPieces.empty() || data.mKind == 0;
    // data's size is that of the last complete upload, as it is stored after the loop. Any
    // difference here needs a new grid; if just the pixels changed, the textures are kept and
    // refilled.
    if (image.mWidth != data.mWidth || image.mHeight != data.mHeight || kind != data.mKind || hints != data.mHints) {
        data.ReleasePieces();
        data.mKind = kind;
        data.mHints = hints;
        data.LayoutPieces(image);
        make = true;
    }
    if (make) data.mMemory = 0;
    const int32_t bpp = kind == kTextureArgb8888 ? 4 : 2;
    for (int32_t r = 0; r < data.mRows; ++r) {
        for (int32_t c = 0; c < data.mColumns; ++c) {
            TexturePiece& piece = data.mPieces[size_t(r) * size_t(data.mColumns) + size_t(c)];
            if (make || !piece.mTexture) {
                piece.mTexture = CreateTexture(piece.mWidth, piece.mHeight, kind);
                if (!piece.mTexture) {
                    // Earlier pieces may already have textures, so the record is marked as
                    // unfinished for the next call.
                    data.mKind = 0;
                    return false;
                }
                data.mMemory += int64_t(piece.mWidth) * piece.mHeight * bpp;
            }
            UploadPiece(image, *piece.mTexture, c * data.mPieceWidth, r * data.mPieceHeight, piece.mWidth,
                        piece.mHeight, kind);
        }
    }
    data.mWidth = image.mWidth;
    data.mHeight = image.mHeight;
    data.mKind = kind;
    // Records which state of the pixels the textures hold; PrepareImageTexture compares it to
    // notice later changes.
    data.mBitsVersion = image.mBitsChangedCount;
    return true;
}

bool D3DInterface::PrepareImageTexture(MemoryImage& image) {
    if (!mDevice || image.mWidth <= 0 || image.mHeight <= 0) return false;
    // A render target with power-of-two sides is drawn straight from its own texture, as a grid of
    // one piece with no upload. With other sizes it goes on below and is uploaded from its memory
    // pixels like any image.
    if (auto* rt = dynamic_cast<RTImage*>(&image)) {
        if (rt->HasTexture() && IsPow2(image.mWidth) && IsPow2(image.mHeight)) {
            // A record made before this texture existed (a grid of the memory bits, or the
            // texture of an earlier Create) would keep showing stale pixels.
            if (image.mTextureData && (image.mTextureData->mPieces.size() != 1 ||
                                       image.mTextureData->mPieces[0].mTexture != rt->GetTexture()))
                RemoveImageTextures(image);
            if (!image.mTextureData) {
                // This record does not enter mTexturedImages; ReleaseAllTextures reaches it
                // through mRenderTargets instead.
                auto* data = new TextureData();
                data->mPieces.push_back(TexturePiece{rt->GetTexture(), image.mWidth, image.mHeight});
                data->mWidth = data->mPieceWidth = image.mWidth;
                data->mHeight = data->mPieceHeight = image.mHeight;
                data->mColumns = data->mRows = 1;
                data->mMaxU = data->mMaxV = 1.0f;
                data->mKind = kTextureArgb8888;
                data->mHints = image.mTextureFlags;
                image.mTextureData = data;
            }
            return true;
        }
    }
    bool purge = false;
    if (!image.mTextureData) {
        // An image made without a host (the engine's video textures are) would never tell the
        // interface of its death, leaving a dangling entry in the registry: it takes ours.
        if (!image.mApp) image.mApp = mApp;
        // The record and its registry entry are made under one lock, so ReleaseAllTextures cannot
        // run between the two.
        std::lock_guard<std::recursive_mutex> guard(*mDisplayLock);
        image.mTextureData = new TextureData();
        mTexturedImages.insert(&image);
    }
    TextureData& data = *image.mTextureData;
    if (!data.IsBuilt() || image.mWidth != data.mWidth || image.mHeight != data.mHeight ||
        image.mBitsChangedCount != data.mBitsVersion || image.mTextureFlags != data.mHints) {
        CreateAndUpload(data, image);
        // Purging is considered just after an upload, and the check below lets the memory pixels
        // go only if the textures really hold them.
        purge = image.mPurgeAllowed;
    }
    if (purge && data.IsBuilt()) image.PurgeBits();
    return data.IsBuilt();
}

void D3DInterface::ReleaseAllTextures() {
    std::lock_guard<std::recursive_mutex> guard(*mDisplayLock);
    for (MemoryImage* image : mTexturedImages) {
        delete image->mTextureData;
        // Cleared at once, so an image that is also in mRenderTargets is not deleted a second time
        // below.
        image->mTextureData = nullptr;
    }
    mTexturedImages.clear();
    // The loop walks a copy and the member is already empty, so a RemoveRenderTarget called during
    // cleanup cannot upset the iteration. The lock is recursive, which allows such a call on the
    // same thread.
    const std::set<RTImage*> targets = mRenderTargets;
    mRenderTargets.clear();
    for (RTImage* image : targets) {
        if (image->mTextureData) {
            image->mTextureData->ReleasePieces();
            delete image->mTextureData;
            image->mTextureData = nullptr;
        }
        image->cleanup();
    }
    if (mDevice) {
        // The device keeps a reference to each bound texture, so the stages must let go before the
        // textures can really be freed.
        for (uint32_t s = 0; s < d3d::kStageCount; ++s) mDevice->set_texture(s, nullptr);
    }
}

void D3DInterface::AddRenderTarget(RTImage* image) {
    std::lock_guard<std::recursive_mutex> guard(*mDisplayLock);
    // The set holds plain pointers without owning the images, and adding one twice changes
    // nothing. An image has to be removed before it dies.
    mRenderTargets.insert(image);
}

void D3DInterface::RemoveRenderTarget(RTImage* image) {
    std::lock_guard<std::recursive_mutex> guard(*mDisplayLock);
    mRenderTargets.erase(image);
}

void D3DInterface::RemoveImageTextures(MemoryImage& image) {
    std::lock_guard<std::recursive_mutex> guard(*mDisplayLock);
    if (!image.mTextureData) return;
    delete image.mTextureData;
    image.mTextureData = nullptr;
    // Erasing a render target that was never in this set does nothing.
    mTexturedImages.erase(&image);
}

namespace {

// One texel of a locked piece as 0xAARRGGBB, whatever the texture's format.
uint32_t ReadTexel(const d3d::Texture& texture, const uint8_t* p) {
    switch (texture.format()) {
    case d3d::kFormatA8R8G8B8: {
        uint32_t c;
        std::memcpy(&c, p, 4);
        return c;
    }
    case d3d::kFormatX8R8G8B8: {
        uint32_t c;
        std::memcpy(&c, p, 4);
        // The top byte of this format carries no alpha, so the texel is made opaque.
        return c | 0xFF000000u;
    }
    case d3d::kFormatR5G6B5: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // The top bits are repeated in the low ones, so that 31 and 63 reach 255. 0xFC08 reads as
        // 0xFFFF8242: the bits lost by To565 do not come back.
        return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
    case d3d::kFormatA4R4G4B4: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        // Times 17 repeats the four bits, so 15 gives 255 and 8 gives 136: 0x8F42 reads as
        // 0x88FF4422.
        return (((v >> 12) & 15u) * 17u << 24) | (((v >> 8) & 15u) * 17u << 16) | (((v >> 4) & 15u) * 17u << 8) |
               ((v & 15u) * 17u);
    }
    default: return 0;
    }
}

}  // namespace

// False means that no texture covers the position, and pixel is then untouched. A failed lock
// still answers true, with pixel 0.
bool D3DInterface::ReadTexturePixel(MemoryImage& image, int32_t x, int32_t y, uint32_t& pixel) {
    const TextureData* data = image.mTextureData;
    if (!data || !data->IsBuilt() || x < 0 || y < 0 || x >= data->mWidth || y >= data->mHeight) return false;
    int32_t w = 1, h = 1;
    float u0, v0, u1, v1;
    d3d::Texture* texture = data->GetPiece(x, y, w, h, u0, v0, u1, v1);
    if (!texture) return false;
    // One texel in the piece's own coordinates, with right and bottom exclusive. Locking this
    // rectangle makes the returned pointer start at that texel, so no pitch arithmetic is needed.
    const d3d::RectL at{x % data->mPieceWidth, y % data->mPieceHeight, x % data->mPieceWidth + 1,
                        y % data->mPieceHeight + 1};
    d3d::LockedRect locked;
    if (texture->lock_rect(0, locked, &at, d3d::kLockReadOnly) != d3d::kOk) {
        pixel = 0;
        return true;
    }
    pixel = ReadTexel(*texture, static_cast<const uint8_t*>(locked.bits));
    texture->unlock_rect(0);
    return true;
}

// pixels must have room for width times height words of the image. A false answer may come after
// some pieces were already written, so the buffer is then not to be used.
bool D3DInterface::ReadTextureBits(const MemoryImage& image, uint32_t* pixels) {
    const TextureData* data = image.mTextureData;
    if (!data || !data->IsBuilt() || data->mWidth != image.mWidth || data->mHeight != image.mHeight) return false;
    for (int32_t r = 0; r < data->mRows; ++r) {
        for (int32_t c = 0; c < data->mColumns; ++c) {
            const TexturePiece& piece = data->mPieces[size_t(r) * size_t(data->mColumns) + size_t(c)];
            if (!piece.mTexture) return false;
            d3d::LockedRect locked;
            if (piece.mTexture->lock_rect(0, locked, nullptr, d3d::kLockReadOnly) != d3d::kOk) return false;
            const int32_t x0 = c * data->mPieceWidth, y0 = r * data->mPieceHeight;
            // Leaves out the padding: a piece 64 wide at x = 256 of an image 300 wide gives 44
            // columns.
            const int32_t w = std::min(piece.mWidth, image.mWidth - x0),
                          h = std::min(piece.mHeight, image.mHeight - y0);
            // Taken from the texture's own format, so the walk over a row fits 16-bit and 32-bit
            // pieces alike.
            const int bpp = d3d::bytes_per_pixel(piece.mTexture->format());
            for (int32_t j = 0; j < h; ++j) {
                const auto* row = static_cast<const uint8_t*>(locked.bits) + size_t(j) * size_t(locked.pitch);
                uint32_t* out = pixels + size_t(y0 + j) * size_t(image.mWidth) + size_t(x0);
                for (int32_t i = 0; i < w; ++i) out[i] = ReadTexel(*piece.mTexture, row + size_t(i) * size_t(bpp));
            }
            piece.mTexture->unlock_rect(0);
        }
    }
    return true;
}

}  // namespace Brio
