// Text helpers: number parsing, digit groups, wide/narrow conversion, formatting.
#include "framework/services/text_utils.h"

#include <gtest/gtest.h>

using namespace Brio;

// Pins down the text helpers with fixed inputs: number parsing, digit grouping, conversion between
// 8-bit and 16-bit text, case, trimming and printf-style formatting. The tests share no state and
// work on values alone. Failed integer parses are checked for what they leave in the output as
// well as for the returned flag.
TEST(TextUtils, TextToIntTable) {
    struct Case {
        std::u16string text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {u"0x1F", true, 31}, {u"0X1f", true, 31}, {u"-12", true, -12}, {u"42", true, 42},  {u"-0x1F", false, 0},
        {u"1 2", false, 0},  {u"", false, 0},     {u"x5", false, 0},   {u"12a", false, 0}, {u"-", true, 0},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that the output is written on failure too: "x5" must turn it into
        // 0. A lone "-" counts as success with 0, while a sign before "0x" is refused.
        int value = 99;
        EXPECT_EQ(TextToInt(c.text, value), c.ok) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(value, c.value) << std::string(c.text.begin(), c.text.end());
    }
    int value = 0;
    EXPECT_TRUE(NarrowTextToInt("0x10", value));
    EXPECT_EQ(value, 16);
    // An overlong number wraps rather than overflowing.
    EXPECT_TRUE(NarrowTextToInt("99999999999", value));
}

TEST(TextUtils, TextToNumberAndHex) {
    double d = 5;
    EXPECT_TRUE(TextToNumber(u"-1.25", d));
    EXPECT_DOUBLE_EQ(d, -1.25);
    EXPECT_FALSE(TextToNumber(u"1.2.3", d));
    // Refused text resets the output to 0 instead of leaving the earlier -1.25.
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(TextToNumber(u"", d));
    EXPECT_FALSE(TextToNumber(u"1e5", d));

    uint32_t h = 0;
    EXPECT_TRUE(ParseHex("fF10", h));
    EXPECT_EQ(h, 0xFF10u);
    EXPECT_TRUE(ParseHex("123456789", h));
    EXPECT_EQ(h, 0x23456789u);  // keeps the low bits
    EXPECT_FALSE(ParseHex("12g", h));
}

TEST(TextUtils, GroupDigits) {
    EXPECT_EQ(GroupDigits(0), u"0");
    EXPECT_EQ(GroupDigits(999), u"999");
    EXPECT_EQ(GroupDigits(1000), u"1,000");
    EXPECT_EQ(GroupDigits(1234567), u"1,234,567");
    // A negative number gives empty text, not "-5".
    EXPECT_EQ(GroupDigits(-5), u"");
}

TEST(TextUtils, WideNarrowKeepBytesAndMapCyrillic) {
    std::string bytes;
    // Starts at 1, so the zero byte isn't covered; the other 255 must survive the round trip.
    for (int i = 1; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    EXPECT_EQ(WideToNarrow(NarrowToWide(bytes)), bytes);
    // Text typed as Unicode Cyrillic becomes windows-1251 rather than vanishing.
    EXPECT_EQ(WideToNarrow(u"\u041F\u0440\u0438 x"), "\xCF\xF0\xE8 x");
    EXPECT_EQ(WideToNarrow(u"a\u4E2Db"), "a?b");
}

TEST(TextUtils, CaseTrimAndOrder) {
    EXPECT_EQ(ToUpper("abZ1\xE0"), "ABZ1\xE0");
    EXPECT_EQ(ToLower("ABz"), "abz");
    EXPECT_EQ(ToUpperWide(u"abc"), u"ABC");
    EXPECT_EQ(Trim(" \t a b \n"), "a b");
    EXPECT_EQ(Trim("   "), "");
    CaseInsensitiveLess less;
    // Names that differ only in case are not less than each other, so a map ordered this way holds
    // them as one key.
    EXPECT_FALSE(less("Common", "COMMON"));
    EXPECT_TRUE(less("alpha", "BETA"));
}

TEST(TextUtils, FormatGrowsPastTheFirstBuffer) {
    EXPECT_EQ(FormatString("%d-%s", 7, "x"), "7-x");
    const std::string long_text(1000, 'q');
    EXPECT_EQ(FormatString("<%s>", long_text.c_str()), "<" + long_text + ">");
    // The format is char16_t text, yet %ls takes wchar_t arguments, so both types meet in one
    // call.
    EXPECT_EQ(FormatWideString(u"%d/%ls", 3, L"ab"), u"3/ab");
    const std::wstring wide_long(500, L'w');
    EXPECT_EQ(FormatWideString(u"%ls", wide_long.c_str()).size(), 500u);
}
