// The diary: records and their effect, the reading positions the diary opens on and moves, the
// spots of a record, closing, and the record.
#include "adventure/interface/diary_game_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "a3d_writer.h"
#include "adventure/interface/diary_control.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"
#include "kestrel/gui/buttons/animation3d_button.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/static_animation3d.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
namespace kestrel = quill::kestrel;
using scene_test::SceneWorld;

// Puts a diary into a running game with a real effect animation on disk. Tests add records through
// add() or records(), open the diary with on_button_clicked() and then read positions from both
// the game object and the control it made.
class Diary : public ::testing::Test {
protected:
    Diary() {
        // The effect file must exist before build_lists() and load_all() run below, or the
        // resources would have nothing to list under its name.
        kestrel::a3d::Animation effect;
        effect.objects().push_back(a3d_test::quad_object(0, 0, 4, 4));
        data.write("data/gui/diary/effect.a3d", a3d_writer::animation_file(effect));
        resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources->build_lists();
        resources->load_all();
        world = std::make_unique<SceneWorld>();
        // The value "diary/effect" is the file's path below data/gui without its extension. The
        // property and the resources are both set before the diary joins the game, so it finds
        // them from the start.
        SceneWorld::put_property(wt::DiaryGameObject::diary_button_path(), "effect_anim", "diary/effect",
                                 kestrel::kCommonPropertyManagerId);
        world->session.set_resources(resources);
        world->game->add_object(diary);
    }
    ~Diary() override {
        // The diary leaves the game before the world ends. Resetting the world here, in the
        // destructor's body, makes the diary, the resources and the data folder outlive it.
        world->game->remove_object(diary.get());
        world.reset();
    }
    // Goes through the session's dispatcher, so it reaches the diary only while the diary is part
    // of the game. records() calls on_action() directly and needs no game.
    void add(const char* name) {
        logic::Action action("add_diary_record");
        action.set_param("name", name);
        world->session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    // Adds note_0, note_1 and so on. The names have to differ, because a name the diary already
    // holds adds no record.
    static void records(wt::DiaryGameObject& diary, int count) {
        for (int i = 0; i < count; ++i) {
            logic::Action action("add_diary_record");
            action.set_param("name", "note_" + std::to_string(i));
            diary.on_action(logic::ActionMessage(action));
        }
    }

    kestrel_test::DataFolder data;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
    std::unique_ptr<SceneWorld> world;
    boost::shared_ptr<wt::DiaryGameObject> diary = boost::make_shared<wt::DiaryGameObject>();
};

TEST_F(Diary, ANameAddedTwiceKeepsOneRecordAndTheButtonHidesWhileItsOneEffectPlays) {
    ASSERT_TRUE(diary->button());
    add("first_clue");
    const auto effect = diary->effect();
    ASSERT_TRUE(effect);
    EXPECT_FALSE(diary->button()->is_visible());
    add("first_clue");
    add("second_clue");
    EXPECT_EQ(diary->records_count(), 2u);
    EXPECT_EQ(diary->effect(), effect) << "a record arriving while the effect plays brings no new one";
    diary->update(0.1f);
    EXPECT_FALSE(diary->effect()) << "the effect's animation has played through";
    EXPECT_TRUE(diary->button()->is_visible());
    // The earlier repeat came while an effect was playing. This one comes when none is, and shows
    // that a known name starts no effect of its own.
    add("first_clue");
    EXPECT_FALSE(diary->effect());
}

TEST_F(Diary, TheFirstOpeningShowsTheFirstPairAndSetsBothPositions) {
    // Records 0 to 2 form the pairs 0-1 and 2-alone. A reading position is the index of a pair's
    // left record, not a page number, so one turn moves it from 0 to 2.
    records(*diary, 3);
    diary->on_button_clicked();
    const auto& control = diary->diary_control();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->side(0).record(), 0);
    EXPECT_EQ(control->side(1).record(), 1);
    EXPECT_EQ(diary->furthest_page(), 0);
    EXPECT_EQ(diary->current_page(), 0);
    control->next_page();
    EXPECT_EQ(diary->furthest_page(), 2) << "turning past the furthest pair raises it";
    EXPECT_EQ(diary->current_page(), 2);
}

TEST_F(Diary, TheDiaryOpensPastTheFurthestPairWhenThatHoldsANewRecordAndTurningBackNeverLowersIt) {
    // Five records give pairs starting at 0, 2 and 4. With the furthest position at 2, the pair
    // after it starts at 4 and record 4 exists, so the diary opens there although the current
    // position is 0.
    records(*diary, 5);
    diary->set_furthest_page(2);
    diary->set_current_page(0);
    diary->on_button_clicked();
    const auto control = diary->diary_control();
    EXPECT_EQ(control->side(0).record(), 4);
    EXPECT_EQ(control->side(1).record(), 5) << "the right side of the last page shows nothing";
    EXPECT_EQ(diary->furthest_page(), 4);
    control->next_page();
    EXPECT_EQ(control->first_record(), 4) << "no page past the last";
    // Two turns back lead from 4 over 2 to 0. The third, further down, has to stay at 0.
    control->prev_page();
    control->prev_page();
    EXPECT_EQ(diary->current_page(), 0);
    EXPECT_EQ(diary->furthest_page(), 4);
    control->prev_page();
    EXPECT_EQ(control->first_record(), 0);

    // No pair past the furthest: the diary opens where the player left it.
    diary->set_current_page(2);
    // The furthest position is now 4 and the next pair would start at 6, beyond the five records,
    // so the stored position 2 decides.
    diary->on_button_clicked();
    EXPECT_EQ(diary->diary_control()->first_record(), 2);
}

TEST_F(Diary, ARecordsSpotsFollowItsListAndAPressOffTheButtonsCloses) {
    records(*diary, 1);
    // Entries are separated by semicolons and keep their order. The beginning of an entry picks
    // the kind of spot, image or text; "frame" is neither, so four entries give three spots.
    SceneWorld::put_property("root/gui/diary/records/note_0", "spots", "image_1; text_1; text_2; frame",
                             kestrel::kCommonPropertyManagerId);
    diary->on_button_clicked();
    const auto control = diary->diary_control();
    control->create_side(0);
    const auto& spots = *control->record_data(0)->spots;
    ASSERT_EQ(spots.size(), 3u) << "an entry of another kind makes no spot";
    EXPECT_TRUE(std::dynamic_pointer_cast<wt::ImageDiarySpot>(spots[0]->spot));
    EXPECT_TRUE(std::dynamic_pointer_cast<wt::TextDiarySpot>(spots[1]->spot));
    EXPECT_TRUE(std::dynamic_pointer_cast<wt::TextDiarySpot>(spots[2]->spot));

    kestrel::Input input;
    // Moving the cursor leaves the diary open; only the press that follows asks for closing.
    control->on_event(kestrel::PositionEvent(input, {0, 0}));
    EXPECT_FALSE(control->close_requested());
    control->on_event(kestrel::SelectPressEvent(input));
    EXPECT_TRUE(control->close_requested());
    // The press merely records the wish to close. The diary drops the control at its next update,
    // so the control is not destroyed inside its own event handler.
    diary->update(0);
    EXPECT_FALSE(diary->diary_control());
    diary->on_button_clicked();
    EXPECT_TRUE(diary->diary_control()) << "a second click opens a new diary";
}

TEST(DiaryRecord, TheRecordRoundTripsAndAVersionZeroRecordOpensOnTheFurthestPage) {
    wt::DiaryGameObject diary;
    // The names are added against alphabetical order, so finding "b" first after loading shows
    // that the order of arrival is kept.
    for (const char* name : {"b", "a"}) {
        logic::Action action("add_diary_record");
        action.set_param("name", name);
        diary.on_action(logic::ActionMessage(action));
    }
    // The two positions differ so that a record which swapped them or stored one twice would be
    // noticed.
    diary.set_furthest_page(2);
    diary.set_current_page(0);
    const auto back = scene_test::record_round_trip(diary);
    ASSERT_EQ(back->records_count(), 2u);
    EXPECT_EQ(back->record_at(0), "b");
    EXPECT_EQ(back->furthest_page(), 2);
    EXPECT_EQ(back->current_page(), 0);

    // Writes a version 0 record by hand: the version, the names and a single position, which
    // becomes the current page. The 6 is taken as it stands, although the record holds one name.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_int(std::int32_t{0});
        quill::io::write_item(out, std::vector<std::string>{"only"});
        out.write_int(std::int32_t{6});
    }
    quill::io::IStream in(&buffer);
    wt::DiaryGameObject old;
    old.load(in);
    // Reading past the end would clear good(), so this also shows that loading asks for no second
    // position in a version 0 record.
    EXPECT_TRUE(in.good());
    EXPECT_EQ(old.records_count(), 1u);
    EXPECT_EQ(old.current_page(), 6);
}

}  // namespace
