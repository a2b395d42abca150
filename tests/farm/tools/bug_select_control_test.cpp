// The pest editor: the list text and its entries, the palette and its previews, the designer's
// clicks and keys, the selecter's screen and the waves' registration.
#include "farm/tools/bug_select_control.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../pests/pests_fixtures.h"
#include "farm/base/visuals/aura.h"
#include "farm/field/bug_arriver.h"
#include "farm/tools/bugs_property_value_selecter.h"
#include "farm/tools/edit_numeric_box.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "platform/os/file_system.h"
#include "quill/properties/property_value_selecter.h"

namespace {

using sun_vale::BugSelectControl;

// The game window: 1024 x 768 with its widget manager, cursor number and image-cursor switch.
class PestEditorHost : public Brio::ImageHost {
public:
    // widgets is declared last, so the cursor fields already have their values when the manager is
    // constructed with this host.
    PestEditorHost() : widgets(this) { SetProcessHost(this); }
    ~PestEditorHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 1024; }
    int32_t GetAppHeight() const override { return 768; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    void SetCursorId(int32_t id) override { cursor = id; }
    bool GetCustomCursorsEnabled() const override { return custom_cursors; }
    void SetCustomCursorsEnabled(bool on) override { custom_cursors = on; }
    // Starts at 5 and custom_cursors at true, so that the 0 and false expected while the selecter
    // is open can only come from calls to this host.
    int32_t cursor = 5;
    bool custom_cursors = true;
    Brio::WidgetManager widgets;
};

// Made before the game's documents and resources and gone after them, so every picture made
// under the host lets go of it first.
struct PestEditorHostHolder {
    PestEditorHost host_;
};

// The holder is the first base, so the host is constructed before PestsTest and destroyed after
// it.
class PestEditorTest : protected PestEditorHostHolder, public pests_test::PestsTest {
protected:
    PestEditorTest() {
        // The editor's settings live in a document of their own, which editor_property writes to.
        // The destructor erases it so that the next test starts without them.
        documents_.create_manager("editor", "");
        quill::kestrel::create_skin(nullptr);
        // Each requested path is recorded before the lookup, so tests can also prove that nothing
        // was asked for. A path without an entry in animations_ gives a null animation.
        quill::kestrel::set_animation_file_loader([this](const std::string& path, int) {
            asked_animations_.push_back(path);
            const auto found = animations_.find(path);
            return found != animations_.end() ? found->second : boost::shared_ptr<quill::kestrel::a3d::Animation>();
        });
        // The beetle and the moth get values of their own. The snail gets none, which lets tests
        // use it as a pest the document lacks.
        kind("beetle", "attack", "2");
        kind("moth", "life", "4");
        kind("moth", "speed", "3");
    }
    ~PestEditorTest() override {
        // The loader holds this fixture's address, so it is taken out before the fixture's members
        // go.
        quill::kestrel::set_animation_file_loader(nullptr);
        quill::kestrel::destroy_skin();
        documents_.erase("editor");
    }

    // The cache holds a picture of the pest's folder.
    void cached(const std::string& folder, int width = 40, int height = 30) {
        // Both entries are needed: existing answers whether the file is there, and pictures
        // supplies what a load returns.
        const std::string key = std::string(BugSelectControl::kCacheFolder) + folder;
        threaded_.loader->existing.insert(key);
        threaded_.loader->pictures[key] = farm_test::plain_image(width, height, 0xFF00FF00u);
    }
    // The property lands on the editor's holder node, or on a node under it when below is given,
    // as with "/bug_name".
    static void editor_property(const std::string& key, const std::string& value, const std::string& below = "") {
        farm_test::set_node_property("editor", std::string(BugSelectControl::kEditorHolder) + below, key, value);
    }
    // The control gets its size and then one frame, because parts such as the numeric fields are
    // built in on_update and not in the constructor.
    std::unique_ptr<BugSelectControl> editor(const std::string& value) {
        auto control = std::make_unique<BugSelectControl>(value, kLocation);
        control->set_dimensions(quill::kestrel::Control::Dimensions{1024, 768});
        control->on_update(0.03f);
        return control;
    }
    void move(BugSelectControl& control, int x, int y) {
        input_.set_position({x, y});
        control.on_event(quill::kestrel::PositionEvent(input_, {0, 0}));
    }
    // The press event carries just input_, so the move before it sets the place that is pressed.
    void click(BugSelectControl& control, int x, int y) {
        move(control, x, y);
        control.on_event(quill::kestrel::SelectPressEvent(input_));
    }
    void click_button(BugSelectControl& control, const std::string& id) {
        // The click may make the control rebuild its lists. Returning at once keeps the loop from
        // reading an entry afterwards, and the failure below is reached just when no id matched.
        for (const auto& b : control.buttons())
            if (b.id == id) return click(control, b.x + 1, b.y + 1);
        ADD_FAILURE() << "no button " << id;
    }
    void click_option(BugSelectControl& control, const std::string& id) {
        // Options are placed relative to the numeric container, while clicks are in the control's
        // coordinates, so the container's position is added.
        const auto at = control.numeric_container().position();
        for (const auto& option : control.options())
            if (option.id == id) return click(control, at.x + option.x + 1, at.y + option.y + 1);
        ADD_FAILURE() << "no option " << id;
    }
    void click_palette(BugSelectControl& control, const std::string& name) {
        for (const auto& entry : control.palette())
            if (entry.name == name) return click(control, entry.x + 1, entry.y + 1);
        ADD_FAILURE() << "no picture of " << name;
    }
    // The numeric Apply's lower edge: its top may lie over the last switch.
    void click_numeric_apply(BugSelectControl& control) {
        const auto& b = control.numeric_apply();
        // The last row inside the button is y + height - 1, so this clicks the row above it.
        click(control, b.x + 1, b.y + b.height - 2);
    }
    // Puts the text straight into the box without key events. The pest itself does not change
    // until the numeric Apply.
    static void type(BugSelectControl& control, const std::string& id, const std::u16string& text) {
        for (const auto& editor : control.numeric_editors())
            if (editor.id == id) return editor.box->set_text(text);
        ADD_FAILURE() << "no field " << id;
    }
    static std::vector<std::string> chosen_names(const BugSelectControl& control) {
        std::vector<std::string> names;
        for (const auto& bug : control.chosen()) names.push_back(bug->name);
        return names;
    }

    quill::kestrel::Input input_;
    std::map<std::string, boost::shared_ptr<quill::kestrel::a3d::Animation>> animations_;
    std::vector<std::string> asked_animations_;
};

TEST_F(PestEditorTest, EntriesGiveTheirPestsSwitchesMultipliersAndBaseValues) {
    // An entry is an optional casual- or hardcore- prefix, the name, then + for attack, * for
    // health, # for speed, $ for prizes and ! for moving on a hit. The moth here leaves out the
    // speed, so its multiplier stays 1.
    auto control = editor("casual-beetle; hardcore-moth+1.5*2$1!; snail");
    ASSERT_EQ(chosen_names(*control), (std::vector<std::string>{"beetle", "moth", "snail"}));
    const auto& beetle = *control->chosen().front();
    const auto& moth = **std::next(control->chosen().begin());
    EXPECT_TRUE(beetle.only_casual);
    EXPECT_FALSE(beetle.only_hardcore || beetle.move_on_hit);
    // The attack of 2 comes from the pests' document, not from the entry, and so do the moth's
    // life of 4 and speed of 3.
    EXPECT_EQ(beetle.attack, 2.0f);
    EXPECT_TRUE(moth.only_hardcore && moth.move_on_hit);
    EXPECT_FALSE(moth.only_casual);
    EXPECT_EQ(moth.aura->attack_k(), 1.5f);
    EXPECT_EQ(moth.aura->health_k(), 2.0f);
    EXPECT_EQ(moth.aura->garant_prizes(), 1);
    EXPECT_EQ(moth.aura->speed_k(), 1.0f);
    EXPECT_EQ(moth.life, 4);
    EXPECT_EQ(moth.speed, 3);
    EXPECT_EQ(moth.entry_text, "hardcore-moth+1.5*2$1!");
    const auto& snail = *control->chosen().back();
    EXPECT_EQ(control->current(), &snail) << "the last pest of the value is the current one";
    EXPECT_EQ(snail.life, 1) << "a pest the document lacks takes the defaults";
    EXPECT_EQ(snail.image, nullptr);
    EXPECT_EQ(control->info_lines().back(), "bug_arriver: snail");
    EXPECT_TRUE(control->numeric_container().is_visible());
    ASSERT_EQ(control->numeric_editors().size(), 4u);
    EXPECT_EQ(control->numeric_editors()[3].id, "garant_prizes");
}

TEST_F(PestEditorTest, ADashBeforeTheNameCutsItsStartAsTheWavesDo) {
    // The part up to the first dash is cut whatever it says, and casual or hardcore also sets its
    // switch. One part goes per entry: red-ant becomes ant, but casual-red-ant keeps red-ant.
    auto control = editor("big-moth; red-ant; casual-red-ant");
    EXPECT_EQ(chosen_names(*control), (std::vector<std::string>{"moth", "ant", "red-ant"}));
    EXPECT_FALSE(control->chosen().front()->only_casual || control->chosen().front()->only_hardcore);
    EXPECT_TRUE(control->chosen().back()->only_casual);
}

TEST_F(PestEditorTest, AnEmptyValueShowsNoSelection) {
    auto control = editor("");
    EXPECT_TRUE(control->chosen().empty());
    EXPECT_EQ(control->current(), nullptr);
    EXPECT_TRUE(control->info_lines().empty());
    EXPECT_FALSE(control->numeric_container().is_visible());
    // Deletion takes effect in the frame step, so an update follows the click before the value is
    // checked.
    click_button(*control, "delete");
    control->on_update(0.03f);
    EXPECT_EQ(control->value(), "") << "Delete without a current pest does nothing";
}

TEST_F(PestEditorTest, NumbersAndSwitchesAreWrittenByTheApplies) {
    struct Case {
        const char* value;
        const char* attack;
        const char* speed;
        const char* health;
        const char* prizes;
        std::vector<const char*> toggles;
        const char* written;
    };
    // Multipliers of 1 and prizes of 0 are left out, so moth+3 set back to 1 becomes plain moth.
    // Text is read up to where its number ends: "2f" gives 2, a prize of "1.9" gives 1, and "" or
    // "x2" gives 0, which is written out. The casual and hardcore switches exclude each other, and
    // clicking the one already set clears it. In the last case casual goes on, hardcore replaces
    // it and is cleared again, and the final click removes the !.
    const Case cases[] = {
        {"hardcore-moth", "1", "2", "1", "0", {"move_on_hit"}, "hardcore-moth#2!"},
        {"moth+3", "1", "1", "1", "0", {}, "moth"},
        {"moth", "", "x2", "2f", "1.9", {}, "moth+0*2#0$1"},
        {"hardcore-moth", "1", "1", "1", "0", {"only_casual"}, "casual-moth"},
        {"casual-moth", "1", "1", "1", "0", {"only_hardcore"}, "hardcore-moth"},
        {"casual-moth", "1", "1", "1", "0", {"only_casual"}, "moth"},
        {"moth!", "1", "1", "1", "0", {"only_casual", "only_hardcore", "only_hardcore", "move_on_hit"}, "moth"},
    };
    for (const Case& c : cases) {
        auto control = editor(c.value);
        // Widens the text one char at a time, which is right for ASCII, so the case table can hold
        // plain strings.
        type(*control, "attack_k", std::u16string(c.attack, c.attack + std::char_traits<char>::length(c.attack)));
        type(*control, "speed_k", std::u16string(c.speed, c.speed + std::char_traits<char>::length(c.speed)));
        type(*control, "health_k", std::u16string(c.health, c.health + std::char_traits<char>::length(c.health)));
        type(*control, "garant_prizes", std::u16string(c.prizes, c.prizes + std::char_traits<char>::length(c.prizes)));
        for (const char* id : c.toggles) click_option(*control, id);
        // There are two stages: the numeric Apply rewrites the current pest's entry_text, and the
        // main Apply then joins the entries into the value.
        click_numeric_apply(*control);
        EXPECT_EQ(control->value(), c.value) << "the numeric Apply leaves the value alone";
        EXPECT_EQ(control->current()->entry_text, c.written);
        EXPECT_FALSE(control->accepted());
        click_button(*control, "apply");
        EXPECT_TRUE(control->accepted());
        // Accepting a value does not finish the edit, so the two states are checked apart.
        EXPECT_FALSE(control->finished());
        EXPECT_EQ(control->value(), c.written) << c.value;
    }
}

TEST_F(PestEditorTest, TheMainApplyWritesTheSwitchesWithoutTheNumericApply) {
    // The last pest of the value is the current one, so the switch changes the moth and leaves the
    // beetle as it was.
    auto control = editor("beetle; moth");
    click_option(*control, "only_hardcore");
    type(*control, "speed_k", u"5");
    click_button(*control, "apply");
    EXPECT_EQ(control->value(), "beetle; hardcore-moth") << "typed numbers need the numeric Apply";
}

TEST_F(PestEditorTest, ThePaletteOffersThePestsWithPreviewsOfTheListOrOfThePestsDocument) {
    cached("beetle");
    cached("moth_folder");
    // The moth's preview is looked up by its folder property and not by its name, so the picture
    // is cached under moth_folder.
    kind("moth", "folder", "moth_folder");
    scratch_.put("xml/bugs.xml", "<root><bugs><snail/><moth/><helper/><beetle/></bugs></root>");
    // The helper gets a preview on purpose: its absence from the palette then cannot be due to a
    // missing picture, as the snail's is.
    cached("helper");
    const auto names = [](const BugSelectControl& control) {
        std::vector<std::string> out;
        for (const auto& entry : control.palette()) out.push_back(entry.name);
        return out;
    };
    // No list is set for the location yet, so the names come from the pests' document. They appear
    // sorted, although the document has the moth before the beetle.
    EXPECT_EQ(names(*editor("")), (std::vector<std::string>{"beetle", "moth"}))
        << "every pest of the document in name order, without the helper and the snail without a preview";
    // A list for this location replaces the whole document as the source. The beetle is not in it,
    // and the snail is dropped again for want of a preview.
    editor_property(kLocation, "moth; snail");
    EXPECT_EQ(names(*editor("")), (std::vector<std::string>{"moth"}));
    editor_property("location_2", "beetle");
    EXPECT_EQ(names(*editor("")), (std::vector<std::string>{"moth"})) << "each location has its own list";
}

TEST_F(PestEditorTest, APictureClickedTwiceAddsThePestTwiceAndTheSecondIsCurrent) {
    cached("beetle");
    editor_property(kLocation, "beetle");
    editor_property("position", "10; 100");
    auto control = editor("");
    ASSERT_EQ(control->palette().size(), 1u);
    // The panel starts at x = 10 and the first picture lies 5 further in.
    EXPECT_EQ(control->palette()[0].x, 15);
    click_palette(*control, "beetle");
    // No frame passes between the two clicks, so the value must take each one at once. The pests'
    // squares are checked after the next update.
    click_palette(*control, "beetle");
    EXPECT_EQ(control->value(), "beetle; beetle");
    control->on_update(0.03f);
    ASSERT_EQ(control->chosen().size(), 2u);
    EXPECT_EQ(control->current(), control->chosen().back().get());
    EXPECT_NE(control->current()->image, nullptr);

    // The choice changes at once, but the numeric fields are emptied first and built for the new
    // pest in the next frame. A test must update before typing into them.
    click(*control, control->chosen().front()->x + 1, control->chosen().front()->y + 1);
    EXPECT_EQ(control->current(), control->chosen().front().get()) << "a square click chooses its pest";
    EXPECT_TRUE(control->numeric_editors().empty());
    control->on_update(0.03f);
    EXPECT_EQ(control->numeric_editors().size(), 4u);

    // The numeric Apply changes the pest's entry but not the value. The palette click then
    // rebuilds the pests from the value, so the speed of 3 is gone and the multiplier is 1 again.
    type(*control, "speed_k", u"3");
    click_numeric_apply(*control);
    click_palette(*control, "beetle");
    control->on_update(0.03f);
    EXPECT_EQ(control->value(), "beetle; beetle; beetle") << "the numbers not applied are lost";
    EXPECT_EQ(control->chosen().front()->aura->speed_k(), 1.0f);
}

TEST_F(PestEditorTest, DeleteRemovesTheCurrentPestOnTheNextFrameAndClearEmptiesTheList) {
    auto control = editor("beetle; moth$2; snail");
    // Picks the middle pest, because otherwise Delete would take the last one, which is current
    // from the start.
    click(*control, (*std::next(control->chosen().begin()))->x + 1, (*std::next(control->chosen().begin()))->y + 1);
    click_button(*control, "delete");
    // The click just marks the deletion, and the list still holds three pests until the update.
    // Afterwards the last remaining pest becomes the current one.
    EXPECT_EQ(control->chosen().size(), 3u);
    control->on_update(0.03f);
    EXPECT_EQ(chosen_names(*control), (std::vector<std::string>{"beetle", "snail"}));
    EXPECT_EQ(control->value(), "beetle; snail");
    EXPECT_EQ(control->current(), control->chosen().back().get());
    click_button(*control, "clear");
    control->on_update(0.03f);
    EXPECT_TRUE(control->chosen().empty());
    EXPECT_FALSE(control->numeric_container().is_visible());
}

TEST_F(PestEditorTest, EscapeAndCancelFinishWithoutAValue) {
    for (const bool escape : {true, false}) {
        // This selecter never begins an edit. It is there to show that one without an edit reports
        // itself as cancelled.
        sun_vale::BugsPropertyValueSelecter selecter(kLocation, nullptr);
        quill::kestrel::ScreenSystem screens(&host_.widgets, nullptr);
        sun_vale::BugsPropertyValueSelecter on_screen(kLocation, &screens);
        on_screen.begin_select("beetle");
        ASSERT_NE(on_screen.control(), nullptr);
        EXPECT_FALSE(on_screen.cancelled());
        if (escape) {
            on_screen.control()->on_event(quill::kestrel::KeyPressEvent(input_, quill::kestrel::KeyEvent::kEscape, 0));
        } else {
            // The button is clicked after a frame, while Escape above works on a control that has
            // not been updated yet.
            on_screen.control()->on_update(0.03f);
            click_button(*on_screen.control(), "cancel");
        }
        EXPECT_TRUE(on_screen.cancelled());
        EXPECT_FALSE(on_screen.has_result());
        // The result is read after the edit has ended, and a cancelled edit must not bring back
        // the "beetle" it began with.
        on_screen.end_select();
        EXPECT_EQ(on_screen.result(), "");
        EXPECT_TRUE(selecter.cancelled()) << "a selecter without an edit is finished";
    }
}

TEST_F(PestEditorTest, TheSelecterPushesItsScreenTakesTheCursorAndGivesItBack) {
    quill::kestrel::ScreenSystem screens(&host_.widgets, nullptr);
    sun_vale::BugsPropertyValueSelecter selecter(kLocation, &screens);
    selecter.begin_select("moth");
    // The screen system takes up a pushed screen in its calculate step, so the top screen is
    // checked after it.
    screens.calculate(0.03f);
    ASSERT_NE(selecter.screen(), nullptr);
    EXPECT_EQ(screens.top_screen(), selecter.screen());
    EXPECT_EQ(selecter.control()->dimensions(), (quill::kestrel::Control::Dimensions{1024, 768}));
    EXPECT_EQ(host_.cursor, 0);
    EXPECT_FALSE(host_.custom_cursors);
    selecter.control()->on_update(0.03f);
    EXPECT_EQ(host_.widgets.focusWidget, static_cast<Brio::Widget*>(selecter.control()->impl()))
        << "the editor takes the keyboard";
    click_button(*selecter.control(), "apply");
    EXPECT_TRUE(selecter.has_result());
    EXPECT_EQ(selecter.result(), "moth");
    EXPECT_FALSE(selecter.cancelled());
    // The cursor switch and the control are given back at once, but the screen leaves the stack in
    // the next calculate.
    selecter.end_select();
    EXPECT_TRUE(host_.custom_cursors);
    EXPECT_EQ(selecter.control(), nullptr);
    screens.calculate(0.03f);
    EXPECT_TRUE(screens.is_empty());

    selecter.begin_select("beetle");
    // Begins again without ending the first edit, so the first screen has to make way and the
    // result has to follow the new value.
    selecter.begin_select("snail");
    screens.calculate(0.03f);
    EXPECT_EQ(screens.top_screen(), selecter.screen()) << "a second begin replaces the screen";
    EXPECT_EQ(selecter.result(), "snail");
}

TEST_F(PestEditorTest, APreviewIsRenderedOnceWrittenToTheCacheAndReadFromItLater) {
    // The moth has no cached picture here, so its preview must be rendered from this 12 by 8
    // animation.
    animations_["data/bugs/moth/stand_right.a3d"] = items_test::rectangle_animation(0, 0, 12, 8, 0xFFFF0000u);
    scratch_.put("xml/bugs.xml", "<root><bugs><moth/></bugs></root>");
    {
        auto control = editor("moth");
        ASSERT_EQ(control->palette().size(), 1u) << "shown at once";
        EXPECT_NE(control->current()->image, nullptr);
        EXPECT_EQ(control->palette()[0].image->GetWidth(), 12);
        EXPECT_EQ(control->palette()[0].image->GetHeight(), 8);
    }
    // Reads the file itself from the disk, since the pictures in the test's loader would not show
    // that it was written.
    std::unique_ptr<ImageLib::Image> written(ImageLib::ReadImage("editor/data/bug_cached/moth.png"));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetWidth(), 12);
    EXPECT_EQ(written->GetHeight(), 8);
    // Row 5, column 5 of a picture 12 wide. The pixel is ARGB: the top byte is alpha, the next one
    // red, and the low 16 bits are green and blue.
    const std::uint32_t middle = written->GetBits()[5 * 12 + 5];
    EXPECT_EQ(middle >> 24, 0xFFu) << std::hex << middle;
    EXPECT_GT((middle >> 16) & 0xFF, 0xF0u) << "the red pest, as the renderer samples it";
    EXPECT_LT(middle & 0xFFFF, 0x1010u);

    // The next run's loader finds the file.
    asked_animations_.clear();
    // The test's loader answers from its own maps, so the file written above is entered there by
    // hand. With the record of asked animations cleared, a second rendering would show up in it.
    cached("moth", 12, 8);
    auto again = editor("moth");
    EXPECT_EQ(again->palette().size(), 1u);
    EXPECT_TRUE(asked_animations_.empty()) << "nothing is rendered again";
}

TEST_F(PestEditorTest, AFolderNameThatLeavesTheCacheGetsNoPreview) {
    // This is the path that simply joining "../x" to the pests' folder would give. With an
    // animation waiting there, a missing picture shows that the folder name was refused.
    animations_["data/bugs/../x/stand_down.a3d"] = items_test::rectangle_animation(0, 0, 4, 4, 0xFFFF0000u);
    for (const char* folder : {"../x", "a/b", "a\\b", ".."}) {
        kind("moth", "folder", folder);
        auto control = editor("moth");
        EXPECT_EQ(control->current()->image, nullptr) << folder;
    }
    EXPECT_TRUE(asked_animations_.empty());
    // Going up from bug_cached with "../x" would put the picture here, so the file must not exist.
    EXPECT_FALSE(platform::os::file_exists("editor/data/x.png"));
}

TEST_F(PestEditorTest, DrawingShowsThePanelOverTheGreyWindow) {
    cached("beetle");
    editor_property(kLocation, "beetle");
    // The positions keep the panel, the numeric fields and the name apart, so that they do not
    // cover the pixels sampled below.
    editor_property("position", "10; 100");
    editor_property("position", "600; 400", "/NumericEditors");
    editor_property("position", "300; 400", "/bug_name");
    auto control = editor("beetle");
    Brio::MemoryImage target;
    target.Create(1024, 768);
    {
        // The drawing context ends with this block, before the target's pixels are read.
        Brio::Graphics g(&target);
        control->on_draw(g);
    }
    const std::uint32_t* bits = target.GetBits();
    // A pixel is found at row * 1024 + column, so this is the point (5, 5), outside the panel.
    EXPECT_EQ(bits[5 * 1024 + 5], 0xFF505050u);
    const auto& entry = control->palette()[0];
    EXPECT_EQ(bits[(entry.y + 2) * 1024 + entry.x + 2], 0xFF00FF00u) << "the picture at its place";
    // The panel starts at (10, 100), so this samples (1010, 102) inside it. Row 99 in the next
    // check is the one just above, where the frame lies.
    EXPECT_EQ(bits[(100 + 2) * 1024 + 10 + 1000], 0xFFFFFFFFu) << "the white panel";
    EXPECT_EQ(bits[99 * 1024 + 10 + 1000], 0xFF000000u) << "its black frame";
    const auto& square = *control->chosen().front();
    // The frame is drawn outside the square, so the sample is one row above its top edge.
    EXPECT_EQ(bits[(square.y - 1) * 1024 + square.x + 20], 0xFF0000FFu) << "the current pest's blue frame";
}

TEST_F(PestEditorTest, TheWavesRegisterOneEditorForEveryGroupOfTheLocation) {
    const std::string waves = std::string("root/locations/") + kLocation + "/bug_arriver/waves_1/range_1/wave_1";
    set(waves, "groups_count", "2");
    set(waves + "/group_1", "bugs", "beetle");
    set(waves + "/group_2", "bugs", "moth");
    // The registry must exist before reload, which is where the waves register their editors.
    quill::properties::create_property_selecters();
    farm().bug_arriver().reload();
    const auto first = quill::properties::selecter(waves + "/group_1", "bugs");
    const auto second = quill::properties::selecter(waves + "/group_2", "bugs");
    // first and second are owning pointers and keep the editor alive. Destroying the registry
    // before the assertions means that a failed ASSERT cannot leave it behind for the next test.
    quill::properties::destroy_property_selecters();
    auto* editor = dynamic_cast<sun_vale::BugsPropertyValueSelecter*>(first.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->location(), kLocation);
    // Both groups must hold the same object, not two equal editors.
    EXPECT_EQ(first, second);
}

}  // namespace
