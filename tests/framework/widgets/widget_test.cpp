// The widget: colours, enabling and hover, Tab focus, click-code decoding, digit strips.
#include <gtest/gtest.h>

#include "widget_fixtures.h"

using namespace Brio;
using namespace Brio::test;

TEST(Widget, ColourTableGrowsWithOpaqueBlack) {
    Widget w;
    w.SetColor(0, Color(1, 2, 3));
    w.SetColor(1, Color(4, 5, 6));
    // Setting entry 5 in a table of two grows it to six; the gap, 2 to 4, is filled with opaque
    // black, the same colour GetColor gives for an index past the end.
    w.SetColor(5, Color(7, 8, 9, 10));
    ASSERT_EQ(w.colors.size(), 6u);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(w.colors[size_t(i)], Color(0, 0, 0, 255));
    EXPECT_EQ(w.GetColor(5), Color(7, 8, 9, 10));
    EXPECT_EQ(w.GetColor(9), Color(0, 0, 0, 255));
    EXPECT_EQ(w.GetColorOr(9, Color(1, 1, 1, 1)), Color(1, 1, 1, 1));
    const int32_t rgba[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // Replaces the whole table instead of writing into it, so the size drops from six to two.
    w.SetColorsRGBA(rgba, 2);
    EXPECT_EQ(w.colors, (std::vector<Color>{Color(1, 2, 3, 4), Color(5, 6, 7, 8)}));
}

TEST(Widget, DisablingDropsTheHoverAndEnablingUnderAStillMouseRestoresIt) {
    ManagerFixture f;
    std::vector<std::string> log;
    LoggingWidget a("a", &log, Rect(0, 0, 50, 50));
    f.manager.AddWidget(&a);
    f.manager.MouseMove(10, 10);
    f.manager.SetFocus(&a);
    log.clear();
    // Disabling takes both the hover and the focus.
    a.SetDisabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a leave", "a lostfocus"}));
    EXPECT_EQ(f.manager.overWidget, nullptr);
    log.clear();
    // No mouse event comes in here: the manager looks again at the last known position, (10, 10).
    // The focus does not come back by itself, so no "gotfocus" is expected.
    a.SetDisabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a move 10,10"}));
    EXPECT_EQ(f.manager.overWidget, &a);
}

TEST(Widget, HiddenWidgetsLoseTheHoverAndTheHandCursor) {
    ManagerFixture f;
    std::vector<std::string> log;
    LoggingWidget a("a", &log, Rect(0, 0, 50, 50));
    a.handCursorOnHover = true;
    f.manager.AddWidget(&a);
    f.manager.MouseMove(10, 10);
    // Without the leave that hiding sends, the hand cursor would stay over an area where nothing
    // can be clicked.
    a.SetVisible(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a move 10,10", "a leave"}));
    EXPECT_EQ(f.host.cursorIds, (std::vector<int32_t>{ImageHost::kCursorHand, ImageHost::kCursorArrow}));
}

TEST(Widget, TabMovesTheFocusAlongTheChain) {
    ManagerFixture f;
    std::vector<std::string> log;
    LoggingWidget a("a", &log, Rect(0, 0, 10, 10)), b("b", &log, Rect(20, 0, 10, 10));
    f.manager.AddWidget(&a);
    f.manager.AddWidget(&b);
    a.tabNext = &b;
    b.tabPrev = &a;
    f.manager.SetFocus(&a);
    f.manager.KeyDown(9);
    EXPECT_EQ(f.manager.focusWidget, &b);
    // At the end of the chain the focus stays put; it neither wraps round to a nor goes away.
    f.manager.KeyDown(9);  // b has no tabNext
    EXPECT_EQ(f.manager.focusWidget, &b);
    // While key 16 is held, key 9 follows tabPrev instead of tabNext.
    f.manager.KeyDown(16);
    f.manager.KeyDown(9);
    EXPECT_EQ(f.manager.focusWidget, &a);
}

// The sign picks the button and the size gives the click count, so -2 is button 1 clicked twice. 3
// stands apart: it is a single click of button 2, not a triple click.
TEST(Widget, ClickCodesDecodeToButtonAndCount) {
    const struct {
        int32_t code;
        const char* down;
    } cases[] = {{1, "w down 3,4 b0 n1"},
                 {2, "w down 3,4 b0 n2"},
                 {-1, "w down 3,4 b1 n1"},
                 {-2, "w down 3,4 b1 n2"},
                 {3, "w down 3,4 b2 n1"}};
    for (const auto& c : cases) {
        std::vector<std::string> log;
        LoggingWidget w("w", &log, Rect(0, 0, 10, 10));
        // The three-argument overload decodes the code and calls the four-argument hook, which is
        // the one that logs.
        w.MouseDown(3, 4, c.code);
        w.MouseUp(3, 4, c.code);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], c.down);
        // Skips the six characters of "w down", so the position, button and count must match those
        // of the press.
        EXPECT_EQ(log[1], "w up" + std::string(c.down + 6));
    }
}

// From 1000000000 on, the next power of ten no longer fits into 32 bits, so counting by comparing
// with growing powers would overflow there. A negative number counts as one digit, which matches
// the "0" that the strip test expects for -42.
TEST(Widget, CountsDigitsBeyondThe32BitPowersOfTen) {
    Widget w;
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},           {9, 1},           {10, 2}, {999999999, 9},
                                                 {1000000000, 10}, {2147483647, 10}, {-5, 1}};
    for (const auto& c : cases) EXPECT_EQ(w.CountDigits(c.first), c.second) << c.first;
}

TEST(Widget, DrawsNumbersFromADigitStrip) {
    // Digit d's cell is 3 pixels wide and coloured (d * 20 + 10, 0, 0).
    std::vector<uint32_t> strip(30 * 2);
    // Both rows get the same colours. For example, pixels 12 to 14 belong to digit 4 and have a
    // red value of 4 * 20 + 10 = 90. The added 10 and the full alpha keep digit 0 distinct from an
    // untouched pixel.
    for (int32_t px = 0; px < 30; ++px)
        strip[size_t(px)] = strip[size_t(30 + px)] = 0xFF000000u | (uint32_t(px / 3 * 20 + 10) << 16);
    auto stripImage = MakeImage(30, 2, strip);
    Widget w;
    const struct {
        int32_t number;
        std::string digits;
    } cases[] = {{0, "0"}, {407, "407"}, {1234567890, "1234567890"}, {2147483647, "2147483647"}, {-42, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto target = MakeFilled(60, 2, 0);
        Graphics g(target.get());
        w.DrawNumberFromStrip(&g, c.number, 1, 0, stripImage.get(), 1);
        // Reads the number back from the colours. For digit 4 a red value of 90 or 89 gives 85 /
        // 20 or 84 / 20, both 4, so a loss of one in blending does no harm.
        std::string drawn;
        for (int32_t cell = 0; cell < 16; ++cell) {
            // Drawing starts at x 1, and each cell takes 3 pixels plus 1 of spacing.
            const int32_t left = 1 + cell * 4;
            if (left + 2 >= 60) break;
            const uint32_t first = At(*target, left, 0);
            // An untouched pixel marks the end of the number.
            if (first == 0) break;
            EXPECT_EQ(At(*target, left + 2, 1), first);
            EXPECT_EQ(At(*target, left + 3, 0), 0u);  // the spacing stays empty
            // The blend may round the channel down by one.
            drawn += char('0' + (int32_t((first >> 16) & 255) - 5) / 20);
        }
        EXPECT_EQ(drawn, c.digits);
    }
}

TEST(Widget, CentredLinesAndTheirShadowCoverTheAnsweredRectangle) {
    auto target = MakeFilled(40, 20, 0);
    Graphics g(target.get());
    BlockFont font;
    g.SetFont(&font);
    Widget w;
    w.width = 40;
    // Two characters are 12 wide, so the line starts at (40 - 12) / 2 = 14. Its top is the
    // baseline less the ascent, 12 - 10 = 2.
    EXPECT_EQ(w.DrawCenteredLine(&g, 12, u"ab"), Rect(14, 2, 12, 12));
    // The answer spans both copies: the text at (14, 2) and the shadow at (16, 1), each 12 x 12,
    // together reach from (14, 1) to (28, 14).
    EXPECT_EQ(w.DrawCenteredLineShadowed(&g, 12, u"ab", Color(255, 0, 0), Color(0, 255, 0), Point(2, -1)),
              Rect(14, 1, 14, 13));
    EXPECT_EQ(At(*target, 15, 4), 0xFFFF0000u);
    // The shadow's first block covers x 17 to 20 from y 3 down. The text's blocks start at y 4, so
    // this pixel can only come from the shadow.
    EXPECT_EQ(At(*target, 15 + 4 + 1, 3), 0xFF00FF00u);
}
