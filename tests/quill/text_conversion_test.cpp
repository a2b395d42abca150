// Code-page conversions: counts, replaced contents, and failures that leave the output alone.
#include "quill/text_conversion.h"
#include "quill/wide_to_narrow.h"

#include <gtest/gtest.h>

#include <string>

using quill::kAnsiCodePage;
using quill::kUtf8CodePage;

TEST(TextConversion, AsciiGoesThereAndBack) {
    std::string narrow = "old contents, replaced";
    // The result is the number of units written, and the old contents are replaced, not added to.
    ASSERT_EQ(quill::to_narrow(u"abc", 3, narrow, kAnsiCodePage), 3);
    EXPECT_EQ(narrow, "abc");
    std::u16string wide = u"previous";
    ASSERT_EQ(quill::to_wide(narrow.data(), 3, wide), 3);
    EXPECT_EQ(wide, u"abc");
}

TEST(TextConversion, CyrillicRoundTripsThroughTheAnsiCodePage) {
    const std::u16string word = u"\u041F\u0440\u0438\u0432\u0435\u0442 \u0401\u0451";
    std::string narrow;
    ASSERT_EQ(quill::to_narrow(word.data(), static_cast<int>(word.size()), narrow, kAnsiCodePage), 9);
    // The code page has one byte for each of these characters, so 9 UTF-16 units give 9 bytes.
    EXPECT_EQ(narrow, "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8");
    std::u16string back;
    ASSERT_EQ(quill::to_wide(narrow.data(), static_cast<int>(narrow.size()), back), 9);
    EXPECT_EQ(back, word);
}

TEST(TextConversion, Utf8CountsBytesNotCharacters) {
    std::string utf8;
    // Two Cyrillic letters, a euro sign and a character outside the basic plane (a pair).
    const std::u16string text = u"\u0416\u044F\u20AC\U0001F600";
    // The two letters take 2 bytes each, the euro sign 3 and the pair 4, which makes 11, although
    // text.size() is 5.
    EXPECT_EQ(quill::to_narrow(text.data(), static_cast<int>(text.size()), utf8, kUtf8CodePage), 11);
    EXPECT_EQ(utf8, "\xD0\x96\xD1\x8F\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(TextConversion, UnmappableCharactersBecomeTheDefaultCharacter) {
    std::string narrow;
    // An unmappable character is not a failure: each of the two becomes one question mark and the
    // count stays 4.
    EXPECT_EQ(quill::to_narrow(u"a\u00E9\u4E2Db", 4, narrow, kAnsiCodePage), 4);
    EXPECT_EQ(narrow, "a??b");
}

TEST(TextConversion, NulTerminatedFormStopsAtTheFirstNul) {
    // The explicit length keeps the NUL and the "cd" behind it in the string; c_str() then passes
    // no length, so the conversion ends after "ab".
    const std::u16string text(u"ab\0cd", 5);
    std::string narrow;
    EXPECT_EQ(quill::to_narrow(text.c_str(), narrow, kAnsiCodePage), 2);
    EXPECT_EQ(narrow, "ab");
    narrow = "kept";
    // Empty text answers -1 and not 0, as the counted form does for length 0.
    EXPECT_EQ(quill::to_narrow(u"", narrow, kAnsiCodePage), -1);
    EXPECT_EQ(narrow, "kept");
}

TEST(TextConversion, FailuresAnswerMinusOneAndLeaveTheOutputAsItWas) {
    struct Case {
        const char* what;
        const char16_t* text;
        int length;
        int code_page;
    };
    const Case cases[] = {
        {"empty", u"abc", 0, kAnsiCodePage},
        // -1 means "NUL-terminated" to the platform call; a counted call must not take it so.
        {"minus one", u"abc", -1, kAnsiCodePage},
        {"negative", u"abc", -7, kUtf8CodePage},
        {"null text", nullptr, 3, kAnsiCodePage},
        {"unknown code page", u"abc", 3, 437},
    };
    // Each case runs with a filled and with an empty output, so both clearing the text and writing
    // into it would be noticed.
    for (const Case& c : cases) {
        std::string narrow = "kept";
        EXPECT_EQ(quill::to_narrow(c.text, c.length, narrow, c.code_page), -1) << c.what;
        EXPECT_EQ(narrow, "kept") << c.what;
        std::string empty;
        EXPECT_EQ(quill::to_narrow(c.text, c.length, empty, c.code_page), -1) << c.what;
        EXPECT_TRUE(empty.empty()) << c.what;
    }
    // The opposite direction has the same rule: a length of 0 or less is refused and the output is
    // kept.
    for (int length : {0, -1, -5}) {
        std::u16string wide = u"kept";
        EXPECT_EQ(quill::to_wide("abc", length, wide), -1) << length;
        EXPECT_EQ(wide, u"kept") << length;
    }
    std::u16string wide = u"kept";
    EXPECT_EQ(quill::to_wide(nullptr, 3, wide), -1);
    EXPECT_EQ(wide, u"kept");
}

TEST(TextConversion, WideToNarrowGivesEmptyTextForNothing) {
    // This form returns the text itself, so there is no -1 to test for; empty input simply gives
    // an empty string.
    EXPECT_EQ(quill::wide_to_narrow(u""), "");
    // The hex escape ends before x, which is not a hex digit, so two bytes are expected: one for
    // the Cyrillic letter and the x.
    EXPECT_EQ(quill::wide_to_narrow(u"\u0416x"), "\xC6x");
}
