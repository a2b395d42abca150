// Growable byte buffer with bit-exact read and write positions (little-endian values).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brio {

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    void Clear();
    // Replaces the bytes; the size becomes 8 x count bits; both positions stay.
    void Assign(const void* bytes, int count);
    int ByteSize() const { return (mBitSize + 7) / 8; }
    const uint8_t* Bytes() const { return mData.empty() ? nullptr : mData.data(); }
    bool AtEnd() const { return mReadPos >= mBitSize; }
    void Rewind() { mReadPos = 0; }

    void PutByte(uint8_t b);
    // Writes the `count` lowest bits of `value`, lowest first (count at most 32).
    void PutBits(uint32_t value, int count);
    void PutBool(bool value) { PutByte(value ? 1 : 0); }
    void PutInt32(uint32_t value);
    // A 16-bit length, then the bytes; texts over 65535 bytes keep their first 65535.
    void PutString(const std::string& text);
    void PutBytes(const void* bytes, int count);

    // Reads past the end give 0 and leave the read position.
    uint8_t GetByte();
    uint32_t GetBits(int count, bool is_signed);
    bool GetBool() { return GetByte() != 0; }
    uint32_t GetInt32();
    std::string GetString();
    void GetBytes(void* destination, int count);

    int BitSize() const { return mBitSize; }
    int ReadPosition() const { return mReadPos; }
    int WritePosition() const { return mWritePos; }

private:
    // Assign keeps the write position, which may then lie past the bytes held: pad with zeros
    // up to it, so the next write lands at the position and never outside the array.
    void ReachWritePosition() {
        const size_t needed = static_cast<size_t>(mWritePos + 7) / 8;
        if (mData.size() < needed) mData.resize(needed, 0);
    }
    void GrowSize() {
        if (mWritePos > mBitSize) mBitSize = mWritePos;
    }

    std::vector<uint8_t> mData;
    int32_t mBitSize = 0;
    int32_t mReadPos = 0;
    int32_t mWritePos = 0;
};

}  // namespace Brio
