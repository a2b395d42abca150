// The grid of device textures that carries one image on the Direct3D path.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d9 {
class Texture;
}

namespace Brio {

class MemoryImage;

// Texture kinds (format bits): 1 A8R8G8B8, 2 A4R4G4B4, 4 R5G6B5, 8 P8.
enum TextureKind : int32_t { kTextureArgb8888 = 1, kTextureArgb4444 = 2, kTextureRgb565 = 4, kTexturePalette = 8 };
// Texture hints of a memory image (bits of mTextureFlags).
enum TextureHint : uint32_t {
    kHintPowerOfTwo = 1,
    kHintFixed64 = 2,
    kHint16BitAlpha = 4,
    kHintKeep32Bits = 8,
};

// One piece: a texture and its size. Pieces run row by row.
struct TexturePiece {
    std::shared_ptr<platform::d3d9::Texture> mTexture;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

class TextureData {
public:
    TextureData() = default;
    ~TextureData() { ReleasePieces(); }
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    std::vector<TexturePiece> mPieces;
    // The image size the grid was built for.
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mColumns = 0;
    int32_t mRows = 0;
    // Nominal piece size; the last column and row may differ.
    int32_t mPieceWidth = 64;
    int32_t mPieceHeight = 64;
    int32_t mBitsVersion = 0;
    // Bytes of texture memory over all pieces.
    int64_t mMemory = 0;
    // Image size in units of nominal pieces.
    float mMaxU = 0;
    float mMaxV = 0;
    // 0 while not built.
    int32_t mKind = 0;
    uint32_t mHints = 0;
    // The image's render-target flag, copied before each draw: its pixels are premultiplied.
    bool mRenderTarget = false;

    // Cuts the image into the grid of pieces under its hints and the device's limits.
    void LayoutPieces(const MemoryImage& image);
    // Releases every piece texture and empties the grid.
    void ReleasePieces();
    // The piece holding image point (x, y); width and height are cut to the piece's texture, and
    // the texture coordinates of the part are returned. Null outside the grid.
    platform::d3d9::Texture* GetPiece(int32_t x, int32_t y, int32_t& width, int32_t& height, float& uMin, float& vMin,
                                      float& uMax, float& vMax) const;
    bool IsBuilt() const { return mKind != 0 && !mPieces.empty(); }
};

}  // namespace Brio
