// The tutorial: its profile record, the hole cut into the darkening, where the container lesson
// runs, the scene's input held after the camera, and the item-in-task reminder's timing.
#include "adventure/objects/tutorial_profile_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>
#include <tuple>

#include "../core/adventure_game_fixture.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/tutorial_item_in_task_hint.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

boost::shared_ptr<Brio::MemoryImage> filled(int width, int height, std::uint32_t argb) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    for (int i = 0; i < width * height; ++i) image->GetBits()[i] = argb;
    return image;
}

void write_png(const std::string& path, int width, int height, std::uint32_t argb) {
    ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(width, height));
    for (int i = 0; i < width * height; ++i) image.mBits[i] = argb;
    ASSERT_TRUE(ImageLib::WritePngImage(path, &image));
}

void put_common(const std::string& node, const std::string& key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, quill::kestrel::kCommonPropertyManagerId);
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

TEST(TutorialRecord, ANewProfileHasTheInventoryLessonDoneAndTheRecordRoundTrips) {
    wt::TutorialProfileObject tutorial;
    EXPECT_EQ(tutorial.name(), "tutorial");
    EXPECT_TRUE(tutorial.inventory_shown());
    EXPECT_FALSE(tutorial.task_panel_shown());
    EXPECT_EQ(tutorial.item_hint_shows_left(), 3);
    EXPECT_FALSE(tutorial.is_complete());

    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        for (bool flag : {true, true, false, true, true}) out.write_bool(flag);
        out.write_int(std::int32_t{0});
    }
    quill::io::IStream in(&buffer);
    wt::TutorialProfileObject stored;
    stored.load(in);
    EXPECT_TRUE(in.good());
    EXPECT_FALSE(stored.inventory_shown()) << "a stored profile brings the lesson back";
    EXPECT_EQ(stored.item_hint_shows_left(), 0);
    std::stringbuf again;
    {
        quill::io::OStream out(&again);
        stored.save(out);
    }
    EXPECT_EQ(again.str(), buffer.str());
}

TEST(TutorialHole, TheMaskTakesItsAlphaOutOfTheDarkeningOnlyInsideIt) {
    struct Case {
        std::uint32_t target;
        std::uint32_t mask;
        std::uint32_t expected;
    };
    for (const Case& c : {Case{0xC8102030u, 0x80FFFFFFu, 0x64102030u}, Case{0xFF000000u, 0xFF000000u, 0x00000000u},
                          Case{0xFF000000u, 0x00000000u, 0xFF000000u}}) {
        const auto target = filled(1, 1, c.target);
        const auto mask = filled(1, 1, c.mask);
        wt::TutorialProfileObject::cut_alpha_hole(*target, {0, 0}, *mask);
        EXPECT_EQ(target->GetBits()[0], c.expected) << std::hex << c.target << " under " << c.mask;
    }
    const auto target = filled(4, 4, 0xFF000000u);
    const auto mask = filled(3, 3, 0xFF000000u);
    wt::TutorialProfileObject::cut_alpha_hole(*target, {-2, -1}, *mask);
    EXPECT_EQ(target->GetBits()[0], 0x00000000u);
    EXPECT_EQ(target->GetBits()[1 * 4 + 0], 0x00000000u);
    EXPECT_EQ(target->GetBits()[2 * 4 + 0], 0xFF000000u);
    EXPECT_EQ(target->GetBits()[0 * 4 + 1], 0xFF000000u);
}

class TutorialSession : public ::testing::Test {
protected:
    TutorialSession() { EXPECT_TRUE(world.game->set_scenario("root/wander_trail/scenario")); }
    void start(int index) {
        ASSERT_TRUE(world.game->start_scene(index));
        world.step(2);
        if (const auto scene = world.game->current_scene()) scene->resources()->load_all();
        world.step(1);
    }
    wt::TutorialProfileObject& tutorial() {
        return dynamic_cast<wt::TutorialProfileObject&>(*world.player->profile_object("tutorial"));
    }
    void container_hint(wt::ContainerSceneObject& container) {
        world.session->action_dispatcher().dispatch(
            logic::ObjectPointerAction(logic::action_names::container_hint, &container));
    }
    wt::WanderTrailSceneInputHandler& input() {
        return dynamic_cast<wt::WanderTrailSceneInputHandler&>(*world.game->current_scene()->input_handler());
    }

    adventure_test::AdventureGameWorld world;
    boost::shared_ptr<wt::ContainerSceneObject> chest = boost::make_shared<wt::ContainerSceneObject>("chest", 2);
};

TEST_F(TutorialSession, AContainerHintOutsideTheFirstSceneOnlyMarksTheLesson) {
    start(1);
    container_hint(*chest);
    EXPECT_TRUE(tutorial().container_shown());
    EXPECT_FALSE(tutorial().container_hint_wait());
    EXPECT_EQ(world.sent("show_dialog tutorial_container_hint"), 0);
}

TEST_F(TutorialSession, AFirstContainerHintInTheFirstSceneOpensTheLessonAtTheContainersHintPoint) {
    start(0);
    chest->set_position({100, 200});
    chest->set_dimensions({40, 20});
    container_hint(*chest);
    ASSERT_TRUE(tutorial().container_hint_wait());
    EXPECT_EQ(tutorial().container_hint_wait()->point, quill::math::Point2<int>(120, 210));
    container_hint(*chest);
    EXPECT_EQ(world.sent("show_dialog tutorial_container_hint"), 1);
}

TEST_F(TutorialSession, TheContainerLessonDarkensTheSceneWithAHoleOverTheContainerAndLetsClicksThrough) {
    platform::os::create_folders(world.at("data/gui/tutorial"));
    write_png(world.at("data/gui/tutorial/black.png"), 64, 64, 0xC8000000u);
    write_png(world.at("data/gui/tutorial/container_hint_dodger.png"), 4, 4, 0x80FFFFFFu);
    auto resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
    resources->build_lists();
    resources->load_all();
    world.session->set_resources(resources);
    start(0);
    const std::string dialog = "root/scenes/hall/dialogs/tutorial_container_hint";
    for (const auto& [node, key, value] : {std::tuple{dialog, "pages_count", "1"},
                                           {dialog + "/page_1", "spots", "image"},
                                           {dialog + "/page_1/image", "image", "tutorial/black"}}) {
        quill::kestrel::KestrelPropertyHolder holder(node, "hall");
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    chest->set_position({10, 20});
    chest->set_dimensions({20, 20});
    container_hint(*chest);
    world.step(3);
    EXPECT_FALSE(tutorial().container_hint_wait());
    const auto control = world.game->current_scene()->dialog_manager().dialog_control();
    ASSERT_TRUE(control);
    EXPECT_TRUE(control->input_transparency());
    auto* spot = dynamic_cast<quill::kestrel_game::gui::DialogPageImageSpot*>(
        control->pages().front()->spots().at("image").get());
    ASSERT_TRUE(spot);
    auto* overlay = dynamic_cast<Brio::MemoryImage*>(spot->loaded_image().get());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetBits()[0] >> 24, 200u);
    EXPECT_EQ(overlay->GetBits()[30 * 64 + 20] >> 24, 100u) << "alpha 200 under mask 128 at the hint point";
    EXPECT_EQ(overlay->GetBits()[30 * 64 + 22] >> 24, 200u) << "the mask is centred on the point";
}

TEST_F(TutorialSession, TheCamerasTakeHoldsTheFirstScenesInputOnceAndASceneWithNothingToFindFreesIt) {
    start(0);
    for (int i = 0; i < 2; ++i)
        world.session->action_dispatcher().dispatch(
            logic::ObjectPointerAction(logic::action_names::take_camera, chest.get()));
    EXPECT_TRUE(tutorial().holds_scene_input());
    EXPECT_EQ(input().input_lock_count(), 1);
    world.step(1);
    EXPECT_FALSE(tutorial().holds_scene_input());
    EXPECT_EQ(input().input_lock_count(), 0) << "no task panel will ever fill here";
}

TEST_F(TutorialSession, TheCamerasTakeOutsideTheFirstSceneHoldsNothing) {
    start(1);
    world.session->action_dispatcher().dispatch(
        logic::ObjectPointerAction(logic::action_names::take_camera, chest.get()));
    EXPECT_EQ(input().input_lock_count(), 0);
}

TEST_F(TutorialSession, TheItemReminderShowsAfterTheIdleTimeAtAFullChargeAndFadesAtBothEnds) {
    put_common("root/common/tutorial/item_in_task", "tooltip_base", "root/gui/tooltips/tutorial");
    put_common("root/gui/tooltips/tutorial", "dimensions", "100; 40");
    wt::TutorialItemInTaskHint reminder(world.session.get(), "root/common/tutorial/item_in_task");
    reminder.set_shows_left(2);
    reminder.update(19.5f);
    EXPECT_FALSE(reminder.is_showing());
    reminder.update(0.5f);
    ASSERT_TRUE(reminder.is_showing());
    EXPECT_EQ(reminder.shows_left(), 1);
    const auto shown = reminder.renderable();
    reminder.update(0.5f);
    EXPECT_FLOAT_EQ(shown->alpha(), 1.0f);
    reminder.update(18.9f);
    EXPECT_FLOAT_EQ(shown->alpha(), 1.0f);
    reminder.update(0.25f);
    EXPECT_LT(shown->alpha(), 1.0f) << "fading in the last half second";
    reminder.update(0.36f);
    EXPECT_FALSE(reminder.is_showing()) << "gone 20 seconds after it was shown";

    // A hint request sends a shown tooltip away within half a second and restarts the wait.
    reminder.update(20.0f);
    ASSERT_TRUE(reminder.is_showing());
    reminder.on_want_hint();
    reminder.update(0.5f);
    EXPECT_FALSE(reminder.is_showing());
    EXPECT_EQ(reminder.shows_left(), 0);
}

TEST_F(TutorialSession, WithoutATooltipTheDueShowsAreUsedUpSilentlyAndALowChargeHoldsThem) {
    wt::TutorialItemInTaskHint reminder(world.session.get(), "root/common/tutorial/silent");
    reminder.set_shows_left(2);
    boost::shared_ptr<wt::HintGameObject> hint;
    for (std::int32_t i = 0; i < world.game->object_count() && !hint; ++i)
        hint = boost::dynamic_pointer_cast<wt::HintGameObject>(world.game->object_at(i));
    ASSERT_TRUE(hint);
    hint->set_charge(0.5f);
    reminder.update(25.0f);
    EXPECT_EQ(reminder.shows_left(), 2) << "the tooltip waits for a full charge";
    hint->set_charge(1.0f);
    reminder.update(0.01f);
    EXPECT_EQ(reminder.shows_left(), 1);
    EXPECT_FALSE(reminder.is_showing());
}

}  // namespace
