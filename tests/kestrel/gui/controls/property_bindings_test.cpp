// What binds property documents to live objects: rectangle holders over controls and spots, the
// engine's colour and font updaters, the position selecter and the skin text selecter.
#include "kestrel/gui/controls/rectangle_property_holder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../data_folder.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/position_on_window_selecter.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/skin/skin_text_selecter.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

namespace quill::kestrel {
namespace {

using Point = KestrelPropertyHolder::Point;
using Dimensions = KestrelPropertyHolder::Dimensions;

// Property documents are bound here to live objects, and each test checks that a change on one
// side arrives at the other. Holders create position and dimensions properties under a node, pass
// edits on to a control or spot, and announce themselves to a registry for as long as they live.
// The selecters work the other way, turning mouse, key or text input into property values and skin
// strings. Several pieces are reached through global pointers, such as the holders' registry, the
// top screen and the process host, so a test that sets one puts it back to null before its local
// object goes.
class Editor : public VisualHoldersRegistry {
public:
    void register_holder(RectanglePropertyHolderBase* holder) override { holders.push_back(holder); }
    void unregister_holder(RectanglePropertyHolderBase* holder) override {
        holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
    }
    // The pointers are not owned; each holder adds itself when built and takes itself out when
    // destroyed, so the list stays valid in between.
    std::vector<RectanglePropertyHolderBase*> holders;
};

class Bindings : public ::testing::Test {
protected:
    // A missing node or property gives the marker text instead of a null access, so a failed
    // lookup shows up as an ordinary mismatch. The flag picks the common document over the
    // language one.
    static std::string text(const std::string& node, const std::string& name, bool common = false) {
        const properties::Properties* found = manager(common)->find_node(node);
        const properties::Property* p = found ? found->own_property(name) : nullptr;
        return p ? p->value() : "<none>";
    }
    // There is no null check here: a holder must have created the node and the property in the
    // language document first.
    static properties::Property* property(const std::string& node, const std::string& name) {
        return lang_manager()->find_node(node)->own_property(name);
    }
    sunvale_test::PropertyDocuments registry_;
};

TEST_F(Bindings, RectangleHoldersCreateTheirTwoProperties) {
    Editor editor;
    // Set before the first holder is built, since holders register in their constructor and an
    // editor set later would miss them.
    set_visual_holders_manager(&editor);
    {
        RectanglePropertyHolder plain("root/plain", true);
        EXPECT_EQ(text("root/plain", "position", true), "0; 0");
        EXPECT_EQ(text("root/plain", "dimensions", true), "50; 50");
        // A zero dimension is replaced by the default of 50 while the other one is kept, so 0 by
        // 30 is stored as 50 by 30.
        RectanglePropertyHolder thin("root/thin", Point(1, 2), Dimensions{0, 30}, false);
        EXPECT_EQ(text("root/thin", "dimensions"), "50; 30");
        EXPECT_EQ(editor.holders, (std::vector<RectanglePropertyHolderBase*>{&plain, &thin}));

        thin.set_position(Point(7, 8));
        EXPECT_EQ(text("root/thin", "position"), "7; 8");
        EXPECT_EQ(thin.position(), Point(7, 8));
        EXPECT_EQ(thin.screen_position(), Point(7, 8));
        EXPECT_TRUE(lang_manager()->modified());
        thin.set_dimensions(Dimensions{3, 4});
        EXPECT_EQ(thin.dimensions(), (Dimensions{3, 4}));
    }
    EXPECT_TRUE(editor.holders.empty()) << "holders leave the editor when they go";
    EXPECT_EQ(text("root/thin", "position"), "7; 8") << "their properties stay";
    // The editor is a local object, so the global pointer to it must be cleared before the test
    // returns.
    set_visual_holders_manager(nullptr);
}

TEST_F(Bindings, ControlHoldersMoveTheirControlWithTheProperties) {
    Control kept;
    kept.set_position({10, 20});
    kept.set_dimensions({100, 40});
    // This kind of holder takes the control's present rectangle as the starting value of its new
    // properties, so the control stays where it is.
    PropertyControlHolder keeper(&kept, "root/kept", false);
    EXPECT_EQ(kept.position(), Point(10, 20));
    EXPECT_EQ(text("root/kept", "position"), "10; 20");
    EXPECT_EQ(text("root/kept", "dimensions"), "100; 40");

    Control moved;
    moved.set_position({10, 20});
    moved.set_dimensions({100, 40});
    // This kind starts from the plain defaults and applies them at once, so the control loses its
    // 10, 20 and 100 by 40 and ends up at 0, 0 with 50 by 50.
    ControlPropertyHolder mover(&moved, "root/moved");
    EXPECT_EQ(moved.position(), Point(0, 0));
    EXPECT_EQ(moved.dimensions(), (Dimensions{50, 50}));

    property("root/kept", "position")->set_value("30; 40");
    EXPECT_EQ(kept.position(), Point(30, 40)) << "a designer's edit moves the control at once";
    // Setting through the holder takes the same way as the designer's edit: the property changes
    // and the control follows.
    keeper.set_position(Point(1, 2));
    EXPECT_EQ(kept.position(), Point(1, 2));
    property("root/moved", "dimensions")->set_value("60; 70");
    EXPECT_EQ(mover.dimensions(), (Dimensions{60, 70}));

    Control parent;
    parent.set_position({100, 200});
    parent.add_child(&moved);
    // The control is at 0, 0 inside a parent at 100, 200, so the screen position is the sum of the
    // two, while position stays relative to the parent.
    EXPECT_EQ(mover.screen_position(), Point(100, 200));

    // Editable only while solid, visible and on the top screen.
    EXPECT_FALSE(mover.is_editable());
    moved.set_solid(true);
    EXPECT_TRUE(mover.is_editable());
    moved.set_visible(false);
    EXPECT_FALSE(mover.is_editable());
    moved.set_visible(true);
    Control top;
    // With a top screen set, controls that are not part of it stop being editable; with none set,
    // this condition does not hold anything back.
    Control::set_top_screen_control(&top);
    EXPECT_FALSE(mover.is_editable());
    EXPECT_FALSE(keeper.is_editable());
    Control::set_top_screen_control(nullptr);
    // The test never makes this control solid, yet its holder is editable, unlike the other
    // holder, whose answer turned on set_solid.
    EXPECT_TRUE(keeper.is_editable());
}

TEST_F(Bindings, SpotHoldersMoveTheirSpotAndMayKeepItsSize) {
    Control container;
    container.set_position({5, 5});
    BasicSpot spot;
    spot.set_dimensions({20, 10});
    // The first flag keeps the spot's own size: the dimensions property can still be edited, but
    // the edit is not passed to the spot. The holder built with false below does pass it on.
    PropertySpotHolder holder(&spot, &container, "root/spot", true, false);
    property("root/spot", "position")->set_value("3; 4");
    EXPECT_EQ(spot.position(), Point(3, 4));
    property("root/spot", "dimensions")->set_value("80; 80");
    EXPECT_EQ(spot.dimensions(), (Dimensions{20, 10})) << "position only";
    // The container's 5, 5 is added to the spot's 3, 4.
    EXPECT_EQ(holder.screen_position(), Point(8, 9));
    EXPECT_TRUE(holder.is_editable());

    BasicSpot sized;
    PropertySpotHolder both(&sized, &container, "root/sized", false, false);
    property("root/sized", "dimensions")->set_value("80; 60");
    EXPECT_EQ(sized.dimensions(), (Dimensions{80, 60}));
}

TEST_F(Bindings, ColourAndFontUpdaters) {
    Brio::Color seen;
    int calls = 0;
    const auto callback = properties::make_property_value_updater<const Brio::Color&>([&](const Brio::Color& c) {
        seen = c;
        ++calls;
    });
    // 300 does not fit in a byte, and 300 - 256 leaves 44. With three numbers the alpha is 255.
    callback->update("300; 1; 2");
    EXPECT_EQ(seen, Brio::Color(44, 1, 2, 255)) << "components keep their low 8 bits";
    callback->update("1; 2; 3; 4; 5");
    EXPECT_EQ(seen, Brio::Color(1, 2, 3, 4)) << "a callback takes the first four of five";
    callback->update("1; 2");
    // Two numbers are too few for a colour, so the callback was not run a third time and the last
    // colour stands.
    EXPECT_EQ(calls, 2);

    Brio::Color variable(9, 9, 9, 9);
    bool told = false;
    // The notification runs after an accepted value and not after a rejected one, so the flag
    // tells whether the text was taken.
    const auto writer = properties::make_value_updater<Brio::Color>(&variable, [&] { told = true; });
    writer->update("1; 2; 3; 4; 5");
    EXPECT_EQ(variable, Brio::Color(9, 9, 9, 9)) << "a variable takes only three or four numbers";
    EXPECT_FALSE(told);
    writer->update("1; 2; 3");
    EXPECT_EQ(variable, Brio::Color(1, 2, 3, 255));
    EXPECT_TRUE(told);

    // A non-null marker that is never followed; it proves that the callback ran and passed null,
    // where a pointer starting at null would prove nothing.
    Brio::Font* font = reinterpret_cast<Brio::Font*>(1);
    properties::make_property_value_updater<Brio::Font*>([&](Brio::Font* f) { font = f; })->update("none");
    EXPECT_EQ(font, nullptr) << "without a skin or that font, none";
}

// The application's size and widget manager for a selection.
class SelectionHost : public Brio::ImageHost {
public:
    SelectionHost() : widgets(this) {}
    int32_t GetAppWidth() const override { return 200; }
    int32_t GetAppHeight() const override { return 100; }
    bool GetCustomCursorsEnabled() const override { return cursors; }
    void SetCustomCursorsEnabled(bool on) override { cursors = on; }
    void SetCursorId(int32_t id) override { cursor = id; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
    // Both start with values the selection is expected to change, true and 5, so that hiding the
    // cursor and restoring the setting can be seen.
    bool cursors = true;
    int32_t cursor = 5;
};

TEST_F(Bindings, APositionIsPickedInTheWindowAndFollowedLive) {
    SelectionHost host;
    // Set before the selection begins, because the selecter takes the window size and the widget
    // manager from the process host.
    Brio::ImageHost::SetProcessHost(&host);
    RectanglePropertyHolder placed("root/placed", false);
    // The point is the distance from the picked position to the cursor and is subtracted from each
    // mouse position: 50, 60 becomes 40, 50.
    const auto selecter = make_position_on_window_selecter(Point(10, 10), "root/placed", false);
    selecter->begin_select("5; 6");
    auto* control = selecter->control();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->start, Point(5, 6));
    EXPECT_EQ(control->dimensions(), (Dimensions{200, 100}));
    EXPECT_EQ(host.widgets.focusWidget, control->impl());
    EXPECT_FALSE(host.cursors);
    EXPECT_EQ(host.cursor, 0);

    host.widgets.MouseMove(50, 60);
    EXPECT_EQ(text("root/placed", "position"), "40; 50") << "the holder follows the cursor";
    EXPECT_FALSE(selecter->has_result());
    // Moving updates the property but does not finish anything; the press fixes the result, 70 -
    // 10 and 80 - 10.
    host.widgets.MouseDown(70, 80, 1);
    EXPECT_TRUE(selecter->has_result());
    EXPECT_EQ(selecter->result(), "60; 70");
    EXPECT_FALSE(selecter->cancelled());
    EXPECT_EQ(host.widgets.focusWidget, nullptr) << "the focus goes back to the window";

    // The label near the top edge goes below the cursor; drawing leaves the context's colour.
    Brio::MemoryImage picture;
    picture.Create(200, 100);
    Brio::Graphics g(&picture);
    g.SetColor(Brio::Color(1, 2, 3));
    host.widgets.DrawWidgetsTo(&g);
    EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3));

    selecter->end_select();
    EXPECT_FALSE(selecter->control());
    EXPECT_TRUE(host.widgets.children.empty());
    EXPECT_TRUE(host.cursors) << "the image-cursor setting is restored";

    // Escape cancels and leaves the result empty; the property keeps the last live position.
    selecter->begin_select("");
    host.widgets.MouseMove(15, 25);
    ScreenSystem screens(&host.widgets, nullptr);
    screens.process_message(256, 27, 0);  // the key reaches the selection through the dispatcher
    EXPECT_TRUE(selecter->cancelled());
    EXPECT_EQ(selecter->result(), "");
    // Cancelling does not roll back the property, which still has the position from the last move,
    // 15 - 10 and 25 - 10. A caller that wants the old value must put it back itself.
    EXPECT_EQ(text("root/placed", "position"), "5; 15");
    selecter->end_select();
    EXPECT_TRUE(selecter->cancelled()) << "no selection running";
    // The host lives on this test's stack, so the global pointer must not outlast it.
    Brio::ImageHost::SetProcessHost(nullptr);
}

TEST_F(Bindings, SkinTextsAreEditedIntoTheStringsFile) {
    kestrel_test::DataFolder folder;
    folder.write("xml/en/en.xml", R"(<root><app title="Old"/></root>)");
    // The strings file has to be written and named before create_skin, or the skin would have no
    // title to return.
    set_skin_strings_file("xml/en/en.xml");
    create_skin(nullptr);
    std::vector<std::u16string> told;
    const auto selecter = make_skin_text_selecter([&](const std::u16string& t) { told.push_back(t); });
    EXPECT_STREQ(selecter->text("root/app/@title"), "Old");

    selecter->apply("root/app/@title", "a\r\nb", true);
    EXPECT_EQ(skin()->string_value("root/app/@title"), u"Old") << "no-store: only the callback sees it";
    selecter->apply("root/app/@title", "a\r\nb", false);
    // The line break, two characters in the input, is stored as a backslash followed by the letter
    // n, which keeps the text on one line in the file.
    EXPECT_EQ(skin()->string_value("root/app/@title"), u"a\\nb");
    EXPECT_EQ(told, (std::vector<std::u16string>{u"a\\nb", u"a\\nb"}));
    EXPECT_NE(sunvale_test::file_bytes(folder.file("xml/en/en.xml")).find("a\\nb"), std::string::npos)
        << "saved at once";
    // The skin goes first and its setting after it, so that no later test finds either of them.
    destroy_skin();
    set_skin_strings_file("");
}

}  // namespace
}  // namespace quill::kestrel
