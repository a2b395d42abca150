// Heap-free formatting and copies that refuse unreadable memory instead of faulting.
#include "platform/crash/signal_text.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <string>

namespace platform::crash {
namespace {

TEST(SignalText, FormatsNumbersAndCutsAtCapacity) {
    char buffer[64];
    SignalText text(buffer, sizeof buffer);
    // The lowest 64-bit value is written as a subtraction because 9223372036854775808 does not fit
    // a long long literal. Negating it would overflow too, so it tests the sign handling.
    text.text("a").decimal(0).character(' ').signed_decimal(-9223372036854775807LL - 1).character(' ');
    text.hex(0xBEEF, 8).character(' ').hex(0);
    EXPECT_EQ(std::string(text.data()), "a0 -9223372036854775808 0000BEEF 0");

    char small[5];
    SignalText cut(small, sizeof small);
    // Five bytes hold four characters and the terminator. Once full, further appends change
    // nothing.
    cut.text("abcdef").hex(0xFF);
    EXPECT_EQ(std::string(cut.data()), "abcd");
    EXPECT_EQ(cut.size(), 4u);
}

TEST(SafeRead, RefusesWhatCannotBeReadWithoutFaulting) {
    const long page = 4096;
    auto* pages =
        static_cast<char*>(::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    // Unmapping the second page gives an address right after readable memory that is sure to
    // fault.
    ASSERT_EQ(::munmap(pages + page, page), 0);
    // Text running into the unmapped page without a terminator.
    char* tail = pages + page - 3;
    std::memcpy(tail, "xyz", 3);

    char out[16] = {};
    int word = 0;
    const int value = 42;
    EXPECT_TRUE(safe_read(&word, &value, sizeof word));
    EXPECT_EQ(word, 42);
    EXPECT_FALSE(safe_read(&word, nullptr, sizeof word));
    EXPECT_FALSE(safe_read(&word, reinterpret_cast<const void*>(16), sizeof word));
    // Three of the eight bytes are readable, yet the whole read is refused.
    EXPECT_FALSE(safe_read(out, tail, 8));  // partly unmapped

    EXPECT_EQ(safe_read_text(out, sizeof out, "hello"), 5);
    EXPECT_STREQ(out, "hello");
    // The result counts the characters copied, without the terminator, and not the length of the
    // source.
    EXPECT_EQ(safe_read_text(out, 4, "hello"), 3);
    EXPECT_STREQ(out, "hel");
    // Text that runs into unreadable memory ends there and counts as read. The -1 below is for
    // text whose first byte cannot be read.
    EXPECT_EQ(safe_read_text(out, sizeof out, tail), 3);
    EXPECT_STREQ(out, "xyz");
    EXPECT_EQ(safe_read_text(out, sizeof out, pages + page), -1);
    EXPECT_EQ(safe_read_text(out, sizeof out, nullptr), -1);
    ::munmap(pages, page);
}

}  // namespace
}  // namespace platform::crash
