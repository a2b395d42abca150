// The farm's controls of the game screen: the field that draws the farm's objects by their keys,
// the night over it and the weather indicator beside it, as the farm makes and drives them.
#include "farm/hud/farm_field_controls.h"
#include "farm/base/cursor_kinds.h"

#include <gtest/gtest.h>

#include "../sound_host.h"
#include "farm/base/visuals/visual_object.h"
#include "farm/field/farm_fixtures.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/hud/field_control.h"
#include "farm/hud/game_quest_panel_control.h"
#include "farm/hud/hint_layer.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/night_control.h"
#include "farm/hud/whether_time_control.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/vegetation_a3d_visual_object.h"
#include "farm/rules/game_fixtures.h"
#include "farm/towns/town.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "sound_gen.h"

using farm_field_test::FarmTest;

namespace {

// Paints the whole 4 x 4 canvas in its colour, under the key it is given.
class FieldPaint : public sun_vale::VisualObject {
public:
    FieldPaint(std::int32_t key, std::uint32_t argb) : key_(key), argb_(argb) {}
    // The key can change at any time through set_key(), but the field sorts by the copy it took at
    // its last update. The tests rely on that gap.
    std::int32_t draw_priority() override { return key_; }
    void draw(Brio::Graphics& g) override {
        g.SetColor(Brio::Color((argb_ >> 16) & 0xFF, (argb_ >> 8) & 0xFF, argb_ & 0xFF, 255));
        // The fill is opaque and covers the canvas, so a pixel shows which object was drawn last
        // and nothing of those before it.
        g.FillRect(0, 0, 4, 4);
    }
    void set_key(std::int32_t key) { key_ = key; }

private:
    std::int32_t key_;
    std::uint32_t argb_;
};

// A pest and a helper that count the seconds of their own step.
class CountingAnt : public sun_vale::Bug {
public:
    // The overridden step doesn't call the base class, so the ant stays where it is and the sum
    // shows how much time it was given. Its key differs from the helper's, so the two can't be
    // confused.
    explicit CountingAnt(sun_vale::Farm* farm) : Bug("ant", PointF(5.0f, 6.0f), farm) { set_type("ant"); }
    void update(float seconds) override { stepped += seconds; }
    std::int32_t draw_priority() override { return 7; }
    float stepped = 0.0f;
};

class CountingHelper : public sun_vale::Helper {
public:
    // As with the ant, the step is counted and nothing else happens: no harvest changes the farm
    // during the test.
    void update(float seconds) override { stepped += seconds; }
    std::int32_t draw_priority() override { return 9; }
    float stepped = 0.0f;
};

// The recorder, with the head-up display's own stat panel.
class StatPanelViews : public game_test::RecordingViews {
public:
    // The tests need a real control here, one with a parent, a mode and a place among the field's
    // children.
    boost::shared_ptr<sun_vale::ItemStatSink> make_item_stat_control(sun_vale::Game& game) override {
        return boost::make_shared<sun_vale::ItemStatControl>(game);
    }
};

class FarmFieldControlsTest : public FarmTest {
protected:
    FarmFieldControlsTest() {
        // The root has the size of the test canvas. The field takes its parent's size, so one
        // pixel can stand for the whole picture.
        root_.set_dimensions({4, 4});
        // White is chosen so that over a black canvas the brightness of a pixel equals the night's
        // alpha.
        const std::vector<std::uint32_t> white(16, 0xFFFFFFFFu);
        night_picture_->SetBits(white.data(), 4, 4, true);
        // The loader needs both entries: the name among the existing files and the picture under
        // the same name. One test removes the first to get a night without a picture.
        threaded_.loader->existing.insert("data/game/farms/night/location_1");
        threaded_.loader->pictures["data/game/farms/night/location_1"] = night_picture_;
        // A day of 60 seconds, from which the times left in the tests are counted.
        farm_node("time=\"60\"");
    }
    ~FarmFieldControlsTest() override {
        // The controls go before the farm they show.
        if (game_ && game_->have_farm(kLocation)) farm().destroy_field_control();
    }
    // Needs create_controls() to have been called and the controls not yet destroyed, because the
    // pointer is followed unchecked. A control set of another type throws std::bad_cast.
    sun_vale::FarmFieldControls& controls() { return dynamic_cast<sun_vale::FarmFieldControls&>(*farm().controls()); }
    // The first pixel after drawing the control over a black canvas.
    static std::uint32_t drawn_pixel(quill::kestrel::Control& control) {
        // on_draw is called directly, without an update before it, so a test decides for itself
        // when the field takes new keys. Pixels read as 0xAARRGGBB.
        Brio::MemoryImage canvas;
        const std::vector<std::uint32_t> black(16, 0xFF000000u);
        canvas.SetBits(black.data(), 4, 4, true);
        Brio::Graphics g(&canvas);
        control.on_draw(g);
        return canvas.GetBits()[0];
    }

    StatPanelViews views_;
    quill::kestrel::Control root_;
    std::shared_ptr<Brio::MemoryImage> night_picture_ = std::make_shared<Brio::MemoryImage>();
};

}  // namespace

TEST_F(FarmFieldControlsTest, ANormalDayHasTheFieldTheNightAndTheWeather) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    ASSERT_TRUE(f.controls());
    sun_vale::FieldControl* field = controls().field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->parent(), &root_);
    EXPECT_EQ(field->dimensions().width, 4) << "the field covers its parent";
    ASSERT_NE(controls().night(), nullptr);
    EXPECT_EQ(controls().night()->parent(), field);
    ASSERT_NE(controls().weather(), nullptr);
    EXPECT_EQ(controls().weather()->parent(), &root_);
    EXPECT_EQ(controls().weather()->weather_kind(), f.weather());

    // One update of the farm moves its clock and hands the new time to the controls: 60 - 1 = 59.
    f.update(1.0f);
    EXPECT_FLOAT_EQ(controls().night()->time_left(), 59.0f) << "the night follows the clock";
    f.set_day_loop(true);
    f.update(1.0f);
    // The night is removed and made again during the farm's update, so a pointer to it must not be
    // kept across a change of the day loop.
    EXPECT_EQ(controls().night(), nullptr) << "no night in the day loop";
    f.set_day_loop(false);
    f.update(1.0f);
    ASSERT_NE(controls().night(), nullptr) << "and a new one after it";

    f.set_day_loop(true);
    // The controls are built a second time, now with the day loop on, which leaves out the weather
    // as well as the night. Switching the loop on later, as above, was checked for the night
    // alone.
    f.create_controls(&root_);
    EXPECT_EQ(controls().night(), nullptr);
    EXPECT_EQ(controls().weather(), nullptr) << "the day loop shows no weather";
}

TEST_F(FarmFieldControlsTest, TheNightDarkensOverTheLastSecondsOfTheDay) {
    set(sun_vale::NightControl::kSettingsPath, "max_alpha", "60");
    set(sun_vale::NightControl::kSettingsPath, "start_time", "20");
    sun_vale::NightControl night(farm());
    root_.add_child(&night);
    // Alpha grows evenly from 0 at the start time to the maximum at the day's end: with 10 of 20
    // seconds left it is 60 * (20 - 10) / 20 = 30, with 5 left 45. It is held at 0 before the
    // start and at 60 once the time has run below zero.
    const struct {
        float left;
        int alpha;
    } cases[] = {{60.0f, 0}, {20.0f, 0}, {10.0f, 30}, {5.0f, 45}, {0.0f, 60}, {-5.0f, 60}};
    for (const auto& c : cases) {
        night.set_time(c.left);
        EXPECT_EQ(night.alpha(), c.alpha) << c.left;
    }
    night.set_time(20.0f);
    EXPECT_EQ(drawn_pixel(night), 0xFF000000u) << "nothing while exactly the start time is left";
    night.set_time(0.0f);
    const std::uint32_t dark = drawn_pixel(night);
    EXPECT_NE(dark, 0xFF000000u);
    // White at 60 of 255 over black gives about 0x3C in each channel, well below the bound of
    // 0x80.
    EXPECT_LT(dark & 0xFFu, 0x80u) << "60 of 255 over black";
    set(sun_vale::NightControl::kSettingsPath, "max_alpha", "255");
    // The settings are read again at the draw, with no new set_time() needed. The bound leaves one
    // step of rounding below full white.
    EXPECT_GE(drawn_pixel(night) & 0xFFu, 0xFEu) << "a designer's edit shows at the next draw";

    set(sun_vale::NightControl::kSettingsPath, "start_time", "12.5");
    // The fraction is dropped, so 12.5 reads as 12.
    EXPECT_EQ(night.start_time(), 12) << "whole seconds";
    set(sun_vale::NightControl::kSettingsPath, "start_time", "0");
    // With a start time of 0 the ramp has no length. It counts as no night at all, although no
    // time is left and the maximum is still 255.
    EXPECT_EQ(drawn_pixel(night), 0xFF000000u) << "a start time of 0 never darkens";
    // The night is a local that dies before root_ does, so it must leave the parent's children
    // first.
    night.detach_from_parent();
}

TEST_F(FarmFieldControlsTest, WithoutAPictureTheNightDrawsNothingAndStaysSilent) {
    scratch_.put("data/sounds/night.wav", sound_gen::Wave(sound_gen::Tone(131, 0.1, 22050, 1, 0.3), 1, 22050));
    farm_test::SoundHostScope sound;
    // The sound file is there and the day is over, so the missing picture is the one reason left
    // for the silence.
    threaded_.loader->existing.erase("data/game/farms/night/location_1");
    sun_vale::NightControl night(farm());
    night.set_time(0.0f);
    EXPECT_EQ(drawn_pixel(night), 0xFF000000u);
    EXPECT_FALSE(quill::kestrel::is_sound_playing(1));
}

TEST_F(FarmFieldControlsTest, TheNightSoundPlaysOnTheFirstDarkFrameOnly) {
    scratch_.put("data/sounds/night.wav", sound_gen::Wave(sound_gen::Tone(131, 0.1, 22050, 1, 0.3), 1, 22050));
    farm_test::SoundHostScope sound;
    sun_vale::NightControl night(farm());
    // No settings are written in this test, so these are the defaults.
    EXPECT_EQ(night.max_alpha(), 100);
    EXPECT_EQ(night.start_time(), 10);
    night.set_time(30.0f);
    drawn_pixel(night);
    EXPECT_FALSE(quill::kestrel::is_sound_playing(1)) << "not before the dusk";
    // Exactly at the start time alpha is still 0, and the sound waits for the first frame that is
    // really dark.
    night.set_time(10.0f);
    drawn_pixel(night);
    EXPECT_FALSE(quill::kestrel::is_sound_playing(1)) << "nor at its very start";
    night.set_time(0.0f);
    EXPECT_NE(drawn_pixel(night), 0xFF000000u) << "a time left of 0 draws at max_alpha";
    EXPECT_TRUE(quill::kestrel::is_sound_playing(1)) << "the first dark frame plays the night";
    drawn_pixel(night);
    // Back to daylight and into the dusk again: with 1 of 10 seconds left alpha is 90, so this
    // frame is dark too. A second start would be seen as sound 2.
    night.set_time(30.0f);
    drawn_pixel(night);
    night.set_time(1.0f);
    drawn_pixel(night);
    EXPECT_FALSE(quill::kestrel::is_sound_playing(2)) << "once in the control's life, however the time goes";
}

TEST_F(FarmFieldControlsTest, TheFieldDrawsByTheKeysOfTheLastUpdate) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    sun_vale::FieldControl& field = *controls().field();
    // The night is hidden so that it can't tint the pixel the test reads.
    controls().show_night(false);
    const auto red = boost::make_shared<FieldPaint>(5, 0xFF0000u);
    const auto blue = boost::make_shared<FieldPaint>(1, 0x0000FFu);
    // Red goes in before blue. In collection order blue is therefore drawn last and wins the
    // pixel, which tells that order apart from sorting by key.
    f.mutable_visual_effects().push_back(red);
    f.mutable_visual_effects().push_back(blue);
    EXPECT_EQ(drawn_pixel(field), 0xFF0000FFu) << "before an update the keys are 0: collection order";
    field.update(0.01f);
    EXPECT_EQ(drawn_pixel(field), 0xFFFF0000u) << "red's key 5 draws it last";
    red->set_key(0);
    EXPECT_EQ(drawn_pixel(field), 0xFFFF0000u) << "a new key counts from the next update";
    field.update(0.01f);
    EXPECT_EQ(drawn_pixel(field), 0xFF0000FFu);
    // Both keys are now 0. The sort must be stable, or objects with equal keys could change places
    // from frame to frame.
    blue->set_key(0);
    field.update(0.01f);
    EXPECT_EQ(drawn_pixel(field), 0xFF0000FFu) << "equal keys keep the collection order";

    std::vector<sun_vale::VisualObject*> objects;
    field.collect_visual_objects(objects);
    // The ridges, the two effects and the three storage buildings; the ridges have no plants yet.
    ASSERT_EQ(objects.size(), f.ridges().size() + 5);
    EXPECT_EQ(objects.front(), f.ridges().front().get()) << "ridges before the effects";
    EXPECT_EQ(objects[objects.size() - 4], blue.get());
    // The storage buildings stand on the field as in the shop, after the farm's moving objects.
    EXPECT_EQ(objects[objects.size() - 3], &f.product_storage());
    EXPECT_EQ(objects[objects.size() - 2], &f.water_storage());
    EXPECT_EQ(objects.back(), &f.well());

    // The drawables of a plant's state follow the plant.
    {
        quill::kestrel::KestrelPropertyHolder linked("root/vegetations/rose/linked/normal", false);
        linked.get_string("linked_count", "2");
        linked.node()->own_property("linked_count")->set_value("2");
    }
    sun_vale::Ridge& ridge = *f.ridges().front();
    const auto plant = boost::make_shared<sun_vale::Vegetation>("rose", kLocation);
    // The linked count is written to the properties before the plant builds its functions, and so
    // its linked objects, from them.
    plant->create_functions();
    // Ridge and plant point at each other, so both ends are set here and both are cleared at the
    // end of the test.
    ridge.set_vegetation(plant);
    plant->set_ridge(&ridge);
    ASSERT_EQ(plant->linked_objects().size(), 2u);
    field.collect_visual_objects(objects);
    // The same vector is used again and holds no leftovers, so collecting replaces its contents.
    // The five from before are joined by the plant's drawable and its two linked objects, placed
    // right behind their ridge.
    ASSERT_EQ(objects.size(), f.ridges().size() + 8);
    EXPECT_EQ(objects[0], &ridge);
    EXPECT_EQ(objects[1], &plant->drawable()) << "the plant is drawn";
    EXPECT_EQ(objects[2], plant->linked_objects().front().get());
    EXPECT_EQ(objects[3], plant->linked_objects().back().get());
    plant->set_ridge(nullptr);
    ridge.set_vegetation(nullptr);
}

TEST_F(FarmFieldControlsTest, ThePestsAndTheHelperTakeOneStepAFrameAndTheFieldOnlySortsThem) {
    // Stepped a second time as the field's drawables, pests walked and bit, and the helper
    // harvested, at twice their speed: a first day's beds were bare within seconds.
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    const auto ant = boost::make_shared<CountingAnt>(&f);
    const auto helper = boost::make_shared<CountingHelper>();
    f.mutable_bugs().push_back(ant);
    game_->set_helper(helper);
    // One call drives the whole frame: the farm steps pests and helper and also updates the field,
    // which takes their keys. A second step from the field would show as 0.5 instead of 0.25.
    f.update(0.25f);
    EXPECT_FLOAT_EQ(ant->stepped, 0.25f);
    EXPECT_FLOAT_EQ(helper->stepped, 0.25f);
    EXPECT_EQ(ant->draw_key(), 7) << "the field still takes their keys";
    EXPECT_EQ(helper->draw_key(), 9);
    game_->set_helper(nullptr);
}

TEST_F(FarmFieldControlsTest, TheFieldRunsTheFarmsEffectPassEachFrame) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    auto plant = boost::make_shared<farm_field_test::TestPlant>("rose");
    f.ridges().front()->set_vegetation(plant);
    plant->set_ridge(f.ridges().front().get());
    // A leftover from an earlier frame. The pass first zeroes the effects and then lets the plants
    // act. In the reverse order it would wipe out what they had just given.
    plant->effects()->defence = 0.5f;
    controls().field()->update(0.01f);
    EXPECT_EQ(plant->effects_after_restarts, 0) << "the plant acted on the farm";
    EXPECT_FLOAT_EQ(plant->effects()->defence, 0.0f) << "after its effects were zeroed";
    plant->set_ridge(nullptr);
}

TEST_F(FarmFieldControlsTest, TheStatPanelJoinsTheScreenInTheFieldsModeAndFollowsTheDay) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    sun_vale::ItemStatControl* panel = controls().stat_panel();
    ASSERT_NE(panel, nullptr);
    sun_vale::FieldControl& field = *controls().field();
    EXPECT_EQ(panel->parent(), &field);
    EXPECT_EQ(panel->mode(), sun_vale::ItemStatControl::kFieldMode);
    EXPECT_FLOAT_EQ(panel->day_length(), 60.0f);
    ASSERT_NE(controls().night(), nullptr);
    // The last child lies on top. Right after creation that is the night, and the first update
    // puts the panel back over it.
    EXPECT_EQ(field.impl()->children.back(), controls().night()->impl()) << "the night came after the panel";
    f.update(1.5f);
    EXPECT_FLOAT_EQ(panel->time_left(), 58.5f);
    EXPECT_EQ(field.impl()->children.back(), panel->impl()) << "each frame the panel goes over the night";

    // Another screen takes the panel; the field takes it back once it is on top again.
    quill::kestrel::Control other_screen;
    // A control has one parent, so adding the panel here takes it away from the field.
    other_screen.add_child(panel);
    quill::kestrel::Control::set_top_screen_control(&other_screen);
    field.update(0.01f);
    EXPECT_EQ(panel->parent(), &other_screen) << "not while covered";
    // The top screen is a static setting that outlives this test, so it must not be left pointing
    // at a local control.
    quill::kestrel::Control::set_top_screen_control(nullptr);
    field.update(0.01f);
    EXPECT_EQ(panel->parent(), &field);
    EXPECT_EQ(field.impl()->children.back(), panel->impl());
    f.destroy_field_control();
    EXPECT_EQ(panel->parent(), nullptr) << "the game keeps its panel when the screen goes";
}

TEST_F(FarmFieldControlsTest, TheFieldHearsTheGameThroughItsHintLayerUntilItGoes) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    sun_vale::HintLayer* layer = controls().field()->hint_layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parent(), controls().field());
    // Kept for comparison alone. The layer is gone by the last line, where the pointer is looked
    // up by value and not followed, while listeners is a reference and shows the game's current
    // list.
    const sun_vale::GameEventsListener* listener = layer->get();
    const auto& listeners = game_->events().listeners();
    EXPECT_NE(std::find(listeners.begin(), listeners.end(), listener), listeners.end());
    f.destroy_field_control();
    EXPECT_EQ(std::find(listeners.begin(), listeners.end(), listener), listeners.end());
}

// The field's task panel is the field's child, added after the game's stat panel, and announces
// only a rise; no town hears it, since a task tells only its town's own panel.
TEST_F(FarmFieldControlsTest, TheFieldsTaskPanelAnnouncesRisesOverTheField) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    sun_vale::FieldControl& field = *controls().field();
    sun_vale::GameQuestPanelControl* panel = field.quest_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), &field);
    EXPECT_EQ(panel->announce(), sun_vale::GameQuestPanelControl::Announce::rises);
    EXPECT_EQ(panel->name(), sun_vale::FieldControl::kQuestPanelPath);
    const auto& children = field.impl()->children;
    // The position among the field's children, which is also their order of drawing. A control
    // that isn't there gives the number of children.
    const auto at = [&children](const quill::kestrel::Control& control) {
        return std::distance(children.begin(), std::find(children.begin(), children.end(), control.impl()));
    };
    EXPECT_LT(at(*controls().stat_panel()), at(*panel)) << "added after the stat panel";
    // The check for town listeners comes after an update, so a panel that signed up during its
    // first step would be caught too.
    field.update(0.01f);
    EXPECT_TRUE(game_->town(kLocation)->panel_listeners().empty());
}

TEST_F(FarmFieldControlsTest, TheCursorOnTheFieldTakesTheFarmsKindAndNoEventIsHandled) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    sun_vale::FieldControl& field = *controls().field();
    quill::kestrel::Input input;
    input.set_position({3, 2});
    // False means not handled: the field notes the cursor and lets the event go on to others.
    EXPECT_FALSE(field.on_event(quill::kestrel::PositionEvent(input, {1, 1})));
    EXPECT_EQ(field.cursor_position(), sun_vale::FieldControl::Point(3, 2));
    EXPECT_EQ(field.cursor_kind(), sun_vale::kCursorNormal) << "nothing of the farm's own there: the normal cursor";

    // The pests follow the cursor; the plant under the hand is hovered, and left when the
    // cursor goes.
    const auto ant = boost::make_shared<sun_vale::Bug>("ant", sun_vale::Bug::PointF(5.0f, 6.0f), &f);
    f.mutable_bugs().push_back(ant);
    sun_vale::Ridge& ridge = *f.ridges().front();
    auto plant = boost::make_shared<farm_field_test::TestPlant>("rose");
    ridge.set_vegetation(plant);
    plant->set_ridge(&ridge);
    const sun_vale::Ridge::Point centre = ridge.center_position();
    const auto move_to = [&](int x, int y) {
        input.set_position({x, y});
        field.on_event(quill::kestrel::PositionEvent(input, {0, 0}));
    };
    // The plant's reach is 24 pixels from the ridge's centre, the limit included: at 24 it is
    // hovered, at 25 it is left.
    move_to(centre.x + 24, centre.y);
    EXPECT_TRUE(plant->hovered());
    EXPECT_EQ(ant->mover().follow_point(), sun_vale::Bug::PointI(centre.x + 24, centre.y));
    move_to(centre.x + 25, centre.y);
    EXPECT_FALSE(plant->hovered());
    plant->set_ridge(nullptr);
    ridge.set_vegetation(nullptr);
    EXPECT_FALSE(field.on_event(quill::kestrel::SelectPressEvent(input)));
    EXPECT_FALSE(field.on_event(quill::kestrel::ContextPressEvent(input)));
}

TEST_F(FarmFieldControlsTest, DeveloperKeysWorkOnlyWithCheatsOn) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    sun_vale::FieldControl& field = *controls().field();
    const auto cheats = [](bool on) {
        quill::kestrel::Config& app = quill::kestrel::app_config();
        // The value takes effect with apply_values(). The configuration is shared by the whole
        // program, so the test turns the cheats off again at its end.
        app.set("debug/@cheats_enabled", on);
        app.apply_values();
    };
    quill::kestrel::Input input;
    const auto press = [&](int key) { return field.on_event(quill::kestrel::KeyPressEvent(input, key, 0)); };
    f.set_time_left(30.0f);
    EXPECT_FALSE(press('O'));
    EXPECT_FALSE(press('F'));
    EXPECT_FALSE(field.show_obstacles());
    EXPECT_FLOAT_EQ(f.time_left(), 30.0f);

    cheats(true);
    // A key reports false even when it has done its work, so the flags and not the return values
    // show the effect.
    for (const int key : {'O', 'W', 'B', 'I', 'X'}) EXPECT_FALSE(press(key));
    EXPECT_TRUE(field.show_obstacles() && field.show_grid() && field.show_paths() && field.show_bug_info());
    press('O');
    EXPECT_FALSE(field.show_obstacles());
    controls().show_night(false);
    f.grid_map().init(1024, 768, 24, 15);
    press('B');
    press('I');
    EXPECT_EQ(drawn_pixel(field), 0xFF7D0000u) << "the grid's links from the first free cell";
    // The key sets the time left to 0 and does no more here; ending the day is left to the farm's
    // own update.
    press('F');
    EXPECT_FLOAT_EQ(f.time_left(), 0.0f) << "the day ends at the farm's next update";
    EXPECT_TRUE(field.visual_objects().empty());
    f.bug_arriver().set_no_bugs_days(2);
    press('V');
    EXPECT_EQ(f.bug_arriver().no_bugs_days(), 1) << "the pests' day step: one day without pests less";
    cheats(false);
}

TEST_F(FarmFieldControlsTest, ACoveredFieldStepsNothing) {
    sun_vale::Farm& f = farm();
    f.create_controls(&root_);
    sun_vale::FieldControl& field = *controls().field();
    controls().show_night(false);
    const auto red = boost::make_shared<FieldPaint>(5, 0xFF0000u);
    const auto blue = boost::make_shared<FieldPaint>(1, 0x0000FFu);
    f.mutable_visual_effects().push_back(red);
    f.mutable_visual_effects().push_back(blue);
    sun_vale::WayMap& grid = f.grid_map();
    grid.init(100, 100, 10, 10);
    const auto rock =
        boost::make_shared<sun_vale::Obstacle>(sun_vale::Obstacle::Point(0, 0), sun_vale::Obstacle::Dimensions(15, 15));
    grid.add_obstacle(rock);
    grid.sync();
    ASSERT_FALSE(grid.is_free(1, 1));
    // Moved after sync(), so the grid still holds the old place until the field's update brings it
    // up to date.
    rock->set_position({50, 50});
    quill::kestrel::Control other_screen;
    quill::kestrel::Control::set_top_screen_control(&other_screen);
    field.update(0.01f);
    quill::kestrel::Control::set_top_screen_control(nullptr);
    // Blue was added last and wins the pixel. Had the covered field taken the keys, red's 5 would
    // have put red on top.
    EXPECT_EQ(drawn_pixel(field), 0xFF0000FFu) << "the keys were not taken: collection order";
    EXPECT_TRUE(grid.is_free(1, 1)) << "the grid follows its obstacles all the same";
    EXPECT_FALSE(grid.is_free(6, 6));
}

TEST_F(FarmFieldControlsTest, TheFieldStepsTheTownsQuestsWhileItIsSeen) {
    // A game whose town reads this quest document.
    game_.reset();
    documents_.create_manager("quests_location_1", "");
    {
        quill::kestrel::KestrelPropertyHolder list("root/quests/location_1/quests", "quests_location_1");
        list.get_string("quests", "main");
        list.node()->own_property("quests")->set_value("main");
        quill::kestrel::KestrelPropertyHolder main("root/quests/location_1/quests/main", "quests_location_1");
        // A quest enabled at the start becomes active at the first step of the quest manager, so
        // its status shows whether that step was taken.
        main.get_string("enabled_at_start", "true");
        main.node()->own_property("enabled_at_start")->set_value("true");
    }
    game_ = std::make_unique<sun_vale::Game>("adventure");  // the career's towns have quests
    game_->set_user(user_);
    // User and location are set before the town is asked for and the farm's controls are made.
    game_->set_location(kLocation);
    sun_vale::Town* town = game_->town(kLocation).get();
    ASSERT_TRUE(town && town->quest_manager());
    quill::kestrel::properties_quests::PropertiesBaseQuest* main = town->quest_manager()->quest_by_path("main");
    ASSERT_NE(main, nullptr);
    farm().create_controls(&root_);
    sun_vale::FieldControl& field = *controls().field();
    quill::kestrel::Control other_screen;
    quill::kestrel::Control::set_top_screen_control(&other_screen);
    field.update(0.01f);
    quill::kestrel::Control::set_top_screen_control(nullptr);
    EXPECT_EQ(main->status(), quill::kestrel::properties_quests::QuestStatus::none) << "not while covered";
    field.update(0.01f);
    EXPECT_EQ(main->status(), quill::kestrel::properties_quests::QuestStatus::active);
    // The town's holders point into the quest document.
    farm().destroy_field_control();
    // The order is fixed: first the controls, then the game with its town, and last the document
    // that the town's holders point into. The fixture's destructor then finds game_ empty and
    // leaves the farm alone.
    game_.reset();
    documents_.erase("quests_location_1");
}
