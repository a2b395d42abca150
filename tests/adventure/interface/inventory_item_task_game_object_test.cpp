// The inventory-item task: the list an action asks for, the counts the inventory's takes bring
// down, what the names view shows, the interface mode and the record.
#include "adventure/interface/inventory_item_task_game_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/interface/inventory_item_task_control.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// The members work by declaration order: the world comes first because the connection needs its
// dispatcher, and it is destroyed last, after the task and the connection. The tests read the task
// straight after each dispatched action, with no update in between, so they rely on actions being
// handled within the dispatch call.
class ItemTask : public ::testing::Test {
protected:
    // The counter is connected before the task joins the game, so an attach sent while the task is
    // being added is counted too.
    ItemTask() {
        attached.connect(logic::action_names::attach_control, [this](const logic::BaseAction&) { ++attaches; });
        world.game->add_object(task);
    }
    // The destructor body runs before the members are destroyed, so the world is still whole when
    // the task leaves the game.
    ~ItemTask() override { world.game->remove_object(task.get()); }
    // A null argument leaves that parameter out of the action altogether, which is how a test asks
    // without a view type.
    void ask(const char* names, const char* view) {
        logic::Action action("inventory_item_task");
        if (names) action.set_param("item_names", names);
        if (view) action.set_param("view_type", view);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    // The slot name is what the task matches against its entry names: taking "key" brings down the
    // entry "key".
    void take(const std::string& slot) {
        world.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::take_inventory_item, scene_test::inventory_item("hall", slot)));
    }
    void mode(const char* modes) {
        logic::Action action("switch_interface_mode");
        action.set_param("mode", modes);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    // Puts the whole list into one string in list order, each entry as name, remaining and total,
    // so a single comparison checks order, counts and length.
    std::string entries() const {
        std::string text;
        for (std::size_t i = 0; i < task->entries_count(); ++i)
            text += task->entry_name(i) + " " + std::to_string(task->entry_remaining(i)) + "/" +
                    std::to_string(task->entry_total(i)) + ";";
        return text;
    }

    SceneWorld world;
    logic::ActionConnections attached{&world.session.action_dispatcher()};
    int attaches = 0;
    boost::shared_ptr<wt::InventoryItemTaskGameObject> task = boost::make_shared<wt::InventoryItemTaskGameObject>();
};

TEST_F(ItemTask, RepeatedNamesMakeOneEntryEachAndTakesCountThemDown) {
    // The names are split at the semicolons with the blanks dropped, and a repeat raises the total
    // of the entry that stands at its first mention.
    ask("key; key; coin", "names");
    EXPECT_EQ(entries(), "key 2/2;coin 1/1;");
    EXPECT_EQ(task->view_type(), 0u);
    take("key");
    // No entry is called "lamp", so this take must leave the counts alone.
    take("lamp");
    EXPECT_EQ(entries(), "key 1/2;coin 1/1;");
    take("key");
    // A third take of a key asked for twice: the remaining count stays at 0 instead of running
    // below it.
    take("key");
    EXPECT_EQ(entries(), "key 0/2;coin 1/1;");
    EXPECT_TRUE(task->is_entry_done(0));

    // The panel's entries are brought up to date in its update, so it must run before they are
    // read. The done entry leaves only the panel; the task still keeps it at index 0.
    task->control()->on_update(0);
    EXPECT_EQ(task->control()->shown_entries().size(), 1u) << "a done entry leaves the panel";
    EXPECT_EQ(task->control()->shown_entries().count("coin"), 1u);

    ask("lamp", nullptr);
    EXPECT_EQ(entries(), "key 0/2;coin 1/1;") << "without a view type the old list stays";
    // The view type is matched with its case. "Image" goes first, while the type is still 0, so
    // the check holds whether an unknown type is ignored or falls back to names.
    for (const char* view : {"Image", "image"}) {
        ask("lamp", view);
        EXPECT_EQ(task->view_type(), std::string(view) == "image" ? 1u : 0u) << view;
    }
}

TEST_F(ItemTask, TheModeDetachesThePanelAndADetachedPanelIsSavedAndLoadedDetached) {
    EXPECT_EQ(attaches, 0) << "the mode is not among the enabled ones by default";
    EXPECT_TRUE(task->is_control_detached());
    mode("inventory; inventory_item_task");
    EXPECT_EQ(attaches, 1);
    // The task is still among the named modes, so the panel is not attached a second time.
    mode("inventory_item_task");
    EXPECT_EQ(attaches, 1);
    EXPECT_FALSE(task->is_control_detached());
    EXPECT_FALSE(scene_test::record_round_trip(*task)->is_control_detached());
    mode("inventory; tasks");
    EXPECT_TRUE(task->is_control_detached());

    // The panel is detached here, yet the task still accepts a new list and counts takes, so the
    // record holds key 0/1, coin 1/1 and view type 1.
    ask("key; coin", "image");
    take("key");
    const auto back = scene_test::record_round_trip(*task);
    EXPECT_TRUE(back->is_control_detached());
    ASSERT_EQ(back->entries_count(), 2u);
    EXPECT_EQ(back->entry_remaining(0), 0u);
    EXPECT_EQ(back->view_type(), 1u);
    // The count is still 1 from the mode switch above; clearing it leaves only what adding the
    // loaded task would cause.
    attaches = 0;
    world.game->add_object(back);
    EXPECT_EQ(attaches, 0);
    // The fixture's destructor removes only its own task, so the loaded one has to be taken out by
    // hand.
    world.game->remove_object(back.get());
}

// The panel takes cursor events over its rectangle on the screen, wherever it stands.
TEST_F(ItemTask, ThePanelTakesTheCursorOverItsPlaceOnTheScreen) {
    wt::InventoryItemTaskControl& panel = *task->control();
    panel.set_position({100, 200});
    panel.set_dimensions({50, 40});
    quill::kestrel::Input input;
    // The corner (100, 200) and the size 50 x 40 cover x from 100 to 149 and y from 200 to 239:
    // the left and top edges belong to the panel, x 150 and y 240 do not. Taking the corner from
    // (220, 410) gives (120, 210), which would pass if it were compared with the screen rectangle.
    const struct {
        int x, y;
        bool taken;
    } cases[] = {{100, 200, true},
                 {149, 239, true},
                 {120, 210, true},
                 // Inside only when measured from the panel's corner: on the screen it lies outside.
                 {220, 410, false},
                 {150, 240, false},
                 {99, 220, false}};
    for (const auto& c : cases) {
        input.set_position({c.x, c.y});
        EXPECT_EQ(static_cast<bool>(panel.on_event(quill::kestrel::SelectPressEvent(input))), c.taken)
            << c.x << ", " << c.y;
        EXPECT_EQ(static_cast<bool>(panel.on_event(quill::kestrel::CursorEvent(input))), c.taken) << c.x << ", " << c.y;
    }
    // The cursor goes back inside the panel, so the refusals below come from the event's handler
    // and kind and not from the position.
    input.set_position({120, 210});
    quill::kestrel::SelectPressEvent handled(input);
    handled.set_handler(&panel);
    EXPECT_FALSE(panel.on_event(handled)) << "another control handled it first";
    quill::kestrel::events::Event other;
    EXPECT_FALSE(panel.on_event(other)) << "not a cursor event";
}

// The text is checked through the width of its rendered image, compared with the same string
// measured in the same font. That needs real fonts from the sample data and a skin that holds the
// strings.
TEST(ItemTaskNames, AKindAskedForSeveralTimesShowsTheMultiItemTextUntilOneIsLeft) {
    scene_test::SampleDataFolder sample;
    quill::kestrel::set_skin_file("");
    quill::kestrel::set_skin_strings_file("");
    quill::kestrel::create_skin(nullptr);
    // The attribute is named after the entry, so the item "key" is shown as "Key", also where
    // %item% stands in the multi-item text.
    quill::kestrel::skin()->set_string_value("root/inventory_item_task/@key", u"Key");
    quill::kestrel::skin()->set_string_value("root/inventory_item_task/@multi_item_slot",
                                             u"%item%: %current% of %total%, %left% left");
    {
        // The inner scope destroys the task and its panel before the skin is destroyed at the end.
        SceneWorld world;
        auto resources =
            boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources->build_lists();
        resources->load_all();
        world.session.set_resources(resources);
        SceneWorld::put_property("root/gui/inventory_item_task", "items_font", "main_font",
                                 quill::kestrel::kCommonPropertyManagerId);
        const auto font = resources->font("main_font");
        ASSERT_TRUE(font);
        auto task = boost::make_shared<wt::InventoryItemTaskGameObject>();
        world.game->add_object(task);
        // The update comes first because it brings the shown entry in line with the counts. A
        // missing image gives -1, which matches no text width, so the check fails without a null
        // being followed.
        const auto shown_width = [&task]() {
            task->control()->on_update(0);
            const auto& renderable = task->control()->shown_entries().at("key").second;
            return renderable->image() ? renderable->image()->GetWidth() : -1;
        };
        logic::Action ask("inventory_item_task");
        ask.set_param("item_names", "key; key; coin");
        ask.set_param("view_type", "names");
        world.session.action_dispatcher().dispatch(logic::ActionMessage(ask));
        // %current% counts the items already taken: none of 2, with 2 left.
        EXPECT_EQ(shown_width(), font->StringWidth(u"Key: 0 of 2, 2 left"));
        world.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::take_inventory_item, scene_test::inventory_item("hall", "key")));
        // One of the two keys is left, so the plain name is shown although the total is still 2.
        EXPECT_EQ(shown_width(), font->StringWidth(u"Key"));
        world.game->remove_object(task.get());
        // The session lets go of the resources here; the local pointer, declared after the world,
        // goes before the world does.
        world.session.set_resources({});
    }
    quill::kestrel::destroy_skin();
}

}  // namespace
