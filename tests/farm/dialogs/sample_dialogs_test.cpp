// The sample content runs the first location's intro quest dialog with the farm's spots (the
// letter, then the mayor with his say-balloon and his question with two answers), gives design
// mode its default dialog, and holds the first pest's tutorial and a quest result page.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "farm/app/farm_fixtures.h"
#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/dialogs/dialog_page_animation_person_sv.h"
#include "farm/dialogs/dialog_page_buttons_baloon_spot.h"
#include "farm/dialogs/dialog_page_string_button_spot.h"
#include "farm/dialogs/quest_result_control.h"
#include "farm/dialogs/sv_dialog_fill_rect_spot_whits_hole.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_dialog_page_animation3d_spot.h"
#include "farm/dialogs/sv_dialog_page_baloon_spot.h"
#include "farm/dialogs/sv_dialog_resources.h"
#include "farm/dialogs/sv_dialog_spot_factory.h"
#include "farm/dialogs/sv_quest_results_dialog_spot.h"
#include "farm/dialogs/sv_tutorial_spot_factory.h"
#include "farm/hud/sv_dialog_views.h"
#include "farm/rules/actions/action_list_reader.h"
#include "farm/rules/game.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"

namespace {

// Path of the dialog's node inside the "quests_location_1" property manager; the path and that
// manager's id are always passed together to push_dialog.
constexpr char kIntro[] = "root/quests/location_1/quests/main/dialogs/intro";

// Walks the shipped intro page by page and then opens an unknown dialog in design mode. The nested
// blocks fix the order of destruction: each dialog manager goes before the skin, and the skin
// before the property managers are uninstalled.
TEST(SampleDialogs, TheIntroQuestDialogShowsItsLetterAndButtonAndNewDialogsGetTheDefault) {
    // The paths used below, such as "xml/en/en.xml", are relative, so the current folder has to be
    // set before the first document is loaded. The object is named so that it lives to the end of
    // the test.
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    quill::kestrel::PropertyManagers managers;
    // Comes before anything is loaded, because the test works on the real data folder and the
    // design-mode part below creates new nodes.
    managers.disable_saving();
    // Installs a pointer to a local object for the whole program; it is set back to null at the
    // end, before `managers` goes out of scope.
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    // The quest document gets a manager of its own, and its id must equal the one given to
    // push_dialog.
    managers.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
    // Named before create_skin(); the captions expected below, such as "Read it", are looked up
    // through that skin.
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        // The returned list is dropped: the call is made for its effect on the shared resource
        // manager, which is released again further down, before the skin is destroyed.
        sun_vale::SVResourceManager::instance().font_list();
        quill::kestrel::Control root;
        root.set_dimensions({1024, 768});
        sun_vale::SVDialogViews dialog_views;
        {
            // The last argument is the design mode, off here and on for `designer` below; the null
            // before it is the game, so the dialog runs without one.
            sun_vale::SVDialogManager manager({}, {}, {}, {}, nullptr, false);
            // Has to be set before the dialog is pushed, as the farm's spot kinds on its pages are
            // built by this factory.
            manager.set_spot_factory(boost::make_shared<sun_vale::SVDialogSpotFactory>(
                &sun_vale::Game::describe_actions, nullptr, nullptr, "main"));
            manager.push_dialog(boost::make_shared<sun_vale::SVDialogResources>(), nullptr, kIntro,
                                "quests_location_1");
            // A step of zero opens the pushed dialog without advancing its time; only then is
            // dialog_control() read.
            manager.update(0.0f);
            const auto& control = manager.dialog_control();
            ASSERT_TRUE(control);
            // Root receives a bare pointer, while the smart pointer to the control stays with the
            // dialog manager.
            root.add_child(control.get());
            // The three pages are the letter, the mayor's words and the question, visited below in
            // that order with next_page().
            ASSERT_EQ(control->pages().size(), 3u);
            const auto& spots = control->current_page()->spots();
            ASSERT_EQ(spots.size(), 4u);
            // Spots are keyed by name and held through a base type. The cast gives null if the
            // factory built another kind, which is why a null check follows each of these casts.
            auto* letter = dynamic_cast<sun_vale::SVDialogPageAnimation3dSpot*>(spots.at("sv_animation").get());
            ASSERT_NE(letter, nullptr);
            // Creating the spot does not load its animation, and nothing draws the page in this
            // test, so the loading is asked for directly.
            letter->load_animation();
            ASSERT_TRUE(letter->animation()) << "the letter's animation is made from its text source";
            // Two objects are involved: animation() on the spot is the renderer, and animation()
            // on that is the data it plays. A positive play time shows that the data is not empty.
            EXPECT_GT(letter->animation()->animation()->play_time(), 0.0f);
            auto* button = dynamic_cast<sun_vale::DialogPageStringButtonSpot*>(spots.at("string_button").get());
            ASSERT_NE(button, nullptr);
            // The button holds a key rather than its words; the skin turns the key into the text
            // of the strings file.
            EXPECT_EQ(quill::kestrel::skin()->string_value(button->button().text_key()), u"Read it");
            EXPECT_EQ(button->button().dimensions(), (quill::kestrel::Control::Dimensions{120, 32})) << "as its face";
            // A hundred steps of 0.01 make one second, time for the page to appear fully; until
            // its spot is fully shown, a string button stays hidden.
            for (int i = 0; i < 100; ++i) manager.update(0.01f);
            EXPECT_TRUE(button->button().is_visible());
            EXPECT_FALSE(control->current_page()->can_skip()) << "the player answers with the button";

            // The pointers taken from the first page must not be used after this call, because
            // moving on destroys that page's spots. The spots are therefore fetched again from the
            // new current page.
            control->next_page();
            manager.update(0.0f);
            const auto& talk = control->current_page()->spots();
            auto* mayor = dynamic_cast<sun_vale::DialogPageAnimationPersonSV*>(talk.at("person").get());
            ASSERT_NE(mayor, nullptr);
            EXPECT_EQ(mayor->position(), (quill::math::Point2<int>{120, 330})) << "the mayor's place on location_1";
            ASSERT_TRUE(mayor->idle_animation()) << "the mayor's animations are made from their text sources";
            EXPECT_TRUE(mayor->talk_animation());
            auto* words = dynamic_cast<sun_vale::SVDialogPageBaloonSpot*>(talk.at("sv_baloon").get());
            ASSERT_NE(words, nullptr);
            ASSERT_TRUE(words->balloon_image()) << "the say-balloon's frame and font";
            // Only a lower bound, since the width also includes the frame's padding and depends on
            // the text and its font.
            EXPECT_GE(words->balloon_image()->GetWidth(), 260);

            control->next_page();
            manager.update(0.0f);
            auto* question = dynamic_cast<sun_vale::DialogPageButtonsBaloonSpot*>(
                control->current_page()->spots().at("buttons_baloon").get());
            ASSERT_NE(question, nullptr);
            // Stops the test on a wrong count, because the lines below index both answers.
            ASSERT_EQ(question->buttons().size(), 2u);
            EXPECT_EQ(quill::kestrel::skin()->string_value(question->buttons()[1]->caption_path), u"Maybe later.");
            EXPECT_GT(question->buttons()[0]->button->dimensions().height, 0);
            EXPECT_EQ(question->buttons()[0]->actions.size(), 1u) << "the first answer sets a mark";
            EXPECT_TRUE(question->has_single_auto_apply_button());
            // Laid out balloon-wide, an answer takes clicks over its face (its back picture and
            // words), left of its words too, and none beside the face.
            question->update(0.0f);
            const auto& answer = *question->buttons()[0]->button;
            // hit_test() takes points in absolute coordinates, so both points are built from the
            // button's corner. With a face 120 wide, 4 to the right lies on it and 130 lies past
            // it, both on the same row 16 down.
            const auto corner = answer.absolute_position();
            EXPECT_GT(answer.dimensions().width, 120) << "as wide as the balloon";
            EXPECT_TRUE(answer.hit_test({corner.x + 4, corner.y + 16})) << "the face left of the words";
            EXPECT_FALSE(answer.hit_test({corner.x + 130, corner.y + 16})) << "beside the 120-wide face";
            // With skip mode on, the quest dialog screen would play the intro through and answer for
            // the player before its letter was ever drawn.
            quill::kestrel::KestrelPropertyHolder skip_mode("root/common/dialogs/skip_dialog_mode",
                                                            quill::kestrel::kCommonPropertyManagerId);
            // The default passed is true, the opposite of what is expected, so a property missing
            // from the document fails here too.
            EXPECT_FALSE(skip_mode.get_bool("skip_dialog_mode", true));
            // The modal dialog screen is centred by its size: only the whole view leaves the spots
            // where the dialog's document places them (the letter's button on the screen).
            quill::kestrel::KestrelPropertyHolder screen("root/dialog_quest_screen",
                                                         quill::kestrel::kLangPropertyManagerId);
            // The same holds here: the 50 by 50 default would show that the dimensions are absent
            // from the document.
            EXPECT_EQ(screen.get_dimensions("dimensions", {50, 50}),
                      (quill::kestrel::KestrelPropertyHolder::Dimensions{1024, 768}));
        }
        {
            // A second manager, created after the first and its dialog are gone. It is given no
            // spot factory and runs in design mode.
            sun_vale::SVDialogManager designer({}, {}, {}, {}, nullptr, true);
            // The data has no dialog under this path. In design mode the manager fills in a
            // default one instead of leaving the dialog empty.
            designer.push_dialog(boost::make_shared<sun_vale::SVDialogResources>(), nullptr, "root/dialogs/written_now",
                                 quill::kestrel::kCommonPropertyManagerId);
            designer.update(0.0f);
            ASSERT_TRUE(designer.dialog_control());
            EXPECT_EQ(designer.dialog_control()->pages().size(), 1u);
            EXPECT_EQ(designer.dialog_control()->current_page()->spots().count("text"), 1u);
            // The default is more than an object in memory: its text spot also has a node in the
            // language properties, where a designer's later edits can find it.
            EXPECT_TRUE(quill::kestrel::lang_manager()->find_node("root/dialogs/written_now/page_1/text"));
        }
        // Both dialog managers are gone by now, so nothing on a page still uses the shared
        // resources or the skin when they are torn down in turn.
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    // Must run while `managers` is still alive, otherwise the installed pointer would dangle for
    // the next test in the same process.
    quill::kestrel::set_property_managers(nullptr);
}

// The first pest's tutorial builds its overlay with the round hole, its complete spot and its
// start action; the first quest's farewell ends on a result page with two pictured results.
TEST(SampleDialogs, TheTutorialAndTheResultPageLoadWithTheirPictures) {
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    // Only the quest document is added by hand, for the farewell. The "tutorial" manager used
    // first is already there after load_property_documents().
    managers.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::Control root;
        root.set_dimensions({1024, 768});
        {
            sun_vale::SVDialogManager manager({}, {}, {}, {}, nullptr, false);
            // Tutorials have a factory of their own; the quest dialog in the second block goes
            // back to SVDialogSpotFactory.
            manager.set_spot_factory(boost::make_shared<sun_vale::SVTutorialSpotFactory>(nullptr));
            manager.push_dialog(boost::make_shared<sun_vale::SVDialogResources>(), nullptr, "root/tutorials/first_bug",
                                "tutorial");
            manager.update(0.0f);
            ASSERT_TRUE(manager.dialog_control());
            const auto& spots = manager.dialog_control()->current_page()->spots();
            // The key repeats the spelling used in the document. The lookup is exact, and at()
            // throws if the two ever differ.
            auto* hole =
                dynamic_cast<sun_vale::SVDialogFillRectSpotWhitsHole*>(spots.at("sv_fill_rect_whiths_hole").get());
            ASSERT_NE(hole, nullptr);
            EXPECT_EQ(hole->overlay().GetWidth(), 1024);
            // in_hole() and contains() are opposites at this point: the overlay does not claim a
            // point inside its hole, while (500, 500), well outside the hole, belongs to it.
            EXPECT_TRUE(hole->in_hole(quill::math::Point2<int>(48, 48))) << "the hole's middle is opaque";
            EXPECT_FALSE(hole->contains(quill::math::Point2<int>(48, 48)));
            EXPECT_TRUE(hole->contains(quill::math::Point2<int>(500, 500)));
            EXPECT_EQ(spots.count("sv_compleate_tutorial"), 1u);
            const std::string start_path = "root/tutorials/first_bug/start_actions";
            quill::kestrel::KestrelPropertyHolder start(start_path, true);
            quill::kestrel_game::logic::ActionList actions;
            // Turns the semicolon list into actions. The node path goes along with the text
            // because each entry's own parameters lie in a node below it.
            sun_vale::read_action_list(start.get_string("actions", ""), start_path, "tutorial", actions);
            std::vector<std::string> names;
            for (const auto& action : actions) names.push_back(action.name());
            // Compares the order as well as the names, since a page's actions are sent one after
            // another in list order.
            EXPECT_EQ(names, (std::vector<std::string>{"pause", "set_mark", "add_items", "enable_buy_water",
                                                       "play_music_playlist", "reset_delay"}));
            // The comparison of names above does not stop the test when it fails, so the size is
            // asserted before element 4, "play_music_playlist", is indexed.
            ASSERT_EQ(actions.size(), 6u);
            EXPECT_EQ(actions[4].params().at("play_list_name"), "data/music/farm_list.txt");
            // The right path in the document does not prove that the file is there, so the disk is
            // checked as well.
            EXPECT_TRUE(platform::os::file_exists("data/music/farm_list.txt"));
        }
        {
            sun_vale::SVDialogManager manager({}, {}, {}, {}, nullptr, false);
            // A default-constructed action reader is enough here, as the farewell's actions are
            // not examined.
            manager.set_spot_factory(boost::make_shared<sun_vale::SVDialogSpotFactory>(
                quill::kestrel_game::logic::ActionListReader(), nullptr, nullptr, "main"));
            manager.push_dialog(boost::make_shared<sun_vale::SVDialogResources>(), nullptr,
                                "root/quests/location_1/quests/main/dialogs/farewell", "quests_location_1");
            manager.update(0.0f);
            ASSERT_TRUE(manager.dialog_control());
            root.add_child(manager.dialog_control().get());
            // The results stand on the farewell's second page, whose node is the "page_2" in the
            // path given to QuestResultControl below.
            manager.dialog_control()->next_page();
            const auto& spots = manager.dialog_control()->current_page()->spots();
            auto* page = dynamic_cast<sun_vale::SVQuestResultsDialogSpot*>(spots.at("sv_quest_result_spot").get());
            ASSERT_NE(page, nullptr);
            // A separate control built from the same node as the page's own, so that the results
            // can be examined one by one without reaching into the spot.
            sun_vale::QuestResultControl results(
                "root/quests/location_1/quests/main/dialogs/farewell/page_2/sv_quest_result_spot/result_control",
                "quests_location_1");
            // Asserted because the first result is indexed below; an empty list would also let the
            // loop over the pictures pass without checking anything.
            ASSERT_EQ(results.results().size(), 2u);
            for (const auto& result : results.results()) EXPECT_TRUE(result->image) << result->name;
            // The caption is asked of the control, which puts the amount and the word together for
            // one result.
            EXPECT_EQ(results.caption(*results.results()[0]), u"20 coins");
            // Nothing draws the page in this test, so it is rendered by hand before its image is
            // looked at.
            page->render();
            EXPECT_TRUE(page->image()) << "the balloon's frame";
        }
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    // As in the first test, the installed pointer is cleared before the local managers are
    // destroyed.
    quill::kestrel::set_property_managers(nullptr);
}

}  // namespace
