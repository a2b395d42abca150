// The string button: its label images per look (read back as pixels), sizing against the back
// image, masked hit tests, properties and style, handlers that destroy the button, and the
// layout editor's in-place label editing.
#include "kestrel/gui/buttons/string_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../control_clicker.h"
#include "../fixed_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/resources/resource_manager.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/config/config.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/window/clipboard.h"
#include "platform/window/video.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

using Point = Control::Point;

// A button reads its own properties from kPlayPath and its look from kMenuStyle, while kPlayKey
// names its label among the skin's strings.
constexpr char kPlayPath[] = "menu/play";
constexpr char kMenuStyle[] = "styles/menu";
constexpr char kPlayKey[] = "menu/@play";
// ARGB, so the style value "255; 0; 0" is expected as 0xFFFF0000.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kGrey = 0xFF808080u;

// "fixed": cells of 8 by 40, so "abcde" is a 40 by 40 label.
class LabelFonts : public StringButtonFontLoader {
public:
    // The base gets a null pointer because the three overrides take their fonts from find()
    // instead.
    LabelFonts() : StringButtonFontLoader(nullptr) {}
    Brio::Font* load_normal_font(const std::string& name) override {
        // Each override both sets the font on the button and returns it. An unknown name sets
        // null, so changing the style to such a name takes the font away.
        button()->set_normal_font(find(name));
        return find(name);
    }
    Brio::Font* load_active_font(const std::string& name) override {
        button()->set_active_font(find(name));
        return find(name);
    }
    Brio::Font* load_disabled_font(const std::string& name) override {
        button()->set_disabled_font(find(name));
        return find(name);
    }
    Brio::Font* find(const std::string& name) { return name == "fixed" ? &fixed : nullptr; }
    // The button receives pointers to this member, so the loader has to live as long as the button
    // draws.
    kestrel_test::FixedFont fixed{8, 40, 32};
};

// Gives every "back.png" a back image: its left half transparent, its right half grey.
class BackImageHost : public Brio::ImageHost {
public:
    Brio::MemoryImage* ImageFromFile(const std::string& path, bool /*commit_bits*/) override {
        // The length is tested first, as size() - 8 would wrap for a shorter path. Matching the
        // ending lets each test use a path of its own, such as "data/menu/case0/back.png".
        if (path.size() < 8 || path.compare(path.size() - 8, 8, "back.png") != 0) return nullptr;
        auto* image = new Brio::MemoryImage();
        image->Create(width, height);
        // At the default width of 60, columns 0 to 29 are clear and 30 to 59 grey. The tests pick
        // their points by this split.
        uint32_t* bits = image->GetBits();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bits[y * width + x] = x < width / 2 ? 0u : kGrey;
        image->MarkBitsChanged();
        return image;
    }
    // Read when an image is loaded, so a test has to set the size before it makes the button.
    int width = 60;
    int height = 50;
};

// The control drawn at (0, 0) on a 100 by 60 picture.
class LabelPicture {
public:
    // A snapshot like any single drawing: tests that change the button make a new one. The picture
    // is larger than the controls drawn on it, so points outside a label can be read too.
    explicit LabelPicture(Control& control) {
        picture_.Create(100, 60);
        Brio::Graphics g(&picture_);
        control.draw_at(g, 0, 0);
    }
    // 100 is the picture's width, and the caller keeps x below 100 and y below 60.
    uint32_t at(int x, int y) { return picture_.GetBits()[y * 100 + x]; }
    // Counts any nonzero bit as drawn, so it relies on a new picture starting as all zeros.
    bool blank() {
        for (int i = 0; i < 100 * 60; ++i)
            if (picture_.GetBits()[i] != 0) return false;
        return true;
    }

private:
    Brio::MemoryImage picture_;
};

// A shrunk copy is filtered: colours within 8 per channel.
bool label_colour_close(uint32_t a, uint32_t b) {
    // Alpha is compared as well, so a pixel that the filter has half faded does not pass.
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
        if (d > 8 || d < -8) return false;
    }
    return true;
}

// The cast is unchecked: the image must be a MemoryImage, not null, and the point must lie inside
// it.
uint32_t label_pixel(Brio::Image* image, int x, int y) {
    return static_cast<Brio::MemoryImage*>(image)->GetBits()[y * image->GetWidth() + x];
}

// Builds an empty skin, one style and one label string. Tests then change single properties
// through the helpers, before or after making the button, and read the result as pixels or
// properties.
class StringButtonBench : public ::testing::Test {
protected:
    void SetUp() override {
        set_skin_file("");
        set_skin_strings_file("");
        // The skin has to exist before the label string is stored in it at the end.
        create_skin(&resources_);
        // "fixed" is the one name that LabelFonts knows.
        style("normal_font", "fixed");
        style("normal_color", "255; 0; 0");
        style("active_color", "0; 255; 0");
        style("disabled_color", "0; 0; 255");
        skin()->set_string_value(kPlayKey, u"abcde");
    }
    // These settings are shared by the whole process, so each test puts them back, including those
    // only some tests change.
    void TearDown() override {
        // The manager may be a member of the derived fixture, so the pointer is cleared here,
        // while that object still exists.
        set_visual_holders_manager(nullptr);
        app_config().set("debug/@can_edit_text", false);
        properties::destroy_property_selecters();
        // Runs before the fixture's members are destroyed, as the skin was created with
        // resources_.
        destroy_skin();
    }
    static void set_property(const std::string& node, const std::string& name, const std::string& value) {
        KestrelPropertyHolder holder(node, kLangPropertyManagerId);
        // The read with a default comes before own_property(), whose result is used unchecked.
        // set_value() then replaces any value that was already there.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    static std::string property(const std::string& node, const std::string& name) {
        return KestrelPropertyHolder(node, kLangPropertyManagerId).get_string(name, "<none>");
    }
    static void button_property(const std::string& name, const std::string& value) {
        set_property(kPlayPath, name, value);
    }
    static void style(const std::string& name, const std::string& value) { set_property(kMenuStyle, name, value); }
    std::unique_ptr<StringButton> make(const std::string& path = kPlayPath) {
        // A loader serves one button.
        auto button = std::make_unique<StringButton>(nullptr, path, kMenuStyle, std::make_shared<LabelFonts>());
        // Replaces the sound handler with one that does nothing, so hovering and clicking in the
        // tests play no sounds.
        button->set_sound_handler([](const std::string&) {});
        // The label comes last, so the font loader and style are already in place when the key is
        // set.
        button->set_text_key(kPlayKey);
        return button;
    }
    // The string as the skin holds it, which during an edit includes the "_" caret marker.
    static std::u16string stored() { return skin()->string_value(kPlayKey); }

    sunvale_test::PropertyDocuments registry_;
    // Declared before resources_, which takes its address and is therefore destroyed first.
    BackImageHost host_;
    Brio::ResourceManager resources_{&host_};
};

TEST_F(StringButtonBench, EachLookHasItsImageAndTheSelectedOneIsTheActiveShrunkAboutItsCentre) {
    auto button = make();
    ASSERT_TRUE(button->normal_image());
    EXPECT_EQ(button->dimensions(), (Control::Dimensions{40, 40})) << "resized to the label";
    // The constructor's automatic sizing also changes the node, so a later button at the same path
    // would read 40 by 40.
    EXPECT_EQ(property(kPlayPath, "dimensions"), "40; 40") << "and the size written back";
    EXPECT_EQ(button->sound(), "data/sounds/buttons/simple_button_%state%");
    // The fixed font fills its whole cells, so even the corner pixels carry the label's colour.
    EXPECT_EQ(label_pixel(button->normal_image(), 0, 0), kRed);
    EXPECT_EQ(label_pixel(button->active_image(), 39, 39), kGreen);
    EXPECT_EQ(label_pixel(button->disabled_image(), 20, 20), kBlue);

    // 0.95 of 40 is 38: one clear pixel on every side.
    Brio::Image* selected = button->selected_image();
    // The middles of the four edges. Only alpha is compared, as the colour of a clear pixel does
    // not matter.
    for (const Point& clear : {Point(0, 20), Point(39, 20), Point(20, 0), Point(20, 39)})
        EXPECT_EQ(label_pixel(selected, clear.x, clear.y) >> 24, 0u) << clear.x << ", " << clear.y;
    // The first two points are the outer corners of the 38 by 38 copy, which spans 1 to 38 on both
    // axes.
    for (const Point& kept : {Point(1, 1), Point(38, 38), Point(20, 20)})
        EXPECT_PRED2(label_colour_close, label_pixel(selected, kept.x, kept.y), kGreen) << kept.x << ", " << kept.y;

    kestrel_test::ControlClicker clicker(*button);
    EXPECT_PRED2(kestrel_test::near_pixel, LabelPicture(*button).at(5, 5), kRed);
    clicker.move(5, 5);
    EXPECT_PRED2(kestrel_test::near_pixel, LabelPicture(*button).at(5, 5), kGreen);
    clicker.press(5, 5);
    // One drawing serves both checks: column 0 is clear and column 1 is drawn, which tells the
    // shrunk image from the full active one.
    LabelPicture pressed(*button);
    EXPECT_EQ(pressed.at(0, 20), 0u);
    EXPECT_PRED2(label_colour_close, pressed.at(1, 20), kGreen);
    clicker.release(5, 5);
    EXPECT_EQ(button->current_image(), button->active_image());
    // Outside the 40 by 40 button, so the hover ends. The later move to (5, 5) is then a fresh
    // entry.
    clicker.move(80, 50);
    EXPECT_EQ(button->current_image(), button->normal_image());
    button->disable();
    EXPECT_PRED2(kestrel_test::near_pixel, LabelPicture(*button).at(5, 5), kBlue);

    // A style change drops the images; the next hook makes them again before it picks one.
    button->set_enabled(true);
    style("active_color", "0; 128; 0");
    clicker.move(5, 5);
    // Checked before its pixels are read, so that the colour below is known to belong to the
    // active look.
    ASSERT_EQ(button->current_image(), button->active_image());
    EXPECT_PRED2(kestrel_test::near_pixel, label_pixel(button->current_image(), 5, 5), 0xFF008000u);
    clicker.forget();
}

// Each case gives the node a size of 90 by 30 first, so a result of 90 by 30 means the button left
// it alone.
TEST_F(StringButtonBench, ACentredLabelKeepsItsSizeOthersTakeTheLargerOfTextAndBackImage) {
    struct Case {
        const char* what;
        const char* align;
        int back_width;  // 0: no back image
        Control::Dimensions size;
    };
    // The larger value is taken for each axis on its own: a 40 by 40 label with a 30 by 50 back
    // image gives 40 by 50.
    const Case cases[] = {
        {"centre: the node's size", "center", 60, {90, 30}},   {"left, larger back image", "left", 60, {60, 50}},
        {"right, narrower back image", "right", 30, {40, 50}}, {"no back image", "left", 0, {40, 40}},
        {"unknown word: as left", "middle", 0, {40, 40}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A node and a back-image file of its own per case.
        const std::string path = "menu/case" + std::to_string(n++);
        // Set before make(), since the host uses it when the button loads its back image.
        host_.width = c.back_width;
        set_property(path, "dimensions", "90; 30");
        set_property(path, "align", c.align);
        set_property(path, "back_image", c.back_width ? "data/" + path + "/back.png" : "");
        auto button = make(path);
        EXPECT_EQ(button->dimensions(), c.size) << c.what;
        // Sizing is off only for "center"; the unknown word keeps it on.
        EXPECT_EQ(button->auto_resize(), std::string(c.align) != "center") << c.what;
    }
    // An explicit "auto_resize_by_content" holds for a centred label too.
    button_property("align", "center");
    // The explicit property wins over the alignment. This node has no back image, so the label
    // alone gives 40 by 40.
    button_property("auto_resize_by_content", "true");
    EXPECT_EQ(make()->dimensions(), (Control::Dimensions{40, 40}));
}

TEST_F(StringButtonBench, WithoutANormalFontNothingIsDrawnNotEvenTheBackImage) {
    button_property("back_image", "data/back.png");
    style("normal_font", "unknown");
    auto button = make();
    // The back image is loaded all the same, so the blank pictures below are due to the missing
    // font.
    ASSERT_TRUE(button->back_image());
    EXPECT_FALSE(button->normal_image());
    EXPECT_TRUE(LabelPicture(*button).blank());
    // Stays disabled for the rest of the test, which is why the label is blue from here on.
    button->disable();
    EXPECT_TRUE(LabelPicture(*button).blank());

    // With the font the back image shows under the label, which stands at the offset.
    style("normal_font", "fixed");
    // Moves the label to columns 10 to 49 and rows 5 to 44. (55, 45) is then past the label in the
    // grey half, and (9, 5) is one column to its left.
    button_property("back_offset", "10; 5");
    EXPECT_FALSE(LabelPicture(*button).blank());  // renders lazily; the new size shows from the next frame
    LabelPicture drawn(*button);
    EXPECT_PRED2(kestrel_test::near_pixel, drawn.at(55, 45), kGrey) << "back image";
    EXPECT_PRED2(kestrel_test::near_pixel, drawn.at(10, 5), kBlue) << "the disabled label at the offset";
    EXPECT_EQ(drawn.at(9, 5), 0u) << "the back image's clear half";

    // Turned half round about its own corner at the offset, the label leaves the control.
    button_property("back_offset", "0; 0");
    EXPECT_PRED2(kestrel_test::near_pixel, LabelPicture(*button).at(20, 20), kBlue);
    // About pi, an angle in radians. A half turn about (0, 0) takes the label's pixel at (20, 20)
    // to about (-20, -20), off the control, while the back image does not turn: (45, 20) is still
    // grey.
    button_property("angle", "3.14159");
    LabelPicture turned(*button);
    EXPECT_EQ(turned.at(20, 20), 0u);
    EXPECT_PRED2(kestrel_test::near_pixel, turned.at(45, 20), kGrey);
}

TEST_F(StringButtonBench, AMaskedHitTestReadsTheBackImageElseTheLabel) {
    button_property("use_by_mask", "true");
    button_property("back_image", "data/back.png");
    auto masked = make();
    // The label covers (5, 5), but the back image is clear in columns 0 to 29, and the back image
    // decides.
    EXPECT_FALSE(masked->hit_test(Point(5, 5))) << "clear back pixel under drawn text";
    EXPECT_TRUE(masked->hit_test(Point(45, 5)));
    EXPECT_FALSE(masked->hit_test(Point(70, 5))) << "outside the control";

    // A control wider than its back image: beyond the image is a miss, read nowhere.
    button_property("auto_resize_by_content", "false");
    // With automatic sizing off, the width of 90 stands. (80, 10) is then inside the control but
    // past the 60 columns of the image, where reading the mask would run beyond the row.
    button_property("dimensions", "90; 50");
    EXPECT_FALSE(masked->hit_test(Point(80, 10)));
    // Without the mask the whole rectangle counts, clear pixels and the part beyond the image
    // included.
    button_property("use_by_mask", "false");
    EXPECT_TRUE(masked->hit_test(Point(5, 5)));
    EXPECT_TRUE(masked->hit_test(Point(80, 10)));

    // Without a back image the label's own pixels decide; the space of "a b" is clear.
    button_property("back_image", "");
    button_property("use_by_mask", "true");
    button_property("auto_resize_by_content", "true");
    skin()->set_string_value(kPlayKey, u"a b");
    // The string was changed in the skin, not through the button, so the button is told to take it
    // again. Three cells of 8 make the new width of 24.
    masked->refresh_label();
    EXPECT_EQ(masked->dimensions(), (Control::Dimensions{24, 40}));
    // The "a" fills columns 0 to 7 and the space 8 to 15, so x = 2 hits and x = 10 misses.
    EXPECT_TRUE(masked->hit_test(Point(2, 2)));
    EXPECT_FALSE(masked->hit_test(Point(10, 2))) << "the space";
}

TEST_F(StringButtonBench, TheStyleAndTheSkinGiveTheSoundTheLabelAndTheDesignersChoices) {
    // Made before the button, whose choices for the layout editor are looked up by node and
    // property name below.
    properties::create_property_selecters();
    style("sound_path", "data/sounds/menu_%state%");
    style("on_select_scale", "0.5");
    skin()->set_string_value("texts/go", u"go");
    // This constructor takes a label key in place of a style, so the style is named by a property
    // of the node.
    set_property(kPlayPath, "button_style", kMenuStyle);
    StringButton button(nullptr, kPlayPath, u"texts/go");
    EXPECT_EQ(button.sound(), "data/sounds/menu_%state%");
    EXPECT_EQ(button.text_key(), "texts/go");
    EXPECT_EQ(button.text_spot().text(), u"go");
    // No LabelFonts here: the font is sought in the skin. The sound and text above still come
    // through without it.
    EXPECT_FALSE(button.normal_image()) << "the skin has no font \"fixed\"";
    // The cast gives null for a selecter of another kind as well as for a missing one, so it is
    // asserted before use.
    const auto align = std::dynamic_pointer_cast<properties::StringListPropertyValueSelecter>(
        properties::selecter(kPlayPath, "align"));
    ASSERT_TRUE(align);
    EXPECT_EQ(align->count(), 3);
    EXPECT_STREQ(align->item(1), "center");
    const auto resize = std::dynamic_pointer_cast<properties::StringListPropertyValueSelecter>(
        properties::selecter(kPlayPath, "auto_resize_by_content"));
    ASSERT_TRUE(resize);
    EXPECT_STREQ(resize->item(1), "false");

    // The shrink follows the style: half of 40 leaves 10 clear pixels on each side.
    auto scaled = make("menu/other");
    // 40 times 0.5 is 20, and (40 - 20) / 2 is 10, so column 9 is the last clear one and column 10
    // the first drawn.
    EXPECT_EQ(label_pixel(scaled->selected_image(), 9, 20) >> 24, 0u);
    EXPECT_PRED2(label_colour_close, label_pixel(scaled->selected_image(), 10, 20), kGreen);
}

// Covers a click on release and an activation on hover; in both, the button is destroyed while it
// is still handling the mouse.
TEST_F(StringButtonBench, HandlersMayDestroyTheirOwnButton) {
    auto button = make();
    kestrel_test::ControlClicker clicker(*button);
    button->set_click_handler([&] {
        // The clicker lets go of the button first, as reset() leaves it nothing to refer to.
        clicker.forget();
        button.reset();
    });
    clicker.move(5, 5);
    clicker.press(5, 5);
    clicker.release(5, 5);
    EXPECT_FALSE(button);

    button = make();
    // A new button needs a new clicker, since the first one has forgotten its control.
    kestrel_test::ControlClicker hover(*button);
    button->set_activation_handler([&](bool) {
        hover.forget();
        button.reset();
    });
    // Merely entering the button calls the activation handler, so no press is needed.
    hover.move(5, 5);
    EXPECT_FALSE(button);
}

// Turns on in-place editing. The flag and the manager are set before a test makes its button,
// which then has an event listener to send keys to.
class StringButtonEditing : public StringButtonBench {
protected:
    void SetUp() override {
        StringButtonBench::SetUp();
        app_config().set("debug/@can_edit_text", true);
        set_visual_holders_manager(&editor_);
    }
    // Sends one key press with its modifiers, then clears them so they do not carry over into the
    // next key. Codes used here include 8 for backspace, 46 for delete, 86 with ctrl for paste and
    // 90 with ctrl for undo.
    static void key(KestrelVisualHoldersEventListener& l, int code, bool ctrl = false, bool shift = false) {
        l.set_ctrl_down(ctrl);
        l.set_shift_down(shift);
        l.on_key_down(nullptr, code);
        l.set_ctrl_down(false);
        l.set_shift_down(false);
    }
    KestrelVisualHoldersManager editor_;
};

TEST_F(StringButtonEditing, TypedTextReachesTheSkinAndTheLabelAndTheEditEndsCleanly) {
    skin()->set_string_value(kPlayKey, u"ab");
    auto button = make();
    ASSERT_TRUE(button->event_listener());
    // The listener is reached through the button, so this reference must not be used after
    // button.reset().
    KestrelVisualHoldersEventListener& l = *button->event_listener();
    l.on_key_char(nullptr, u'x');
    key(l, 86, true);  // paste before any caret: nowhere to go
    key(l, 8);
    EXPECT_EQ(stored(), u"ab") << "nothing before the edit begins";
    // -1 means that no edit is under way.
    EXPECT_EQ(button->caret(), -1);

    // Selecting starts the edit with the caret at the end. The marker "_" goes into the skin's
    // string itself, which is why each way of ending the edit must take it out again.
    l.on_selected(nullptr);
    EXPECT_EQ(stored(), u"ab_");
    l.on_key_char(nullptr, u'c');
    EXPECT_EQ(stored(), u"abc_") << "typing at the end goes before the marker";
    EXPECT_EQ(button->text_spot().text(), u"abc_") << "the label shows it at once";
    // Four cells of 8, as the marker is drawn and measured like any other character.
    EXPECT_EQ(button->dimensions().width, 32);
    key(l, 90, true);
    EXPECT_EQ(stored(), u"ab_") << "undo";

    l.on_deselected(nullptr);
    EXPECT_EQ(stored(), u"ab");
    // The edit is already over, so the end must not take the last character for a marker: "ab"
    // stays and does not become "a".
    l.on_deselected(nullptr);
    EXPECT_EQ(stored(), u"ab") << "a second end removes no character";
    l.on_key_char(nullptr, u'x');
    EXPECT_EQ(stored(), u"ab") << "no typing once the edit ended";

    l.on_selected(nullptr);
    skin()->set_string_value("texts/next", u"next");
    // stored() still reads the old key, so this shows that the marker was removed from the string
    // the button has just left.
    button->set_text_key("texts/next");
    EXPECT_EQ(stored(), u"ab") << "a new key ends the edit";
    EXPECT_EQ(button->text_spot().text(), u"next");
    button->set_text_key(kPlayKey);
    l.on_selected(nullptr);
    EXPECT_EQ(stored(), u"ab_");
    button.reset();
    // The string lives in the skin, so it can be read after the button is gone.
    EXPECT_EQ(stored(), u"ab") << "destroying the button takes the marker out";

    // A button without a key never gets a caret.
    StringButton keyless(nullptr, "menu/keyless", kMenuStyle, std::make_shared<LabelFonts>());
    // The listener exists even without a key; selecting, typing and pasting must then all leave
    // the caret at -1.
    KestrelVisualHoldersEventListener& none = *keyless.event_listener();
    none.on_selected(nullptr);
    none.on_key_char(nullptr, u'x');
    key(none, 86, true);
    EXPECT_EQ(keyless.caret(), -1);
    EXPECT_FALSE(keyless.editing());
}

// In the stored text a line break may be a backslash and an "n", two characters that the caret
// must never stand between.
TEST_F(StringButtonEditing, KeysTreatABackslashNPairAsOnePosition) {
    struct Case {
        const char* what;
        std::u16string before;  // with the marker
        // The index of the marker within the string above.
        int caret;
        int key;
        bool shift;
        std::u16string after;
    };
    // A double backslash in these literals is one stored backslash. Deleting before a pair thus
    // removes two characters, and moving left over one takes the caret from 4 to 2. Enter inserts
    // a single real newline instead.
    const Case cases[] = {
        {"delete before a pair", u"ab_\\ncd", 2, 46, false, u"ab_cd"},
        {"backspace after a pair", u"ab\\n_", 4, 8, false, u"ab_"},
        {"left over a pair", u"ab\\n_cd", 4, 37, false, u"ab_\\ncd"},
        {"right over a pair", u"ab_\\ncd", 2, 39, false, u"ab\\n_cd"},
        {"enter", u"a_b", 1, 13, false, u"a\n_b"},
        {"home", u"ab_", 2, 36, false, u"_ab"},
        {"end", u"_ab", 0, 35, false, u"ab_"},
        {"delete at the end", u"ab_", 2, 46, false, u"ab_"},
        {"shift held", u"ab_", 2, 8, true, u"ab_"},
    };
    for (const Case& c : cases) {
        // Cuts the marker out, as the button puts in its own: "a_b" with caret 1 is stored as
        // "ab".
        skin()->set_string_value(kPlayKey, c.before.substr(0, c.caret) + c.before.substr(c.caret + 1));
        auto button = make();
        KestrelVisualHoldersEventListener& l = *button->event_listener();
        // Home, then right until the caret stands where the case has it.
        l.on_selected(nullptr);
        key(l, 36);
        // Each step moves over one position, a pair included: from "_ab", a pair and "cd", three
        // steps reach the place after the pair. The limit of 8 ends the loop if the text never
        // matches, and the assertion then reports it.
        for (int i = 0; i < 8 && stored() != c.before; ++i) key(l, 39);
        ASSERT_EQ(stored(), c.before) << c.what;
        key(l, c.key, false, c.shift);
        EXPECT_EQ(stored(), c.after) << c.what;
        l.on_deselected(nullptr);
    }
}

TEST_F(StringButtonEditing, PasteInsertsTheClipboardsUnicodeText) {
    // The clipboard needs the video layer, so a machine without one skips the test.
    if (!platform::window::init_video()) GTEST_SKIP() << "no video layer";
    skin()->set_string_value(kPlayKey, u"ab");
    auto button = make();
    KestrelVisualHoldersEventListener& l = *button->event_listener();
    l.on_selected(nullptr);
    // Both a probe and the setup for the empty case. When it fails, the video layer is already up,
    // so it is shut down before skipping.
    if (!platform::window::set_clipboard_text("")) {
        platform::window::quit_video();
        GTEST_SKIP() << "no clipboard";
    }
    key(l, 86, true);
    EXPECT_EQ(stored(), u"ab_") << "an empty clipboard pastes nothing";
    // An empty paste also leaves no step to undo.
    EXPECT_FALSE(button->undo_redo()->can_undo());
    // Two single bytes go in and two UTF-16 characters come out, so the text is converted on the
    // way. The caret moves from 2 to 4, counted in characters.
    ASSERT_TRUE(platform::window::set_clipboard_text("\xC6\xE8"));  // windows-1251
    key(l, 86, true);
    EXPECT_EQ(stored(), u"ab\u0416\u0438_");
    EXPECT_EQ(button->caret(), 4);
    // The button goes before the video layer is shut down.
    button.reset();
    platform::window::quit_video();
}

}  // namespace
}  // namespace quill::kestrel
