// Data buffer: bit-exact puts and gets, end-of-data reads, strings.
#include "framework/services/buffer.h"

#include <gtest/gtest.h>

using Brio::Buffer;

TEST(Buffer, BitsThenByteAreBitExact) {
    // Bits fill a byte from its low end: 5 takes bits 0 to 2, then 0xFF spreads over the next
    // eight, so byte 0 is 0xF8 | 5 = 0xFD and byte 1 keeps the remaining 0xFF >> 5 = 7.
    Buffer b;
    b.PutBits(5, 3);
    b.PutByte(0xFF);
    ASSERT_EQ(b.ByteSize(), 2);
    EXPECT_EQ(b.Bytes()[0], 0xFD);
    EXPECT_EQ(b.Bytes()[1], 0x07);
    EXPECT_EQ(b.BitSize(), 11);
    EXPECT_EQ(b.GetBits(3, false), 5u);
    EXPECT_EQ(b.GetByte(), 0xFF);

    // The same three bits, 101, read as signed have their top bit set, so the value is 5 - 8 = -3.
    b.Rewind();
    EXPECT_EQ(static_cast<int32_t>(b.GetBits(3, true)), -3);
}

TEST(Buffer, MixedRecordRoundTrips) {
    Buffer b;
    // One leading bit shifts what follows off the byte boundaries, so the later puts and gets have
    // to straddle bytes.
    b.PutBits(1, 1);
    b.PutInt32(0xDEADBEEF);
    b.PutBool(true);
    b.PutString("hello");
    b.PutBits(0x2A, 6);
    const uint8_t raw[3] = {1, 2, 3};
    b.PutBytes(raw, 3);

    Buffer copy;
    copy.Assign(b.Bytes(), b.ByteSize());
    EXPECT_EQ(copy.GetBits(1, false), 1u);
    EXPECT_EQ(copy.GetInt32(), 0xDEADBEEFu);
    EXPECT_TRUE(copy.GetBool());
    EXPECT_EQ(copy.GetString(), "hello");
    EXPECT_EQ(copy.GetBits(6, false), 0x2Au);
    uint8_t back[3] = {};
    copy.GetBytes(back, 3);
    EXPECT_EQ(back[2], 3);
}

TEST(Buffer, ReadsPastTheEndGiveZeroAndStay) {
    Buffer b;
    b.PutByte(7);
    EXPECT_EQ(b.GetByte(), 7);
    const int at = b.ReadPosition();
    EXPECT_EQ(b.GetByte(), 0);
    EXPECT_EQ(b.ReadPosition(), at);
    EXPECT_EQ(b.GetInt32(), 0u);
    EXPECT_TRUE(b.AtEnd());

    // Assign keeps the read position.
    const uint8_t bytes[2] = {9, 8};
    // The position is still one byte in, so the next read gives 8 and the 9 is passed over.
    b.Assign(bytes, 2);
    EXPECT_EQ(b.ReadPosition(), at);
    EXPECT_EQ(b.GetByte(), 8);
}

TEST(Buffer, LongStringsReadBackWhole) {
    Buffer b;
    // A length above 32767 would come back negative if its 16 bits were read as signed.
    const std::string text(40000, 'z');
    b.PutString(text);
    b.PutByte(0x55);
    EXPECT_EQ(b.GetString(), text);
    EXPECT_EQ(b.GetByte(), 0x55);

    Buffer c;
    c.PutString(std::string(70000, 'y'));
    // The text is cut to 65535 characters, the most a two-byte length can hold, and those two
    // bytes come first.
    EXPECT_EQ(c.ByteSize(), 2 + 65535);
    EXPECT_EQ(c.GetString().size(), 65535u);
    EXPECT_TRUE(c.AtEnd());
}

TEST(Buffer, WritesAfterAShorterAssignLandAtTheWritePosition) {
    Buffer b;
    b.PutInt32(0xFFFFFFFFu);
    b.PutBits(1, 3);  // write position 35 bits, inside the fifth byte
    const uint8_t one = 0x5A;
    b.Assign(&one, 1);  // keeps the write position past the bytes now held
    b.PutBits(0x3, 2);
    b.PutByte(0xC3);
    ASSERT_EQ(b.WritePosition(), 45);
    ASSERT_EQ(b.ByteSize(), 6);
    const uint8_t* bytes = b.Bytes();
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(bytes[1], 0);  // the gap reads as zeros
    // Assign dropped the old 1 in bits 32 to 34, so the low three bits are zero: 0x18 | 0x60 =
    // 0x78.
    EXPECT_EQ(bytes[4], (0x3 << 3) | (0xC3 << 5 & 0xFF));
    EXPECT_EQ(bytes[5], 0xC3 >> 3);
}
