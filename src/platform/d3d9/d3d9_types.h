// Values, records and state numbers of the software Direct3D 9 device.
#pragma once

#include <cstdint>

namespace platform::window {
class Window;
}

namespace platform::d3d9 {

// Results of device calls; 0 is success, every other value a failure (see result_text).
enum Result : std::int32_t {
    kOk = 0,
    kFail = -1,
    kInvalidCall = -2,
    kOutOfMemory = -3,
    kDeviceLost = -4,
    kDeviceNotReset = -5,
    kNotAvailable = -6,
    kWasStillDrawing = -7,
};

inline bool failed(Result r) { return r != kOk; }
// A readable name and explanation of a result.
const char* result_text(Result r);

// Pixel formats, numbered as the game's data and settings know them.
enum Format : std::uint32_t {
    kFormatUnknown = 0,
    kFormatA8R8G8B8 = 21,
    kFormatX8R8G8B8 = 22,
    kFormatR5G6B5 = 23,
    kFormatA4R4G4B4 = 26,
    kFormatP8 = 41,
};
// Bytes per pixel of a format; 0 for an unknown one.
int bytes_per_pixel(Format format);

enum Pool : std::uint32_t { kPoolDefault = 0, kPoolManaged = 1, kPoolSystemMem = 2 };
enum Usage : std::uint32_t { kUsageNone = 0, kUsageRenderTarget = 1 };

enum PrimitiveType : std::uint32_t {
    kPointList = 1,
    kLineList = 2,
    kLineStrip = 3,
    kTriangleList = 4,
    kTriangleStrip = 5,
    kTriangleFan = 6,
};

// Vertex format bits: a position (model space, or screen space with its reciprocal w), the diffuse
// and specular colours, then the number of texture-coordinate pairs in bits 8 to 11.
enum VertexFormat : std::uint32_t {
    kFvfXyz = 0x002,
    kFvfXyzRhw = 0x004,
    kFvfDiffuse = 0x040,
    kFvfSpecular = 0x080,
    kFvfTexCountShift = 8,
    kFvfTexCountMask = 0xF00,
};

// Render states.
enum RenderState : std::uint32_t {
    kRsZEnable = 7,
    kRsFillMode = 8,
    kRsShadeMode = 9,
    kRsZWriteEnable = 14,
    kRsAlphaTestEnable = 15,
    kRsLastPixel = 16,
    kRsSrcBlend = 19,
    kRsDestBlend = 20,
    kRsCullMode = 22,
    kRsAlphaRef = 24,
    kRsAlphaFunc = 25,
    kRsDitherEnable = 26,
    kRsAlphaBlendEnable = 27,
    kRsFogEnable = 28,
    kRsSpecularEnable = 29,
    kRsFogColor = 34,
    kRsFogTableMode = 35,
    kRsFogStart = 36,
    kRsFogEnd = 37,
    kRsFogDensity = 38,
    kRsRangeFogEnable = 48,
    kRsTextureFactor = 60,
    kRsClipping = 136,
    kRsLighting = 137,
    kRsFogVertexMode = 140,
    kRsBlendOp = 171,
    kRsSeparateAlphaBlendEnable = 206,
    kRsSrcBlendAlpha = 207,
    kRsDestBlendAlpha = 208,
    kRsBlendOpAlpha = 209,
    kRenderStateCount = 210,
};

enum FillMode : std::uint32_t { kFillPoint = 1, kFillWireframe = 2, kFillSolid = 3 };
enum CullMode : std::uint32_t { kCullNone = 1, kCullCw = 2, kCullCcw = 3 };
enum Compare : std::uint32_t {
    kCmpNever = 1,
    kCmpLess = 2,
    kCmpEqual = 3,
    kCmpLessEqual = 4,
    kCmpGreater = 5,
    kCmpNotEqual = 6,
    kCmpGreaterEqual = 7,
    kCmpAlways = 8,
};
enum Blend : std::uint32_t {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10,
};
enum BlendOp : std::uint32_t { kOpAdd = 1, kOpSubtract = 2, kOpRevSubtract = 3, kOpMin = 4, kOpMax = 5 };
enum FogMode : std::uint32_t { kFogNone = 0, kFogExp = 1, kFogExp2 = 2, kFogLinear = 3 };

// Texture-stage states and their values.
enum StageState : std::uint32_t {
    kTssColorOp = 1,
    kTssColorArg1 = 2,
    kTssColorArg2 = 3,
    kTssAlphaOp = 4,
    kTssAlphaArg1 = 5,
    kTssAlphaArg2 = 6,
    kTssTexCoordIndex = 11,
    kTssTextureTransformFlags = 24,
    kStageStateCount = 33,
};
enum TextureOp : std::uint32_t {
    kTopDisable = 1,
    kTopSelectArg1 = 2,
    kTopSelectArg2 = 3,
    kTopModulate = 4,
    kTopModulate2x = 5,
    kTopModulate4x = 6,
    kTopAdd = 7,
    kTopAddSigned = 8,
    kTopAddSigned2x = 9,
    kTopSubtract = 10,
};
enum TextureArg : std::uint32_t { kTaDiffuse = 0, kTaCurrent = 1, kTaTexture = 2, kTaTFactor = 3 };
enum TextureTransformFlags : std::uint32_t { kTtffDisable = 0, kTtffCount2 = 2, kTtffCount3 = 3 };

// Sampler states and their values.
enum SamplerState : std::uint32_t {
    kSampAddressU = 1,
    kSampAddressV = 2,
    kSampMagFilter = 5,
    kSampMinFilter = 6,
    kSampMipFilter = 7,
    kSamplerStateCount = 14,
};
enum TextureAddress : std::uint32_t { kAddressWrap = 1, kAddressMirror = 2, kAddressClamp = 3 };
enum TextureFilter : std::uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };

enum TransformKind : std::uint32_t { kView = 2, kProjection = 3, kTexture0 = 16, kTexture1 = 17, kWorld = 256 };

enum ClearFlags : std::uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };
enum LockFlags : std::uint32_t { kLockNone = 0, kLockReadOnly = 0x10, kLockDiscard = 0x2000 };
enum SwapEffect : std::uint32_t { kSwapDiscard = 1, kSwapFlip = 2, kSwapCopy = 3 };
enum PresentInterval : std::uint32_t { kIntervalDefault = 0, kIntervalOne = 1, kIntervalImmediate = 0x80000000u };

// Number of texture stages (and samplers) the device has.
constexpr int kStageCount = 2;

// A row-major 4 x 4 matrix applied to row vectors (translation in the last row).
struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct Viewport {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    float min_z = 0, max_z = 1;
};

struct RectL {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct LockedRect {
    std::int32_t pitch = 0;
    void* bits = nullptr;
};

struct DisplayMode {
    std::uint32_t width = 0, height = 0, refresh_rate = 0;
    Format format = kFormatUnknown;
};

// What a device can do; a Direct3D object can be told to report other values (tests).
struct Caps {
    std::uint32_t max_texture_width = 2048;
    std::uint32_t max_texture_height = 2048;
    std::uint32_t max_texture_aspect_ratio = 2048;
    bool p8_textures = true;
};

struct PresentParameters {
    std::uint32_t back_buffer_width = 0;
    std::uint32_t back_buffer_height = 0;
    Format back_buffer_format = kFormatUnknown;
    std::uint32_t back_buffer_count = 1;
    SwapEffect swap_effect = kSwapDiscard;
    window::Window* device_window = nullptr;
    bool windowed = true;
    bool auto_depth_stencil = false;
    std::uint32_t full_screen_refresh_rate = 0;
    PresentInterval presentation_interval = kIntervalDefault;
};

}  // namespace platform::d3d9
