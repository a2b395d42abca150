// Mark-up text: tags into blocks, wrapping, line offsets, alignment, loaders and drawing.
#include "kestrel/gui/text/text_markup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../fixed_font.h"
#include "kestrel/text/placeholders.h"

namespace quill::kestrel {
namespace {

// Copies of a block's values, so a result can still be compared after the markup is given another
// text.
struct MarkupSeen {
    std::u16string text;
    int x;
    int y;
    uint32_t color;
};

// Packs as alpha, red, green, blue from the top byte down, the order the digits of a #color tag
// use, so a tag and its expected value read alike.
uint32_t markup_packed(const Brio::Color& c) {
    return (uint32_t(c.mAlpha) << 24) | (uint32_t(c.mRed) << 16) | (uint32_t(c.mGreen) << 8) | uint32_t(c.mBlue);
}

std::vector<MarkupSeen> seen_blocks(TextMarkup& markup) {
    std::vector<MarkupSeen> out;
    for (const TextMarkup::Block& b : markup.blocks())
        out.push_back(MarkupSeen{b.text, b.x, b.y, markup_packed(b.color)});
    return out;
}

// The bar follows each block, even one without text, so an image between two words shows up as two
// bars in a row.
std::u16string markup_joined(TextMarkup& markup) {
    std::u16string out;
    for (const TextMarkup::Block& b : markup.blocks()) out += b.text + u"|";
    return out;
}

// Knows one name and answers null for the rest. Requests are recorded before they are resolved, so
// failed lookups show in the list too.
class NamedFonts : public TextMarkup::FontLoader {
public:
    Brio::Font* load_font(const std::string& name) override {
        asked.push_back(name);
        return name == "bigfont" ? &big : nullptr;
    }
    std::vector<std::string> asked;
    // Twice the height of the default fixed font, with the baseline at 16 instead of 8, so mixed
    // lines show which font sets the height.
    kestrel_test::FixedFont big{8, 20, 16};
};

class NamedImages : public TextMarkup::ImageLoader {
public:
    // 12 by 14: wider than a character and taller than a line of text, so the icon shows in both
    // the x and the y of its neighbours.
    NamedImages() { kestrel_test::fill_image(icon, 12, 14, Brio::Color(0, 0, 255, 255)); }
    Brio::Image* load_image(const std::string& name) override { return name == "coin" ? &icon : nullptr; }
    Brio::MemoryImage icon;
};

class Markup : public ::testing::Test {
protected:
    void SetUp() override { markup_.set_font(&font_); }
    // Declared before the markup, which holds a pointer to it, so the font is destroyed after the
    // markup.
    kestrel_test::FixedFont font_;
    TextMarkup markup_;
};

TEST_F(Markup, TagsMakeTheBlocksOfTheExamples) {
    markup_.set_text(u"Price: #color=(FFFF0000)100#color=() gold");
    const std::vector<MarkupSeen> price = seen_blocks(markup_);
    ASSERT_EQ(price.size(), 3u);
    EXPECT_EQ(price[0].text, u"Price:");
    EXPECT_EQ(price[1].text, u"100");
    EXPECT_EQ(price[1].color, 0xFFFF0000u);
    // Six characters of 8 pixels make 48, and the space adds 8 more without belonging to a block.
    EXPECT_EQ(price[1].x, 56) << "the space moves the pen";
    EXPECT_EQ(price[2].text, u"gold");
    EXPECT_EQ(price[2].color, 0xFFFFFFFFu);
    EXPECT_EQ(price[2].y, 8) << "baseline";

    // With no space at the tag the text still splits into two blocks, and the second starts right
    // where "ab" ends, at 2 x 8 = 16.
    markup_.set_text(u"ab#color=(FF00FF00)cd");
    const std::vector<MarkupSeen> glued = seen_blocks(markup_);
    ASSERT_EQ(glued.size(), 2u);
    EXPECT_EQ(glued[1].x, 16);
    EXPECT_EQ(glued[1].color, 0xFF00FF00u);
}

TEST_F(Markup, TagsThatDoNotReadAreLiteral) {
    struct Case {
        std::u16string text;
        std::u16string blocks;
        uint32_t last_color;
    };
    // An unknown name, a blank before the equals sign or a missing closing bracket leaves the tag
    // as text, which then splits at its blanks. A tag that is well formed but has a poor value
    // still disappears: six digits give alpha 0, and both non-hex digits and a value beyond 32
    // bits give colour 0.
    const Case cases[] = {
        {u"#bold=(x)", u"#bold=(x)|", 0xFFFFFFFFu},
        {u"#colour=(FF00FF00)x", u"#colour=(FF00FF00)x|", 0xFFFFFFFFu},
        {u"#color =(FF00FF00)x", u"#color|=(FF00FF00)x|", 0xFFFFFFFFu},
        {u"#color=(FF00FF00 x", u"#color=(FF00FF00|x|", 0xFFFFFFFFu},
        {u"#color=(00FF00)x", u"x|", 0x0000FF00u},
        {u"#color='FF0000FF'x#color=(default)y", u"x|y|", 0xFFFFFFFFu},
        {u"#color=(zz)x", u"x|", 0x00000000u},
        {u"#color=(1FFFFFFFF)x", u"x|", 0x00000000u},
    };
    for (const Case& c : cases) {
        markup_.set_text(c.text);
        EXPECT_EQ(markup_joined(markup_), c.blocks);
        EXPECT_EQ(markup_packed(markup_.blocks().back().color), c.last_color);
    }
}

TEST_F(Markup, FontAndImageTagsGoThroughTheLoaders) {
    // The text is set before the loader, so the blocks below also show that a loader installed
    // later counts for a text already there.
    markup_.set_text(u"a #font=( big font )b #font=(nothing)c #font=()d");
    auto fonts = std::make_shared<NamedFonts>();
    markup_.set_font_loader(fonts);
    const std::vector<MarkupSeen> blocks = seen_blocks(markup_);
    // Blanks inside the brackets are dropped before the name is looked up, and the empty tag goes
    // back to the default font without asking the loader.
    EXPECT_EQ(fonts->asked, (std::vector<std::string>{"bigfont", "nothing"}));
    // "c" has no font: no room, not drawn, but kept; the line stands on the big font.
    ASSERT_EQ(markup_joined(markup_), u"a|b|c| |d|");
    // The line is 20 high and the small font 10, so its top is at 10 and its baseline 8 below
    // that.
    EXPECT_EQ(blocks[0].y, 10 + 8) << "small text stands on the line's bottom";
    EXPECT_EQ(blocks[1].y, 16);
    EXPECT_EQ(markup_.dimensions().height, 20);

    TextMarkup no_loader;
    no_loader.set_font(&font_);
    // Without a loader the name cannot resolve, so "hidden" adds nothing and the width is the five
    // characters of "shown", 5 x 8 = 40.
    no_loader.set_text(u"#font=(x)hidden#font=(default)shown");
    EXPECT_EQ(no_loader.dimensions().width, 40) << "text without a font takes no room";

    auto images = std::make_shared<NamedImages>();
    markup_.set_image_loader(images);
    markup_.set_text(u"a#image=(coin)b#image=(none)c");
    const std::vector<MarkupSeen> with_image = seen_blocks(markup_);
    ASSERT_EQ(markup_joined(markup_), u"a||b|c|") << "an unknown image vanishes, the words around it stay apart";
    EXPECT_EQ(with_image[1].x, 8);
    EXPECT_EQ(with_image[1].y, 0) << "the image is the tallest";
    // The "a" ends at 8 and the icon is 12 wide, so the next word starts at 20.
    EXPECT_EQ(with_image[2].x, 20);
    EXPECT_EQ(with_image[2].y, 14 - 10 + 8);

    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 40, 20, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    // Drawing starts with red colorizing switched on, which would spoil a blue icon. The checks
    // after the draw want the icon blue and both settings back as they were.
    g.SetColor(Brio::Color(255, 0, 0, 255));
    g.SetColorizeImages(true);
    markup_.set_position({1, 2});
    markup_.draw(g);
    // The markup is at (1, 2) and the icon at (8, 0) inside it, so this is the icon's top left
    // pixel.
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 9, 2), 0xFF0000FFu)
        << "the image at full colour";
    EXPECT_EQ(kestrel_test::pixel(target, 1, 8), 0xFFFFFFFFu);
    EXPECT_EQ(g.GetColor(), Brio::Color(255, 0, 0, 255));
    EXPECT_TRUE(g.GetColorizeImages());
}

TEST_F(Markup, LineFeedsAndLineOffsets) {
    markup_.set_line_offset(3);
    // Holds a typed backslash and n as well as real line feeds; both break the line. Lines are 10
    // + 3 apart, so "b" starts at 13, the empty line at 26 and "c" at 39. No offset follows the
    // last line, hence the height of 49.
    markup_.set_text(u"a\\nb\n\nc");
    const std::vector<MarkupSeen> blocks = seen_blocks(markup_);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].y, 13 + 8);
    EXPECT_EQ(blocks[2].y, 39 + 8) << "the empty line takes the font height and the offset";
    EXPECT_EQ(markup_.dimensions().height, 49);

    markup_.set_text(u"");
    EXPECT_EQ(markup_.dimensions(), (TextMarkup::Dimensions{0, 0}));
    markup_.set_text(u"\n\n");
    EXPECT_EQ(markup_.dimensions().height, 26) << "laid out again each time, the same";
    // Asked twice on purpose: a layout that added to the earlier result would give a larger height
    // here.
    EXPECT_EQ(markup_.dimensions().height, 26);
}

TEST_F(Markup, WrapsAtTheMaximumWidth) {
    struct Case {
        const char* what;
        int max_width;
        int line_offset;
        std::u16string text;
        std::vector<std::pair<std::u16string, std::pair<int, int>>> blocks;
    };
    // Positions are x and baseline, with 8 pixels a character. In the long word case the empty
    // line has no height but still adds the offset, so "ab" has its baseline at 5 + 8 = 13. In the
    // two-colour case "de" and "fg" form one word of 32 pixels that does not fit after "abc ", so
    // both blocks move down together.
    const Case cases[] = {
        {"a space that does not fit ends the line", 40, 0, u"abc def", {{u"abc", {0, 8}}, {u"def", {0, 18}}}},
        {"max width 0: a character a line",
         0,
         0,
         u"ab cd",
         {{u"a", {0, 8}}, {u"b", {0, 18}}, {u"c", {0, 28}}, {u"d", {0, 38}}}},
        // Each rest that does not fit finishes the empty line first: 10 + 10 and 10 + 5 apart.
        {"a long word at the start finishes an empty line first",
         16,
         5,
         u"abcde",
         {{u"ab", {0, 13}}, {u"cd", {0, 33}}, {u"e", {0, 48}}}},
        {"a word in two colours moves whole",
         40,
         0,
         u"abc de#color=(FF00FF00)fg",
         {{u"abc", {0, 8}}, {u"de", {0, 18}}, {u"fg", {16, 18}}}},
    };
    for (const Case& c : cases) {
        // The fixture's markup is reused from case to case, so both settings are given anew before
        // the text.
        markup_.set_max_width(c.max_width);
        markup_.set_line_offset(c.line_offset);
        markup_.set_text(c.text);
        std::vector<std::pair<std::u16string, std::pair<int, int>>> got;
        for (const TextMarkup::Block& b : markup_.blocks()) got.push_back({b.text, {b.x, b.y}});
        EXPECT_EQ(got, c.blocks) << c.what;
    }

    // An image wider than the width stays on the line it starts.
    auto images = std::make_shared<NamedImages>();
    markup_.set_image_loader(images);
    markup_.set_max_width(5);
    markup_.set_line_offset(0);
    markup_.set_text(u"#image=(coin)");
    EXPECT_EQ(markup_.dimensions(), (TextMarkup::Dimensions{12, 14}));
}

TEST_F(Markup, LinesAlignAgainstTheWidest) {
    kestrel_test::FixedFont thin(1, 10, 8);
    markup_.set_font(&thin);
    markup_.set_text(u"abcdefghijkl\na");
    markup_.set_h_align(1);
    EXPECT_EQ(markup_.blocks().back().x, 5) << "11 pixels narrower moves 5";
    markup_.set_h_align(2);
    EXPECT_EQ(markup_.blocks().back().x, 11);
    // A value outside the known alignments lays out like left.
    markup_.set_h_align(7);
    EXPECT_EQ(markup_.blocks().back().x, 0);
}

TEST_F(Markup, AFontWiderThanItsCharactersStillEnds) {
    font_.set_extra(3);  // every string 3 wider than its characters
    // Two characters measure 16 + 3 = 19 and fit, three measure 27 and do not. Adding up character
    // widths alone gives a different answer from measuring the string, and the cutting has to
    // advance all the same.
    markup_.set_max_width(20);
    markup_.set_text(u"abcdefgh ij");
    const std::u16string all = markup_joined(markup_);
    std::u16string letters;
    for (char16_t c : all)
        if (c != u'|') letters += c;
    // Where the lines are cut is left open; lost, repeated or reordered letters fail.
    EXPECT_EQ(letters, u"abcdefghij");
}

TEST(Placeholders, ReplaceKeyByKeyAndAlwaysEnd) {
    std::u16string text = u"a %x% b %x% %y%";
    // The value for %y% contains its own key twice, so searching the inserted value again would
    // never finish.
    replace_placeholders(text, {{u"%x%", u"1"}, {u"%y%", u"%y%%y%"}});
    EXPECT_EQ(text, u"a 1 b 1 %y%%y%") << "a value holding its key goes in once";
    std::u16string formed = u"aab";
    // "aab" becomes "ab" and then "b": the search has to include text in front of the replacement.
    replace_placeholders(formed, {{u"ab", u"b"}});
    EXPECT_EQ(formed, u"b") << "occurrences a replacement forms count too";
    std::u16string same = u"abc";
    replace_placeholders(same, {});
    EXPECT_EQ(same, u"abc");
}

// A text whose values did not come shows none of its keys, and reads as a sentence still.
TEST(Placeholders, KeysLeftUnfilledGoAndTheirBlanksCloseUp) {
    // A key has no blank between its percent signs, which keeps "50% more, 20%" whole. Brackets
    // left empty by a key go with it, while the empty brackets of a #color tag stay. Blanks are
    // closed up within a line, and the line feed itself is kept.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Next rank: beat %count% pests.", u"Next rank: beat pests."},
        {u"%count% to go", u"to go"},
        {u"Sold %count%.", u"Sold."},
        {u"Ring (%count%) found", u"Ring found"},
        {u"%a%%b%\n%level% left", u"\nleft"},
        {u"50% more, 20% less", u"50% more, 20% less"},  // no key: lone percent signs
        {u"a %b c% d %% e", u"a %b c% d %% e"},
        {u"#color=(FF2060C0)Sunday#color=()", u"#color=(FF2060C0)Sunday#color=()"},
    };
    for (const auto& [given, shown] : cases) {
        std::u16string text = given;
        remove_unfilled_placeholders(text);
        EXPECT_EQ(text, shown);
    }
}

}  // namespace
}  // namespace quill::kestrel
