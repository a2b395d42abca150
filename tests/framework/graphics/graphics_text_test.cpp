// The drawing context's text: colour codes, justification, word wrap and wrapped height.
#include <gtest/gtest.h>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "recording_image.h"

using namespace Brio;
using Brio::test::RecordingImage;

namespace {

// Every character 5 wide; ascent 8, height 10, ascent padding 1, line spacing 12. Records draws.
class FixedFont : public Font {
public:
    // Baselines in the tests follow from these numbers: a first line sits 8 - 1 = 7 below the top,
    // and each further line is 10 + 2 = 12 lower.
    FixedFont() {
        mAscent = 8;
        mHeight = 10;
        mAscentPadding = 1;
        mLineSpacingOffset = 2;
    }
    struct Draw {
        int32_t x, y;
        std::u16string text;
        Color color;
    };
    // There is no kerning, so an expected width is simply the number of visible characters times
    // 5.
    int32_t StringWidth(const std::u16string& text) override { return int32_t(text.size()) * 5; }
    // The clip rectangle and the context are ignored; what counts is how the text was split,
    // placed and coloured before it reached the font.
    void DrawString(Graphics*, int32_t x, int32_t y, const std::u16string& text, const Color& color,
                    const Rect&) override {
        draws.push_back({x, y, text, color});
    }
    std::vector<Draw> draws;
};

// The target is declared before the context because its address goes into the context's
// constructor. The font is handed over in the constructor body, when it has been built.
class GraphicsText : public ::testing::Test {
protected:
    GraphicsText() : target(200, 200), g(&target) {
        g.SetFont(&font);
        g.SetColor(Color(10, 20, 30, 128));
    }
    // Returns the recorded runs in drawing order, so one comparison checks both the splitting and
    // the order.
    std::vector<std::u16string> Lines() const {
        std::vector<std::u16string> out;
        for (const auto& d : font.draws) out.push_back(d.text);
        return out;
    }
    RecordingImage target;
    Graphics g;
    FixedFont font;
};

}  // namespace

// A context without a font must answer 0 rather than use a null font, and the base font itself
// measures 0 and gives no duplicate.
TEST(GraphicsTextNoFont, NothingIsDrawnOrMeasured) {
    Graphics g;
    g.DrawString(u"abc", 0, 0);
    EXPECT_EQ(g.DrawColoredString(u"abc", 0, 0, 10, -1), 0);
    EXPECT_EQ(g.MeasureWrappedHeight(100, u"abc"), 0);

    Font base;
    EXPECT_EQ(base.StringWidth(u"abc"), 0);
    EXPECT_EQ(base.CharWidthKern(u'a', u'b'), 0);
    EXPECT_EQ(base.Duplicate(), nullptr);
}

TEST_F(GraphicsText, ColourCodesSwitchTheColourBetweenRuns) {
    // The code takes no width: four visible characters give 20. The second run starts at 7 + 2 * 5
    // = 17.
    EXPECT_EQ(g.DrawColoredString(u"AB^FF0000^CD", 7, 9, 0, -1), 20);
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].text, u"AB");
    EXPECT_EQ(font.draws[0].color, Color(10, 20, 30, 128));
    EXPECT_EQ(font.draws[1].text, u"CD");
    EXPECT_EQ(font.draws[1].x, 17);
    // A code holds red, green and blue, so the alpha of 128 set by the fixture carries over.
    EXPECT_EQ(font.draws[1].color, Color(255, 0, 0, 128));
    // DrawColoredString leaves the last code's colour in the context; a caller who needs the old
    // one must set it again.
    EXPECT_EQ(g.GetColor(), Color(255, 0, 0, 128));

    struct Case {
        std::u16string text;
        bool codes;
        std::vector<std::u16string> runs;
        int32_t width;
    };
    // A doubled caret draws one caret without splitting the run. With codes switched off all ten
    // characters are drawn, 50 wide. A code that is never closed swallows the rest of the text.
    const Case cases[] = {
        {u"A^^B", true, {u"A^B"}, 15},
        {u"A^FF0000^B", false, {u"A^FF0000^B"}, 50},
        {u"AB^FF00", true, {u"AB"}, 10},
        {u"A^oldclr^B^zz0000^C", true, {u"A", u"B", u"C"}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        font.draws.clear();
        g.mColorCodes = c.codes;
        g.SetColor(Color(1, 2, 3));
        // The last argument is the colour that "oldclr" goes back to. Its top byte is 0 while the
        // expected colour is opaque, so its alpha is not taken over.
        EXPECT_EQ(g.DrawColoredString(c.text, 0, 0, 0, -1, true, 0, -1, 0x00405060), c.width);
        EXPECT_EQ(Lines(), c.runs);
    }
    // "oldclr" gave the colour passed in, a bad digit counts as 0.
    EXPECT_EQ(font.draws[1].color, Color(0x40, 0x50, 0x60));
    EXPECT_EQ(font.draws[2].color, Color(0, 0, 0));
}

// The text is 8 * 5 = 40 wide in a width of 100: centred it starts at (100 - 40) / 2 = 30,
// right-justified at 100 - 40 = 60. The third call draws 3 characters from offset 2.
TEST_F(GraphicsText, JustificationMeasuresFirst) {
    g.DrawColoredString(u"abcdefgh", 0, 0, 100, 0);
    g.DrawColoredString(u"abcdefgh", 0, 0, 100, 1);
    g.DrawColoredString(u"abcdefgh", 0, 0, 100, -1, true, 2, 3);
    ASSERT_EQ(font.draws.size(), 3u);
    EXPECT_EQ(font.draws[0].x, 30);
    EXPECT_EQ(font.draws[1].x, 60);
    EXPECT_EQ(font.draws[2].text, u"cde");
}

TEST_F(GraphicsText, WrappingBreaksAtSpacesOrInsideOverlongWords) {
    int32_t widest = 0;
    // "aaa bbb " fills 40 exactly; the first "c" overflows, so the line breaks at the space.
    EXPECT_EQ(g.DrawWrappedString(Rect(3, 4, 40, 0), u"aaa bbb ccc", -1, -1, &widest), 21);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"aaa bbb", u"ccc"}));
    EXPECT_EQ(font.draws[0].y, 4 + 7);
    EXPECT_EQ(font.draws[1].y, 4 + 7 + 12);
    EXPECT_EQ(font.draws[1].x, 3);
    // The widest line is measured up to and including the character that overflowed: "aaa bbb c"
    // is 9 * 5 = 45, more than the 40 available.
    EXPECT_EQ(widest, 45);
    EXPECT_EQ(g.MeasureWrappedHeight(40, u"aaa bbb ccc"), 21);

    font.draws.clear();
    // Four characters take 20 of 22 and a fifth would need 25. With no space to break at, the word
    // is cut there, and the next line starts with the character that did not fit.
    EXPECT_EQ(g.DrawWrappedString(Rect(0, 0, 22, 0), u"abcdefghij"), 7 + 24 + 2);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"abcd", u"efgh", u"ij"}));

    // A newline makes two lines; the widest line is the text before it.
    font.draws.clear();
    EXPECT_EQ(g.DrawWrappedString(Rect(0, 0, 100, 0), u"A\nB", -1, -1, &widest), 10 - 1 + 12);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_EQ(widest, 5);

    // Centred lines, a character limit, and the last line's width handed back.
    font.draws.clear();
    // The value is read as well as written: on entry it is the x offset of the first line. It
    // counts for wrapping too, as 10 + 30 fills the 40 exactly and the "c" overflows. The limit of
    // 7 characters then ends the second line after that "c".
    int32_t last = 10;
    g.DrawWrappedString(Rect(0, 0, 40, 0), u"aa bb cc dd", -1, 0, nullptr, 7, &last);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"aa bb", u"c"}));
    EXPECT_EQ(font.draws[0].x, 10 + (40 - 25) / 2);
    EXPECT_EQ(last, 5);
}

TEST_F(GraphicsText, WrappedTextRestoresTheColour) {
    g.SetColor(Color(255, 255, 255));
    g.DrawWrappedString(Rect(0, 0, 40, 0), u"^00FF00^green ^oldclr^white");
    // Two lines: the second starts green and its code brings back the colour of the call.
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].color, Color(0, 255, 0));
    EXPECT_EQ(font.draws[1].color, Color(255, 255, 255));
    EXPECT_EQ(g.GetColor(), Color(255, 255, 255));
}
