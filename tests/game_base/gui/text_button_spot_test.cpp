// The text button spot: defaults created in the documents, alignment about the anchor, scaled
// drawing through cached pictures, designer edits and the hit box. Drawing is read back.
#include "game_base/gui/text_button_spot.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"

namespace quill::kestrel_game::gui {
namespace {

using kestrel::kCommonPropertyManagerId;
using kestrel::kLangPropertyManagerId;
using TextPoint = TextButtonSpot::Point;
using TextSize = TextButtonSpot::Dimensions;
using State = ButtonWithSpots::State;

// The same node path is used in the common and in the language document, so a property is
// identified by its name together with the document's id.
constexpr char kLabelNode[] = "root/gui/label";
constexpr uint32_t kTextWhite = 0xFFFFFFFFu;
// Also the colour draw() fills the picture with, so reading black back means that nothing was
// drawn there.
constexpr uint32_t kTextBlack = 0xFF000000u;

// "fixed" has 8-pixel cells; "wide" measures every string one pixel wider. Both are 10 high.
class TwoFontsLoader : public BaseFontLoader {
public:
    // Five letters measure 40 in "fixed" and 41 in "wide"; the odd width shows how centring
    // rounds.
    TwoFontsLoader() { wide.set_extra(1); }
    boost::shared_ptr<Brio::Font> load_font(const std::string& name) override {
        // Noted before the lookup, so requests for unknown names are recorded too. Those get an
        // empty pointer, which the spot has to accept as having no font.
        asked.push_back(name);
        kestrel_test::FixedFont* font = name == "fixed" ? &fixed : (name == "wide" ? &wide : nullptr);
        if (!font) return {};
        // The fonts are members of this loader, so the deleter does nothing; an ordinary one would
        // free a part of the loader. The pointers handed out are therefore usable only while the
        // loader lives.
        return boost::shared_ptr<Brio::Font>(font, [](Brio::Font*) {});
    }
    kestrel_test::FixedFont fixed;
    kestrel_test::FixedFont wide;
    std::vector<std::string> asked;
};

class TextButtonSpotTest : public ::testing::Test {
protected:
    void SetUp() override {
        kestrel::set_skin_file("");
        kestrel::set_skin_strings_file("");
        kestrel::create_skin(nullptr);
    }
    void TearDown() override {
        // Just one test creates the selecters, but they are global and would otherwise reach into
        // the next test. This runs while the documents, members of the fixture, still exist.
        properties::destroy_property_selecters();
        kestrel::destroy_skin();
    }
    // A value in the document, as the designer edits it: bound spots hear of it at once.
    static void set_property(const std::string& name, const std::string& value,
                             const char* id = kCommonPropertyManagerId) {
        kestrel::KestrelPropertyHolder holder(kLabelNode, id);
        // Creates the property with this text if it is missing, so that own_property finds one on
        // the next line; set_value then replaces the text of a property that was already there.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    static properties::Property* property(const std::string& name, const char* id) {
        kestrel::KestrelPropertyHolder holder(kLabelNode, id);
        // Null stands for a missing node as well as a missing property, which lets tests check
        // that something was not created.
        return holder.node() ? holder.node()->own_property(name) : nullptr;
    }
    boost::shared_ptr<TextButtonSpot> make(const std::u16string& text = u"ABCDE") {
        return TextButtonSpot::create(text, kLabelNode, kCommonPropertyManagerId, fonts_);
    }
    // The spot drawn in that state into a black 200 by 40 picture.
    void draw(TextButtonSpot& spot, State state) {
        // Filling anew for each call keeps an earlier drawing from passing for the present one.
        kestrel_test::fill_image(target_, 200, 40, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&target_);
        spot.draw(g, state);
    }
    uint32_t pixel(int x, int y) { return kestrel_test::pixel(target_, x, y); }

    // Declared first and so destroyed last: the documents outlive the font loader and the picture.
    sunvale_test::PropertyDocuments registry_;
    boost::shared_ptr<TwoFontsLoader> fonts_ = boost::make_shared<TwoFontsLoader>();
    Brio::MemoryImage target_;
};

TEST_F(TextButtonSpotTest, AnEmptyNodeGetsEveryDefault) {
    auto spot = make();
    // The four states are numbered from 0 to 3 without a gap, which the casts here and in later
    // tests depend on.
    for (int s = 0; s < 4; ++s) {
        const State state = static_cast<State>(s);
        EXPECT_EQ(spot->markup(state).color(), Brio::Color(255, 255, 255, 255));
        EXPECT_EQ(spot->markup(state).max_width(), 1024);
        EXPECT_EQ(spot->position(state), TextPoint(0, 0));
        EXPECT_EQ(spot->scale(state), 1.0f);
        EXPECT_EQ(spot->markup(state).text(), u"ABCDE");
    }
    EXPECT_EQ(spot->order(), 0);
    EXPECT_TRUE(spot->input_enabled());
    // Every value now stands in the documents, fonts and colours in the language one; a text
    // given by the caller leaves "text_key" alone.
    ASSERT_TRUE(property("max_width", kCommonPropertyManagerId));
    EXPECT_EQ(property("max_width", kCommonPropertyManagerId)->value(), "1024");
    EXPECT_EQ(property("h_align", kCommonPropertyManagerId)->value(), "left");
    EXPECT_EQ(property("deep_level", kCommonPropertyManagerId)->value(), "0");
    ASSERT_TRUE(property("disabled_color", kLangPropertyManagerId));
    EXPECT_EQ(property("disabled_color", kLangPropertyManagerId)->value(), "255; 255; 255; 255");
    EXPECT_TRUE(property("active_font", kLangPropertyManagerId));
    EXPECT_FALSE(property("text_key", kCommonPropertyManagerId));
    EXPECT_EQ(fonts_->asked, (std::vector<std::string>{"", "", "", ""})) << "one font asked per state";

    // The spot already exists, so this also shows that an edited font takes effect without
    // building it again. Five cells of 8 make 40 pixels: column 39 is the last one painted, 40 the
    // first one free.
    set_property("normal_font", "fixed", kLangPropertyManagerId);
    draw(*spot, ButtonWithSpots::normal);
    EXPECT_EQ(pixel(0, 0), kTextWhite);
    EXPECT_EQ(pixel(39, 9), kTextWhite);
    EXPECT_EQ(pixel(40, 0), kTextBlack);
}

TEST_F(TextButtonSpotTest, TheAnchorNamesThePointOfTheTextBox) {
    struct Case {
        const char* h_align;
        const char* v_align;
        const char* font;
        TextPoint corner;
    };
    // The anchor is (100, 20) and the text 10 high: "bottom" puts the top edge at 20 - 10 = 10,
    // "center" at 20 - 5 = 15. Half of 41 is cut to 20, so both fonts start at 80 when centred.
    const Case cases[] = {
        {"right", "top", "fixed", {60, 20}},       // 40 wide
        {"center", "top", "fixed", {80, 20}},      // 100 - 20
        {"center", "top", "wide", {80, 20}},       // 41 wide: 100 - 20
        {"middle", "bottom", "fixed", {100, 10}},  // an unknown word keeps the left edge
        {"left", "center", "fixed", {100, 15}},
    };
    // One spot serves all rows and keeps the values of the row before, so each row sets both
    // alignments and the font and thereby also tests realignment after an edit.
    auto spot = make();
    set_property("normal_position", "100; 20");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h_align) + " " + c.v_align + " " + c.font);
        set_property("h_align", c.h_align);
        set_property("v_align", c.v_align);
        set_property("normal_font", c.font, kLangPropertyManagerId);
        EXPECT_EQ(spot->position(ButtonWithSpots::normal), c.corner);
        draw(*spot, ButtonWithSpots::normal);
        // The corner is painted while its left and upper neighbours are not, which ties the
        // drawing to the position reported above and not just to the area.
        EXPECT_EQ(pixel(c.corner.x, c.corner.y), kTextWhite);
        EXPECT_EQ(pixel(c.corner.x - 1, c.corner.y), kTextBlack);
        EXPECT_EQ(pixel(c.corner.x, c.corner.y - 1), kTextBlack);
    }
}

TEST_F(TextButtonSpotTest, AScaledStateDrawsItsCachedPictureStretched) {
    set_property("normal_font", "fixed", kLangPropertyManagerId);
    set_property("active_font", "fixed", kLangPropertyManagerId);
    set_property("normal_position", "100; 10");
    set_property("active_position", "100; 10");
    set_property("h_align", "center");
    set_property("active_scale", "2");
    auto spot = make();
    // Scale 2 turns 40 by 10 into 80 by 20. Centring uses the scaled width, 100 - 40 = 60, whereas
    // the unscaled state stays at 100 - 20 = 80.
    EXPECT_EQ(spot->dimensions(ButtonWithSpots::active), TextSize(80, 20));
    EXPECT_EQ(spot->position(ButtonWithSpots::active), TextPoint(60, 10)) << "aligned by the doubled width";
    EXPECT_EQ(spot->dimensions(ButtonWithSpots::normal), TextSize(40, 10));
    EXPECT_EQ(spot->position(ButtonWithSpots::normal), TextPoint(80, 10));

    draw(*spot, ButtonWithSpots::active);
    ASSERT_TRUE(spot->cached_image(ButtonWithSpots::active));
    EXPECT_EQ(spot->cached_image(ButtonWithSpots::active)->GetWidth(), 40) << "pictured at scale 1";
    // Smooth stretching may blend the edge pixels a little, so they are compared with a tolerance.
    // The box covers x from 60 to 139 and y from 10 to 29; the pixels just outside must be exactly
    // black.
    EXPECT_TRUE(kestrel_test::near_pixel(pixel(60, 10), kTextWhite)) << "stretched smoothly";
    EXPECT_TRUE(kestrel_test::near_pixel(pixel(139, 29), kTextWhite));
    EXPECT_EQ(pixel(140, 20), kTextBlack);
    EXPECT_EQ(pixel(100, 30), kTextBlack);
    EXPECT_EQ(spot->position(ButtonWithSpots::active), TextPoint(60, 10)) << "the drawing point is put back";
    EXPECT_FALSE(spot->cached_image(ButtonWithSpots::normal)) << "scale 1 draws straight";

    // A scale of 0 has no size and draws nothing; the spot re-aligns at once.
    set_property("active_scale", "0");
    EXPECT_EQ(spot->dimensions(ButtonWithSpots::active), TextSize(0, 0));
    // With a width of 0 there is nothing to centre, so the position is the anchor itself.
    EXPECT_EQ(spot->position(ButtonWithSpots::active), TextPoint(100, 10));
    draw(*spot, ButtonWithSpots::active);
    EXPECT_EQ(pixel(100, 10), kTextBlack);
}

TEST_F(TextButtonSpotTest, EditsDropOnlyThePicturesTheyChange) {
    const char* states[] = {"normal_", "active_", "selected_", "disabled_"};
    for (const char* state : states) {
        set_property(std::string(state) + "font", "fixed", kLangPropertyManagerId);
        set_property(std::string(state) + "scale", "2");
    }
    auto spot = make();
    // Raw pointers serve only to recognise a picture by its address; they do not keep it alive, so
    // a dropped one must not be read through them.
    std::vector<Brio::MemoryImage*> pictures;
    for (int s = 0; s < 4; ++s) {
        // A picture is made on drawing and only for a scale other than 1, hence the scale of 2 in
        // each state and one drawing apiece before any edit.
        draw(*spot, static_cast<State>(s));
        pictures.push_back(spot->cached_image(static_cast<State>(s)).get());
        ASSERT_TRUE(pictures.back());
    }

    set_property("active_color", "255; 0; 0", kLangPropertyManagerId);
    // The edit drops the old picture at once, and the next drawing makes the new one. The colour
    // was given without a fourth number and still comes out opaque.
    EXPECT_FALSE(spot->cached_image(ButtonWithSpots::active));
    for (State s : {ButtonWithSpots::normal, ButtonWithSpots::selected, ButtonWithSpots::disabled})
        EXPECT_EQ(spot->cached_image(s).get(), pictures[s]);
    draw(*spot, ButtonWithSpots::active);
    EXPECT_TRUE(kestrel_test::near_pixel(pixel(0, 0), 0xFFFF0000u));

    // An alignment only moves the texts.
    set_property("h_align", "right");
    // The active state is left out because it was drawn again after its colour changed, so the
    // address stored for it is out of date. The others move from 0 to -80, the full scaled width,
    // and keep their pictures.
    for (State s : {ButtonWithSpots::normal, ButtonWithSpots::selected, ButtonWithSpots::disabled}) {
        EXPECT_EQ(spot->cached_image(s).get(), pictures[s]);
        EXPECT_EQ(spot->position(s), TextPoint(-80, 0));
    }
    EXPECT_EQ(spot->position(ButtonWithSpots::active), TextPoint(-80, 0));

    // A shared setting drops all four.
    set_property("max_width", "500");
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(spot->cached_image(static_cast<State>(s)));
}

TEST_F(TextButtonSpotTest, TheWholeBoxHitsUnlessInputIsOff) {
    set_property("normal_font", "fixed", kLangPropertyManagerId);
    set_property("normal_position", "10; 5");
    // Three cells of 8 from x = 10 cover columns 10 to 33, and rows 5 to 14. The left and top
    // edges belong to the box, while 34 and 15 are already outside.
    auto spot = make(u"A B");  // 24 by 10, blank in the middle
    EXPECT_TRUE(spot->inside({10, 5}, ButtonWithSpots::normal));
    EXPECT_TRUE(spot->inside({13, 9}, ButtonWithSpots::normal)) << "the blank between the words";
    EXPECT_TRUE(spot->inside({33, 14}, ButtonWithSpots::normal));
    EXPECT_FALSE(spot->inside({34, 14}, ButtonWithSpots::normal));
    EXPECT_FALSE(spot->inside({33, 15}, ButtonWithSpots::normal));
    EXPECT_FALSE(spot->inside({9, 5}, ButtonWithSpots::normal));

    // Switching input off changes the hit test alone; position and drawing stay as they were.
    set_property("input_enabled", "false");
    EXPECT_FALSE(spot->inside({10, 5}, ButtonWithSpots::normal));
    draw(*spot, ButtonWithSpots::normal);
    EXPECT_EQ(pixel(10, 5), kTextWhite) << "still drawn";
}

TEST_F(TextButtonSpotTest, TheTextComesFromTheSkinUnderTheKey) {
    kestrel::skin()->set_string_value("root/texts/@play", u"Play");
    set_property("text_key", "root/texts/@play");
    // Created without a text, the spot looks it up in the skin, so the string and the key have to
    // be in place by now for the first check.
    auto spot = TextButtonSpot::create(kLabelNode, kCommonPropertyManagerId, fonts_);
    EXPECT_EQ(spot->markup(ButtonWithSpots::disabled).text(), u"Play");
    set_property("text_key", "root/texts/@missing");
    EXPECT_EQ(spot->markup(ButtonWithSpots::normal).text(), u"root/texts/@missing") << "a missing text shows its key";

    // Lines align left for any word but "center" and "right".
    set_property("lines_h_align", "right");
    // The markup reports an alignment as a number: 2 for "right", and 0 for "left" and for unknown
    // words.
    EXPECT_EQ(spot->markup(ButtonWithSpots::active).h_align(), 2);
    set_property("lines_h_align", "middle");
    EXPECT_EQ(spot->markup(ButtonWithSpots::active).h_align(), 0);
}

TEST_F(TextButtonSpotTest, TheDesignerChoosesAlignmentsFromLists) {
    // The selecters have to exist before the spot is made for its lists to be found afterwards.
    // The other tests make spots without them, so a spot must also manage when there are none.
    properties::create_property_selecters();
    auto spot = make();
    const std::vector<std::pair<const char*, std::vector<std::string>>> lists = {
        {"h_align", {"left", "center", "right"}},
        {"v_align", {"top", "center", "bottom"}},
        {"lines_h_align", {"left", "center", "right"}}};
    for (const auto& list : lists) {
        // The cast gives null for a missing selecter as well as for one of another kind, and the
        // assertion stops the test before the pointer is used.
        auto chooser = std::dynamic_pointer_cast<properties::StringsContainerPropertyValueSelecter>(
            properties::selecter(kLabelNode, list.first));
        ASSERT_TRUE(chooser) << list.first;
        EXPECT_EQ(chooser->items(), list.second);
    }
}

TEST_F(TextButtonSpotTest, NoFontLoaderGivesNoFonts) {
    set_property("normal_font", "fixed", kLangPropertyManagerId);
    set_property("normal_scale", "2");
    // Without a loader, neither the font property nor the font named inside the text can be
    // resolved. Scale 2 leads the drawing through the cached picture, so that path too must cope
    // with a null font and leave the target black.
    auto spot = TextButtonSpot::create(u"#font=(fixed)AB", kLabelNode, kCommonPropertyManagerId, {});
    EXPECT_EQ(spot->markup(ButtonWithSpots::normal).font(), nullptr);
    draw(*spot, ButtonWithSpots::normal);
    EXPECT_EQ(pixel(0, 0), kTextBlack);
}

}  // namespace
}  // namespace quill::kestrel_game::gui
