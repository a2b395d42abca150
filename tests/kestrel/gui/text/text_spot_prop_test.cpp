// Property-bound text spots: bindings, the typewriter, text keys, and the in-place editor driven
// through its layout-editor listener.
#include "kestrel/gui/text/text_spot_prop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../fixed_font.h"
#include "kestrel/config/config.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/window/clipboard.h"
#include "platform/window/video.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

// The skin string that make() and stored() use unless a test names another.
constexpr char kGreetingKey[] = "texts/greeting";

// Resolves one name; null for the others lets a test ask for a font that does not exist.
class NamedFont : public TextSpotProp::FontLoader {
public:
    Brio::Font* load_font(const std::string& name) override { return name == "fixed" ? &font : nullptr; }
    kestrel_test::FixedFont font;
};

class BoundText : public ::testing::Test {
protected:
    // The skin has to exist before a test body runs, since the tests and the spots reach their
    // strings through skin(). The two properties are the common starting point: the known font and
    // a spot 200 wide and 20 high.
    void SetUp() override {
        set_skin_file("");
        set_skin_strings_file("");
        create_skin(nullptr);
        set_property("ui/text", "font", "fixed");
        set_property("ui/spot", "dimensions", "200; 20");
    }
    // The manager, the setting and the skin outlive a single test, so they are put back here.
    // Spots are locals of the test body and are gone by now, which matters because a spot being
    // destroyed can still write its string back to the skin.
    void TearDown() override {
        set_visual_holders_manager(nullptr);
        app_config().set("debug/@can_edit_text", false);
        destroy_skin();
    }
    static void set_property(const std::string& node, const std::string& name, const std::string& value) {
        KestrelPropertyHolder holder(node, kLangPropertyManagerId);
        // Called for its effect, with the result dropped: the next line uses the named property
        // without checking for null, so it has to be there by then.
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    // The spot gets a plain pointer to the fixture's owner control, which outlives the spots a
    // test makes.
    std::unique_ptr<TextSpotProp> make(const std::string& key = kGreetingKey) {
        return std::make_unique<TextSpotProp>(&owner_, kLangPropertyManagerId, fonts_, key, "ui/spot", "ui/text");
    }
    // Reads the skin and not the spot, so tests see exactly what the editor has written, caret
    // character included.
    static std::u16string stored(const std::string& key = kGreetingKey) { return skin()->string_value(key); }

    sunvale_test::PropertyDocuments registry_;
    std::shared_ptr<NamedFont> fonts_ = std::make_shared<NamedFont>();
    Control owner_;
};

TEST_F(BoundText, PropertiesReachTheSpotAndBadValuesChangeNothing) {
    skin()->set_string_value(kGreetingKey, u"hello");
    auto prop = make();
    // The same spot is watched through the whole test: properties set later have to reach it
    // without the prop being built again.
    TextSpot& spot = *prop->text_spot();
    EXPECT_EQ(spot.text(), u"hello");
    EXPECT_EQ(spot.font(), &fonts_->font);
    EXPECT_EQ(spot.dimensions(), (TextSpot::Dimensions{200, 20}));
    EXPECT_EQ(spot.visible_chars(), 5) << "no typewriter: everything shows";

    set_property("ui/text", "align", "right");
    EXPECT_EQ(spot.align(), 2);
    set_property("ui/text", "align", "middle");
    EXPECT_EQ(spot.align(), 2) << "an unknown alignment changes nothing";
    set_property("ui/spot", "rect_alignment_ver", "bottom");
    EXPECT_EQ(spot.rect_alignment_ver(), 2);
    set_property("ui/text", "font", "unknown");
    EXPECT_EQ(spot.font(), &fonts_->font) << "an unresolved font keeps the previous one";
    // Three numbers are enough for a colour; alpha is then 255.
    set_property("ui/text", "color", "1; 2; 3");
    EXPECT_EQ(spot.color(), Brio::Color(1, 2, 3, 255));

    prop->update(1.0f);
    EXPECT_EQ(spot.visible_chars(), 5) << "time_appear 0 keeps the whole text";

    // A missing key is created empty.
    prop->set_text_key("texts/missing");
    EXPECT_TRUE(skin()->string_value_exists("texts/missing"));
    EXPECT_EQ(spot.text(), u"");
}

TEST_F(BoundText, TheTypewriterShowsStepsInFullAndTheNextFading) {
    set_property("ui/text", "color", "255; 255; 255");
    set_property("ui/text", "chars_per_time", "2");
    set_property("ui/text", "time_appear", "0.1");
    skin()->set_string_value(kGreetingKey, u"abcdefghij");
    auto prop = make();
    prop->restart_appearance();
    EXPECT_EQ(prop->text_spot()->visible_chars(), 0);
    // Steps last 0.1 and show two characters. After 0.25 two steps are complete, which makes four
    // characters, and the third is half done.
    prop->update(0.25f);
    EXPECT_EQ(prop->shown_chars(), 4);
    EXPECT_FALSE(prop->appearance_finished());

    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 120, 20, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    prop->text_spot()->draw(g);
    // The last column of the fourth character: 4 x 8 - 1 = 31.
    EXPECT_EQ(kestrel_test::pixel(target, 31, 4), 0xFFFFFFFFu);
    EXPECT_NEAR(static_cast<int>((kestrel_test::pixel(target, 32, 4) >> 16) & 255), 127, 3)
        << "half way through its step";
    // Characters five and six fade in together over columns 32 to 47, at about half of 255.
    EXPECT_NEAR(static_cast<int>((kestrel_test::pixel(target, 47, 4) >> 16) & 255), 127, 3);
    // The seventh character starts at column 48 and has not begun to appear, so the background is
    // untouched.
    EXPECT_EQ(kestrel_test::pixel(target, 48, 4), 0xFF000000u);

    // The same key does nothing, not even a restart; a new key restarts.
    prop->set_text_key(kGreetingKey);
    EXPECT_EQ(prop->shown_chars(), 4);
    skin()->set_string_value("texts/other", u"xy");
    prop->set_text_key("texts/other");
    EXPECT_EQ(prop->shown_chars(), 0);
    // "xy" needs a single step of two characters, far less than the time given.
    prop->update(1.0f);
    EXPECT_TRUE(prop->appearance_finished());

    // A negative step shows everything instead of catching up forever.
    prop->set_appearance(2, -0.5f);
    prop->update(0.1f);
    EXPECT_EQ(prop->text_spot()->visible_chars(), 2);
}

class InPlaceEditor : public BoundText {
protected:
    // The setting and the manager are in place before a test calls make(), because the tests
    // expect a new spot to have its listener from the start.
    void SetUp() override {
        BoundText::SetUp();
        app_config().set("debug/@can_edit_text", true);
        set_visual_holders_manager(&editor_);
    }
    KestrelVisualHoldersEventListener& listener(TextSpotProp& prop) {
        EXPECT_NE(prop.event_listener(), nullptr);
        return *prop.event_listener();
    }
    // The listener remembers the modifiers until told otherwise, so they are set before the key
    // and released after it. Otherwise one shortcut would change the meaning of the next key or
    // character.
    void key(KestrelVisualHoldersEventListener& l, int code, bool ctrl = false, bool shift = false) {
        l.set_ctrl_down(ctrl);
        l.set_shift_down(shift);
        l.on_key_down(nullptr, code);
        l.set_ctrl_down(false);
        l.set_shift_down(false);
    }
    // Registered globally by address; the base TearDown clears that pointer before this member is
    // destroyed.
    KestrelVisualHoldersManager editor_;
};

TEST_F(InPlaceEditor, TypingUndoAndRedo) {
    skin()->set_string_value(kGreetingKey, u"");
    auto prop = make();
    KestrelVisualHoldersEventListener& l = listener(*prop);
    l.on_selected(nullptr);
    // The caret is a real character inside the stored string, so the skin holds it for as long as
    // the editor shows it.
    EXPECT_EQ(stored(), u"_");
    l.on_key_char(nullptr, u'a');
    l.on_key_char(nullptr, u'b');
    EXPECT_EQ(stored(), u"ab_");
    EXPECT_EQ(prop->text_spot()->text(), u"ab_") << "the spot shows the edit at once";
    l.set_ctrl_down(true);
    l.on_key_char(nullptr, u'c');
    l.set_ctrl_down(false);
    EXPECT_EQ(stored(), u"ab_") << "no typing with Ctrl held";

    // With Ctrl held this key undoes a step, and with Shift as well it redoes one.
    key(l, 90, true);
    EXPECT_EQ(stored(), u"a_");
    key(l, 90, true);
    EXPECT_EQ(stored(), u"_");
    // After two undos the first redo changes nothing visible, so getting "a" back takes two.
    key(l, 90, true, true);
    EXPECT_EQ(stored(), u"_") << "the first redo gives the empty text again";
    key(l, 90, true, true);
    EXPECT_EQ(stored(), u"a_");
    EXPECT_EQ(prop->caret(), 1) << "the caret stands at the end";

    l.on_deselected(nullptr);
    // Leaving the editor must take the caret character out, or it would stay in the text for good.
    EXPECT_EQ(stored(), u"a");
    EXPECT_EQ(prop->caret(), -1);
    EXPECT_FALSE(prop->caret_shown());
}

TEST_F(InPlaceEditor, KeysMoveAndDeleteOverBackslashNPairs) {
    struct Case {
        const char* what;
        std::u16string before;  // with the caret character
        // The index of the caret character in the string before the key. A typed backslash and n
        // count as two, so behind "ab" and a pair it is 4.
        int caret;
        int key;
        bool shift;
        std::u16string after;
    };
    // The pairs here are two characters, a backslash and an n, which the keys treat as one. Enter,
    // in contrast, inserts a single real line feed.
    const Case cases[] = {
        {"backspace after \\n removes both", u"ab\\n_", 4, 8, false, u"ab_"},
        {"backspace at the start", u"_ab", 0, 8, false, u"_ab"},
        {"left over a pair", u"ab\\n_cd", 4, 37, false, u"ab_\\ncd"},
        {"right over a pair", u"ab_\\ncd", 2, 39, false, u"ab\\n_cd"},
        {"right at the end", u"ab_", 2, 39, false, u"ab_"},
        {"delete before a pair", u"ab_\\ncd", 2, 46, false, u"ab_cd"},
        {"enter inserts a line feed", u"a_b", 1, 13, false, u"a\n_b"},
        {"home", u"ab_c", 2, 36, false, u"_abc"},
        {"end", u"a_bc", 1, 35, false, u"abc_"},
        {"shift held: no left", u"ab_", 2, 37, true, u"ab_"},
        {"shift held: no backspace", u"ab_", 2, 8, true, u"ab_"},
        {"shift held: no delete", u"_ab", 0, 46, true, u"_ab"},
        {"other keys", u"a_", 1, 65, false, u"a_"},
    };
    auto prop = make();
    KestrelVisualHoldersEventListener& l = listener(*prop);
    for (const Case& c : cases) {
        skin()->set_string_value(kGreetingKey, c.before);
        // The string was written straight to the skin with a caret already in it, so the prop has
        // to be told where that caret stands before the key arrives.
        prop->set_caret(c.caret);
        prop->set_caret_shown(true);
        key(l, c.key, false, c.shift);
        EXPECT_EQ(stored(), c.after) << c.what;
    }
    prop->set_caret_shown(false);
}

TEST_F(InPlaceEditor, TheCaretLeavesWithTheKeyTheEditAndTheSpot) {
    skin()->set_string_value(kGreetingKey, u"abc");
    skin()->set_string_value("texts/next", u"next");
    {
        // The inner scope destroys the spot while the caret is still in "texts/next", so the check
        // after it sees what the destructor leaves behind.
        auto prop = make();
        KestrelVisualHoldersEventListener& l = listener(*prop);
        l.on_selected(nullptr);
        EXPECT_EQ(stored(), u"abc_");
        prop->set_text_key("texts/next");
        EXPECT_EQ(stored(), u"abc") << "changing the key takes the caret out";
        EXPECT_EQ(prop->caret(), -1);
        // The key change ended the edit, so the spot has to be selected again before the new
        // string gets a caret.
        l.on_selected(nullptr);
        EXPECT_EQ(stored("texts/next"), u"next_");
    }
    EXPECT_EQ(stored("texts/next"), u"next") << "destroying the spot takes it out";

    // An empty key shows no caret and typing does nothing.
    auto empty = make("");
    KestrelVisualHoldersEventListener& l = listener(*empty);
    l.on_selected(nullptr);
    EXPECT_EQ(empty->caret(), -1);
    l.on_key_char(nullptr, u'x');
    key(l, 86, true);  // paste without a caret: nowhere to go
    EXPECT_EQ(empty->caret(), -1);

    // A string shortened under the editor: the caret stays inside it.
    auto prop = make();
    KestrelVisualHoldersEventListener& edit = listener(*prop);
    edit.on_selected(nullptr);
    // The stored string was "abc_" with the caret at 3. Replacing it behind the editor's back
    // leaves that index past the end, and the keys that follow must not index with it unchecked.
    skin()->set_string_value(kGreetingKey, u"a");
    edit.on_key_char(nullptr, u'x');
    key(edit, 37);
    key(edit, 39);
    key(edit, 46);
    // Only the arrival of the typed character is checked; its exact place is left open.
    EXPECT_NE(stored().find(u'x'), std::u16string::npos);
}

TEST_F(InPlaceEditor, PasteInsertsTheClipboardsUnicodeText) {
    // The clipboard comes with the video layer. Where either is not available the test is skipped,
    // and the video layer is shut down first because the skip returns at once.
    if (!platform::window::init_video()) GTEST_SKIP() << "no video layer";
    skin()->set_string_value(kGreetingKey, u"ab");
    auto prop = make();
    KestrelVisualHoldersEventListener& l = listener(*prop);
    l.on_selected(nullptr);
    if (!platform::window::set_clipboard_text("")) {
        platform::window::quit_video();
        GTEST_SKIP() << "no clipboard";
    }
    key(l, 86, true);
    EXPECT_EQ(stored(), u"ab_") << "an empty clipboard changes nothing";
    // A step pushed for a paste without effect would make the user's next undo seem to do nothing.
    EXPECT_FALSE(prop->undo_redo()->can_undo()) << "and pushes nothing";
    ASSERT_TRUE(platform::window::set_clipboard_text("\xC6\xE8"));  // windows-1251
    key(l, 86, true);
    // Each of the two bytes becomes one UTF-16 character, which moves the caret from 2 to 4.
    EXPECT_EQ(stored(), u"ab\u0416\u0438_");
    EXPECT_EQ(prop->caret(), 4);
    platform::window::quit_video();
}

}  // namespace
}  // namespace quill::kestrel
