// Growable byte buffer with bit-exact read and write positions (little-endian values).
#include "framework/services/buffer.h"

#include <algorithm>

namespace Brio {

// Packs values into a byte array at any bit offset and reads them back, lowest bit and lowest byte
// first. The writers of larger values go through PutByte and their readers through GetByte, so
// they work at unaligned positions too; PutBits and GetBits step bit by bit. Reading and writing
// keep separate positions. Apart from a string's length nothing describes the stored values, so a
// reader must ask for them in the order and widths they were written.
void Buffer::Clear() {
    mData.clear();
    mBitSize = 0;
    mReadPos = 0;
    mWritePos = 0;
}

void Buffer::Assign(const void* bytes, int count) {
    if (count < 0) count = 0;
    const auto* p = static_cast<const uint8_t*>(bytes);
    mData.assign(p, p + count);
    mBitSize = count * 8;
}

void Buffer::PutByte(uint8_t b) {
    ReachWritePosition();
    const int shift = mWritePos % 8;
    if (shift == 0) {
        mData.push_back(b);
    } else {
        // With 4 bits already written, 0xAB puts 0xB0 into the upper half of the last byte and
        // appends 0x0A.
        mData[static_cast<size_t>(mWritePos / 8)] |= static_cast<uint8_t>(b << shift);
        mData.push_back(static_cast<uint8_t>(b >> (8 - shift)));
    }
    mWritePos += 8;
    GrowSize();
}

void Buffer::PutBits(uint32_t value, int count) {
    count = std::min(count, 32);
    ReachWritePosition();
    for (int i = 0; i < count; ++i) {
        if (mWritePos % 8 == 0) mData.push_back(0);
        if (value & (1u << i)) mData[static_cast<size_t>(mWritePos / 8)] |= static_cast<uint8_t>(1u << (mWritePos % 8));
        ++mWritePos;
    }
    GrowSize();
}

void Buffer::PutInt32(uint32_t value) {
    for (int i = 0; i < 4; ++i) PutByte(static_cast<uint8_t>(value >> (8 * i)));
}

void Buffer::PutString(const std::string& text) {
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    PutByte(static_cast<uint8_t>(length & 0xFF));
    PutByte(static_cast<uint8_t>(length >> 8));
    PutBytes(text.data(), static_cast<int>(length));
}

void Buffer::PutBytes(const void* bytes, int count) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (int i = 0; i < count; ++i) PutByte(p[i]);
}

uint8_t Buffer::GetByte() {
    const size_t bytes = mData.size();
    // An unaligned read takes bits from two bytes, so rounding up demands the second as well: at
    // bit 12 the index is 19 / 8 = 2, which needs 3 bytes held.
    if (static_cast<size_t>((mReadPos + 7) / 8) >= bytes) return 0;
    const size_t p = static_cast<size_t>(mReadPos / 8);
    const int shift = mReadPos % 8;
    uint8_t b;
    if (shift == 0) b = mData[p];
    else b = static_cast<uint8_t>((mData[p] >> shift) | (mData[p + 1] << (8 - shift)));
    mReadPos += 8;
    return b;
}

uint32_t Buffer::GetBits(int count, bool is_signed) {
    count = std::min(count, 32);
    uint32_t result = 0;
    bool last = false;
    int read = 0;
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(mReadPos / 8) >= mData.size()) break;
        last = (mData[static_cast<size_t>(mReadPos / 8)] >> (mReadPos % 8)) & 1;
        ++mReadPos;
        ++read;
        if (last) result |= 1u << i;
    }
    // The last bit read is the sign: 3 bits 101 give 5, then 0xFFFFFFFD, which is -3. A count of
    // 32 is left out because shifting by the full width is undefined.
    if (is_signed && read > 0 && last && count < 32) result |= ~0u << count;
    return result;
}

uint32_t Buffer::GetInt32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(GetByte()) << (8 * i);
    return value;
}

std::string Buffer::GetString() {
    // The length is unsigned: every length PutString writes reads back.
    const uint32_t low = GetByte();
    // Read in its own statement, since two GetByte calls inside one expression could run in either
    // order and swap the halves.
    const uint32_t high = GetByte();
    const uint32_t length = low | (high << 8);
    std::string text;
    text.reserve(length);
    for (uint32_t i = 0; i < length; ++i) text.push_back(static_cast<char>(GetByte()));
    return text;
}

void Buffer::GetBytes(void* destination, int count) {
    auto* p = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i) p[i] = GetByte();
}

}  // namespace Brio
