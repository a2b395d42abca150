// Text spots: escapes, wrapping, paragraph offsets, alignment and the progressive reveal.
#include "kestrel/gui/text/text_spot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fixed_font.h"

namespace quill::kestrel {
namespace {

// Gathers the lines into one vector so a failed comparison prints the whole layout.
std::vector<std::u16string> spot_lines(TextSpot& spot) {
    std::vector<std::u16string> out;
    for (int i = 0; i < spot.line_count(); ++i) out.push_back(spot.line(i));
    return out;
}

TEST(TextSpotLayout, WrapsAsATable) {
    struct Case {
        const char* what;
        int width;
        // Whether a word longer than the line may be cut; breaks at spaces and path separators do
        // not depend on it.
        bool split;
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    // At 8 pixels a character, width 40 holds five and 64 holds eight. In "to ab/cd/efgh/ij" the
    // first eight characters reach "cd", so the line goes back to the last separator and ends in
    // "ab/"; the separator stays on its line. In "ab/c defghi" the space comes after the
    // separator, so the break is there and the space is dropped. At width 4 no character fits, yet
    // after one empty line each line still takes one, so the layout ends.
    const Case cases[] = {
        {"a long word is cut before the first character that does not fit",
         40,
         true,
         u"abcdefghij",
         {u"abcde", u"fghij"}},
        {"without splitting it runs on", 40, false, u"abcdefghij", {u"abcdefghij"}},
        {"a break at a space drops the space", 40, true, u"abc defgh", {u"abc", u"defgh"}},
        {"the space itself overflowing", 24, true, u"abc de", {u"abc", u"de"}},
        {"a path breaks after its separators, whichever of them and the spaces comes last",
         64,
         true,
         u"to ab/cd/efgh/ij",
         {u"to ab/", u"cd/efgh/", u"ij"}},
        {"a space after the last separator wins", 64, true, u"ab/c defghi", {u"ab/c", u"defghi"}},
        {"a path breaks at its separator without splitting", 40, false, u"abc/defgh", {u"abc/", u"defgh"}},
        {"a line's first character is no break", 32, true, u"/abcdef", {u"/abc", u"def"}},
        {"two line feeds make an empty line", 100, true, u"a\n\nb", {u"a", u"", u"b"}},
        {"a final line feed makes none", 100, true, u"ab\n", {u"ab"}},
        {"narrower than a character", 4, true, u"abc", {u"", u"a", u"b", u"c"}},
        {"escaped tab and quote", 200, true, u"a\\tb &quot;c&quot;", {u"a    b \"c\""}},
        {"escaped line feed", 200, true, u"a\\nb", {u"a", u"b"}},
    };
    // Outside the loop, so it outlives the spots that point to it.
    kestrel_test::FixedFont font;
    for (const Case& c : cases) {
        TextSpot spot;
        spot.set_font(&font);
        spot.set_dimensions({c.width, 100});
        spot.set_split_long_words(c.split);
        spot.set_text(c.text);
        EXPECT_EQ(spot_lines(spot), c.lines) << c.what;
    }
}

TEST(TextSpotLayout, ParagraphOffsetsAndTextSize) {
    // Lines are 10 high with 2 pixels between them.
    kestrel_test::FixedFont font(8, 10, 8, 2);
    TextSpot spot;
    spot.set_font(&font);
    spot.set_dimensions({40, 100});
    spot.set_paragraph_offset(5, 3);
    spot.set_text(u"abcdefghij\nxy");
    // The indent of 5 leaves room for four characters on the first line, since 5 + 40 is over 40.
    // The wrapped line starts at 0 and takes five.
    EXPECT_EQ(spot_lines(spot), (std::vector<std::u16string>{u"abcd", u"efghi", u"j", u"xy"}));
    EXPECT_EQ(spot.line_offset(0), TextSpot::Point(5, 0)) << "the first line indents, no space above";
    EXPECT_EQ(spot.line_offset(1), TextSpot::Point(0, 0)) << "wrapped lines get neither";
    EXPECT_EQ(spot.line_offset(3), TextSpot::Point(5, 3)) << "after a line feed both";
    // A line index past the end gives a zero offset and an empty string instead of failing.
    EXPECT_EQ(spot.line_offset(9), TextSpot::Point(0, 0));
    EXPECT_EQ(spot.line(9), u"");
    // Widths: 5 + 32, 40, 8, 5 + 16; heights: 4 x 12 + 3 - 2.
    EXPECT_EQ(spot.text_dimensions(), (TextSpot::Dimensions{40, 49}));
    spot.fit();
    EXPECT_EQ(spot.dimensions(), (TextSpot::Dimensions{40, 49}));

    TextSpot bare;
    bare.set_text(u"no font");
    bare.set_dimensions({30, 30});
    bare.fit();
    EXPECT_EQ(bare.dimensions(), (TextSpot::Dimensions{0, 0})) << "without a font nothing lays out";
}

TEST(TextSpotLayout, TheSameTextTellsOnceAndKeepsTheReveal) {
    TextSpot spot;
    int told = 0;
    spot.set_on_text_changed([&] { ++told; });
    spot.set_text(u"abc\\n");
    EXPECT_EQ(spot.text(), u"abc\n");
    // The escape has become one line feed by now, so the count is 4 and not the 5 characters
    // typed.
    EXPECT_EQ(spot.visible_chars(), 4) << "the length as stored";
    spot.set_visible_chars(1);
    // Typed differently but equal once the escapes are resolved, so it counts as no change: the
    // callback stays silent and the reveal is not set back to the full length.
    spot.set_text(u"abc\n");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(spot.visible_chars(), 1);
}

TEST(TextSpotDrawing, RevealsInFullThenFadedThenNothing) {
    kestrel_test::FixedFont font;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_color(Brio::Color(255, 255, 255, 255));
    spot.set_dimensions({100, 20});
    spot.set_text(u"abcdefg");
    // Three characters show in full, columns 0 to 23. The next two are at half strength, columns
    // 24 to 39, and the rest is not drawn.
    spot.set_visible_chars(3);
    spot.set_appearing(2, 0.5f);
    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 100, 20, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    spot.draw(g);
    EXPECT_EQ(kestrel_test::pixel(target, 23, 5), 0xFFFFFFFFu);
    const uint32_t faded = kestrel_test::pixel(target, 24, 5);
    EXPECT_NEAR(static_cast<int>((faded >> 16) & 255), 127, 2);
    EXPECT_EQ(kestrel_test::pixel(target, 39, 5), faded);
    EXPECT_EQ(kestrel_test::pixel(target, 40, 5), 0xFF000000u);
    // One call for the full part and one for the fading part, which starts at 3 x 8 = 24 with
    // alpha 255 x 0.5 cut down to 127.
    ASSERT_EQ(font.calls.size(), 2u);
    EXPECT_EQ(font.calls[1].x, 24);
    EXPECT_EQ(font.calls[1].color.mAlpha, 127);

    font.calls.clear();
    spot.set_visible_chars(-1);
    spot.draw(g);
    EXPECT_TRUE(font.calls.empty()) << "negative shows nothing";
}

TEST(TextSpotDrawing, AnExpandedTabLeavesTheWholeTextShown) {
    kestrel_test::FixedFont font;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_color(Brio::Color(255, 255, 255, 255));
    spot.set_dimensions({100, 20});
    spot.set_text(u"a\\tb");
    // The tab becomes four spaces, so "a", the spaces and "b" make six. Counting the four
    // characters typed would leave the "b" hidden.
    EXPECT_EQ(spot.visible_chars(), 6);
    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 100, 20, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    spot.draw(g);
    EXPECT_EQ(kestrel_test::pixel(target, 5 * 8 + 3, 5), 0xFFFFFFFFu) << "the character after the tab";
}

TEST(TextSpotDrawing, PlacesLinesByAlignment) {
    struct Case {
        int align;
        int hor;
        int ver;
        int first_x;
        int second_x;
        int first_y;
    };
    // Lines "abcd" (32) and "ab" (16) in 100 x 50 at (10, 20); text 32 x 20.
    const Case cases[] = {
        {0, 0, 0, 10, 10, 28}, {1, 0, 0, 44, 52, 28}, {2, 0, 0, 78, 94, 28},
        {0, 1, 1, 44, 44, 43}, {0, 2, 2, 78, 78, 58},
    };
    kestrel_test::FixedFont font;
    for (const Case& c : cases) {
        // The font is shared by the cases, so the calls recorded for the previous one must go
        // first.
        font.calls.clear();
        TextSpot spot;
        spot.set_font(&font);
        spot.set_rectangle(BasicSpot::Box(10, 20, 110, 70));
        spot.set_text(u"abcd\nab");
        spot.set_align(c.align);
        spot.set_rect_alignment_hor(c.hor);
        spot.set_rect_alignment_ver(c.ver);
        Brio::MemoryImage target;
        // No pixels are read here; the positions come from the calls the font records, so a single
        // pixel is enough to draw on.
        target.Create(1, 1);
        Brio::Graphics g(&target);
        spot.draw(g);
        ASSERT_EQ(font.calls.size(), 2u);
        EXPECT_EQ(font.calls[0].x, c.first_x) << c.align << c.hor;
        EXPECT_EQ(font.calls[1].x, c.second_x) << c.align << c.hor;
        EXPECT_EQ(font.calls[0].y, c.first_y) << c.ver;
    }

    // Taller than the spot and aligned to the bottom: it starts above the top.
    font.calls.clear();
    TextSpot tall;
    tall.set_font(&font);
    tall.set_rectangle(BasicSpot::Box(0, 0, 100, 10));
    tall.set_text(u"a\nb\nc");
    tall.set_rect_alignment_ver(2);
    Brio::MemoryImage target;
    target.Create(1, 1);
    Brio::Graphics g(&target);
    tall.draw(g);
    // Three lines need 30 pixels and the spot has 10, so the text starts at -20 and the first
    // baseline is at -12.
    EXPECT_EQ(font.calls.at(0).y, 8 + 10 - 30);
}

}  // namespace
}  // namespace quill::kestrel
