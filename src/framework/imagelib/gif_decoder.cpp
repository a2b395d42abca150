// GIF87a/GIF89a: the first frame of the file, with its transparent index.
#include <cstring>
#include <memory>
#include <vector>

#include "framework/imagelib/image_file.h"
#include "framework/imagelib/image_lib.h"

namespace ImageLib {

namespace {

constexpr int kMaxCodes = 4096;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Has(size_t count) const { return count <= mSize - mPos; }
    uint8_t Byte() { return mData[mPos++]; }
    uint16_t Word() {
        const uint16_t value = uint16_t(mData[mPos] | mData[mPos + 1] << 8);
        mPos += 2;
        return value;
    }
    const uint8_t* Here() const { return mData + mPos; }
    void Skip(size_t count) { mPos += count; }
    // Skips data sub-blocks up to their terminator; false when the file ends first.
    bool SkipSubBlocks() {
        while (Has(1)) {
            const uint8_t length = Byte();
            if (length == 0) return true;
            if (!Has(length)) return false;
            Skip(length);
        }
        return false;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// Reads a colour table of `count` entries; false when the file is too short.
bool ReadColorTable(Reader& in, int count, uint32_t* table) {
    if (!in.Has(size_t(count) * 3)) return false;
    const uint8_t* p = in.Here();
    for (int i = 0; i < count; ++i, p += 3) table[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    in.Skip(size_t(count) * 3);
    return true;
}

// Codes read least significant bit first from the data sub-blocks.
class CodeStream {
public:
    explicit CodeStream(Reader& in) : mIn(in) {}
    // -1 when the data runs out.
    int Next(int width) {
        while (mBitCount < width) {
            if (mBlockLeft == 0) {
                if (mEnded || !mIn.Has(1)) return -1;
                mBlockLeft = mIn.Byte();
                if (mBlockLeft == 0) {
                    mEnded = true;
                    return -1;
                }
            }
            if (!mIn.Has(1)) return -1;
            mBits |= uint32_t(mIn.Byte()) << mBitCount;
            mBitCount += 8;
            --mBlockLeft;
        }
        const int code = int(mBits & ((1u << width) - 1));
        mBits >>= width;
        mBitCount -= width;
        return code;
    }

private:
    Reader& mIn;
    uint32_t mBits = 0;
    int mBitCount = 0;
    int mBlockLeft = 0;
    bool mEnded = false;
};

// Room the decoder may write past the indices it answers (left unused).
constexpr size_t kLzwSlack = 16;

// Copies the n bytes at out + from to out + to, from < to, the source wholly before `to` (an
// earlier string of the output); whole groups of 16, so up to 15 bytes past the copy are written
// (kLzwSlack) and bytes past the source read.
inline void CopyEarlierString(uint8_t* out, size_t from, size_t to, size_t n) {
    for (size_t k = 0; k < n; k += 16) {
        uint8_t group[16];
        std::memcpy(group, out + from + k, 16);
        std::memcpy(out + to + k, group, 16);
    }
}

// Decodes the LZW stream into `out` (count indices, and kLzwSlack bytes after them that it may
// overwrite); answers how many were written. Every code past the roots stands for bytes of the
// output already written: the previous code's string and the first byte after it, side by side
// where they were written, so a code is copied from there, never walked character by character.
size_t DecodeLzw(Reader& in, int codeSize, uint8_t* out, size_t count) {
    uint32_t start[kMaxCodes];
    uint16_t length[kMaxCodes];
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    int next = clear + 2;
    int width = codeSize + 1;
    int mask = (1 << width) - 1;
    int previous = -1;
    size_t previousStart = 0;
    size_t previousLength = 0;
    size_t written = 0;
    CodeStream codes(in);

    while (written < count) {
        const int code = codes.Next(width);
        if (code < 0 || code == end) break;
        if (code == clear) {
            next = clear + 2;
            width = codeSize + 1;
            mask = (1 << width) - 1;
            previous = -1;
            continue;
        }
        if (code > next || (previous < 0 && code >= clear)) break;

        const size_t at = written;
        size_t stringLength = 1;
        if (code < clear) {
            out[written++] = uint8_t(code);
        } else {
            // A code not yet in the table is the previous string and its own first byte, which
            // is where the copy of the previous string starts; a string running past the picture
            // is cut at its end.
            const bool fresh = code == next;
            stringLength = fresh ? previousLength + 1 : length[code];
            const size_t from = fresh ? previousStart : start[code];
            const size_t n = std::min(stringLength, count - written);
            const size_t earlier = fresh ? std::min(previousLength, n) : n;
            CopyEarlierString(out, from, written, earlier);
            if (earlier < n) out[written + earlier] = out[from];
            written += n;
        }

        // A full table takes no more entries until the next clear code.
        if (previous >= 0 && next < kMaxCodes) {
            start[next] = uint32_t(previousStart);
            length[next] = uint16_t(previousLength + 1);
            ++next;
            if ((next & mask) == 0 && next < kMaxCodes) {
                ++width;
                mask += next;
            }
        }
        previous = code;
        previousStart = at;
        previousLength = stringLength;
    }
    return written;
}

}  // namespace

Image* DecodeGif(const uint8_t* data, size_t size, const std::string& name) {
    Reader in(data, size);
    if (!in.Has(13) || (std::memcmp(data, "GIF87", 5) != 0 && std::memcmp(data, "GIF89", 5) != 0)) {
        LogFailure(name, "not a GIF file");
        return nullptr;
    }
    in.Skip(6);
    in.Word();
    in.Word();
    const uint8_t screenFlags = in.Byte();
    in.Skip(2);
    uint32_t globalTable[256];
    bool hasGlobal = false;
    if (screenFlags & 0x80) {
        if (!ReadColorTable(in, 2 << (screenFlags & 7), globalTable)) {
            LogFailure(name, "GIF colour table cut short");
            return nullptr;
        }
        hasGlobal = true;
    }

    int transparent = -1;
    while (in.Has(1)) {
        const uint8_t introducer = in.Byte();
        if (introducer == 0x3B) break;
        if (introducer == 0x21) {
            if (!in.Has(1)) break;
            const uint8_t label = in.Byte();
            if (label == 0xF9 && in.Has(1)) {
                const uint8_t length = in.Byte();
                if (!in.Has(length)) break;
                const uint8_t* block = in.Here();
                if (length >= 4 && (block[0] & 1)) transparent = block[3];
                in.Skip(length);
                if (length == 0) continue;
            }
            if (!in.SkipSubBlocks()) break;
            continue;
        }
        if (introducer != 0x2C) continue;

        if (!in.Has(9)) break;
        in.Word();
        in.Word();
        const int32_t width = in.Word();
        const int32_t height = in.Word();
        const uint8_t flags = in.Byte();
        if (width == 0 || height == 0) {
            LogFailure(name, "GIF frame of zero size");
            return nullptr;
        }
        uint32_t colors[256];
        const int tableSize = 2 << (flags & 7);
        if (flags & 0x80) {
            if (!ReadColorTable(in, tableSize, colors)) break;
            for (int i = tableSize; i < 256; ++i) colors[i] = 0xFF000000u;
        } else if (hasGlobal) {
            std::memcpy(colors, globalTable, sizeof colors);
            for (int i = 2 << (screenFlags & 7); i < 256; ++i) colors[i] = 0xFF000000u;
        }
        if (!in.Has(1)) break;
        const int codeSize = in.Byte();
        if (codeSize < 1 || codeSize > 11) {
            LogFailure(name, "GIF code size " + std::to_string(codeSize) + " (at most 11)");
            return nullptr;
        }
        if (!(flags & 0x80) && !hasGlobal) {
            // No colour table at all: a grey ramp over the code size's indices.
            const int levels = 1 << codeSize;
            for (int i = 0; i < 256; ++i) {
                const uint32_t g = i < levels ? uint32_t(i * 255 / (levels - 1)) : 0;
                colors[i] = 0xFF000000u | g * 0x010101u;
            }
        }
        if (transparent >= 0) colors[transparent] = 0;

        std::unique_ptr<Image> image(new Image);
        if (!image->Allocate(width, height)) {
            LogFailure(name, "GIF too large");
            return nullptr;
        }
        const size_t count = size_t(width) * size_t(height);
        std::vector<uint8_t> indices(count + kLzwSlack);
        const size_t decoded = DecodeLzw(in, codeSize, indices.data(), count);

        // Pixels the data did not reach stay transparent.
        const bool interlaced = (flags & 0x40) != 0;
        size_t k = 0;
        int32_t row = 0;
        int pass = 0;
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        for (int32_t i = 0; i < height; ++i) {
            uint32_t* out = image->mBits + size_t(interlaced ? row : i) * size_t(width);
            if (k + size_t(width) <= decoded) {
                const uint8_t* src = indices.data() + k;
                for (int32_t x = 0; x < width; ++x) out[x] = colors[src[x]];
            } else {
                for (int32_t x = 0; x < width; ++x) out[x] = k + size_t(x) < decoded ? colors[indices[k + x]] : 0;
            }
            k += size_t(width);
            if (interlaced) {
                row += kStep[pass];
                while (row >= height && pass < 3) {
                    ++pass;
                    row = kStart[pass];
                }
            }
        }
        return image.release();
    }
    LogFailure(name, "GIF without an image");
    return nullptr;
}

}  // namespace ImageLib
