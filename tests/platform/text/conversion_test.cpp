// Conversions between windows-1251, UTF-8 and UTF-16, and the counted calls' results.
#include "platform/text/conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::text;

// One text in three encodings. Each row must survive every direction without loss, because the
// table test also requires that no default character was used.
struct NarrowCase {
    // Reaches the failure output through SCOPED_TRACE, so a failed check names its row.
    const char* what;
    std::string narrow;  // windows-1251
    std::u16string wide;
    std::string utf8;
};

// The nul row passes explicit lengths, since building a string from a bare literal would stop at
// the first NUL and leave just "a".
const NarrowCase narrow_cases[] = {
    {"empty", "", u"", ""},
    {"ascii", "abc", u"abc", "abc"},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"cyrillic word", "\xCF\xF0\xE8\xE2\xE5\xF2", u"\u041F\u0440\u0438\u0432\u0435\u0442",
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"yo and YO", "\xA8\xB8", u"\u0401\u0451", "\xD0\x81\xD1\x91"},
    {"euro and numero", "\x88\xB9", u"\u20AC\u2116", "\xE2\x82\xAC\xE2\x84\x96"},
    {"undefined byte 0x98", "\x98", u"\u0098", "\xC2\x98"},
};

TEST(TextConversion, NarrowWideAndUtf8Table) {
    for (const NarrowCase& c : narrow_cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(narrow_to_wide(c.narrow), c.wide);
        // Starts as true so that the check below passes only if the call itself writes false.
        bool used_default = true;
        EXPECT_EQ(wide_to_narrow(c.wide, &used_default), c.narrow);
        EXPECT_FALSE(used_default);
        EXPECT_EQ(narrow_to_utf8(c.narrow), c.utf8);
        used_default = true;
        EXPECT_EQ(utf8_to_narrow(c.utf8, &used_default), c.narrow);
        EXPECT_FALSE(used_default);
        EXPECT_EQ(utf8_to_wide(c.utf8), c.wide);
        EXPECT_EQ(wide_to_utf8(c.wide), c.utf8);
    }
}

TEST(TextConversion, EveryWindows1251ByteRoundTrips) {
    std::string all;
    // Byte b lands at index b - 1, giving 255 bytes. The counter is an int because an 8-bit one
    // could never reach 256 and end the loop.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::u16string wide = narrow_to_wide(all);
    // Stops the test here on a mismatch, as the fixed indexes below could otherwise read past the
    // end.
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(wide[0xC0 - 1], u'\u0410');  // А
    EXPECT_EQ(wide[0xFF - 1], u'\u044F');  // я
    bool used_default = true;
    EXPECT_EQ(wide_to_narrow(wide, &used_default), all);
    EXPECT_FALSE(used_default);
    EXPECT_EQ(utf8_to_narrow(narrow_to_utf8(all)), all);
}

// The flag starts as false here, the reverse of the lossless table, so each row proves that the
// call raises it.
TEST(TextConversion, UnmappableCharactersBecomeTheDefault) {
    struct Case {
        const char* what;
        std::u16string wide;
        std::string narrow;
    };
    // Replacement counts characters, not UTF-16 units: the pair for U+1F600 takes two units but
    // gives one '?', while a lone surrogate gives one of its own.
    const Case cases[] = {
        {"cjk", u"a\u4E2Db", "a?b"},
        {"accented latin, no best fit", u"\u00E9", "?"},
        {"surrogate pair is one character", u"x\U0001F600y", "x?y"},
        {"lone high surrogate", std::u16string{u'a', char16_t(0xD800), u'b'}, "a?b"},
        {"lone low surrogate at end", std::u16string{u'a', char16_t(0xDC00)}, "a?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool used_default = false;
        EXPECT_EQ(wide_to_narrow(c.wide, &used_default), c.narrow);
        EXPECT_TRUE(used_default);
    }
}

TEST(TextConversion, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string wide;
    };
    // The number of U+FFFD depends on how far a sequence was valid. E2 82 is a good start of a
    // three-byte sequence, so cutting it gives one; C0 can start nothing and A0 may not follow ED,
    // so there each byte gives its own.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"byte never valid", "\xFF", u"\uFFFD"},
        {"overlong slash", "a\xC0\xAFz", u"a\uFFFD\uFFFDz"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"sequence cut by the end", "a\xE2\x82", u"a\uFFFD"},
        {"sequence cut by ascii", "\xE2\x82z", u"\uFFFDz"},
        {"four-byte sequence", "\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8_to_wide(c.utf8), c.wide);
    }
    bool used_default = false;
    // CF opens a two-byte sequence that FF cannot continue, so both bytes are replaced, and
    // windows-1251 has no U+FFFD, which turns each into '?'.
    EXPECT_EQ(utf8_to_narrow("\xCF\xFF", &used_default), "??");
    EXPECT_TRUE(used_default);
    EXPECT_EQ(wide_to_utf8(std::u16string{u'a', char16_t(0xDBFF)}), "a\xEF\xBF\xBD");
}

TEST(TextConversion, CountedCallsFollowTheWindowsContract) {
    const char16_t wide[] = u"\u041F\u0436!";  // "Пж!" and its NUL
    // The filler shows which bytes a call wrote.
    char out[8] = "xxxxxxx";

    // Size query, then the conversion into a buffer that fits exactly.
    EXPECT_EQ(wide_to_multi_byte(ansi_code_page, wide, 3, nullptr, 0), 3);
    EXPECT_EQ(wide_to_multi_byte(ansi_code_page, wide, 3, out, 3), 3);
    // Reads one byte past the result: the surviving 'x' shows that a counted call adds no NUL.
    EXPECT_EQ(std::string(out, 4), "\xCF\xE6!x");
    // UTF-8 counts bytes, not characters; -1 converts and counts the NUL.
    EXPECT_EQ(wide_to_multi_byte(utf8, wide, 3, nullptr, 0), 5);
    // Two bytes for each Cyrillic letter, one for '!' and one for the NUL make 6.
    EXPECT_EQ(wide_to_multi_byte(utf8, wide, -1, out, 8), 6);
    EXPECT_EQ(std::string(out, 6), std::string("\xD0\x9F\xD0\xB6!\0", 6));

    // Failures give 0 and leave the buffer alone.
    std::string before(out, 8);
    EXPECT_EQ(wide_to_multi_byte(utf8, wide, 3, out, 4), 0);  // too small
    EXPECT_EQ(wide_to_multi_byte(utf8, wide, 0, out, 8), 0);  // empty input
    EXPECT_EQ(wide_to_multi_byte(utf8, wide, -2, out, 8), 0);
    EXPECT_EQ(wide_to_multi_byte(utf8, nullptr, 3, out, 8), 0);
    EXPECT_EQ(wide_to_multi_byte(437, wide, 3, out, 8), 0);  // code page not supported
    EXPECT_EQ(std::string(out, 8), before);

    // A default character of the caller's and the flag.
    const char16_t cjk[] = u"a\u4E2D";
    bool used_default = false;
    const char star = '*';
    EXPECT_EQ(wide_to_multi_byte(windows_1251, cjk, 2, out, 8, &star, &used_default), 2);
    EXPECT_EQ(std::string(out, 2), "a*");
    EXPECT_TRUE(used_default);
    // The flag is still true from the call before, so this also shows that a lossless call resets
    // it.
    EXPECT_EQ(wide_to_multi_byte(windows_1251, wide, 3, out, 8, &star, &used_default), 3);
    EXPECT_FALSE(used_default);
}

TEST(TextConversion, CountedNarrowToWide) {
    const char narrow[] = "\xC0z";  // "Аz" and its NUL
    char16_t out[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(multi_byte_to_wide(ansi_code_page, narrow, 2, nullptr, 0), 2);
    EXPECT_EQ(multi_byte_to_wide(ansi_code_page, narrow, -1, out, 4), 3);
    // The count of -1 took in the NUL, so three units are written and the fourth keeps its filler.
    EXPECT_EQ(std::u16string(out, 4), std::u16string(u"\u0410z\0x", 4));
    EXPECT_EQ(multi_byte_to_wide(utf8, "\xD0\x90", 2, out, 4), 1);
    EXPECT_EQ(out[0], u'\u0410');

    EXPECT_EQ(multi_byte_to_wide(ansi_code_page, narrow, 2, out, 1), 0);  // too small
    EXPECT_EQ(multi_byte_to_wide(ansi_code_page, narrow, 0, out, 4), 0);  // empty input
    // A null output is a size query only with a size of 0; with room claimed it fails.
    EXPECT_EQ(multi_byte_to_wide(ansi_code_page, narrow, 2, nullptr, 4), 0);
    EXPECT_EQ(multi_byte_to_wide(ansi_code_page, narrow, 2, out, -1), 0);
    EXPECT_EQ(multi_byte_to_wide(1252, narrow, 2, out, 4), 0);
    EXPECT_EQ(out[0], u'\u0410');
}

}  // namespace
