// The sample content runs the first location's intro quest dialog with the farm's spots (the
// letter, then the mayor with his say-balloon and his question with two answers), and gives
// design mode its default dialog.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "farm/app/farm_fixtures.h"
#include "farm/app/game_paths.h"
#include "farm/app/sv_resource_manager.h"
#include "farm/dialogs/dialog_page_animation_person_sv.h"
#include "farm/dialogs/dialog_page_buttons_baloon_spot.h"
#include "farm/dialogs/dialog_page_string_button_spot.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_dialog_page_animation3d_spot.h"
#include "farm/dialogs/sv_dialog_page_baloon_spot.h"
#include "farm/dialogs/sv_dialog_resources.h"
#include "farm/dialogs/sv_dialog_spot_factory.h"
#include "farm/hud/sv_dialog_views.h"
#include "farm/rules/game.h"
#include "farm/shop/farm_str_button.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace {

constexpr char kIntro[] = "root/quests/location_1/quests/main/dialogs/intro";

TEST(SampleDialogs, TheIntroQuestDialogShowsItsLetterAndButtonAndNewDialogsGetTheDefault) {
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    managers.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        sun_vale::SVResourceManager::instance().font_list();
        quill::kestrel::Control root;
        root.set_dimensions({1024, 768});
        sun_vale::SVDialogViews dialog_views;
        {
            sun_vale::SVDialogManager manager({}, {}, {}, {}, nullptr, false);
            manager.set_spot_factory(boost::make_shared<sun_vale::SVDialogSpotFactory>(
                &sun_vale::Game::describe_actions, nullptr, nullptr, "main"));
            manager.push_dialog(boost::make_shared<sun_vale::SVDialogResources>(), nullptr, kIntro,
                                "quests_location_1");
            manager.update(0.0f);
            const auto& control = manager.dialog_control();
            ASSERT_TRUE(control);
            root.add_child(control.get());
            ASSERT_EQ(control->pages().size(), 3u);
            const auto& spots = control->current_page()->spots();
            ASSERT_EQ(spots.size(), 4u);
            auto* letter = dynamic_cast<sun_vale::SVDialogPageAnimation3dSpot*>(spots.at("sv_animation").get());
            ASSERT_NE(letter, nullptr);
            letter->load_animation();
            ASSERT_TRUE(letter->animation()) << "the letter's animation is made from its text source";
            EXPECT_GT(letter->animation()->animation()->play_time(), 0.0f);
            auto* button = dynamic_cast<sun_vale::DialogPageStringButtonSpot*>(spots.at("string_button").get());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(quill::kestrel::skin()->string_value(button->button().text_key()), u"Read it");
            EXPECT_EQ(button->button().dimensions(), (quill::kestrel::Control::Dimensions{120, 36}));
            for (int i = 0; i < 100; ++i) manager.update(0.01f);
            EXPECT_TRUE(button->button().is_visible());
            EXPECT_FALSE(control->current_page()->can_skip()) << "the player answers with the button";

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
            EXPECT_GE(words->balloon_image()->GetWidth(), 260);

            control->next_page();
            manager.update(0.0f);
            auto* question = dynamic_cast<sun_vale::DialogPageButtonsBaloonSpot*>(
                control->current_page()->spots().at("buttons_baloon").get());
            ASSERT_NE(question, nullptr);
            ASSERT_EQ(question->buttons().size(), 2u);
            EXPECT_EQ(quill::kestrel::skin()->string_value(question->buttons()[1]->caption_path), u"Maybe later.");
            EXPECT_GT(question->buttons()[0]->button->dimensions().height, 0);
            EXPECT_EQ(question->buttons()[0]->actions.size(), 1u) << "the first answer sets a mark";
            EXPECT_TRUE(question->has_single_auto_apply_button());
        }
        {
            sun_vale::SVDialogManager designer({}, {}, {}, {}, nullptr, true);
            designer.push_dialog(boost::make_shared<sun_vale::SVDialogResources>(), nullptr, "root/dialogs/written_now",
                                 quill::kestrel::kCommonPropertyManagerId);
            designer.update(0.0f);
            ASSERT_TRUE(designer.dialog_control());
            EXPECT_EQ(designer.dialog_control()->pages().size(), 1u);
            EXPECT_EQ(designer.dialog_control()->current_page()->spots().count("text"), 1u);
            EXPECT_TRUE(quill::kestrel::lang_manager()->find_node("root/dialogs/written_now/page_1/text"));
        }
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    quill::kestrel::set_property_managers(nullptr);
}

}  // namespace
