// The sample content in data/ gives the farm game its roots, settings, default scores and field.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>
#include <memory>
#include <set>
#include <string>

#include "app/farm_fixtures.h"
#include "farm/app/game_paths.h"
#include "farm/app/score_table.h"
#include "farm/app/sv_resource_manager.h"
#include "farm/app/sv_resources_loader.h"
#include "farm/field/obstacle.h"
#include "farm/field/rain.h"
#include "farm/field/way_map.h"
#include "farm/field/whether_koefs.h"
#include "farm/rules/common_param.h"
#include "farm/rules/difficulty_table.h"
#include "farm/rules/visuals/animation3d_spot.h"
#include "farm/rules/visuals/aura.h"
#include "farm/rules/visuals/delimiter_int.h"
#include "farm/rules/visuals/effects_object.h"
#include "farm/rules/visuals/heart_progress.h"
#include "farm/rules/visuals/interface_utils.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"
#include "kestrel/xml/document.h"

using namespace farm_test;

TEST(SampleContent, GivesTheGamesRootsSettingsAndDefaultScores) {
    sunvale_test::ScratchFolder temp;
    CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    sun_vale::reset_game_paths();
    sun_vale::set_product_folder(temp.at("product/"));

    EXPECT_EQ(sun_vale::publisher_folder(), "Sun Vale Sample");
    EXPECT_EQ(sun_vale::language_id(), "en");

    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();  // the sample documents are never written
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    {
        const sun_vale::CommonParam common;
        EXPECT_EQ(common.gold_at_start(), 150);
        EXPECT_EQ(common.vegetations_at_start(), (std::vector<std::string>{"sunflower", "carrot"}));
        sun_vale::DifficultyTable table;
        table.set_level(sun_vale::hardcore);
        EXPECT_EQ(table.buy_price_factor(), 1.5f);
        EXPECT_EQ(table.sell_price_factor(), 0.8f);
    }
    quill::kestrel::set_property_managers(nullptr);

    EXPECT_EQ(sun_vale::score_table("adventure_casual").size(), 5);
    EXPECT_EQ(sun_vale::score_table("adventure_hardcore").at(0).name, u"Thistle");
    sun_vale::release_score_tables();
    sun_vale::reset_game_paths();
}

TEST(SampleContent, GivesTheFieldItsWeatherRainAndNamedObstacles) {
    CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    managers.create_manager("location_1", sun_vale::location_document_path("location_1"));
    {
        const sun_vale::WhetherKoefs koefs;
        EXPECT_EQ(koefs.product_k(sun_vale::whether_normal), 1.0f);
        EXPECT_EQ(koefs.hungry_k(sun_vale::whether_sun), 0.75f);
        EXPECT_EQ(koefs.bug_arrive_k(sun_vale::whether_rain), 1.25f);

        const auto well = boost::make_shared<sun_vale::Obstacle>("well", "location_1");
        const auto oak = boost::make_shared<sun_vale::Obstacle>("old_oak", "location_1");
        EXPECT_EQ(well->position(), sun_vale::Obstacle::Point(96, 120));
        EXPECT_EQ(well->dimensions(), sun_vale::Obstacle::Dimensions(72, 60));
        EXPECT_EQ(oak->position(), sun_vale::Obstacle::Point(840, 90));
        sun_vale::WayMap map;
        map.init(1024, 768, 24, 15);
        map.add_obstacle(well);
        map.add_obstacle(oak);
        EXPECT_FALSE(map.is_free(5, 10));
        EXPECT_FALSE(map.is_free(36, 7));
        EXPECT_TRUE(map.is_free(20, 30));

        sun_vale::Rain rain("root/rain");
        rain.start();
        for (int step = 0; step < 1000 && rain.starting(); ++step) rain.update(0.01f);
        EXPECT_EQ(rain.drop_count(), 300u);
    }
    sun_vale::SVResourceManager::release_instance();
    managers.erase("location_1");
    quill::kestrel::set_property_managers(nullptr);

    const auto drop = sun_vale::SVResourcesLoader().load_image("data/game/rain_drop");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->GetWidth(), 4);
    EXPECT_EQ(drop->GetHeight(), 24);
}

TEST(SampleContent, GivesTheFieldItsEffectsAurasPestsHeartsScrollFacesAndNumbers) {
    sunvale_test::ScratchFolder temp;
    CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    sun_vale::reset_game_paths();
    sun_vale::set_product_folder(temp.at("product/"));
    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();  // the sample documents are never written
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    managers.create_manager("bugs", "xml/bugs.xml");
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    quill::kestrel::set_secondary_skin_file("xml/common_skin.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::ResourceManager resources(&host);
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::create_secondary_skin(&resources);

        for (const char* name : {"water", "prizes", "product"}) {
            sun_vale::EffectsObject effect(name);
            EXPECT_GT(effect.time(), 0) << name;
            EXPECT_NE(effect.emitter(), nullptr) << name << ": its particles are in the common skin";
        }

        sun_vale::Aura aura;
        aura.set_aura_id(1);
        const std::shared_ptr<sun_vale::Animation3dSpot> ring = aura.make_animation();
        ASSERT_TRUE(ring);
        EXPECT_GT(ring->animation()->play_time(), 0);
        EXPECT_EQ(aura.offset(), (quill::math::Vector2<float>(0, 8)));

        EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/bugs/ant/move_right.a3d", 0));
        quill::kestrel::KestrelPropertyHolder ant("root/bugs/ant/anims/move", "bugs");
        EXPECT_EQ(ant.get_string("anim_one", "false"), "true");

        EXPECT_EQ(sun_vale::delimiter_int(1234567), u"1,234,567");
        EXPECT_EQ(sun_vale::utils::location_names(), (std::set<std::string>{"location_1"}));

        sun_vale::HeartProgress hearts("root/progresses/attack_bug");
        EXPECT_EQ(hearts.max_hearts(), 10);
        EXPECT_EQ(hearts.center_offset(), (quill::math::Point2<int>(0, -30)));
        for (const char* picture : {"data/progresses/heart.png", "data/scroll_bar/up_normal.png",
                                    "data/scroll_bar/thumb_hor_disabled.png", "data/particles/drop.png"}) {
            std::unique_ptr<Brio::MemoryImage> image(host.ImageFromFile(picture, true));
            EXPECT_TRUE(image && image->GetWidth() > 0) << picture;
        }
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
        quill::kestrel::destroy_secondary_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    quill::kestrel::set_secondary_skin_file("");
    quill::kestrel::set_property_managers(nullptr);
    sun_vale::reset_game_paths();
}

TEST(SampleContent, GivesTheCursorsTheirPicturesAnimationAndPlaces) {
    CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    sun_vale::SVResourcesLoader loader;
    for (const char* name : {"normal", "select", "pour"}) {
        const auto picture = loader.load_image(std::string("data/cursors/") + name);
        ASSERT_TRUE(picture) << name;
        EXPECT_GT(picture->GetWidth(), 0);
    }
    const auto animation = quill::kestrel::a3d::load_animation("data/cursors_a3d/normal.a3d", 0);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->objects().size(), 1u);

    quill::kestrel::PropertyManagers managers;
    managers.disable_saving();
    quill::kestrel::set_property_managers(&managers);
    sun_vale::load_property_documents(managers);
    {
        quill::kestrel::KestrelPropertyHolder pour("root/cursors/pour", true);
        EXPECT_EQ(pour.get_float("angle", 0.0f), -0.5f);
        EXPECT_EQ(pour.get_point("offset", {}), quill::kestrel::KestrelPropertyHolder::Point(-2, -4));
    }
    quill::kestrel::set_property_managers(nullptr);

    quill::kestrel::xml::Document list;
    ASSERT_TRUE(list.load(sun_vale::SVResourceManager::group_list_path("cursor")));
    const quill::kestrel::xml::NodePtr group = quill::kestrel::xml::find_node(list.roots, "root/cursor");
    ASSERT_TRUE(group);
    std::vector<std::string> listed;
    for (const quill::kestrel::xml::NodePtr& node : group->children) {
        const std::u16string name = quill::kestrel::xml::attribute_text(*node->attribute("filename"));
        listed.emplace_back(name.begin(), name.end());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"data/cursors/normal", "data/cursors/select", "data/cursors/pour",
                                                "data/cursors_a3d/normal.a3d"}));
}
